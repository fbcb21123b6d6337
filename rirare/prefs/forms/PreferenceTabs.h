#pragma once

#include "rirare/store/forms/StoredColour.h"
#include "rirare/prefs/PreferenceSettings.h"

#include <QColor>
#include <QToolButton>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The controls of the Preferences window's ten tabs: built, filled from the pending settings and
// read back into them. Behaviour lives in runningOrderFrm.
namespace tallix::rirare {

// A colour swatch: a small flat button whose back colour shows the colour.
class ColourSwatch : public QToolButton
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    qint32 colour() const { return m_colour; }
    void setColour(qint32 colour);

private:
    qint32 m_colour = 0;
};

struct PreferenceTabs
{
    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab2 = nullptr;

    // Assessments.
    QListWidget *listVotingOrder = nullptr;
    QListWidget *listVotingMessages = nullptr;
    QPushButton *Command29 = nullptr, *Cmd_NextWorkshop = nullptr, *Command30 = nullptr;
    QPushButton *Command5 = nullptr;  // "Graph properties", created hidden
    std::array<QComboBox *, 2> ComboListCircleOf{};
    std::array<QPushButton *, 2> Cmd_CoISettings{};
    std::array<QCheckBox *, 2> CheckuseCofIList{};
    QButtonGroup *OptionRAGSeverity = nullptr;
    QPushButton *Command8 = nullptr;

    // Average/Balance.
    QButtonGroup *averageDisplayOption = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *runByAverageBarCount = nullptr;
    QPushButton *Command9 = nullptr;
    QCheckBox *checkOverrideRagging = nullptr;
    ColourSwatch *runByAverageGraphBarColour = nullptr;
    QCheckBox *chk_avgradient = nullptr;
    ColourSwatch *GradientFillStartColour = nullptr;
    QLabel *lbl_gradient = nullptr;
    QButtonGroup *opt_avbarstyle = nullptr;
    std::array<QCheckBox *, 10> runByShowAverages{};
    QCheckBox *runByShowAveragesEnd = nullptr;
    ColourSwatch *theCutter = nullptr;
    QCheckBox *CheckAverageScoreIndicator = nullptr;
    QButtonGroup *opt_StatsBoxPosition = nullptr;

    // Scatter graph.
    QCheckBox *runByShowScatter = nullptr;
    QButtonGroup *runByShowScatterOption = nullptr;
    QButtonGroup *blobSizeOption = nullptr;
    QComboBox *ComboBlob = nullptr;
    QButtonGroup *blobShowHide = nullptr;

    // Matrix graph.
    QButtonGroup *optionPlottingAccuracy = nullptr;
    QButtonGroup *OptionRirareItemNavigation = nullptr;
    QCheckBox *CheckReOrder = nullptr;
    QGroupBox *FrameReOrder = nullptr;
    QButtonGroup *OptionReOrder = nullptr;
    QComboBox *ComboReOrder = nullptr;
    std::array<QWidget *, 4> Frame20{};
    std::array<ColourSwatch *, 4> checkBlobColor{};
    QButtonGroup *optionAveragePairing = nullptr;
    std::array<QCheckBox *, 3> checkDrawLine{};
    std::array<ColourSwatch *, 3> checkDrawLineColor{};
    QCheckBox *chk_OverlapLegend = nullptr;
    QPushButton *Command10 = nullptr, *Command28 = nullptr, *Command2 = nullptr, *Command38 = nullptr;
    QPushButton *Command4 = nullptr;  // "Layout", created hidden

    // Autostart.
    QButtonGroup *runByOption = nullptr;
    QCheckBox *CheckrunByCategory = nullptr;
    QCheckBox *runByShowListTitle = nullptr, *runByShowListBeforePolling = nullptr, *runByShowBarGraph = nullptr,
              *CheckShowListItemIdentifier = nullptr;
    std::array<QCheckBox *, 4> resultsTable{};  // chk_ShowResultsTable and its three companions
    QButtonGroup *onFinish = nullptr;
    QLabel *doOnFinishWarning = nullptr;
    QCheckBox *CheckAutoSave = nullptr;
    QCheckBox *runByShowSelectedBeforePolling = nullptr, *runByVoteItemsLeft = nullptr;

    // Sifter/Sorter.
    QLineEdit *sifterTitleText = nullptr;
    std::array<QComboBox *, 2> Combo1{}, Combo2{};
    std::array<QLineEdit *, 2> sifterOptionText{};
    std::array<QCheckBox *, 3> sifterCheck{};
    QComboBox *ComboSifter = nullptr;
    std::array<QLabel *, 2> imagesifter{};  // previews of the two option pictures

    // Voting.
    QButtonGroup *graphPercentOrNumber = nullptr;
    QButtonGroup *OptionScatterScale = nullptr;
    QLineEdit *TextScatterScaleAbbreviate = nullptr;
    QButtonGroup *CheckUseLivePostal = nullptr;
    QCheckBox *opt_abstain = nullptr;
    QButtonGroup *startFromOptionButton = nullptr;
    QCheckBox *runningOrderTrapMouse = nullptr;
    QCheckBox *chk_EndOfVoteSound = nullptr;
    QLineEdit *txt_EndOfVoteSound = nullptr;
    QPushButton *cmd_EndOfVoteSoundBrowse = nullptr;
    QToolButton *WMP = nullptr;  // the preview player's play and stop

    // General.
    QToolButton *runByGraphLabel = nullptr, *runByItemPlotLabel = nullptr;  // font samples
    ColourSwatch *runByGraphLabelColour = nullptr, *runByGraphMessageColour = nullptr, *runByGraphGridColour = nullptr;
    QComboBox *ComboTextZoom = nullptr, *ComboTextZoomSelect = nullptr;
    std::array<QCheckBox *, 5> CheckAutoCapture{};
    QComboBox *ComboListPopup = nullptr;
    QButtonGroup *OptionListPopup = nullptr;
    QButtonGroup *OptionSave = nullptr;
    QButtonGroup *OptionButtons = nullptr;
    QComboBox *comboSpellCheckLang = nullptr;
    QToolButton *Picture1 = nullptr, *Img_bgnd = nullptr;  // the background preview

    // External data.
    QListWidget *List5 = nullptr, *List6 = nullptr;
    QGroupBox *Frame44 = nullptr;  // "Data"
    QLineEdit *Text5 = nullptr;
    QPushButton *Command31 = nullptr;  // Reset
    QButtonGroup *checkBenchmark = nullptr;
    QLineEdit *textBenchmark = nullptr;
    ColourSwatch *frameBenchMarkTextColour = nullptr, *frameBenchMarkDotColour = nullptr,
                 *frameBenchMarkLineColour = nullptr;
    QCheckBox *checkBenchMarkTextColourDefault = nullptr;
    QCheckBox *CheckDisplayBenchmarks = nullptr;

    // Options.
    QCheckBox *chk_OwnerEnabled = nullptr, *chk_SublistEnabled = nullptr;
    QListWidget *List2 = nullptr, *List1 = nullptr, *List3 = nullptr, *List4 = nullptr;
    // Add, Delete, Edit under each list: owner types (Command15-17), owners (Command20, 19, 18),
    // sublists (Command26, 25, 24), members (Command21-23).
    std::array<QPushButton *, 3> ownerTypeButtons{}, ownerButtons{}, sublistButtons{}, memberButtons{};
    QPushButton *Command27 = nullptr;  // Populate to all types
    QPushButton *Command33 = nullptr, *Command34 = nullptr, *Command35 = nullptr, *Command36 = nullptr;
    QListWidget *listLookup = nullptr;
    std::array<QLineEdit *, 6> boxCaption{};
    std::array<QCheckBox *, 6> CheckUseBox{};
    QButtonGroup *opt_short = nullptr, *opt_zoom = nullptr;
    QCheckBox *chk_shortTextAuto = nullptr;
    QComboBox *comboLookUpName = nullptr, *comboLookUpText = nullptr;
    QCheckBox *CheckFilter = nullptr;
    QListWidget *lst_SubgroupFilter = nullptr;

    // Builds the tabs into tabs (the window's tab strip).
    void build(QTabWidget *tabs);
    // Puts the settings into the controls; the controls' signals run as a user's change would.
    void fill(const PendingPreferences &pending);
    // Reads the controls; lists the window does not edit are taken from base.
    PendingPreferences read(const PendingPreferences &base) const;
};

// The sample shows the font's face and style (its size stays).
void showFontSample(QWidget *sample, const FontSpec &spec);

// The selected button's id, -1 when none is selected; selecting -1 clears the group.
int selectedButton(const QButtonGroup *group);
void selectButton(QButtonGroup *group, int id);

}  // namespace tallix::rirare

#pragma once

#include "rirare/setup/WizardRules.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace tallix::rirare {

// What the wizard needs of the program around it.
struct WizardContext
{
    QString installFolder;  // ends in "/"
    NewProcessContext newProcess;  // for "Start Again"
    std::shared_ptr<MasterStyle> masterStyle;  // keeps newProcess.style alive when it is this
    // The presentation is still open (the controller is told of the end only then).
    std::function<bool()> presentationOpen;
    // The finish in the presentation: the title slide and the vote on it; a failure's text.
    std::function<QString(const QString &slideText, const QString &processFileName)> insertSlide;
    // A command to the controller, not waiting ("EndWizard").
    std::function<void(const QString &)> sendCommand;
    // Ends the program.
    std::function<void()> endProgram;
    // What a load of a process template is given (the program's one builder); unset: the
    // installed fonts and the screen defaults of newProcess.
    std::function<LoadHooks()> loadHooks;
    // Centres the wizard over the presentation's window before it is shown.
    std::function<void(QWidget *)> placeOverPresentation;
    // Takes the picture of the current slide without its shapes into the install folder's
    // tmpbg.bmp (the slide-background setting of a new process); true when the file is written.
    std::function<bool(RirareProcess &)> grabSlideBackground;
};

// Moves a window (its frame, or room for one while the window manager has not framed it yet)
// inside the available area of its screen; a window taller or wider than the area keeps its top
// or left edge there.
void keepWholeOnScreen(QWidget *window);

// The process wizard: template, list, up to nine assessments and the run options of a new
// process, saved once at the finish; every way out ends the program.
class Wizard : public QWidget
{
    Q_OBJECT
public:
    Wizard(RirareProcess &process, WizardContext context, QWidget *parent = nullptr);

    void CheckButtonStatus();
    void clearGo();
    void Cmd_Clear_Click();
    void cmd_finished_Click();
    void cmd_next_Click();
    void cmd_previous_Click();
    void lst_templates_Click();
    void cmd_loadasstemplate_Click();
    void Cmd_SaveAsstemplate_Click();
    void cmd_pcaImage_Click();
    // The run order chosen on the options page (0 item list, 1 assessment).
    void runByOption_Click(int index);
    // A change of option tab: the boxes of unused and balance assessments, then the tab shown.
    void SSTab_Options_Click();
    // The circle-of-influence choice of set s (0, 1) and its dialogs.
    void ComboListCircleOf_Click(int s);
    void Cmd_CoISettings_Click(int s);
    void Cmd_CoIColour_Click(int s);
    // The background preview: opens "Background setting"; the timer redraws a gradient.
    void Img_bgnd_Click();
    void pictimer_Timer();
    // The font editors: the dialog opens on the target's font; its answer (the opening values
    // when cancelled) goes back into the target.
    void editFont(FontSpec &target, QToolButton *sample, qint32 *colour = nullptr);

    // The template folder's list (names without ".mtt"); public for the start and tests.
    void fillTemplates();
    bool ended() const { return m_ended; }

    // Controls.
    QTabWidget *SSTab1 = nullptr;
    QListWidget *lst_templates = nullptr;
    QLineEdit *txt_powerpoint = nullptr;
    QLineEdit *txt_listtitle = nullptr;
    QPlainTextEdit *txt_listitems = nullptr;
    QToolButton *lbl_titletext = nullptr;
    QToolButton *lbl_itemstext = nullptr;
    QCheckBox *runByShowListTitle = nullptr;
    QCheckBox *runByShowListBeforePolling = nullptr;
    QTabWidget *SSTab_Assessments = nullptr;
    std::array<QCheckBox *, 9> chk_useassessment{};
    std::array<QLineEdit *, 9> txt_assessment{};
    std::array<QToolButton *, 9> lbl_asstext{};
    std::array<QToolButton *, 9> lbl_scaletext{};
    QToolButton *lbl_scaletextPCA = nullptr;
    std::array<QGroupBox *, 9> frame_assessment{};
    std::array<QLineEdit *, 90> txt_answer{};  // tab k, point p (1..10) at 10k + p - 1
    QGroupBox *Frame_AssType = nullptr;
    QRadioButton *Opt_AssScalar = nullptr;
    QRadioButton *Opt_AssBalance = nullptr;
    QGroupBox *Frame_PCAScale = nullptr;
    std::array<QRadioButton *, 3> opt_pca{};
    std::array<QLineEdit *, 9> Txt_PCA{};
    QGroupBox *frame_pcaImage = nullptr;
    QLineEdit *txt_pcaImage = nullptr;
    QPushButton *cmd_pcaImage = nullptr;
    QLabel *img_pcaImage = nullptr;
    QCheckBox *opt_abstain = nullptr;
    QToolButton *loadAssessmentButton = nullptr;
    QToolButton *saveAssessmentButton = nullptr;
    QTabWidget *SSTab_Options = nullptr;
    // "Voting / CoI"
    QButtonGroup *runByOption = nullptr;  // 0 item list, 1 assessment
    QLabel *lbl_assessment = nullptr;
    QLabel *lbl_coi = nullptr;
    QLabel *lbl_noCoI = nullptr;
    QWidget *frame_coioptions = nullptr;
    std::array<QComboBox *, 2> ComboListCircleOf{};
    std::array<QPushButton *, 2> Cmd_CoISettings{};
    std::array<QPushButton *, 2> Cmd_CoIColour{};
    // "Graphing"
    QCheckBox *runByShowBarGraph = nullptr;
    QGroupBox *frameScatter = nullptr;
    QCheckBox *runByShowScatter = nullptr;
    QButtonGroup *runByShowScatterOption = nullptr;  // 0 most recent pair, 1 cumulative
    QLabel *lbl_Scatter = nullptr;
    QGroupBox *frameAverage = nullptr;
    QGroupBox *frameAverageAfter = nullptr;
    std::array<QCheckBox *, 9> runByShowAverages{};
    QCheckBox *runByShowAveragesEnd = nullptr;
    QGroupBox *frameAverageOrder = nullptr;  // never shown in the wizard
    QButtonGroup *averageDisplayOption = nullptr;
    QLabel *lbl_average = nullptr;
    QGroupBox *frameRirare = nullptr;
    QGroupBox *frameRirareAfter = nullptr;
    std::array<QCheckBox *, 10> runByShowRirare{};  // 1..9 used
    QLabel *lbl_rirare = nullptr;
    // "Display"
    QComboBox *ComboListPopup = nullptr;
    QButtonGroup *OptionListPopup = nullptr;  // 0 auto hide, 1 always on
    QButtonGroup *graphPercentOrNumber = nullptr;
    std::array<QCheckBox *, 5> CheckAutoCapture{};
    QToolButton *Img_bgnd = nullptr;  // a picture
    QToolButton *Picture1 = nullptr;  // colours and gradients
    QTimer *pictimer = nullptr;
    QPushButton *cmd_previous = nullptr;
    QPushButton *cmd_next = nullptr;
    QPushButton *Cmd_Clear = nullptr;
    QPushButton *cmd_cancel = nullptr;
    QPushButton *cmd_finished = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeTemplatePage();
    QWidget *makeListPage();
    QWidget *makeAssessmentsPage();
    QWidget *makeOptionsPage();
    QWidget *makeVotingTab();
    QWidget *makeGraphingTab();
    QWidget *makeDisplayTab();
    void pageChanged(int page);
    void assessmentTabChanged(int shown);
    bool storeAndCheck(int tab, bool report);
    void fillAssessment(int tab);
    void showTypeFrames(int tab);
    void assessmentTypeClicked(int type);
    void balanceRowsClicked(int rows);
    void balanceCellEdited(int cell);
    void showPicture(const QString &stored);
    void enterOptions();
    int usedAssessments() const;
    void fillVoting(int used);
    void fillGraphing(int used);
    void fillDisplay();
    void allowBalance();
    void drawPreviewColours();
    bool slideBackgroundSet() const;
    void firstPage();
    void endWizard();
    QString pictureFolderFile(const QString &stored) const;
    std::array<AssessmentDraft, 9> drafts() const;

    RirareProcess &m_process;
    WizardContext m_context;
    bool fillingPages = false;
    bool m_ended = false;
    bool m_wmfNoticeShown = false;
    bool m_slideGrabbed = false;
    int m_page = 0;
    int m_assessmentTab = 0;
    int previewTicks = 0;
};

}  // namespace tallix::rirare

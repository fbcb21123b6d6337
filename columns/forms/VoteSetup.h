#pragma once

#include "columns/forms/SetupForm.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QTabWidget;
class QBoxLayout;
class QListWidget;
class QMenu;
class QTimer;

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

struct ColumnsState;

// A slide layout chosen: 1 and 2 also place the result chart (the first chart box) as that
// layout has it; any other number changes only the layout.
void SetSlideLayout(formats::VoteDefinition &def, int index);
class VoteTypeSettings;
class ChartStyleSettings;
class SetupPreview;
class SequenceSettings;
class HistoricSettings;
class SoundSettings;
class CorrectAnswerSettings;
class GroupSettings;

// "Vote Preferences": the editor of one vote definition. Constructing it loads the vote of the
// state (VoteFilePath, or the defaults of a new vote) into its controls.
class VoteSetup : public SetupWindow
{
    Q_OBJECT

public:
    // What the editor asks of the presentation program and of the windows it opens over the
    // slide show. Each has a working default; tests and the program may replace them.
    struct Links
    {
        // Tells the add-in which vote the slide runs ("NULL": none, the slide is left alone).
        std::function<void(const QString &fileName)> runAddVoteToSlide;
        // Gives the presentation's windows back and ends the program.
        std::function<void()> releasePowerPointAndEnd;
        // Minimises (true) or restores (false) the presentation program's main windows.
        std::function<void(bool minimise)> minimisePowerPoint;
        // "Results &Display": the result chart's layout over the slide show.
        std::function<void()> openResultsLayout;
        // "Reposition": the votes-cast box over the slide show.
        std::function<void()> openVoteBoxLayout;
    };

    explicit VoteSetup(ColumnsState &state, QWidget *parent = nullptr);
    ~VoteSetup() override;

    ColumnsState &state() const { return m_state; }
    Links &links() { return m_links; }

    // The tabs' pages; their captions show as two rows of tab buttons over them.
    QTabWidget *SSTab1() const { return m_tabs; }
    // The page of tab 0 to 7 and the layout its frames are added to.
    QWidget *tabPage(int tab) const;
    QBoxLayout *tabLayout(int tab) const;
    // The inside of the frame "Presentation preview", where the preview chart stands.
    QBoxLayout *previewArea() const { return m_previewArea; }
    // The chart menu opened from the preview (hidden until then).
    QMenu *GraphFontMenu() const { return m_graphFontMenu; }

    VoteTypeSettings &voteTypeSettings() const { return *m_voteType; }
    ChartStyleSettings &chartStyleSettings() const { return *m_chartStyle; }
    SetupPreview &preview() const { return *m_preview; }
    SequenceSettings &sequenceSettings() const { return *m_sequence; }
    HistoricSettings &historicSettings() const { return *m_historic; }
    SoundSettings &soundSettings() const { return *m_sound; }
    CorrectAnswerSettings &correctAnswerSettings() const { return *m_correct; }
    GroupSettings &groupSettings() const { return *m_groups; }

    // True from the first step of opening to its last: a layout button then changes nothing.
    bool FormLoading() const { return m_formLoading; }
    bool PowerPointMinimised() const { return m_powerPointMinimised; }
    // The folder File1 lists.
    QString fileListFolder() const { return m_fileListFolder; }

    // Enables the chart menu's entries of font, shadow colour, text shadows and one colour.
    void EnableChartFontMenus(bool enabled);
    // Shows the group rows of the answers, and when asked names them from the group files.
    void RefreshGroupControls(bool readGroupFiles);

    // Handlers, also run by the controls.
    void Form_Activate();
    void SSTab1_Click(int previousTab);
    void File1_Click(const QString &fileName);
    void onFinish_Click(int index);
    void templateOptionButton_Click(int index);
    void cmd_template_default_Click();
    void Command2_Click();
    void Command4_Click();
    void resultsDisplayButton_Click();
    void Command3_Click();
    void tmr_MakeMeTop_Timer();
    void Form_Resize();
    // Asks whether to quit without saving; true when the window may close.
    bool Form_QueryUnload();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildOutside();
    void buildTabControls();
    void fitToContent();
    void bindHandlers();
    void placeShowGraphsInGraphType();
    void Form_Load();
    void listFiles(const QString &folder);
    void readDefaultLayout();
    void leaveWithoutSaving();

    // Procedures of the other sections that the window's steps call.
    void SetGraphTypeButtons();
    void ReadOptionCount();
    void EnableGraphPlotting(bool enabled);
    void CopyPaletteToAnswerColours();
    void InitChartColours();
    void ReadSlideTextFont();
    void SetUpColoursAndFont();
    void ShowSoundFile();
    void FillRankMarkerCombo();
    void ListHistoricMeetings(const QString &voteFileName);
    void RefreshSetupPreviewChart();

    ColumnsState &m_state;
    Links m_links;
    QTabWidget *m_tabs = nullptr;
    QButtonGroup *m_tabButtons = nullptr;
    QList<QWidget *> m_pages;
    QBoxLayout *m_previewArea = nullptr;
    QListWidget *m_fileList = nullptr;
    QMenu *m_graphFontMenu = nullptr;
    QTimer *m_makeMeTop = nullptr;
    QString m_fileListFolder;
    bool m_formLoading = false;
    bool m_powerPointMinimised = false;
    bool m_leaving = false;
    int m_openTab = -1;
    std::unique_ptr<VoteTypeSettings> m_voteType;
    std::unique_ptr<ChartStyleSettings> m_chartStyle;
    std::unique_ptr<SetupPreview> m_preview;
    std::unique_ptr<SequenceSettings> m_sequence;
    std::unique_ptr<HistoricSettings> m_historic;
    std::unique_ptr<SoundSettings> m_sound;
    std::unique_ptr<CorrectAnswerSettings> m_correct;
    std::unique_ptr<GroupSettings> m_groups;
};

}  // namespace tallix::columns

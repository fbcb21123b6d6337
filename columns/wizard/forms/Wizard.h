#pragma once

#include "columns/forms/SetupForm.h"
#include "columns/wizard/SlideBuilder.h"
#include "formats/FlashpollTemplate.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

namespace tallix::ppt {
class Application;
}

namespace tallix::columns {
struct ColumnsState;
}

namespace tallix::columns::wizard {

class WizardSection;

// Pages of the wizard and of its answers and graphing pages.
enum WizardPage { kTemplatePage, kQuestionPage, kAnswersPage, kVotingPage, kGraphingPage, kOptionsPage };
enum AnswersPage { kAnswersTab, kQuizTab, kGroupsTab, kFinishTab };
enum GraphingPage { kGraphSettingsTab, kLayoutTab, kDisplaySettingsTab };

// "tallix Wizard": leads the presenter page by page through one new voting question, saves its
// vote definition, builds its slide and has the add-in attach the vote.
class Wizard : public ModeWindow
{
    Q_OBJECT

public:
    // What the wizard asks of the presentation program and the controller; each has a working
    // default, tests may replace them.
    using Links = WindowLinks;

    // Outer size in twips.
    static constexpr int kWidthTwips = 6735;
    static constexpr int kHeightTwips = 8490;

    // The chart font the presenter chose, which the vote is saved with.
    struct UserFont
    {
        QString name;
        qint16 size = 18;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        qint32 colour = 0;
    };

    explicit Wizard(ColumnsState &state, Links links = {}, QWidget *parent = nullptr);
    ~Wizard() override;

    // Loading: attaches to the presentation program and sets the start state. False when there
    // is no open presentation (Columns then ends without a message).
    bool Form_Load();

    // The readiness check: counts the answers, enables the pages and colours the save button.
    void Check_Finished();
    // Performs "&Save and Continue" as a click of the button does; true when the question was
    // saved and its slide built.
    bool SaveFromImport();
    // Builds (or refills) the voting slide; the first automation failure.
    ppt::PptError BuildSlide();
    // The vote's chart font as it stands becomes the one the vote is saved with.
    void keepChartFont();
    // A style sheet or template set the vote's options: the controls follow them.
    void notifyOptionsApplied();

    // Handlers, also run by the controls.
    void SSTab_Master_Click();
    void SSTab_Answers_Click();
    void cmd_next_Click();
    void cmd_previous_Click();
    void Cmd_Clear_Click();
    void cmd_paste_Click();
    void cmd_finished_Click();
    void lst_templates_Click(const QString &entry);
    void cmd_loadStyleSheet_Click();
    void cmd_saveastemplate_Click();
    void startFromOptionButton_Click(int index);
    void optOrbitkey_Click(int index);
    void chk_HideResponse_Click();
    void chk_Abstain_Click();
    void txt_question_MouseDown();
    void txt_answer_LostFocus(int index);
    void tmr_MakeMeTop_Timer();

    // Wizard state.
    ColumnsState &state() const { return m_state; }
    QTabWidget *SSTab_Master() const { return m_master; }
    QTabWidget *SSTab_Answers() const { return m_answers; }
    QTabWidget *SSTab_graphing() const { return m_graphing; }
    // The page of a tab, where sections place their controls (in twips through place()).
    QWidget *page(WizardPage page) const;
    QWidget *answersPage(AnswersPage page) const;
    QWidget *graphingPage(GraphingPage page) const;
    // Adds a group of options, built at once (before loading).
    void addSection(std::unique_ptr<WizardSection> section);
    int enteredAnswerCount() const { return m_enteredAnswerCount; }
    int lastAnswerIndex() const { return m_lastAnswerIndex; }
    const QStringList &answerTexts() const { return m_answerTexts; }
    const QStringList &groupFileNames() const { return m_groupFileNames; }
    int startFromChoice() const { return m_startFromChoice; }
    const QString &appliedStyleSheet() const { return m_appliedStyleSheet; }
    const formats::FlashpollFormat &titleFormat() const { return m_titleFormat; }
    const formats::FlashpollFormat &bodyFormat() const { return m_bodyFormat; }
    int defaultSlideLayout() const { return m_defaultSlideLayout; }
    int builtSlideIndex() const { return m_builtSlide.index; }
    const QString &presentationDir() const { return m_presentationDir; }
    bool resultsDisplaySet() const { return m_resultsDisplaySet; }
    void setResultsDisplaySet(bool set) { m_resultsDisplaySet = set; }
    // True while a template's style sheet is applied: the vote type buttons wait.
    bool loadingTemplate() const { return m_loadingTemplate; }
    // True while the chart buttons are set to show the chart kind: their handlers stop early.
    bool settingGraphButtons() const { return m_settingGraphButtons; }
    void setSettingGraphButtons(bool on) { m_settingGraphButtons = on; }
    // Entry index (0 to 26) of the committed answers, for the rate items beyond the answer boxes.
    void setAnswerText(int index, const QString &text);
    // The last rate item of the first column when the items take two columns (-1 none).
    int rateSplitIndex() const { return m_rateSplitIndex; }
    void setRateSplitIndex(int index) { m_rateSplitIndex = index; }
    UserFont &userFont() { return m_userFont; }
    bool groupNameWarning() const { return m_groupNameWarning; }
    // Set by the groups' file-exists warning, which holds the presenter on the Groups sub-page.
    void setGroupNameWarning(bool on) { m_groupNameWarning = on; }
    void setGroupFileName(int index, const QString &name) { m_groupFileNames[index] = name; }
    // The save button shows ready (green).
    bool finishedReady() const { return m_ready; }
    // The timer that brings the wizard to the front once.
    QTimer *tmr_MakeMeTop() const { return m_makeMeTop; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTemplatePage(QWidget *page);
    void buildQuestionPage(QWidget *page);
    void buildAnswersPage(QWidget *page);
    void buildVotingPage(QWidget *page);
    void buildGraphingPage(QWidget *page);
    void bindHandlers();

    void fillTemplateList();
    void commitAnswer(int index);
    void renumberLabels();
    int nextEnabledPage(int from, int step) const;
    void enableVotingPages(bool enabled);
    QString cutToWidth(const QString &text, const QWidget *control) const;
    bool questionIsPlaceholder() const;
    void Form_Unload() override;
    SlideRequest slideRequest() const;
    bool saveAndContinue();
    void writeGroupFiles(const QString &voteFileName);

    ColumnsState &m_state;
    Links m_links;
    QTabWidget *m_master = nullptr;
    QTabWidget *m_answers = nullptr;
    QWidget *m_answersArea = nullptr;  // inside the frame frm_answers
    QTabWidget *m_graphing = nullptr;
    QTextEdit *m_question = nullptr;
    std::array<QLineEdit *, 11> m_answerBoxes{};
    QPushButton *m_finished = nullptr;
    QTimer *m_makeMeTop = nullptr;

    QString m_presentationDir;
    int m_defaultSlideLayout = 1;
    bool m_goingBack = false;
    bool m_resultsDisplaySet = false;
    bool m_groupNameWarning = false;
    bool m_loadingTemplate = false;
    bool m_settingGraphButtons = false;
    int m_rateSplitIndex = -1;
    bool m_ready = false;
    int m_enteredAnswerCount = 0;
    int m_lastAnswerIndex = -1;
    int m_startFromChoice = 1;
    int m_answersTab = 0;
    QStringList m_answerTexts;
    QStringList m_groupFileNames;
    QString m_appliedStyleSheet;
    formats::FlashpollFormat m_titleFormat;
    formats::FlashpollFormat m_bodyFormat;
    BuiltSlide m_builtSlide;
    std::vector<std::unique_ptr<WizardSection>> m_sections;
    UserFont m_userFont;
};

// Registers the wizard as the window of Columns' modes "WIZARD" and "CONVERTSLIDE".
void registerWizardForm();

}  // namespace tallix::columns::wizard

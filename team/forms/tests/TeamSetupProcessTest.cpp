// The team set-up dialog and wizard over the real presentation program and controller: the team
// module runs in this process with the prompt scripted; the saved quiz then runs as the team
// program from its slide's trigger. slidehost's tallix menu starts the real program.
#include "common/Files.h"
#include "common/forms/common_save.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/setupforms/SetupSteps.h"
#include "quiz/setupforms/tests/SetupSuite.h"
#include "team/forms/Team.h"
#include "team/forms/TeamForm.h"
#include "team/forms/TeamWizard.h"
#include "team/tests/TeamSuite.h"
#include "testing/DeskWindow.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::team {
namespace {

using zazude::testing::presentationWindowsEnabled;

using namespace tallix::setupforms::testing;
using namespace tallix::team::testing;

// Reads the program and arguments that a mouse click on the shape named team runs; action setting
// 1 is PowerPoint's mouse click.
QString triggerOf(const ppt::Slide &slide)
{
    return slide.Shapes().Item(QStringLiteral("team")).ActionSettings(1).Run();
}

QString teamPicture(const char *name)
{
    return tallix::testing::pictureFolder(QStringLiteral("team")) + QLatin1Char('/') + QLatin1String(name);
}

// Any window of the presentation program locked.
bool presentationWindowsLocked()
{
    return !disabledWindows().empty();
}

// Compares the whole program name of each desktop window, so a program that has no window yet is
// not found.
bool programRunning(const QString &program)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == program)
            return true;
    return false;
}

// The Team lives in the test's process while the presentation program and the controller are
// separate ones. What those do is therefore waited for, while the forms are driven by direct
// calls.
class TeamSetupProcess : public ::testing::Test
{
protected:
    // Runs before the members are destroyed, so the save-as answers are gone before the Team is.
    ~TeamSetupProcess() override { forms::setSaveFormRunner(nullptr); }

    // Called by each test with its own first slide. The environment must be set before the process
    // starts, since a running one no longer takes it up.
    void start(int slide)
    {
        // Its question about another slide is answered through its box.
        m_suite.slidehost.setProcessEnvironment(tallix::testing::questionsInWindows());
        ASSERT_TRUE(m_suite.startSlideShow(slide));
        ASSERT_TRUE(m_suite.startController());
        // Kept on the heap so that a test can drop the module early and let the real team program
        // take over.
        m_team = std::make_unique<Team>();
        m_team->exitProgram = [this](int) { ++m_exits; };
    }

    void answerSaveAs(QStringList names)
    {
        forms::setSaveFormRunner([names](forms::common_save &form) mutable {
            form.txt_filename()->setText(names.isEmpty() ? QString() : names.takeFirst());
            form.OKButton_Click();
        });
    }

    // The exit is counted in this process and can be checked at once; the windows are unlocked in
    // another, so that is polled for up to ten seconds. A marker file left behind would mean that
    // a quiz still counts as running.
    void endsGivingThePresentationBack()
    {
        EXPECT_EQ(m_exits, 1);
        EXPECT_TRUE(m_team->ending());
        EXPECT_TRUE(waitUntil(presentationBackOrWithTheNextWizard, 10000)) << disabledWindows();
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    }

    tallix::testing::ScopedPrompt m_prompt;
    // Destroyed after m_team, so the processes are still there while the module goes away.
    TeamProcesses m_suite;
    std::unique_ptr<Team> m_team;
    int m_exits = 0;
};

// Follows one quiz all the way: votes, teams, layout and saving in the wizard, then the slide's
// trigger starting the separate team program on the saved file.
TEST_F(TeamSetupProcess, TheWizardSavesItsQuizOnATitledResultsSlideWhoseTriggerShowsTheBoard)
{
    start(team_slide::Q3);
    ASSERT_FALSE(setupforms::RunMacro(QStringLiteral("FindVoteSlides")));
    // Taken before the wizard opens, as the reference for the one slide it may add.
    const QList<int> before = slideIds();
    // The new slide is expected behind this one, so the position is noted before anything is
    // inserted.
    const int editing = ppt::Application::attach().ActiveWindow().View().Slide().SlideIndex();
    m_team->TeamMain(QStringLiteral("WIZARD"));
    TeamWizard *wizard = openForm<TeamWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
    for (const char *vote : {"q1.tlx", "q2.tlx"}) {
        const QList<QListWidgetItem *> found = wizard->lst_AvailVotes()->findItems(QLatin1String(vote), Qt::MatchExactly);
        // Exactly one match is required, since the first one is used without a further check.
        ASSERT_EQ(found.size(), 1);
        wizard->lst_AvailVotes()->setCurrentItem(found.first());
        wizard->cmd_Add_Click();
    }

    // The teams are the answers of q1: their names come from its slide, labels dropped.
    wizard->cmd_main_Click(2);
    // No question is scripted here: the team list is still empty, so taking the teams from a vote
    // replaces nothing.
    wizard->lst_results()->setCurrentIndex(wizard->lst_results()->findText(QStringLiteral("q1.tlx")));
    wizard->lst_results_Click();
    QStringList names;
    for (int i = 0; i < wizard->teamListBox()->count(); ++i)
        names << wizard->teamListBox()->item(i)->text();
    EXPECT_EQ(names, QStringList({QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Yellow")}));

    // Bars, laid out over a new results slide.
    wizard->cmd_main_Click(2);
    // Three places for four teams; this is the number the saved file has to begin with.
    wizard->txt_numkeypads()->setText(QStringLiteral("3"));
    wizard->optionResultsDisplay(1)->setChecked(true);
    wizard->txt_addtext(1)->setText(QStringLiteral(" points"));
    wizard->txt_slidetitle()->setText(QStringLiteral("Team results"));
    wizard->cmd_setdisplay_Click();
    // The click returns while the layout editor is still open, with the wizard hidden so that it
    // does not cover the slide. Closing the editor brings the wizard back.
    EXPECT_FALSE(wizard->isVisible());
    closeLayoutEditorOverTheShow(teamPicture("layout-editor-team-bars.png"));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(wizard->DisplaySet);
    ASSERT_EQ(slideIds().size(), before.size() + 1);
    const ppt::Slide results = wizard->resultsSlide();
    // After the slide of the editing window.
    const int resultsIndex = results.SlideIndex();
    EXPECT_EQ(resultsIndex, editing + 1);
    EXPECT_EQ(results.Shapes().Title().TextFrame().TextRange().Text(), QStringLiteral("Team results"));
    // An empty tool tip means that nothing is missing any more, so the main button will now save.
    EXPECT_TRUE(wizard->cmd_main(0)->toolTip().isEmpty());
    EXPECT_GT(m_team->state().Settings.Area.Width, 0);

    // A name that would break the slide's run text comes back; then the quiz is saved.
    answerSaveAs({QStringLiteral("final,1"), QStringLiteral("final")});
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Filename may not contain ,"));
    wizard->cmd_main_Click(0);
    // The presentation program takes no requests while it asks.
    ASSERT_TRUE(answeredNoToAnotherSlide());
    endsGivingThePresentationBack();
    const QString saved = readWholeFile(m_suite.file(QStringLiteral("final.tqz"))).text;
    EXPECT_TRUE(saved.startsWith(QStringLiteral("3,"))) << saved.toStdString();
    // Each list follows its count: 2 and the two votes, then 4 and the teams, Red first.
    EXPECT_TRUE(saved.contains(QStringLiteral("\r\n2\r\n\"q1.tlx\"\r\n\"q2.tlx\"\r\n4\r\n\"Red\",0\r\n"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("\"q1.tlx\",#FALSE#\r\n"))) << saved.toStdString();
    EXPECT_EQ(triggerOf(results), QStringLiteral("c:\\tallix\\team.exe final.tqz,Display"));
    // The module in this process is gone before the show starts, so the board that appears can
    // only come from the team program.
    m_team.reset();

    // V on the results slide: the team program shows the board of the saved quiz.
    ASSERT_FALSE(setupforms::RunMacro(QStringLiteral("StartShowEdit"), {resultsIndex}));
    std::optional<desk::WindowInfo> show;
    // The lambda stores what it finds, so the window is at hand after the wait. Assigning and
    // testing in one step avoids a second search that might miss it.
    ASSERT_TRUE(waitUntil([&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    // The team program writes the quiz's marker too.
    ASSERT_TRUE(quiz::testing::startQuizByV(*show));
    std::optional<desk::WindowInfo> board;
    ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
    QStringList scores = readWholeFile(m_suite.file(QStringLiteral("teamscores.txt"))).text.split(QStringLiteral("\r\n"));
    // Four team lines give five pieces, because the text ends with a line break and the last piece
    // is empty.
    ASSERT_EQ(scores.size(), 5);
    EXPECT_TRUE(scores.at(0).startsWith(QStringLiteral("\"Red\","))) << scores.at(0).toStdString();
    // Escape is sent again for as long as the board stays, with five seconds for each try and
    // about thirty in all, so a single key that goes astray does not fail the test.
    waitUntil(
        [&] {
            desk::sendKeys(board->handle, QStringLiteral("{ESC}"));
            return waitUntil([&] { return !boardWindow(); }, 5000, 50);
        },
        30000,
        10);
    // The team program removes its marker in its own time, so this is waited for and not read
    // once.
    EXPECT_TRUE(waitUntil([] { return !fileExists(installed("quizActive.txt")); }, 10000, 50));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000)) << disabledWindows();
}

TEST_F(TeamSetupProcess, TheDialogKeepsAFailedSaveAndHandsASavedOneToTheSlide)
{
    start(team_slide::Board);
    const ppt::Application app = ppt::Application::attach();
    ASSERT_FALSE(setupforms::RunMacro(QStringLiteral("FindVoteSlides")));
    // The presenter edits the leader-board slide.
    app.SlideShowWindows().Item(1).View().Exit();
    // Leaving the show takes effect in the other program, so the editing window is moved to the
    // board's slide only when no show is left.
    ASSERT_TRUE(waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000, 50));
    app.ActiveWindow().View().GotoSlide(team_slide::Board);

    // The argument is the quiz file, a comma and the mode; the wizard is started with its mode
    // alone.
    m_team->TeamMain(QStringLiteral("team.tqz,SETUP"));
    TeamForm *form = openForm<TeamForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->teamListBox()->count(), 3);

    // Button 0 opens the layout editor, and the dialog stays hidden until the editor is closed.
    form->Command2_Click(0);
    EXPECT_FALSE(form->isVisible());
    closeLayoutEditorOverTheShow();
    EXPECT_TRUE(form->isVisible());

    // A save that cannot be written is told; the dialog stays and the slide keeps its trigger.
    const ppt::Slide board = app.ActivePresentation().Slides().Item(team_slide::Board);
    // A folder of that name makes the write fail, while the name itself is one the dialog accepts.
    ASSERT_TRUE(QDir(m_suite.talk.path()).mkdir(QStringLiteral("results.tqz")));
    answerSaveAs({QStringLiteral("results")});
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot write *results.tqz*"));
    form->Command2_Click(1);
    EXPECT_EQ(m_exits, 0);
    EXPECT_TRUE(form->isVisible());
    // The trigger must still name the old quiz, or the slide would point to a file that was never
    // written.
    EXPECT_EQ(triggerOf(board), QStringLiteral("c:\\tallix\\team.exe team.tqz,Display"));

    ASSERT_TRUE(QDir(m_suite.talk.path()).rmdir(QStringLiteral("results.tqz")));
    // The first answer was used up by the failed save, so the runner is set again. With the folder
    // gone the same name now goes through.
    answerSaveAs({QStringLiteral("results")});
    form->Command2_Click(1);
    endsGivingThePresentationBack();
    EXPECT_TRUE(readWholeFile(m_suite.file(QStringLiteral("results.tqz"))).text.contains(QStringLiteral("\"teams.tqt\",#FALSE#")));
    // The slide is handed the new name only after the file exists.
    EXPECT_EQ(triggerOf(board), QStringLiteral("c:\\tallix\\team.exe results.tqz,Display"));
}

// Setting the layout is enough to add the results slide, even with no votes or teams chosen, so
// cancelling has to take it away again.
TEST_F(TeamSetupProcess, WizardCancelRemovesItsResultsSlide)
{
    start(team_slide::Q3);
    ASSERT_FALSE(setupforms::RunMacro(QStringLiteral("FindVoteSlides")));
    const QList<int> before = slideIds();
    m_team->TeamMain(QStringLiteral("WIZARD"));
    TeamWizard *wizard = openForm<TeamWizard>();
    ASSERT_NE(wizard, nullptr);
    wizard->cmd_setdisplay_Click();
    closeLayoutEditorOverTheShow();
    ASSERT_EQ(slideIds().size(), before.size() + 1);
    wizard->cmd_main_Click(1);
    ASSERT_TRUE(answeredNoToAnotherSlide());
    // Compares the whole list of ids, so the order of the other slides must be unchanged too.
    EXPECT_EQ(slideIds(), before);
    endsGivingThePresentationBack();
}

// Uses no Team of its own: the menu's macro starts the real program, so only its windows can be
// watched. Each case starts its own set of processes, and nothing of the first is left for the
// second.
TEST(TeamSetupMenu, SlidehostsMenuStartsTheTeamWizardAndTheSetupOfTheSlidesTeamQuiz)
{
    struct Case
    {
        const char *macro;
        const char *window;
    };
    for (const Case c : {Case{"TeamWizard", "Team Wizard"}, Case{"TeamSetup", "Team setup"}}) {
        // Adds the macro's name to each failure, since both cases run through the same checks.
        SCOPED_TRACE(c.macro);
        TeamProcesses suite;
        ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
        ASSERT_TRUE(suite.startController());
        const ppt::Application app = ppt::Application::attach();
        app.SlideShowWindows().Item(1).View().Exit();
        ASSERT_TRUE(waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000, 50));
        app.ActiveWindow().View().GotoSlide(team_slide::Board);
        ASSERT_FALSE(setupforms::RunMacro(QLatin1String(c.macro)));
        std::optional<desk::WindowInfo> form;
        // A whole program has to start before its window appears, hence the longer wait of thirty
        // seconds.
        ASSERT_TRUE(waitUntil([&] { return (form = teamWindow(QLatin1String(c.window))).has_value(); }, 30000, 50));
        EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
        // The wizard's close box is a way out; the dialog has none, but a newer start closes it.
        const bool wizard = QLatin1String(c.macro) == QLatin1String("TeamWizard");
        desk::closeWindowsByTitle(wizard ? QStringLiteral("Team Wizard") : QStringLiteral("Team"));
        // Waits for the window itself to go before looking at the presentation, which is given
        // back as the program ends.
        EXPECT_TRUE(waitUntil([&] { return !teamWindow(QLatin1String(c.window)); }, 20000, 50));
        // The wizard's EndWizard comes once the presentation is back; the controller may then
        // start the vote wizard, which takes the presentation in its turn.
        EXPECT_TRUE(waitUntil(
            [&] { return presentationWindowsEnabled() || (wizard && programRunning(QStringLiteral("Columns"))); }, 10000))
            << disabledWindows();
    }
}

}  // namespace
}  // namespace tallix::team

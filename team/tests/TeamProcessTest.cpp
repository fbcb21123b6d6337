// The team quiz end to end: slidehost showing the team sample, padhost beside it, and team started
// by the controller from the leader-board slide's trigger (V) or by hand.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Like.h"
#include "platform/system/Wait.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "team/forms/Team.h"
#include "team/tests/TeamSuite.h"
#include "team/tests/TeamTestSetups.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using tallix::testing::changedShare;
using testing::writeBarSetup;
using zazude::testing::presentationWindowsEnabled;
using quiz::testing::pidEnds;
using quiz::testing::presentationWindowsLocked;
using quiz::testing::pressUntilEnded;
using quiz::testing::processEnds;
using quiz::testing::programEnded;

using namespace tallix::team::testing;

// Gives the number of the slide now showing, counted from 1. It attaches afresh on every call, so
// a wait that repeats it sees the show move.
int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

// The expected lines of teamscores.txt, which do not stand in order of score. Percentages have at
// most two decimals and at least one: 166.67%, 87.5%, 50.0%.
const QStringList kTeamScores = {
    QStringLiteral("\"Red Team\",\"Percentage: 166.67%\",\"Actual score: 10\""),
    QStringLiteral("\"Blue Team\",\"Percentage: 50.0%\",\"Actual score: 3\""),
    QStringLiteral("\"Green Team\",\"Percentage: 87.5%\",\"Actual score: 7\""),
};

// Follows a whole quiz started from the show. The order matters: the show must run before the
// controller, and the controller's link must be open before V is pressed. Steps whose result is
// used later are ASSERTs.
TEST(TeamProcess, VOnTheBoardSlideShowsTheTeamsAndRightMovesTheShowOn)
{
    TeamProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
    ASSERT_TRUE(suite.startController());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    // The team program writes the quiz's marker too.
    ASSERT_TRUE(quiz::testing::startQuizByV(*show));
    std::optional<desk::WindowInfo> board;
    // The condition also stores what it finds, so when the wait succeeds the board's window is in
    // hand for the checks and keys below.
    ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
    EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
    EXPECT_TRUE(show->rect.contains(board->rect.center()));
    QStringList lines = readWholeFile(suite.file(QStringLiteral("teamscores.txt"))).text.split(QStringLiteral("\r\n"));
    // The text ends with a line end, so the split leaves an empty last piece. Taking it off checks
    // that line end and leaves just the three team lines.
    ASSERT_EQ(lines.takeLast(), QString());
    EXPECT_EQ(lines, kTeamScores);

    // The controller started this program, so the test has no QProcess for it and follows it by
    // the process id of its window.
    pressUntilEnded(*board, QStringLiteral("{RIGHT}"), pidEnds(board->pid));
    ASSERT_TRUE(programEnded(board->pid));
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    // Right both closes the board and moves the show on. The ends in the next test leave the show
    // on the board's slide.
    EXPECT_TRUE(waitUntil([] { return showSlide() == team_slide::End; }, 10000, 50)) << showSlide();
}

// However a start ends, by key, by a missing file or by a mode that shows no board here, the
// marker must be gone, the presentation's windows usable and the slide unchanged.
TEST(TeamProcess, EveryEndGivesThePresentationBack)
{
    struct Case
    {
        const char *commandLine;
        const char *keys;  // for a board; none when the start ends by itself
        int slideAfter;
    };
    // In SendKeys notation "%q" is Alt+Q. The entry with "..\\" names a file outside the
    // presentation folder by its path and must end like a missing one, without a board.
    const Case cases[] = {
        {"team.tqz,Display", "{ESC}", team_slide::Board},
        {"team.tqz,Display", "%q", team_slide::Board},
        {"missing.tqz,Display", nullptr, team_slide::Board},
        {"..\\team.tqz,Display", nullptr, team_slide::Board},
        {"team.tqz,SETUP", nullptr, team_slide::Board},
        {"WIZARD", nullptr, team_slide::Board},
        {"team.tqz,MAKE", nullptr, team_slide::Board},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        // A new suite for each case, so nothing left by one end can help or disturb the next.
        TeamProcesses suite;
        ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
        ASSERT_TRUE(suite.startController());
        QProcess team;
        team.setProcessChannelMode(QProcess::ForwardedChannels);
        // The whole command line goes over as a single argument, comma included.
        team.start(tallix::testing::programPath(QStringLiteral("team")), {QLatin1String(c.commandLine)});
        if (c.keys) {
            std::optional<desk::WindowInfo> board;
            ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
            // Seeing the marker while the board is up gives meaning to the later check that it is
            // gone.
            EXPECT_TRUE(fileExists(installed("quizActive.txt")));
            pressUntilEnded(*board, QLatin1String(c.keys), processEnds(team));
        } else {
            // Offscreen, the presenter's message (not found, not available) answers itself.
            team.waitForFinished(60000);
        }
        // Covers both branches: a program that outlasted its wait is still running here and fails
        // the case.
        ASSERT_EQ(team.state(), QProcess::NotRunning);
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        EXPECT_TRUE(waitUntil([&] { return showSlide() == c.slideAfter; }, 10000, 50)) << showSlide();
    }
}

// Gives a null picture while no slide show window is found, so callers wait until it is not null
// before they compare.
QImage shownSlide()
{
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    return show ? desk::grabWindow(show->handle) : QImage();
}

// Runs an insert as a separate program, then checks three things: the marker it leaves, the shapes
// on slide 4 by name and place, and the picture the show really draws.
TEST(TeamProcess, InsertWithBarsPastesTheBoardAndEveryTeamChartOntoItsSlide)
{
    TeamProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(4));
    ASSERT_TRUE(suite.startController());
    writeBarSetup(suite.talk.path());
    QImage before;
    // Taken before the insert starts, as the picture that the later one is compared with.
    ASSERT_TRUE(waitUntil([&] { return !(before = shownSlide()).isNull(); }, 10000, 100));
    // An old marker is put in place first. The insert must replace its text, or the comparison
    // below would find "stale".
    createMarker(installed("QuizInsertComplete.txt"), QStringLiteral("stale"));
    QProcess team;
    team.setProcessChannelMode(QProcess::ForwardedChannels);
    team.start(tallix::testing::programPath(QStringLiteral("team")), {QStringLiteral("bars.tqz,INSERT,4")});
    ASSERT_TRUE(tallix::testing::hasEnded(team, 60000));
    EXPECT_EQ(readMarker(installed("QuizInsertComplete.txt")), QStringLiteral("\"Team Quiz Insert completed\"\r\n"));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));

    const ppt::Presentation presentation = ppt::Application::attach().ActivePresentation();
    const ppt::Slide four = presentation.Slides().Item(4);
    const double slideWidth = presentation.PageSetup().SlideWidth();
    const double slideHeight = presentation.PageSetup().SlideHeight();
    // The shape names count up by number and letter together: 1A is the board, and 2B to 6F are
    // the five team charts.
    const ppt::Shape board = four.Shapes().Item(QStringLiteral("tallix chart 1A"));
    ASSERT_TRUE(board.isValid());
    // The board takes the middle 60% of the slide's width, which leaves 20% on each side.
    EXPECT_NEAR(board.Left(), slideWidth * 0.2, 0.5);
    EXPECT_NEAR(board.Width(), slideWidth * 0.6, 0.5);
    EXPECT_NEAR(board.Height(), slideHeight * 0.6, 0.5);
    // The board's picture: the display area exactly, drawn at its shape.
    const QRectF area(board.Left(), board.Top(), board.Width(), board.Height());
    const char *names[] = {"tallix chart 2B", "tallix chart 3C", "tallix chart 4D", "tallix chart 5E", "tallix chart 6F"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(names[k]);
        const ppt::Shape chart = four.Shapes().Item(QLatin1String(names[k]));
        ASSERT_TRUE(chart.isValid());
        // -1 is the value PowerPoint uses for true.
        EXPECT_EQ(chart.Visible(), -1);
        const QRectF at(chart.Left(), chart.Top(), chart.Width(), chart.Height());
        // Each team chart stands at its share of the board: where its place puts it, inside it.
        EXPECT_NEAR(at.left(), area.left() + area.width() * 0.5, 1.5);
        // The charts step down the board by 18% of its height from a start of 5%: 5%, 23%, 41%,
        // 59% and 77%.
        EXPECT_NEAR(at.top(), area.top() + area.height() * (0.05 + 0.18 * k), 1.5);
        EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(at)) << at.left() << "," << at.top() << " " << at.width();
        EXPECT_GT(at.width(), area.width() * 0.2);
    }
    // A sixth chart would carry this name. Asking for a name that is not there gives an invalid
    // shape.
    EXPECT_FALSE(four.Shapes().Item(QStringLiteral("tallix chart 7G")).isValid());

    QImage after;
    // The show may redraw some time after the shapes are in place, so the test waits until more
    // than 1% of the picture differs from the one taken before.
    ASSERT_TRUE(waitUntil(
        [&] {
            after = shownSlide();
            return !after.isNull() && changedShare(after, before, QRect(QPoint(0, 0), after.size())) > 0.01;
        },
        10000, 100));
    after.save(tallix::testing::pictureFolder(QStringLiteral("team")) + QStringLiteral("/slide-4-after-bar-insert.png"));
    // The board's rectangle on the 800 x 600 show changed; above it the slide is as it was.
    const QRect shown(qRound(800 * 0.2), qRound(600 * area.top() / slideHeight), qRound(800 * 0.6), qRound(600 * 0.6));
    // On an 800 pixel wide show the board is 480 by 360 pixels, starting 160 from the left.
    EXPECT_GT(changedShare(after, before, shown), 0.02);
    // Stops 4 pixels above the board, so a soft edge of the pasted picture does not count as a
    // change to the slide.
    EXPECT_LT(changedShare(after, before, QRect(0, 0, 800, shown.top() - 4)), 0.01);
}

TEST(TeamProcess, AFailedInsertSaysWhyInItsMarker)
{
    const struct
    {
        const char *commandLine;
        // A pattern, not the exact text: * stands for the folder, which differs from run to run.
        const char *marker;
        bool withoutSlideList = false;
    } cases[] = {
        {"bars.tqz,INSERT,9", "\"Team quiz insert failed: the presentation has no slide 9\"\r\n"},
        {"missing.tqz,INSERT,4", "\"Team quiz insert failed: could not find *missing.tqz\"\r\n"},
        {"..\\team.tqz,INSERT,4", "\"Team quiz insert failed: could not find ..\\team.tqz\"\r\n"},
        // The list of voting slides is read first, as for every start but DISPLAY.
        {"bars.tqz,INSERT,4", "\"Team quiz insert failed: Could not find */quizslds.txt\"\r\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commandLine);
        TeamProcesses suite;
        ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
        ASSERT_TRUE(suite.startController());
        writeBarSetup(suite.talk.path());
        if (c.withoutSlideList) {
            // The set-up file stays in place, so the missing list is the one thing this case can
            // fail on.
            ASSERT_TRUE(QFile::remove(suite.talk.path() + QStringLiteral("/quizslds.txt")));
        }
        // Without this, a marker from an earlier case could be read as the answer to this one.
        QFile::remove(installed("QuizInsertComplete.txt"));
        // Counted before the start and compared at the end: a failed insert must not leave some of
        // its shapes on the slide.
        const int shapes = ppt::Application::attach().ActivePresentation().Slides().Item(4).Shapes().Count();
        QProcess team;
        team.setProcessChannelMode(QProcess::ForwardedChannels);
        team.start(tallix::testing::programPath(QStringLiteral("team")), {QLatin1String(c.commandLine)});
        // Offscreen, the presenter's message answers itself.
        ASSERT_TRUE(tallix::testing::hasEnded(team, 60000));
        // A marker that was never written becomes an empty text, which fails the pattern with a
        // readable message.
        const QString marker = readMarker(installed("QuizInsertComplete.txt")).value_or(QString());
        EXPECT_TRUE(like(marker, QLatin1String(c.marker))) << marker.toStdString();
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        EXPECT_EQ(ppt::Application::attach().ActivePresentation().Slides().Item(4).Shapes().Count(), shapes);
    }
}

TEST(TeamProcess, AControllerThatNeverComesUpEndsTheStart)
{
    TeamProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
    // A controller that starts but never opens its window.
    const QString padhost = installed("padhost");
    QFile::remove(padhost);
    // The script sleeps for 120 seconds, longer than the 90 the test allows. A start that waited
    // for this process to end, and not for its own limit, would fail.
    ASSERT_TRUE(writeWholeFile(padhost, QStringLiteral("#!/bin/sh\nsleep 120\n")).ok);
    // A newly written file is not executable, and without this right the program could not be
    // started at all.
    QFile::setPermissions(padhost, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both starts run against the same show, so the second also needs the first to have given the
    // presentation back.
    for (const char *commandLine : {"team.tqz,Display", "bars.tqz,INSERT,4"}) {
        SCOPED_TRACE(commandLine);
        QFile::remove(installed("QuizInsertComplete.txt"));
        QProcess team;
        team.setProcessChannelMode(QProcess::ForwardedChannels);
        team.start(tallix::testing::programPath(QStringLiteral("team")), {QLatin1String(commandLine)});
        // The wait has its limit; the presenter is told (offscreen the message answers itself).
        ASSERT_TRUE(tallix::testing::hasEnded(team, 90000));
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        EXPECT_TRUE(desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value());
        if (QLatin1String(commandLine).contains(QLatin1String("INSERT"))) {
            EXPECT_EQ(readMarker(installed("QuizInsertComplete.txt")),
                QStringLiteral("\"Team quiz insert failed: no link with the controller\"\r\n"));
        }
    }
}


// Team runs inside the test process here, so the test can shorten its wait, answer its message and
// count its ends. The first start meets a dialog that stays open, the second one that is closed
// while it waits.
TEST(TeamProcess, AStartWaitsWhileThePresentationProgramAsksAQuestionThenSaysWhy)
{
    tallix::testing::ScopedPrompt prompt;
    TeamProcesses suite;
    // slidehost's own dialogs as windows on the desk.
    qputenv("TALLIX_PROMPTS", "windows");
    // The variable is set just around this call: slidehost inherits it when it starts, and nothing
    // started later does.
    const bool started = suite.startSlideShow(team_slide::Board);
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(started);
    ASSERT_TRUE(suite.startController());
    // The error code tells about the last call made, so a harmless call is made first to get a
    // fresh answer.
    const auto busy = [] {
        const ppt::Application app = ppt::Application::attach();
        if (app.isAttached())
            app.Presentations().Count();
        return app.lastError().code == ppt::kErrBusy;
    };
    // Finds the question by its program, its title and its being visible, and gives its window so
    // that a key can be sent to it.
    const auto openDialog = [] {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.program == QLatin1String("slidehost") && w.visible && w.title == QLatin1String("tallix"))
                return std::optional<desk::WindowInfo>(w);
        return std::optional<desk::WindowInfo>();
    };
    // The add-in's question after a voting slide is added: it comes up after the call returns.
    ppt::Application::attach().Run(QStringLiteral("ExtAskAboutAnotherSlide"));
    ASSERT_TRUE(waitUntil([&] { return openDialog().has_value(); }, 20000, 100)) << "slidehost never asked";
    // The dialog being on the desk is not enough. Calls must be refused as well, or the start
    // below would find nothing to wait for.
    ASSERT_TRUE(waitUntil(busy, 20000, 100));
    {
        // Busy all along: the start waits its time, says why and ends, taking nothing.
        int ends = 0;
        Team team;
        // Counts the ends in place of leaving the program, so the test goes on and can check that
        // there was exactly one.
        team.exitProgram = [&](int) { ++ends; };
        team.presentationBusyWaitMs = 1500;
        // The answer must be set up before TeamMain, which does not return until its message has
        // been answered.
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The presentation program is busy*"));
        QElapsedTimer waited;
        waited.start();
        team.TeamMain(QStringLiteral("team.tqz,Display"));
        EXPECT_EQ(ends, 1);
        // Shows that the start used its full time before giving up and did not report busy at the
        // first refusal.
        EXPECT_GE(waited.elapsed(), 1500);
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    }
    // Answered while the start waits: it goes on and shows the board.
    int ends = 0;
    Team team;
    team.exitProgram = [&](int) { ++ends; };
    // Set before TeamMain because that call blocks. The timer fires from the event loop, so it
    // also shows that events are still handled during the wait.
    QTimer::singleShot(300, [&] {
        if (const std::optional<desk::WindowInfo> open = openDialog())
            desk::sendKeys(open->handle, QStringLiteral("{ESC}"));
    });
    team.TeamMain(QStringLiteral("team.tqz,Display"));
    EXPECT_FALSE(busy());
    // No end yet: TeamMain has returned with the board showing and the marker in place.
    // EndQuizOnSlide then brings the one end.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fileExists(installed("quizActive.txt")));
    team.EndQuizOnSlide();
    EXPECT_EQ(ends, 1);
    // The board belongs to this process, so it does not vanish with a program's end as in the
    // other tests. Deleting it keeps it out of whatever runs next.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<leaderboard::FrmTChartDisplay *>(w))
            delete w;
}

}  // namespace
}  // namespace tallix::team

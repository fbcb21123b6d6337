// The team quiz end to end: slidehost showing the team sample, padhost beside it, and team started
// by the controller from the leader-board slide's trigger (V) or by hand.
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Wait.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "quiz/forms/tests/QuizSuite.h"
#include "team/tests/TeamSuite.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using zazude::testing::presentationWindowsEnabled;

using namespace tallix::team::testing;

int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

bool presentationWindowsLocked()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("slidehost") && w.visible && w.title.contains(QLatin1String("Slide Show"))
            && !w.enabled)
            return true;
    return false;
}

bool programEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

const QStringList kTeamScores = {
    QStringLiteral("\"Red Team\",\"Percentage: 166.67%\",\"Actual score: 10\""),
    QStringLiteral("\"Blue Team\",\"Percentage: 50.0%\",\"Actual score: 3\""),
    QStringLiteral("\"Green Team\",\"Percentage: 87.5%\",\"Actual score: 7\""),
};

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
    ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
    EXPECT_TRUE(waitUntil(presentationWindowsLocked, 10000));
    EXPECT_TRUE(show->rect.contains(board->rect.center()));
    QStringList lines = readWholeFile(suite.file(QStringLiteral("teamscores.txt"))).text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());
    EXPECT_EQ(lines, kTeamScores);

    waitUntil(
        [&] {
            desk::sendKeys(board->handle, QStringLiteral("{RIGHT}"));
            return waitUntil([&] { return programEnded(board->pid); }, 5000, 50);
        },
        30000,
        10);
    ASSERT_TRUE(programEnded(board->pid));
    EXPECT_FALSE(fileExists(installed("quizActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_TRUE(waitUntil([] { return showSlide() == team_slide::End; }, 10000, 50)) << showSlide();
}

TEST(TeamProcess, EveryEndGivesThePresentationBack)
{
    struct Case
    {
        const char *commandLine;
        const char *keys;  // for a board; none when the start ends by itself
        int slideAfter;
    };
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
        TeamProcesses suite;
        ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
        ASSERT_TRUE(suite.startController());
        QProcess team;
        team.setProcessChannelMode(QProcess::ForwardedChannels);
        team.start(tallix::testing::programPath(QStringLiteral("team")), {QLatin1String(c.commandLine)});
        if (c.keys) {
            std::optional<desk::WindowInfo> board;
            ASSERT_TRUE(waitUntil([&] { return (board = boardWindow()).has_value(); }, 30000, 50));
            EXPECT_TRUE(fileExists(installed("quizActive.txt")));
            waitUntil(
                [&] {
                    desk::sendKeys(board->handle, QLatin1String(c.keys));
                    return team.waitForFinished(5000) || team.state() == QProcess::NotRunning;
                },
                30000,
                10);
        } else {
            // Offscreen, the presenter's message (not found, not available) answers itself.
            team.waitForFinished(60000);
        }
        ASSERT_EQ(team.state(), QProcess::NotRunning);
        EXPECT_FALSE(fileExists(installed("quizActive.txt")));
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
        EXPECT_TRUE(waitUntil([&] { return showSlide() == c.slideAfter; }, 10000, 50)) << showSlide();
    }
}

TEST(TeamProcess, AnInsertThisBuildCannotDoStillLeavesItsMarker)
{
    TeamProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(team_slide::Board));
    ASSERT_TRUE(suite.startController());
    QFile::remove(installed("QuizInsertComplete.txt"));
    QProcess team;
    team.setProcessChannelMode(QProcess::ForwardedChannels);
    team.start(tallix::testing::programPath(QStringLiteral("team")), {QStringLiteral("team.tqz,INSERT,3")});
    ASSERT_TRUE(team.waitForFinished(60000));
    EXPECT_TRUE(readWholeFile(installed("QuizInsertComplete.txt")).text.startsWith(QStringLiteral("Team quiz insert failed: ")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
}

}  // namespace
}  // namespace tallix::team

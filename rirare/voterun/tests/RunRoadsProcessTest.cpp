// The roads of a show run's windows through slidehost, padhost and rirare: the quit options that
// let the vote go on, the statistics label, key list and results table, the vote settings' own
// messages, the run-time window's menus and keys, and the voting item selection.
#include "platform/ppt/PptApplication.h"
#include "rirare/store/StoredColour.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::prepareShowRun;
using testing::RirareSuite;

const QString kVotesCast = QStringLiteral("Voting...");
const QString kMatrixTitle = QStringLiteral("tallix matrix");

std::optional<desk::WindowInfo> visibleWindow(const QString &title, qint64 pid, bool owned)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title == title && w.visible && w.pid == pid && w.owned == owned)
            return w;
    return std::nullopt;
}

// The votes-cast window of a vote under way.
std::optional<desk::WindowInfo> votesCast()
{
    std::optional<desk::WindowInfo> box;
    waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 60000, 20);
    return box && box->visible ? box : std::nullopt;
}

// Keys into a window until a window of the program with the title comes up.
std::optional<desk::WindowInfo> keysUntil(
    qint64 into, const QString &keys, const QString &title, qint64 pid, bool owned = true)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            if ((found = visibleWindow(title, pid, owned)))
                return true;
            desk::sendKeys(into, keys);
            return waitUntil([&] { return (found = visibleWindow(title, pid, owned)).has_value(); }, 1000, 20);
        },
        30000,
        10);
    return found;
}

bool gone(qint64 handle)
{
    return waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::windowInfo(handle);
            return !w || !w->visible;
        },
        30000,
        20);
}

QStringList resultLines(const RirareSuite &r)
{
    return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The answers field of a votes.rec line.
QString answersOf(const QString &line)
{
    return line.section(QLatin1Char(','), 3, 3);
}

class RunRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prepareShowRun());
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(link.open());
    }

    // risks.mtx of one item on one three-point assessment, no chart after the vote.
    RirareProcess oneVoteProcess()
    {
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        p.items.resize(1);
        p.assessments[1].active = false;
        p.showAveragesAtEnd = 0;
        return p;
    }

    // The show on the slide whose "rirare" trigger names risks.mtx; V there starts the run.
    void startByV(RirareProcess p)
    {
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        const ppt::Application app = ppt::Application::attach();
        app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        ASSERT_TRUE(testing::RirareSuite::startShow());
        const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        ASSERT_TRUE(show);
        showRect = show->rect;
        std::optional<desk::WindowInfo> box;
        ASSERT_TRUE(waitUntil(
            [&] {
                if ((box = desk::findWindowExact(kVotesCast)) && box->visible)
                    return true;
                desk::sendKeys(show->handle, QStringLiteral("v"));
                return waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 15000, 50);
            },
            60000,
            10));
        pid = box->pid;
    }

    // Keypads 1 to keypads answer the value (the last press of a keypad counts).
    bool answer(int keypads, int value)
    {
        return link.simulateUntilApplied(QStringLiteral("fakevotes=1,%1,%2").arg(keypads).arg(value),
            QStringLiteral("[%1;%2]").arg(keypads).arg(value), 60000);
    }

    // The run window: the program's full-size window titled like the workshop.
    std::optional<desk::WindowInfo> runWindow() const { return visibleWindow(kMatrixTitle, pid, false); }

    RirareSuite r;
    vote::testing::ControllerLink link;
    QRect showRect;
    qint64 pid = 0;
};

// One keypad answers, Escape opens the quit options, a second keypad answers while they are up,
// OK on "Continue voting" (chosen at opening) gives the vote back: it goes on collecting, and the
// third keypad's answer after the options closed ends it with every keypad's last answer.
TEST_F(RunRoads, ContinueVotingKeepsTheVoteCollecting)
{
    ASSERT_NO_FATAL_FAILURE(startByV(oneVoteProcess()));
    ASSERT_TRUE(answer(1, 3));
    std::optional<desk::WindowInfo> box = votesCast();
    ASSERT_TRUE(box);
    const std::optional<desk::WindowInfo> options = keysUntil(box->handle, QStringLiteral("{ESC}"), kMatrixTitle, pid);
    ASSERT_TRUE(options) << "Escape opened no quit options";
    // The program's events run while the options wait (the link takes the batch in).
    ASSERT_TRUE(answer(2, 1));
    EXPECT_TRUE(resultLines(r).isEmpty()) << "the vote ended under its quit options";
    desk::sendKeys(options->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(gone(options->handle));
    box = votesCast();
    ASSERT_TRUE(box) << "the vote did not go on";
    EXPECT_TRUE(resultLines(r).isEmpty());
    // The third answer closes the vote: all its keypads have answered.
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return !resultLines(r).isEmpty(); }, 30000, 50));
    EXPECT_EQ(answersOf(resultLines(r).first()), QStringLiteral("\"2;2;2;\""));
}

}  // namespace
}  // namespace tallix::rirare

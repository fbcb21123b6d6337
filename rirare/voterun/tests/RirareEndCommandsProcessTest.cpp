// However a show run ends, the vote that collects is closed at the controller: padhost, whose
// trace lists the commands it carries out, gets the votes-cast window's "DeleteTask=Vote", the
// vote's "EndVote" and "Abstain=FALSE" after the vote's start. Real programs: slidehost, padhost
// (its simulated keypads) and the rirare that V on the slide starts.
#include "common/Files.h"
#include "common/Trace.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::resultsLines;
using testing::RirareSuite;

// The command lines the padhost of that process carried out, in their order.
QStringList commandsOf(qint64 padhost)
{
    QStringList commands;
    for (const trace::Stamp &s : trace::readStamps(trace::tracePath()))
        if (s.stage == QLatin1String("command") && s.pid == padhost)
            commands << s.detail;
    return commands;
}

// The commands after each vote's start, one list per vote started.
QList<QStringList> votesOf(const QStringList &commands)
{
    QList<QStringList> votes;
    for (const QString &c : commands) {
        if (c.compare(QLatin1String("StartVote"), Qt::CaseInsensitive) == 0)
            votes.append(QStringList());
        else if (!votes.isEmpty())
            votes.last() << c;
    }
    return votes;
}

enum class End {
    RunFinished,     // every vote answered, the end's graphs closed by the presenter
    ShowEnded,       // the show ended under the open vote; the Auto Close message taken
    EndSignal,       // SIGTERM during the open vote
};

const char *nameOf(End end)
{
    switch (end) {
    case End::RunFinished:
        return "RunFinished";
    case End::ShowEnded:
        return "ShowEnded";
    case End::EndSignal:
        return "EndSignal";
    }
    return "";
}

void PrintTo(End end, std::ostream *out)
{
    *out << nameOf(end);
}

class RirareEnds : public ::testing::TestWithParam<End>
{
protected:
    void SetUp() override
    {
        qputenv("TALLIX_TRACE", "1");
        ASSERT_TRUE(testing::prepareShowRun());
        ASSERT_TRUE(r.startEditing());
        // Item A alone on the two assessments: two votes.
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        p.items[1].selectedForVoting = false;
        p.items[2].selectedForVoting = false;
        p.onFinish = 0;
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        const ppt::Application app = ppt::Application::attach();
        app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        ASSERT_TRUE(app.ActivePresentation().Slides().Item(1).Shapes().Item(QStringLiteral("rirare")).isValid());
        ASSERT_TRUE(RirareSuite::startShow());
        ASSERT_TRUE(link.open());
    }
    void TearDown() override { qunsetenv("TALLIX_TRACE"); }

    // The votes padhost has been asked to start so far.
    int votesStarted() const { return int(votesOf(commandsOf(r.suite.padhost.processId())).size()); }

    RirareSuite r;
    vote::testing::ControllerLink link;
};

TEST_P(RirareEnds, TheControllerGetsTheOpenVotesClosingCommands)
{
    const std::optional<qint64> pid = testing::rirareFromV();
    ASSERT_TRUE(pid.has_value()) << "V on the slide started no rirare";
    const QString votes = r.file(QStringLiteral("votes.rec"));
    // The first vote, answered by all three keypads, ends by itself.
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]"), 60000));
    ASSERT_TRUE(waitUntil([&] { return resultsLines(votes).size() == 1; }, 60000, 50));

    // The second: keypad 1 answers, then the run ends.
    ASSERT_TRUE(waitUntil([&] { return votesStarted() == 2; }, 60000, 20)) << "the second vote did not start";
    switch (GetParam()) {
    case End::RunFinished:
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,3"), QStringLiteral("[3;3]"), 60000));
        // The end's graphs, closed once they are up, end the show run.
        ASSERT_TRUE(tallix::testing::repeatUntil(
            [] {
                const std::optional<desk::WindowInfo> graph = desk::findWindowExact(QStringLiteral("rirare"));
                if (graph && graph->visible)
                    desk::closeWindowsByTitle(graph->title);
            },
            [&] { return testing::programEnded(*pid); },
            120000,
            100))
            << "the finished run did not end";
        break;
    case End::ShowEnded:
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,1,3"), QStringLiteral("[1;3]"), 60000));
        ASSERT_TRUE(ppt::Application::attach().SlideShowWindows().Item(1).View().Exit());
        ASSERT_TRUE(waitUntil([&] { return testing::programEnded(*pid); }, 60000, 20)) << "rirare outlived the show";
        break;
    case End::EndSignal:
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,1,3"), QStringLiteral("[1;3]"), 60000));
        ASSERT_EQ(::kill(pid_t(*pid), SIGTERM), 0);
        ASSERT_TRUE(waitUntil([&] { return testing::programEnded(*pid); }, 30000, 20)) << "the signal left rirare running";
        break;
    }
    EXPECT_FALSE(QFile::exists(installed(kRirareActive)));
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
    // The second vote's answers are kept, however it ended.
    const QStringList lines = resultsLines(votes);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1).section(QLatin1Char(','), 3, 3),
        GetParam() == End::RunFinished ? QStringLiteral("\"3;3;3;\"") : QStringLiteral("\"3;-;-;\""));

    // padhost carried out every vote's closing commands after the vote's start, the last one's
    // as well; they reach it before the program is gone.
    const QList<QStringList> started = votesOf(commandsOf(r.suite.padhost.processId()));
    ASSERT_EQ(started.size(), 2) << commandsOf(r.suite.padhost.processId()).join(QLatin1Char('|')).toStdString();
    for (qsizetype v = 0; v < started.size(); ++v) {
        SCOPED_TRACE(v);
        const QStringList &after = started.at(v);
        for (const char *command : {"EndVote", "DeleteTask=Vote", "Abstain=FALSE"})
            EXPECT_TRUE(after.contains(QLatin1String(command))) << command << " not in " << after.join(QLatin1Char('|')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Show, RirareEnds, ::testing::Values(End::RunFinished, End::ShowEnded, End::EndSignal),
    [](const auto &info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace tallix::rirare

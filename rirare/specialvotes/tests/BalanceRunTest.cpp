// The run over a balance assessment's pairs: the order in which pairs are voted as the vote
// options and the status word ask, the lines stored, and the items marked at the end.
#include "common/Files.h"
#include "rirare/specialvotes/BalanceRun.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/StatusFileWait.h"
#include "rirare/specialvotes/tests/BalanceFixture.h"
#include "rirare/store/MtxCodec.h"
#include "testing/ScopedPrompt.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// One pair's vote as the presenter ends it: what the options leave, a word written meanwhile
// (by the options or a result chart), or the window closing.
struct Step
{
    PairVoteOutcome outcome;
    QString word;
    bool close = false;
};

Step voted()
{
    return {};
}
Step interrupted(PairVoteOutcome outcome, const QString &word = {})
{
    outcome.interrupted = true;
    return {outcome, word};
}

// A window that shows pairs and takes their votes from a script.
class ScriptedWindow : public BalanceRunWindow
{
public:
    ScriptedWindow(QString statusPath, QList<Step> steps)
        : m_statusPath(std::move(statusPath))
        , m_steps(std::move(steps))
    { }
    void showPair(int pairIndex) override
    {
        shown << pairIndex;
        m_current = pairIndex;
    }
    int currentPairIndex() const override { return m_current; }
    void SetPCAString() override { ++keysSent; }
    PairVoteOutcome takePairVote() override
    {
        voted << m_current;
        const Step step = m_steps.isEmpty() ? Step{} : m_steps.takeFirst();
        m_closed = step.close;
        if (!step.word.isEmpty())
            writeStatus(step.word);
        return step.outcome;
    }
    bool runClosed() const override { return m_closed; }
    void writeStatus(const QString &word) override
    {
        writeWholeFile(m_statusPath, QLatin1Char('"') + word + QStringLiteral("\"\r\n"));
    }

    QList<int> shown;
    QList<int> voted;
    int keysSent = 0;

private:
    QString m_statusPath;
    QList<Step> m_steps;
    int m_current = -1;
    bool m_closed = false;
};

struct RunCase
{
    const char *name;
    QList<Step> steps;
    BalanceRun::End end;
    QList<int> shown;
    QList<int> voted;
    int linesStored;
};

// Three items A, B, C selected and new, so the pairs AB, AC, BC, on balance assessment index 2.
class BalanceRunTest : public testing::BalanceFixture, public ::testing::WithParamInterface<RunCase>
{
protected:
    void SetUp() override
    {
        BalanceFixture::SetUp();
        addItems(3);
        for (RiskItem &item : process.items)
            item.isNew = true;
        vote.keypadCount = 2;
        vote.liveVotes = {1, 3, -1};
    }
    int storedLines() const
    {
        return int(readWholeFile(folder + QStringLiteral("votes.rec")).text.count(QStringLiteral("\r\n")));
    }
};

TEST_P(BalanceRunTest, PairsAreVotedInTheOrderTheOptionsAsk)
{
    const RunCase &c = GetParam();
    StatusFileWait status(folder);
    ScriptedWindow window(folder + QStringLiteral("voteTerminated.txt"), c.steps);
    BalanceRun run(workshop, status, window);
    EXPECT_EQ(run.votePairs(2), c.end);
    EXPECT_EQ(window.shown, c.shown);
    EXPECT_EQ(window.voted, c.voted);
    EXPECT_EQ(window.keysSent, c.voted.size()) << "the keys go to the controller before each vote";
    EXPECT_EQ(storedLines(), c.linesStored);
    if (c.end == BalanceRun::End::Done) {
        for (const BalancePair &pair : std::as_const(vote.balancePairs))
            EXPECT_TRUE(pair.done);
    }
    EXPECT_EQ(vote.startFromValue, c.end == BalanceRun::End::Closed ? -1 : 1);
}

PairVoteOutcome goBack()
{
    PairVoteOutcome o;
    o.goBack = true;
    return o;
}
PairVoteOutcome goTo(int pair)
{
    PairVoteOutcome o;
    o.goTo = true;
    o.jumpTargetPair = pair;
    return o;
}
PairVoteOutcome restart()
{
    PairVoteOutcome o;
    o.restart = true;
    return o;
}

INSTANTIATE_TEST_SUITE_P(Cases, BalanceRunTest,
    ::testing::Values(RunCase{"EveryPairOnce", {}, BalanceRun::End::Done, {0, 1, 2}, {0, 1, 2}, 3},
        // Back one from the second pair: the first is shown and voted again.
        RunCase{"BackOne", {voted(), interrupted(goBack())}, BalanceRun::End::Done, {0, 1, 0, 1, 2}, {0, 1, 0, 1, 2}, 4},
        RunCase{"BackOneAtTheFirstPair", {interrupted(goBack())}, BalanceRun::End::Done, {0, 0, 1, 2}, {0, 0, 1, 2}, 3},
        // A jump from the third pair to the first, then back to the third.
        RunCase{"GoToAndBack", {voted(), voted(), interrupted(goTo(0))}, BalanceRun::End::Done, {0, 1, 2, 0, 2},
            {0, 1, 2, 0, 2}, 4},
        // No pair chosen: back to where the last jump left, the first pair here.
        RunCase{"GoToNone", {voted(), interrupted(goTo(-1))}, BalanceRun::End::Done, {0, 1, 0, 1, 2}, {0, 1, 0, 1, 2},
            4},
        // A revote word or a restart takes the same pair again without showing it anew.
        RunCase{"RevoteWord", {interrupted({}, QStringLiteral("revote"))}, BalanceRun::End::Done, {0, 1, 2},
            {0, 0, 1, 2}, 3},
        RunCase{"Restart", {interrupted(restart())}, BalanceRun::End::Done, {0, 1, 2}, {0, 0, 1, 2}, 3},
        RunCase{"QuitAll", {voted(), interrupted({}, QStringLiteral("Quit ALL"))}, BalanceRun::End::QuitAll, {0, 1},
            {0, 1}, 1},
        RunCase{"WindowClosed", {voted(), Step{{}, {}, true}}, BalanceRun::End::Closed, {0, 1}, {0, 1}, 1}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

class BalanceRunEnd : public BalanceRunTest
{ };

TEST_F(BalanceRunEnd, FewerThanTwoItemsAreRefusedWithTheAssessmentNamed)
{
    tallix::testing::ScopedPrompt prompt;
    StatusFileWait status(folder);
    ScriptedWindow window(folder + QStringLiteral("voteTerminated.txt"), {});
    BalanceRun run(workshop, status, window);
    EXPECT_FALSE(run.tooFewItems(2));
    process.items[1].selectedForVoting = false;
    process.items[2].selectedForVoting = false;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot perform comparison with less than two items*"));
    EXPECT_TRUE(run.tooFewItems(2));
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Assessment 3"));
}

TEST_F(BalanceRunEnd, SelectedItemsAreMarkedVotedAndTheLogWritten)
{
    StatusFileWait status(folder);
    ScriptedWindow window(folder + QStringLiteral("voteTerminated.txt"), {});
    BalanceRun run(workshop, status, window);
    process.items[1].selectedForVoting = false;
    process.run.progressLogPending = true;
    LogPosition position;
    position.assessment = 2;
    position.itemIndex = 0;
    run.finish(2, position);
    EXPECT_TRUE(process.items[0].votedOnAssessment[2]);
    EXPECT_FALSE(process.items[0].isNew);
    EXPECT_FALSE(process.items[1].votedOnAssessment[2]);
    EXPECT_TRUE(process.items[1].isNew);
    EXPECT_TRUE(QFile::exists(logPathOf(process.processPath)));
    // An untitled process keeps no log.
    const QString untitledLog = logPathOf(folder + QStringLiteral("NULL"));
    process.processPath = folder + QStringLiteral("NULL");
    process.run.progressLogPending = true;
    run.finish(2, position);
    EXPECT_FALSE(QFile::exists(untitledLog));
}

}  // namespace
}  // namespace tallix::rirare

// The loops of a matrix run: order, skips, jumps, stops and the resume from the progress log.
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RunDriver.h"

#include <algorithm>

namespace tallix::rirare {
namespace {

using Pair = std::pair<qint16, int>;  // item identifier, assessment number

// Runs the real driver against a fixture that plays both of its hosts, so each request for a
// screen, vote, graph or balance lands in a list or counter here instead of a window. A test sets
// up the process, scripts button presses through duringVote or balance, calls start() and compares
// the recorded pairs with the expected order. The driver and the fixture talk through two shared
// states, process.run and run: the fake vote sets the flags there and the driver reads them when
// the vote returns. The progress log is a real file, which is how the tests see whether a run
// reached its end.
class RunLoops : public testing::WorkshopFixture, public RunHost, public RunProgramHost
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({10, 11, 12});
        // Assessments 1 and 2 of the nine are enabled, so with three items a full run takes six
        // votes.
        for (int a = 0; a < 9; ++a)
            process.assessments[size_t(a)].active = a < 2;
        for (RiskItem &item : process.items) {
            for (bool &on : item.voteOnAssessment)
                on = true;
        }
        process.cofIAssessment = {9, 9};
        // Comes last because the driver is given the log path, which is worked out from the
        // process path.
        makeDriver();
    }

    void makeDriver()
    {
        driver = std::make_unique<RunDriver>(workshop, run, *this, *this, logPathOf(process.processPath));
    }

    // The driver passes a list position and an assessment index from 0. They are stored as
    // identifier and number from 1, the form used in votes, so the two lists can be compared
    // directly.
    void layoutVotingScreen(qsizetype item, int a) override { laidOut << Pair{process.items[item].identifierIndex, a + 1}; }
    void doVote() override { vote(); }
    void hideListTitle() override {}
    void message(const QString &text, const QString &) override { messages << text; }
    void showResultsTableAndWait() override { ++tables; }
    void showAverageGraphAndWait(int) override { ++graphs; }
    void showMatrixGraphAndWait() override {}
    void showScatterGraphAndWait(const std::array<qint16, 8> &) override {}
    void applyAverageDisplayOrder() override {}
    void clearVotingScreen() override {}
    void hideCover() override {}
    void closeProgram() override { ++closed; }
    bool stopEndsProgram() override { return stopEnds; }
    // With no balance script set this answers false, which lets the run go on; true means the
    // presenter quit all votes.
    bool runBalance(int a, qint16 position) override { return balance && balance(a, position); }
    void showBalanceResultsAndWait(int) override {}

    // A vote that ends with a kept result unless the step says otherwise.
    void vote()
    {
        RunState &rs = process.run;
        // Cleared at the start of each vote so that a restart asked for in the previous one does
        // not carry over.
        run.revoteRequested = false;
        votes << Pair{process.items[rs.currentItem].identifierIndex, rs.currentAssessment};
        rs.voteFinished = 1;
        rs.voteAborted = 0;
        rs.progressLogPending = true;
        // The step runs after the defaults are set, so it can turn this vote into an aborted one.
        // Its argument counts the votes from 1, the current one included.
        if (duringVote)
            duringVote(int(votes.size()));
        // An aborted vote leaves the last voted pair alone. "Go back one" depends on this, as it
        // must find the vote before the one being abandoned.
        if (rs.voteAborted == 0) {
            run.lastVotedItem = rs.currentItem;
            run.lastVotedAssessment = rs.currentAssessment;
        }
    }

    void start(bool byAssessment)
    {
        // Both flags are reset so that a test can start again after a stop. The voted marks, the
        // recorded lists and the log file are kept, and a test that needs them fresh clears them
        // itself.
        process.run.progressLogPending = true;
        run.runStopped = false;
        if (byAssessment)
            driver->byAssessment();
        else
            driver->byItem();
    }

    QString log() const { return readText(QStringLiteral("risks.log")); }

    VoteRun run;
    std::unique_ptr<RunDriver> driver;
    QList<Pair> votes;
    QList<Pair> laidOut;
    QStringList messages;
    int tables = 0;
    int graphs = 0;
    int closed = 0;
    bool stopEnds = false;
    std::function<bool(int, qint16)> balance;
    std::function<void(int)> duringVote;
};

TEST_F(RunLoops, ByItemListVotesEveryItemOnOneAssessmentThenTheNext)
{
    start(false);
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(laidOut, votes);
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));
    EXPECT_TRUE(process.run.runFinished);
    EXPECT_EQ(run.runDepth, 0);
    EXPECT_EQ(tables, 0);  // the results table belongs to the run by assessment
    // The fake vote never sets these marks, so finding them here shows that the run itself records
    // what was voted.
    for (const RiskItem &item : process.items)
        EXPECT_TRUE(item.votedOnAssessment[0] && item.votedOnAssessment[1]);
}

TEST_F(RunLoops, ByAssessmentVotesEveryAssessmentOfAnItemThenTheNextItem)
{
    // Assessments 1 and 3 are enabled with a gap between them, which the run must step over within
    // each item's turn.
    process.assessments[1].active = false;
    process.assessments[2].active = true;
    process.resultsTableAfterItem = true;
    start(true);
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {0, 3}, {1, 1}, {1, 3}, {2, 1}, {2, 3}}));
    EXPECT_EQ(tables, 3);  // once per item, after its last enabled assessment
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));
}

TEST_F(RunLoops, UnselectedAndVotedPairsAreSkippedAndEmptyListsStillFinish)
{
    // Of the six pairs, item 1 loses both by not being selected and item 2 loses its first as
    // already voted, which leaves three.
    process.items[1].selectedForVoting = false;
    process.items[2].votedOnAssessment[0] = true;
    start(false);
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {0, 2}, {2, 2}}));

    process.items.clear();
    votes.clear();
    // The first run has already logged its finish, so the old log must go before the empty list
    // can prove that it finishes too.
    QFile::remove(folder + QStringLiteral("risks.log"));
    start(true);
    EXPECT_TRUE(votes.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));
}

TEST_F(RunLoops, ABalanceScreenRunsItsBalanceVoteAndTheSifterIsRefused)
{
    process.screens[1].voteKind = VoteKind::Balance;
    QList<std::pair<int, qint16>> balances;
    balance = [&](int a, qint16 position) {
        balances << std::pair<int, qint16>{a, position};
        return false;
    };
    start(false);
    // The balance of assessment 2 takes its place after the votes of assessment 1.
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {1, 1}, {2, 1}}));
    // The first number is an index from 0, so 1 here is assessment 2, whereas the pairs in votes
    // count assessments from 1.
    EXPECT_EQ(balances, (QList<std::pair<int, qint16>>{{1, 1}}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));

    // "Quit all votes" in the balance stops the run before the next assessment.
    process.screens[0].voteKind = VoteKind::Balance;
    process.screens[1].voteKind = VoteKind::Scale;
    // Without this the marks left by the first run would make the next one skip its pairs.
    for (RiskItem &item : process.items)
        item.votedOnAssessment = {};
    votes.clear();
    balances.clear();
    balance = [&](int a, qint16 position) {
        balances << std::pair<int, qint16>{a, position};
        return true;
    };
    start(false);
    EXPECT_EQ(balances, (QList<std::pair<int, qint16>>{{0, 0}}));
    EXPECT_TRUE(votes.isEmpty());
    EXPECT_TRUE(run.runStopped);

    process.screens[0].voteKind = VoteKind::Sifter;
    votes.clear();
    start(false);
    // The messages of all three runs are collected here, and the refusal appears once although
    // three items are selected.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Sorry, sifter not yet enabled")});
}

TEST_F(RunLoops, ByAssessmentVotesABalanceOnceAfterTheItemsTurns)
{
    process.assessments[2].active = true;
    process.screens[1].voteKind = VoteKind::Balance;
    process.resultsTableAfterItem = true;
    QList<std::pair<int, qint16>> balances;
    balance = [&](int a, qint16 position) {
        balances << std::pair<int, qint16>{a, position};
        // The balance marks the selected items voted on its assessment.
        for (RiskItem &item : process.items)
            item.votedOnAssessment[size_t(a)] = item.selectedForVoting;
        return false;
    };
    start(true);
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {0, 3}, {1, 1}, {1, 3}, {2, 1}, {2, 3}}));
    EXPECT_EQ(laidOut, votes);  // no item is laid out on the balance screen
    EXPECT_EQ(balances, (QList<std::pair<int, qint16>>{{1, 1}}));
    EXPECT_EQ(tables, 3);
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));

    // A run started again with the balance done votes no balance; one left to do is voted.
    votes.clear();
    balances.clear();
    start(true);
    EXPECT_TRUE(balances.isEmpty());
    // One selected item without its mark is enough to bring the whole balance back, and it is
    // still held just once.
    process.items[2].votedOnAssessment[1] = false;
    start(true);
    EXPECT_EQ(balances, (QList<std::pair<int, qint16>>{{1, 1}}));

    // "Quit all votes" in the balance stops the run before its end.
    for (RiskItem &item : process.items)
        item.votedOnAssessment = {};
    QFile::remove(folder + QStringLiteral("risks.log"));
    balance = [](int, qint16) { return true; };
    start(true);
    EXPECT_TRUE(run.runStopped);
    EXPECT_FALSE(log().contains(QStringLiteral("process finished = True")));
}

TEST_F(RunLoops, RestartTakesTheSameVoteAgain)
{
    duringVote = [this](int n) {
        if (n == 2) {
            process.run.voteAborted = 1;
            run.revoteRequested = true;
        }
    };
    start(false);
    // The second vote is aborted with a restart, so its pair comes twice in a row and the six
    // votes become seven.
    EXPECT_EQ(votes.mid(0, 4), (QList<Pair>{{0, 1}, {1, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(votes.size(), 7);
}

TEST_F(RunLoops, GoBackOneVotesTheLastPairAgainThenSweepsOn)
{
    duringVote = [this](int n) {
        if (n == 3) {
            // "Go back one" on the third vote: item 1, assessment 1 again.
            process.run.voteAborted = 1;
            run.goToRequested = true;
            run.jumpItem = process.items[run.lastVotedItem].identifierIndex;
            // jumpAssessment counts from 0 and lastVotedAssessment from 1. The last kept vote was
            // {1, 1}, so the jump goes to index 0.
            process.run.jumpAssessment = qint16(run.lastVotedAssessment - 1);
        }
    };
    start(false);
    // Item 1 is voted again although it is already marked. Item 2 follows because its own vote was
    // dropped, and then assessment 2 runs as usual, eight votes in all.
    EXPECT_EQ(votes, (QList<Pair>{{0, 1}, {1, 1}, {2, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(RunLoops, GoToFindsItsItemByIdentifierInAReorderedList)
{
    std::reverse(process.items.begin(), process.items.end());  // identifiers 2, 1, 0
    duringVote = [this](int n) {
        if (n == 1) {
            process.run.voteAborted = 1;
            run.goToRequested = true;
            // Taken as a list position, 0 would lead to identifier 2, so the expected pair {0, 2}
            // tells the two readings apart.
            run.jumpItem = 0;  // the item with identifier 0, now last in the list
            process.run.jumpAssessment = 1;
        }
    };
    start(false);
    ASSERT_GE(votes.size(), 2);
    EXPECT_EQ(votes[1], (Pair{0, 2}));
}

TEST_F(RunLoops, QuitAllVotesStopsAndANewStartResumesAtTheItemAfterAReorder)
{
    duringVote = [this](int n) {
        if (n == 5) {
            process.run.voteAborted = 1;
            run.runStopped = true;
        }
    };
    start(false);
    EXPECT_EQ(votes.size(), 5);
    EXPECT_EQ(votes.last(), (Pair{1, 2}));
    EXPECT_EQ(run.runDepth, 0);
    EXPECT_FALSE(log().contains(QStringLiteral("process finished = True")));

    // The list is put in another order before the next start; the log names the item.
    std::reverse(process.items.begin(), process.items.end());
    RirareProcess &p = process;
    // The marks are wiped so that whatever the resumed run skips must have been restored from the
    // log.
    for (RiskItem &item : p.items)
        item.votedOnAssessment.fill(false);
    ASSERT_EQ(readProgressLog(p, logPathOf(p.processPath)), LogRead::Read);
    EXPECT_EQ(p.run.startAssessment, 2);
    EXPECT_EQ(p.items[p.run.startItem].identifierIndex, 1);
    // Continuing: the run goes to the logged item, then sweeps the list for what is left.
    p.run.jumpPending = true;
    run.jumpItem = p.run.resumeItemIdentifier;
    duringVote = nullptr;
    votes.clear();
    start(false);
    // The fifth vote was aborted, so {1, 2} is taken again. Identifier 0, next in the reversed
    // list, was voted on assessment 2 before the stop, and the sweep then comes round to
    // identifier 2 at the front.
    EXPECT_EQ(votes, (QList<Pair>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(log().contains(QStringLiteral("process finished = True")));
}

TEST_F(RunLoops, StopInAShowEndsTheProgram)
{
    stopEnds = true;
    // Every vote asks to stop, so a run that carried on would show up as a second vote or a second
    // close.
    duringVote = [this](int) {
        process.run.voteAborted = 1;
        run.runStopped = true;
    };
    start(true);
    EXPECT_EQ(votes.size(), 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(RunLoops, ARunStartedInsideAnotherOnlyLogsItsEnd)
{
    process.showAveragesAtEnd = 1;
    // Makes the run believe that another is already under way. It must hand the depth back as it
    // found it, or the outer run would misjudge its own end.
    run.runDepth = 1;
    start(false);
    EXPECT_EQ(graphs, 0);
    EXPECT_EQ(run.runDepth, 1);
    run.runDepth = 0;
    start(false);
    // At the outermost level the end shows one graph for each of the two enabled assessments.
    EXPECT_EQ(graphs, 2);
}

}  // namespace
}  // namespace tallix::rirare

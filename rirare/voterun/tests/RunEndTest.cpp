// The end of a run with "show averages at end": each enabled assessment's results in turn, the
// average graph of an ordinary one and the results of a balance one, then the finished log.
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RunDriver.h"

namespace tallix::rirare {
namespace {

class RunEnd : public testing::WorkshopFixture, public RunHost, public RunProgramHost
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2, 3});
        process.cofIAssessment = {9, 9};
        for (int a = 0; a < 9; ++a)
            process.assessments[size_t(a)].active = a < 4;
        process.assessments[2].active = false;
        process.screens[1].voteKind = VoteKind::Balance;
        process.screens[2].voteKind = VoteKind::Balance;
        process.screens[3].voteKind = VoteKind::Sifter;
        process.showAveragesAtEnd = 1;
        driver = std::make_unique<RunDriver>(workshop, run, *this, *this, logPathOf(process.processPath));
    }

    void layoutVotingScreen(qsizetype, int) override {}
    void doVote() override {}
    void hideListTitle() override {}
    void message(const QString &, const QString &) override {}
    void showResultsTableAndWait() override {}
    void showAverageGraphAndWait(int a) override { shown << QStringLiteral("average %1").arg(a); }
    void showMatrixGraphAndWait() override {}
    void showScatterGraphAndWait(const std::array<qint16, 8> &) override {}
    void applyAverageDisplayOrder() override {}
    void clearVotingScreen() override {}
    void hideCover() override {}
    void closeProgram() override {}
    bool stopEndsProgram() override { return false; }
    bool runBalance(int, qint16) override { return false; }
    void showBalanceResultsAndWait(int a) override { shown << QStringLiteral("balance %1").arg(a + 1); }

    VoteRun run;
    std::unique_ptr<RunDriver> driver;
    QStringList shown;
};

TEST_F(RunEnd, EachEnabledAssessmentShowsItsResultsByItsKind)
{
    run.runDepth = 1;
    process.run.progressLogPending = true;
    qint16 item = 3;
    qint16 assessment = 10;
    driver->FinishOfVoteLoop(item, assessment);
    // The disabled balance (3) and the sifter (4) show nothing.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("average 1"), QStringLiteral("balance 2")}));
    EXPECT_TRUE(readText(QStringLiteral("risks.log")).contains(QStringLiteral("process finished = True")));

    // Without the setting, and in a run started inside another, none are shown.
    shown.clear();
    run.runDepth = 2;
    driver->FinishOfVoteLoop(item, assessment);
    process.showAveragesAtEnd = 0;
    run.runDepth = 1;
    driver->FinishOfVoteLoop(item, assessment);
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
}  // namespace tallix::rirare

#include "rirare/results/Housekeeping.h"

#include "rirare/results/BalancePairs.h"
#include "rirare/results/tests/ResultsFixtures.h"

#include <QFile>

namespace tallix::rirare::testing {
namespace {

using Housekeeping = WorkshopFixture;

TEST_F(Housekeeping, CaptureFolderNames)
{
    process.processPath = folder + QStringLiteral("Risks.mtx");
    EXPECT_EQ(captureFolder(process), folder + QStringLiteral("Risks_cap"));
    process.processPath = folder + QStringLiteral("NULL");
    EXPECT_EQ(captureFolder(process), folder + QStringLiteral("_cap"));
}

TEST_F(Housekeeping, ClearingCapturesNeverFollowsALink)
{
    const QString cap = folder + QStringLiteral("risks_cap");
    const QString outside = folder + QStringLiteral("outside");
    QDir().mkpath(cap + QStringLiteral("/average"));
    QDir().mkpath(cap + QStringLiteral("/extra"));
    QDir().mkpath(outside);
    writeLines(QStringLiteral("risks_cap/average/average1.jpg"), {QStringLiteral("x")});
    writeLines(QStringLiteral("risks_cap/rirare1.jpg"), {QStringLiteral("x")});
    writeLines(QStringLiteral("outside/keep.jpg"), {QStringLiteral("x")});
    writeLines(QStringLiteral("outside/keep2.jpg"), {QStringLiteral("x")});
    ASSERT_TRUE(QFile::link(outside, cap + QStringLiteral("/rirare")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("outside/keep2.jpg"), cap + QStringLiteral("/link.jpg")));

    clearCaptureFolders(cap);
    EXPECT_FALSE(QFileInfo::exists(cap + QStringLiteral("/average")));
    EXPECT_FALSE(QFileInfo(cap + QStringLiteral("/rirare")).isSymLink());
    EXPECT_FALSE(QFileInfo(cap + QStringLiteral("/link.jpg")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(cap + QStringLiteral("/rirare1.jpg")));
    // The folder stays while it holds another folder; the files behind the links stay.
    EXPECT_TRUE(QFileInfo(cap + QStringLiteral("/extra")).isDir());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.jpg")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep2.jpg")));

    // A capture folder that is a link loses the link only.
    const QString linked = folder + QStringLiteral("other_cap");
    ASSERT_TRUE(QFile::link(outside, linked));
    clearCaptureFolders(linked);
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.jpg")));
}

TEST_F(Housekeeping, FoldersAndFileTimes)
{
    EXPECT_TRUE(ensureFolder(folder + QStringLiteral("bank")));
    EXPECT_TRUE(folderExists(folder + QStringLiteral("bank")));
    EXPECT_TRUE(ensureFolder(folder + QStringLiteral("bank")));
    EXPECT_EQ(getFileCreationTime(folder + QStringLiteral("none.rec")), DateTimeRecord{});
    writeVotes({QStringLiteral("x")});
    const DateTimeRecord t = getFileCreationTime(folder + QStringLiteral("votes.rec"));
    EXPECT_EQ(t[0], QDate::currentDate().year());
}

TEST_F(Housekeeping, BalancePairs)
{
    addItems({1, 2, 3, 4});
    process.items[3].selectedForVoting = false;
    // Draws alternate: even hundredths first, then odd.
    int calls = 0;
    const auto draws = [&] { return (calls++ % 2) ? 0.01 : 0.02; };
    buildBalancePairs(workshop, false, draws);
    EXPECT_EQ(vote.balancePairs,
        (QList<BalancePair>{{1, 0, false}, {0, 2, false}, {2, 1, false}}));
    EXPECT_EQ(vote.balancePairCount, 3);
    buildBalancePairs(workshop, true, draws);
    EXPECT_EQ(vote.balancePairCount, 6);

    process.items[1].selectedForVoting = false;
    process.items[2].selectedForVoting = false;
    buildBalancePairs(workshop, false, draws);
    EXPECT_EQ(vote.balancePairs, QList<BalancePair>{BalancePair{}});
    EXPECT_EQ(vote.balancePairCount, 1);

    // New items: every pair of a new item with each earlier selected item.
    for (RiskItem &item : process.items) {
        item.selectedForVoting = true;
        item.votedOnAssessment[0] = item.itemNumber <= 2;
    }
    process.newItemsMode = true;
    process.run.currentAssessment = 1;
    buildBalancePairs(workshop, false, draws);
    EXPECT_EQ(vote.balancePairCount, 2 + 3);

    // Over many builds each order comes about half of the time.
    process.newItemsMode = false;
    int laterFirst = 0;
    for (int i = 0; i < 400; ++i) {
        buildBalancePairs(workshop, false);
        laterFirst += vote.balancePairs[0].itemA == 1;
    }
    EXPECT_GT(laterFirst, 120);
    EXPECT_LT(laterFirst, 280);
}

}  // namespace
}  // namespace tallix::rirare::testing

#include "rirare/results/VoteArea.h"

namespace tallix::rirare::testing {
namespace {

TEST(VoteArea, FractionsBecomeTwipsOnce)
{
    RirareProcess process;
    process.chartAreaLeft = 0.1f;
    process.chartAreaTop = 0.2f;
    process.chartAreaWidth = 0.5f;
    process.chartAreaHeight = 2000;
    placeVoteArea(process, referenceSizeOf(1024, 768, 96, 96));
    EXPECT_FLOAT_EQ(process.chartAreaLeft, 1536);
    EXPECT_FLOAT_EQ(process.chartAreaTop, 2304);
    EXPECT_FLOAT_EQ(process.chartAreaWidth, 7680);
    EXPECT_FLOAT_EQ(process.chartAreaHeight, 2000);
    placeVoteArea(process, {15360, 11520});
    EXPECT_FLOAT_EQ(process.chartAreaLeft, 1536);
}

}  // namespace
}  // namespace tallix::rirare::testing

/*
 * Tests the clearing of capture folders, folder and file time helpers, the building of balance
 * pairs, and the placing of the vote area. The housekeeping tests work on real files in the
 * fixture's folder and on its shared process and vote, so later steps of a test build on the state
 * left by earlier ones. The vote area test needs only a process of its own.
 */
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
    // A path of NULL counts as no process name, which leaves the bare suffix.
    process.processPath = folder + QStringLiteral("NULL");
    EXPECT_EQ(captureFolder(process), folder + QStringLiteral("_cap"));
}

// Only the pictures the graph windows stored go: a presenter's own files and the report files
// in the capture folder stay, and so does anything behind or in place of a link.
TEST_F(Housekeeping, ClearingCapturesTakesTheStoredPicturesOnly)
{
    const QString cap = folder + QStringLiteral("risks_cap");
    const QString outside = folder + QStringLiteral("outside");
    // scatterGraph is left out on purpose: a link takes that name further down.
    for (const char *sub : {"average", "rirare", "sifter", "distribution", "extra"})
        QDir().mkpath(cap + QLatin1Char('/') + QLatin1String(sub));
    QDir().mkpath(outside);
    // A stored picture has a known prefix, a number and .jpg, in the folder belonging to that
    // prefix. Case does not matter, and the average folder also holds balance pictures.
    const QStringList stored{QStringLiteral("average/average1.jpg"), QStringLiteral("average/balance2.jpg"),
        QStringLiteral("rirare/rirare12.jpg"), QStringLiteral("sifter/SIFTER3.JPG"),
        QStringLiteral("distribution/distribution1.jpg")};
    // The pictures here each miss one condition: outside a subfolder, an unknown name, another
    // folder's prefix, .png, a letter for the number, or an unknown folder.
    const QStringList kept{QStringLiteral("my notes.txt"), QStringLiteral("risks.rsk"), QStringLiteral("risks.mgr"),
        QStringLiteral("rirare1.jpg"), QStringLiteral("average/photo.jpg"), QStringLiteral("average/rirare1.jpg"),
        QStringLiteral("rirare/rirare1.png"), QStringLiteral("rirare/rirareA.jpg"), QStringLiteral("extra/average1.jpg")};
    for (const QString &name : stored + kept)
        writeLines(QStringLiteral("risks_cap/") + name, {QStringLiteral("x")});
    writeLines(QStringLiteral("outside/scatterGraph1.jpg"), {QStringLiteral("x")});
    ASSERT_TRUE(QFile::link(outside, cap + QStringLiteral("/scatterGraph")));

    clearCaptureFolders(cap);
    for (const QString &name : stored)
        EXPECT_FALSE(QFileInfo::exists(cap + QLatin1Char('/') + name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(cap + QLatin1Char('/') + name)) << name.toStdString();
    // Emptied folders go; the link and what lies behind it stay.
    EXPECT_FALSE(QFileInfo::exists(cap + QStringLiteral("/sifter")));
    EXPECT_FALSE(QFileInfo::exists(cap + QStringLiteral("/distribution")));
    EXPECT_TRUE(QFileInfo(cap + QStringLiteral("/scatterGraph")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/scatterGraph1.jpg")));

    // A capture folder that is a link is left alone; one with nothing else in it goes.
    const QString linked = folder + QStringLiteral("other_cap");
    ASSERT_TRUE(QFile::link(outside, linked));
    clearCaptureFolders(linked);
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    const QString only = folder + QStringLiteral("only_cap");
    QDir().mkpath(only + QStringLiteral("/rirare"));
    writeLines(QStringLiteral("only_cap/rirare/rirare1.jpg"), {QStringLiteral("x")});
    clearCaptureFolders(only);
    EXPECT_FALSE(QFileInfo::exists(only));
}

TEST_F(Housekeeping, FoldersAndFileTimes)
{
    EXPECT_TRUE(ensureFolder(folder + QStringLiteral("bank")));
    EXPECT_TRUE(folderExists(folder + QStringLiteral("bank")));
    // A folder that already exists counts as success.
    EXPECT_TRUE(ensureFolder(folder + QStringLiteral("bank")));
    // A missing file gives the default record, not an error.
    EXPECT_EQ(getFileCreationTime(folder + QStringLiteral("none.rec")), DateTimeRecord{});
    writeVotes({QStringLiteral("x")});
    const DateTimeRecord t = getFileCreationTime(folder + QStringLiteral("votes.rec"));
    EXPECT_EQ(t[0], QDate::currentDate().year());
}

// Uses a scripted source of draws to fix the order within each pair, then counts pairs in the
// different modes, and last checks the built-in random source by its share.
TEST_F(Housekeeping, BalancePairs)
{
    addItems({1, 2, 3, 4});
    process.items[3].selectedForVoting = false;
    // Draws alternate: even hundredths first, then odd.
    int calls = 0;
    // Gives 0.02, 0.01, 0.02 for the pairs (0, 1), (0, 2), (1, 2). An even draw puts the later
    // item first, hence {1, 0}, {0, 2}, {2, 1}.
    const auto draws = [&] { return (calls++ % 2) ? 0.01 : 0.02; };
    buildBalancePairs(workshop, false, draws);
    EXPECT_EQ(vote.balancePairs,
        (QList<BalancePair>{{1, 0, false}, {0, 2, false}, {2, 1, false}}));
    EXPECT_EQ(vote.balancePairCount, 3);
    buildBalancePairs(workshop, true, draws);
    // With true each of the three pairs is built in both orders.
    EXPECT_EQ(vote.balancePairCount, 6);

    process.items[1].selectedForVoting = false;
    process.items[2].selectedForVoting = false;
    buildBalancePairs(workshop, false, draws);
    // A single selected item makes no pair, yet the list holds one default entry and the count is
    // 1.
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
    // Items 3 and 4 are new. Item 3 meets 1 and 2, and item 4 meets 1, 2 and 3, so the new pair
    // (3, 4) counts once.
    EXPECT_EQ(vote.balancePairCount, 2 + 3);

    // Over many builds each order comes about half of the time.
    process.newItemsMode = false;
    int laterFirst = 0;
    for (int i = 0; i < 400; ++i) {
        buildBalancePairs(workshop, false);
        laterFirst += vote.balancePairs[0].itemA == 1;
    }
    // With even chances the expected count is 200 with a standard deviation of 10, so the limits
    // lie eight deviations away and chance failures are negligible.
    EXPECT_GT(laterFirst, 120);
    EXPECT_LT(laterFirst, 280);
}

}  // namespace
}  // namespace tallix::rirare::testing

#include "rirare/results/VoteArea.h"

namespace tallix::rirare::testing {
namespace {

// At 96 dots an inch a pixel is 15 twips, so 1024 x 768 becomes 15360 x 11520. The left edge is
// then 0.1 * 15360 = 1536 and the top 0.2 * 11520 = 2304. The height of 2000 is already in twips
// and must stay.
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
    // The same size again: the values are twips by now, so a second call must not scale them once
    // more.
    placeVoteArea(process, {15360, 11520});
    EXPECT_FLOAT_EQ(process.chartAreaLeft, 1536);
}

}  // namespace
}  // namespace tallix::rirare::testing

/*
 * Checks how balance votes become lines in votes.rec and how those lines become scores. The
 * fixture supplies the process, its key table and its pairs; tests write lines by hand or through
 * SavePCAVotes, and LoadPCADATA then turns them into points, percentages, distributions and voted
 * marks. The remaining tests cover the ordering of results, the pairs of a revote and the cutting
 * of the list. In the table each row holds the key for the first item, the key for the second and
 * the points the choice is worth.
 */
#include "rirare/specialvotes/BalanceVote.h"

#include "common/Files.h"
#include "formats/VotesRec.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/specialvotes/tests/BalanceFixture.h"
#include "testing/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The balance process with its votes.rec.
class BalanceVoteTest : public testing::BalanceFixture
{
protected:
    // Appends, so that repeated calls build up a history in which later lines are newer. An empty
    // text still creates the file, which NothingToScore relies on.
    void writeVotes(const QString &text)
    {
        QFile f(folder + QStringLiteral("votes.rec"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(text.toUtf8());
    }
    // A stored line of this process: answers as written.
    QString line(int first, int second, const QString &answers, const QString &file = QStringLiteral("WORKSHOP.MTX"),
        int assessment = 2)
    {
        // The number before the answers is the count of semicolons, so "7;3;" is stored as two
        // answers.
        return QLatin1Char('"') + folder + file + balancePairName(first, second, assessment) + QStringLiteral("\",6,")
            + QString::number(answers.count(QLatin1Char(';'))) + QStringLiteral(",\"") + answers
            + QStringLiteral("\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n");
    }
    bool load(BalanceScores &scores, int which = 2) { return LoadPCADATA(workshop, which, scores); }
};

TEST_F(BalanceVoteTest, AllowedKeysFollowTheRowsInUse)
{
    // Only the two keys of each row are listed; the third number is the points and cannot be
    // pressed.
    EXPECT_EQ(balanceKeysText(process.screens[2]), QStringLiteral("1,3,4,6,7,9,"));
    process.screens[2].balanceRows = 1;
    EXPECT_EQ(balanceKeysText(process.screens[2]), QStringLiteral("1,3,"));
}

TEST_F(BalanceVoteTest, PairLineNamesTheLowerItemFirstAndSpeaksOfIt)
{
    vote.keypadCount = 4;
    const QDateTime when(QDate(2026, 12, 18), QTime(10, 0, 0));
    // Built with the same regional formatting as the line under test, so the comparison holds
    // whatever the machine's date and time settings are.
    const QString tail = QStringLiteral(",\"") + formats::RegionalTimeText(when.time()) + QStringLiteral("\",\"")
        + formats::RegionalDateText(when.date()) + QStringLiteral("\",\"\",\"\"\r\n");
    const QString name = QLatin1Char('"') + folder + QStringLiteral("WORKSHOP.MTXPCA001P004C2\",6,4,\"");

    // Shown lower first: stored as pressed.
    vote.liveVotes = {7, -1, 3, 9, 0};
    EXPECT_EQ(balanceLine(process, vote, BalancePair{1, 4, false}, 2, when), name + QStringLiteral("7;-;3;9;\"") + tail);
    // Shown higher first: every row's keys exchanged, so the line reads the same.
    vote.liveVotes = {9, -1, 1, 7, 0};
    EXPECT_EQ(balanceLine(process, vote, BalancePair{4, 1, false}, 2, when), name + QStringLiteral("7;-;3;9;\"") + tail);
    // Abstain, the key 0 and a missing keypad.
    vote.liveVotes = {-2, 10, -1, 4, 0};
    EXPECT_EQ(balanceVotesText(vote.liveVotes, 4, process.screens[2], false), QStringLiteral("X;A;-;4;"));
}

TEST_F(BalanceVoteTest, StoringAppendsOneLineAndAReadOnlyFileLosesOnlyThatPair)
{
    vote.keypadCount = 2;
    vote.liveVotes = {1, 3, 0};
    // A line of some other vote comes first, to show that storing adds behind it and leaves it
    // alone.
    writeVotes(QStringLiteral("\"other\",2,1,\"1;\",\"t\",\"d\",\"\",\"\"\r\n"));
    EXPECT_EQ(SavePCAVotes(workshop, BalancePair{0, 1, false}, 2).status, BalanceSaveResult::Status::Saved);
    const QString path = folder + QStringLiteral("votes.rec");
    const TextRead after = readWholeFile(path);
    ASSERT_TRUE(after.ok);
    EXPECT_TRUE(after.text.startsWith(QStringLiteral("\"other\"")));
    EXPECT_TRUE(after.text.contains(QStringLiteral("WORKSHOP.MTXPCA000P001C2\",6,2,\"1;3;\"")))
        << qPrintable(after.text);

    // The refusal must leave the file exactly as it was. Write permission returns at the end,
    // since on Windows a read-only file can keep the temporary folder from being removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const BalanceSaveResult refused = SavePCAVotes(workshop, BalancePair{0, 1, false}, 2);
    EXPECT_EQ(refused.status, BalanceSaveResult::Status::ReadOnly);
    EXPECT_EQ(refused.message, path + QStringLiteral(" is read only - not saving"));
    EXPECT_EQ(readWholeFile(path).text, after.text);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BalanceVoteTest, WorkedScoresAndDistribution)
{
    addItems(3);
    // Key 7 gives A 3 points and key 3 gives B 1; the two 9s give C 6; key 4 gives B 2 and key 6
    // gives C 2. The totals are A 3, B 3 and C 8.
    writeVotes(line(0, 1, QStringLiteral("7;3;")) + line(0, 2, QStringLiteral("9;9;"))
        + line(1, 2, QStringLiteral("4;6;")));
    vote.keypadCount = 2;
    vote.keypadFilter = {1, 1, 1};
    BalanceScores scores;
    ASSERT_TRUE(load(scores));
    ASSERT_EQ(scores.records.size(), 3);
    EXPECT_EQ(scores.voters, 2);
    EXPECT_FLOAT_EQ(scores.records[0].points, 3);
    EXPECT_FLOAT_EQ(scores.records[1].points, 3);
    EXPECT_FLOAT_EQ(scores.records[2].points, 8);
    // An item can win at most 2 voters * 2 pairs * 3 points = 12, so 3 points make 25 percent and
    // 8 make 66.67.
    EXPECT_NEAR(process.items[0].savedAverage[2], 25, 0.005);
    EXPECT_NEAR(process.items[1].savedAverage[2], 25, 0.005);
    EXPECT_NEAR(process.items[2].savedAverage[2], 66.67, 0.005);
    EXPECT_TRUE(process.items[2].votedOnAssessment[2]);
    // Keypad 1 won each item once (x = 0.5); keypad 2 won B once, C twice and A never.
    using Bins = std::array<int, kDistributionBins>;
    // Each item is in two pairs, so a keypad's share of wins is 0, 0.5 or 1, which fall in the
    // first, the seventh and the last bin.
    EXPECT_EQ(scores.records[0].distribution, (Bins{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scores.records[1].distribution, (Bins{0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scores.records[2].distribution, (Bins{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

// An item added after the vote, and one not selected, get their score (0) but are marked voted
// only where a pair of theirs was stored: a vote of new items then pairs the new one.
TEST_F(BalanceVoteTest, OnlyItemsOfStoredPairsAreMarkedVoted)
{
    addItems(4);
    process.items[3].selectedForVoting = false;
    // Copied from a selected item, so it counts as selected too. Its old average of 12 shows that
    // the load replaces the value with 0 although no line holds its pair.
    RiskItem added = process.items[0];
    added.identifierIndex = 4;
    added.itemNumber = 4;
    added.savedAverage[2] = 12;
    process.items.append(added);
    vote.balancePairs = {BalancePair{0, 1, false}, BalancePair{0, 2, false}, BalancePair{1, 2, false},
        BalancePair{0, 4, false}};
    writeVotes(line(0, 1, QStringLiteral("1;")) + line(0, 2, QStringLiteral("1;")) + line(1, 2, QStringLiteral("1;")));
    vote.keypadCount = 1;
    vote.keypadFilter = {1, 1};
    BalanceScores scores;
    ASSERT_TRUE(load(scores));
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(process.items[i].votedOnAssessment[2], i < 3);
        if (i >= 3) {
            EXPECT_EQ(process.items[i].savedAverage[2], 0);
        }
    }
}

TEST_F(BalanceVoteTest, ThePairsNewestLineOfThisProcessCountsFoundEitherWayRound)
{
    addItems(2);
    // Held the other way round from the stored lines, so the pair must be found by both orders and
    // then take the stored one.
    vote.balancePairs = {BalancePair{1, 0, false}};
    vote.keypadCount = 2;
    vote.keypadFilter = {1, 1, 1};
    // An old vote, the revote (written in another case), then the newest line: another
    // process's, whose name holds this one's.
    writeVotes(line(0, 1, QStringLiteral("3;3;")));
    // The line that counts: 7 and 1 give item 0 its 3 + 1 = 4 points. Had the older line counted,
    // item 1 would have 2 points; had the longer file name matched, it would have 6.
    writeVotes(line(0, 1, QStringLiteral("7;1;"), QStringLiteral("workshop.mtx")));
    writeVotes(line(0, 1, QStringLiteral("9;9;"), QStringLiteral("BIGWORKSHOP.MTX")));
    BalanceScores scores;
    ASSERT_TRUE(load(scores));
    EXPECT_FLOAT_EQ(scores.records[0].points, 4);
    EXPECT_FLOAT_EQ(scores.records[1].points, 0);
    EXPECT_EQ(vote.balancePairs[0], (BalancePair{0, 1, false})) << "the stored order stays";
}

TEST_F(BalanceVoteTest, FiltersLeaveVotersCountedButTakeTheirPoints)
{
    addItems(3);
    writeVotes(line(0, 1, QStringLiteral("1;1;")) + line(0, 2, QStringLiteral("1;1;"))
        + line(1, 2, QStringLiteral("1;1;")));
    vote.keypadCount = 2;
    vote.keypadFilter = {1, 1, 1};
    BalanceScores all;
    ASSERT_TRUE(load(all));
    // Two pairs, two keypads and one point for each key 1 make 4.
    EXPECT_FLOAT_EQ(all.records[0].points, 4);

    // A keypad the filter leaves out: half the points, the same V.
    vote.keypadCount = 1;
    vote.keypadFilter = {1, 0};
    BalanceScores filtered;
    ASSERT_TRUE(load(filtered));
    // The voter count stays at 2, so the possible total does not shrink with the points: the
    // percentage falls from 4 of 12 to 2 of 12.
    EXPECT_EQ(filtered.voters, 2);
    EXPECT_FLOAT_EQ(filtered.records[0].points, 2);
    EXPECT_LT(process.items[0].savedAverage[2], all.records[0].percent);

    // Keypads past the filter's list count while no filter is on.
    vote.keypadCount = 1;
    vote.keypadFilter = {1};
    BalanceScores unknown;
    ASSERT_TRUE(load(unknown));
    EXPECT_FLOAT_EQ(unknown.records[0].points, 4);

    // A hidden category's pairs add nothing.
    vote.keypadCount = 2;
    process.categories = {Category{QStringLiteral("unallocated"), {1, 2}, true, false},
        Category{QStringLiteral("Finance"), {0}, false, false}};
    process.categoryFilterActive = true;
    BalanceScores byCategory;
    ASSERT_TRUE(load(byCategory));
    // Both pairs with item 0 drop out. Only the pair of items 1 and 2 is left, where two presses
    // of key 1 give item 1 its 2 points.
    EXPECT_FLOAT_EQ(byCategory.records[0].points, 0);
    EXPECT_FLOAT_EQ(byCategory.records[1].points, 2);
    EXPECT_FLOAT_EQ(byCategory.records[2].points, 0);
}

TEST_F(BalanceVoteTest, NothingToScore)
{
    addItems(3);
    BalanceScores scores;
    EXPECT_FALSE(load(scores)) << "no votes.rec";
    // The empty file removes the first cause of failure, so the next refusal comes from the number
    // of selected items alone.
    writeVotes(QString());
    process.items[1].selectedForVoting = false;
    process.items[2].selectedForVoting = false;
    process.items[0].savedAverage[2] = 40;
    EXPECT_FALSE(load(scores)) << "one item selected";
    EXPECT_FLOAT_EQ(process.items[0].savedAverage[2], 40);
    // No line at all: scores stay zero and items keep their values.
    process.items[1].selectedForVoting = true;
    // Two selected items are enough to load, even from an empty file. Unlike an item without
    // stored pairs beside others that have them, the item here keeps its 40.
    EXPECT_TRUE(load(scores));
    EXPECT_FLOAT_EQ(process.items[0].savedAverage[2], 40);
}

TEST_F(BalanceVoteTest, DisplayOrderSortsStablyAndReordersTheItems)
{
    addItems(4);
    QList<BalanceScore> records(4);
    const float points[] = {2, 5, 2, 1};
    for (int i = 0; i < 4; ++i) {
        records[i].identifierIndex = i;
        records[i].points = points[i];
    }
    QList<BalanceScore> high = records;
    // A and C tie at 2 points and must keep their order between B with 5 and D with 1. The
    // process's items are rearranged as well, so the next call starts from B, A, C, D and has to
    // bring back the alphabet.
    orderBalanceScores(process, high, 0);
    QStringList order;
    for (const RiskItem &item : std::as_const(process.items))
        order.append(item.identifierLetter);
    EXPECT_EQ(order, QStringList({"B", "A", "C", "D"}));
    QList<BalanceScore> alphabetic = records;
    orderBalanceScores(process, alphabetic, 2);
    EXPECT_EQ(process.items[0].identifierLetter, QStringLiteral("A"));
    EXPECT_EQ(process.items[3].identifierLetter, QStringLiteral("D"));
}

TEST_F(BalanceVoteTest, RevotePairsShowAPairVotedBeforeInItsStoredOrder)
{
    const QString text = QStringLiteral("x.mtxPCA001P003C2,");
    // Every draw even: the chosen item first, unless stored the other way.
    const auto even = [] { return 0.0; };
    const QList<BalancePair> pairs = revotePairs(3, {1, 5}, 2, text, even);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0], (BalancePair{1, 3, false}));
    EXPECT_EQ(pairs[1], (BalancePair{5, 3, false})) << "never voted: turned round";
}

TEST_F(BalanceVoteTest, CutterDeselectsExactlyTheItemsBeyondIt)
{
    addItems(10);
    const QStringList labels{"C", "A", "J", "B", "E", "F", "G", "H"};
    struct Case
    {
        bool keepLeft;
        QString deselected;
    };
    for (const Case &c : {Case{true, QStringLiteral("EFGH")}, Case{false, QStringLiteral("CAJ")}}) {
        // Each case starts with everything selected again, or the items cleared by the first cut
        // would still count in the second.
        for (RiskItem &item : process.items)
            item.selectedForVoting = true;
        cutBalanceList(process, labels, 3, c.keepLeft);
        QString cleared;
        for (const RiskItem &item : std::as_const(process.items))
            if (!item.selectedForVoting)
                cleared += item.identifierLetter;
        QString expected = c.deselected;
        // The cleared letters are gathered in item order, but the expected ones are written in
        // list order; sorting turns "CAJ" into "ACJ".
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(cleared, expected);
    }
}

}  // namespace
}  // namespace tallix::rirare

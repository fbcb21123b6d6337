/*
 * Checks how the item list is sorted by weighted score, how items are ticked for voting and what
 * is settled once the list has been filled. Votes for two items are written before each test, and
 * the scores that decide the order come from them. A reorder changes the process's items in place
 * and records its kind in listOrder, while the recording host counts the refreshes it causes. The
 * exchange sort is also run alone on a small list of its own.
 */
#include "rirare/itemlist/ListOrdering.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

// Items 7 and 5: item 7 scores 4 on assessment 1 and 3 on assessment 2, item 5 scores 5 and 1;
// assessment 9 has item 5 lower.
class ListOrderingTest : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({7, 5});
        writeVotes({line(QStringLiteral("risks.mtx7C1"), 1, QStringLiteral("4;")),
            line(QStringLiteral("risks.mtx7C2"), 1, QStringLiteral("3;")),
            line(QStringLiteral("risks.mtx7C9"), 1, QStringLiteral("5;")),
            line(QStringLiteral("risks.mtx5C1"), 1, QStringLiteral("5;")),
            line(QStringLiteral("risks.mtx5C2"), 1, QStringLiteral("1;")),
            line(QStringLiteral("risks.mtx5C9"), 1, QStringLiteral("2;"))});
        workshop.host = &seen;
        // The ticked weights add up to 2, from assessment 1 alone. That sum is the divisor for
        // every share, including those of assessments that are not ticked.
        process.assessments[0].weighting = 2;
        process.assessments[0].inWeightedCumulative = true;
        process.assessments[1].weighting = 1;  // not ticked, still added
    }
    QList<qint16> order() const
    {
        QList<qint16> numbers;
        for (const RiskItem &item : process.items)
            numbers.append(item.itemNumber);
        return numbers;
    }
    RecordingWorkshopHost seen;
    // Refers into seen, so it has to be declared after it: members are initialised in order of
    // declaration.
    int &refreshes = seen.refreshes;
};

TEST_F(ListOrderingTest, WeightedOrderAddsAllNineOverTheTickedWeights)
{
    // Item 7 reaches 4 + 1.5 + 2.5 = 8 and item 5 reaches 5 + 0.5 + 1 = 6.5. Without assessment 9
    // they would tie, so the order shows that its share is added.
    ASSERT_TRUE(reorderWeightedCumulativeList(workshop, true));
    // 4 x 2 / 2 + 3 x 1 / 2 = 5.5 and 5 x 2 / 2 + 1 x 1 / 2 = 5.5 + the assessment 9 shares.
    const RiskItem &seven = process.items[order().indexOf(7)];
    // Both references name list positions, not items, so they must be read before the second
    // reorder moves the items.
    const RiskItem &five = process.items[order().indexOf(5)];
    EXPECT_FLOAT_EQ(seven.weightedScore, 5.5f + 5 * 1 / 2.0f);
    EXPECT_FLOAT_EQ(five.weightedScore, 5.5f + 2 * 1 / 2.0f);
    EXPECT_EQ(order(), (QList<qint16>{7, 5}));
    // Highest first is recorded as 22, lowest first as 21.
    EXPECT_EQ(process.listOrder, 22);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(reorderWeightedCumulativeList(workshop, false));
    EXPECT_EQ(order(), (QList<qint16>{5, 7}));
    EXPECT_EQ(process.listOrder, 21);
}

TEST_F(ListOrderingTest, WithoutTickedWeightsTheListStaysByTheLastAssessment)
{
    process.assessments[0].inWeightedCumulative = false;
    // The swap starts the list at 5, 7, which is also ascending order on assessment 9 (2, then 5).
    // The refused call returns false and refreshes nothing, yet listOrder reads 17 afterwards.
    process.items.swapItemsAt(0, 1);
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("No weightings have been selected"));
        EXPECT_FALSE(reorderWeightedCumulativeList(workshop, true));
    }
    EXPECT_EQ(order(), (QList<qint16>{5, 7}));
    EXPECT_EQ(process.listOrder, 17);
    EXPECT_EQ(refreshes, 0);
    // An empty list still asks.
    process.items.clear();
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("No weightings have been selected"));
    EXPECT_FALSE(reorderWeightedCumulativeList(workshop, false));
}

TEST_F(ListOrderingTest, ExchangeSortIsNotStable)
{
    QList<RiskItem> items(3);
    items[0].itemNumber = 1;
    items[0].weightedScore = 2;
    items[1].itemNumber = 2;
    items[1].weightedScore = 2;
    items[2].itemNumber = 3;
    items[2].weightedScore = 1;
    // False sorts lowest first. Exchanging the first and last items puts item 1 behind item 2
    // although both score 2; a stable sort would give 3, 1, 2.
    exchangeSortItems(items, [](const RiskItem &item) { return item.weightedScore; }, false);
    EXPECT_EQ(items[0].itemNumber, 3);
    EXPECT_EQ(items[1].itemNumber, 2);
    EXPECT_EQ(items[2].itemNumber, 1);
}

TEST_F(ListOrderingTest, SelectionAndWhatAFillSettles)
{
    process.items[1].selectedForVoting = false;
    setVotingSelection(process, VotingSelection::Invert);
    EXPECT_FALSE(process.items[0].selectedForVoting);
    EXPECT_TRUE(process.items[1].selectedForVoting);
    // Inverting twice brings back the first selection.
    setVotingSelection(process, VotingSelection::Invert);
    EXPECT_TRUE(process.items[0].selectedForVoting);
    setVotingSelection(process, VotingSelection::None);
    EXPECT_FALSE(process.items[0].selectedForVoting || process.items[1].selectedForVoting);
    setVotingSelection(process, VotingSelection::All);
    EXPECT_TRUE(process.items[0].selectedForVoting && process.items[1].selectedForVoting);

    ListSession session;
    process.items[0].isNew = process.items[1].isNew = true;
    // A vote on index 8 is a real result and ends an item's new state; one on index 9 does not.
    process.items[1].votedOnAssessment[8] = true;
    process.items[0].votedOnAssessment[9] = true;  // the computed tenth is no result
    process.listOrder = 5;
    struct Case
    {
        qsizetype current;
        int row;
    };
    // The returned row counts from 1, so index 1 gives row 2. An index before the list or past its
    // end (-1, or 2 with two items) falls back to row 1.
    for (const Case c : {Case{-1, 1}, Case{2, 1}, Case{1, 2}}) {
        session.currentListIndex = c.current;
        EXPECT_EQ(settleAfterFill(process, session), c.row);
    }
    EXPECT_TRUE(process.items[0].isNew);
    EXPECT_FALSE(process.items[1].isNew);
    EXPECT_EQ(session.lastListOrder, 5);
    // An empty list has no row to give, hence 0, and the order remembered earlier stays at 5.
    process.listOrder = 0;
    process.items.clear();
    EXPECT_EQ(settleAfterFill(process, session), 0);
    EXPECT_EQ(session.lastListOrder, 5);
}

}  // namespace
}  // namespace tallix::rirare::testing

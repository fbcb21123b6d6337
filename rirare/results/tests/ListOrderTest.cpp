/*
 * Checks the sorting of the item list by averages, by cumulative, computed and weighted scores,
 * and by name, together with the listOrder code each sort leaves in the process. Votes are written
 * to a file, the sorts evaluate them, and the tests compare item numbers, scores and what the
 * recording host was told. The second half evaluates the same workshop with and without a
 * SameAnswersScope, which keeps answers in memory while it lives. Both ways must give identical
 * figures, and answers changed after a scope must be read anew.
 */
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

// Three items voted on assessments 1 and 3: averages (4, 1), (2, 2), (1, 5).
class ListOrderTest : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        // The items start as 3, 1, 2, which matches none of the sorted orders checked for the
        // first sorts, so a sort that does nothing is noticed.
        addItems({3, 1, 2});
        process.assessments[2].active = true;
        // The vote names carry the item number before the C and the assessment after it:
        // "risks.mtx3C1" is item 3 on assessment 1.
        writeVotes({line(QStringLiteral("risks.mtx3C1"), 1, QStringLiteral("4;")),
            line(QStringLiteral("risks.mtx3C3"), 1, QStringLiteral("1;")),
            line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("2;")),
            line(QStringLiteral("risks.mtx1C3"), 1, QStringLiteral("2;")),
            line(QStringLiteral("risks.mtx2C1"), 1, QStringLiteral("1;")),
            line(QStringLiteral("risks.mtx2C3"), 1, QStringLiteral("5;"))});
        workshop.host = &seen;
    }
    QList<qint16> order() const
    {
        QList<qint16> numbers;
        for (const RiskItem &item : process.items)
            numbers.append(item.itemNumber);
        return numbers;
    }
    RecordingWorkshopHost seen;
    // A reference into the host, so it shows the current count without asking again.
    int &refreshes = seen.refreshes;
};

TEST_F(ListOrderTest, CumulativeAndComputedOrders)
{
    reorderCumulativeDescending(workshop);
    // Scores 2.5, 2 and 3.
    EXPECT_EQ(order(), (QList<qint16>{2, 3, 1}));
    // Item 3 now stands second, with (4 + 1) / 2 = 2.5.
    EXPECT_FLOAT_EQ(process.items[1].cumulativeScore, 2.5f);
    EXPECT_EQ(process.listOrder, 20);
    reorderCumulativeAscending(workshop);
    EXPECT_EQ(order(), (QList<qint16>{1, 3, 2}));
    EXPECT_EQ(process.listOrder, 19);

    process.multiplotSettings.included[0] = true;
    process.multiplotSettings.included[2] = true;
    // Kind 3 multiplies the averages of the included assessments, here 1 and 3 at indexes 0 and 2.
    process.multiplotSettings.kind = 3;
    reorderComputedDescending(workshop);
    // Products 4, 4 and 5.
    EXPECT_EQ(order().front(), 2);
    EXPECT_EQ(process.listOrder, 24);
}

TEST_F(ListOrderTest, WeightedOrderUsesTheTickedAssessmentsOnly)
{
    process.assessments[0].inWeightedCumulative = true;
    process.assessments[0].weighting = 2;
    process.assessments[2].inWeightedCumulative = true;
    process.assessments[2].weighting = 1;
    // Assessment 2 is not ticked, so its weight of 50 must reach neither the sum nor the divisor.
    process.assessments[1].weighting = 50;
    reorderWeightedDescending(workshop);
    // Item 3 scores (2 * 4 + 1 * 1) / 3 = 3. Item 2 follows with 7 / 3 and item 1 with 6 / 3.
    EXPECT_FLOAT_EQ(process.items[0].weightedScore, 3);
    EXPECT_EQ(order(), (QList<qint16>{3, 2, 1}));
    EXPECT_EQ(process.listOrder, 22);

    // Without weights: one message, the stored order stays and is re-applied.
    process.assessments[0].inWeightedCumulative = false;
    process.assessments[2].inWeightedCumulative = false;
    process.listOrder = 0;
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("No weightings have been selected"));
        reorderWeightedAscending(workshop);
    }
    EXPECT_TRUE(vote.noWeightings);
    // The code stays 0, the alphabetical order, so a failed weighted sort leaves no code behind
    // that could not be restored.
    EXPECT_EQ(process.listOrder, 0);
    EXPECT_EQ(order(), (QList<qint16>{1, 2, 3}));
}

TEST_F(ListOrderTest, AlphabeticalAndRestoredOrders)
{
    reorderAlphabetical(workshop);
    EXPECT_EQ(order(), (QList<qint16>{1, 2, 3}));
    EXPECT_EQ(process.listOrder, 0);

    process.listOrder = 22;
    // The list stood at 1, 2, 3, so this swap already makes the order expected below. The check is
    // that code 22 leaves it standing.
    process.items.swapItemsAt(0, 2);
    // The sort above may have refreshed the view; counting starts again so that only
    // restoreListOrder is measured.
    refreshes = 0;
    restoreListOrder(workshop);
    EXPECT_EQ(order(), (QList<qint16>{3, 2, 1}));
    EXPECT_EQ(refreshes, 1);

    // Code 5: assessment 3 ascending.
    process.listOrder = 5;
    restoreListOrder(workshop);
    // Assessment 3 averages 1, 2 and 5 for items 3, 1 and 2.
    EXPECT_EQ(order(), (QList<qint16>{3, 1, 2}));
    EXPECT_EQ(process.listOrder, 5);
}

TEST_F(ListOrderTest, UpdateAllAveragesLeavesTheLastActiveOrder)
{
    const int &infoButtons = seen.infoButtons;
    // Assessments 1, 3 and 5 are now active, which makes 5 the last. Its ascending code is 2 * 5 -
    // 1 = 9, just as assessment 3 has 5.
    process.assessments[4].active = true;
    updateAllAverages(workshop);
    // Assessment 5 has no results: every item sorts as 0 there and is listed.
    EXPECT_EQ(process.listOrder, 9);
    EXPECT_EQ(infoButtons, 1);
    // The whole pass must not redraw the list; the host is told once, through the info buttons.
    EXPECT_EQ(refreshes, 0);
    // The sum 1 + 2 + 5 does not depend on the order in which the items now stand.
    EXPECT_FLOAT_EQ(process.items[0].savedAverage[2] + process.items[1].savedAverage[2]
            + process.items[2].savedAverage[2],
        8);
}


// What the evaluations leave: the list's order and every item's figures on every assessment.
struct Evaluated
{
    QList<qint16> order;
    // One entry per item in list order, so two evaluations that order the items differently also
    // differ here.
    QList<std::array<float, 10>> averages, deviations, diversities, saved;
    QList<std::array<bool, 10>> postal;
    QList<std::array<QList<qint16>, 10>> distributions;
    float abstainCount = 0;
    QString missing;
    qint16 optionCount = 0;
    QList<qint16> liveVotes;
    // Floats are compared exactly: a rounding difference between the two ways of evaluating counts
    // as a failure.
    bool operator==(const Evaluated &) const = default;
};

class SameAnswersTest : public ListOrderTest
{
protected:
    void SetUp() override
    {
        ListOrderTest::SetUp();
        process.assessments[1].active = true;
        process.voteSource = 2;
        process.useZeroForAbstain = true;
        // A revote of item 3 on assessment 1 (the later line counts), abstentions, postal answers,
        // and item 2 not voted on assessment 2.
        writeVotes({line(QStringLiteral("risks.mtx3C1"), 3, QStringLiteral("4;4;2;")),
            line(QStringLiteral("risks.mtx3C2"), 3, QStringLiteral("X;3;1;")),
            line(QStringLiteral("risks.mtx3C3"), 3, QStringLiteral("1;X;-;")),
            line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("2;5;5;")),
            line(QStringLiteral("risks.mtx1C2"), 3, QStringLiteral("2;2;X;")),
            line(QStringLiteral("risks.mtx1C3"), 3, QStringLiteral("2;1;4;"), 4),
            line(QStringLiteral("risks.mtx2C1"), 3, QStringLiteral("1;1;1;")),
            line(QStringLiteral("risks.mtx2C3"), 3, QStringLiteral("5;5;X;")),
            line(QStringLiteral("risks.mtx3C1"), 3, QStringLiteral("1;X;3;"))});
        writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C2\",\"5;5;\""),
            QStringLiteral("\"risks.mtx2C2\",\"4;\"")});
    }
    // The weighted view's road: every assessment, then the weighted order over them again.
    Evaluated evaluate()
    {
        // Odd assessments sort ascending and even ones descending, so both directions are covered,
        // as are assessments that are not active.
        for (int a = 1; a <= 9; ++a)
            reorderByAssessment(workshop, a, a % 2 == 0);
        process.assessments[0].inWeightedCumulative = true;
        process.assessments[0].weighting = 1;
        // Sets a known stored order before the weighted sort, whatever the loop left.
        process.listOrder = 3;
        reorderWeightedDescending(workshop);
        // Ends on a fixed assessment, since the vote fields copied below hold what the last
        // evaluation put there.
        reorderByAssessment(workshop, 1, true);
        Evaluated e;
        for (const RiskItem &item : process.items) {
            e.order.append(item.itemNumber);
            e.averages.append(item.average);
            e.deviations.append(item.deviation);
            e.diversities.append(item.diversity);
            e.saved.append(item.savedAverage);
            e.postal.append(item.hasPostalVotes);
        }
        e.distributions = vote.itemPairData;
        e.abstainCount = vote.abstainCount;
        e.missing = vote.missingDataText;
        e.optionCount = process.optionCount;
        e.liveVotes = vote.liveVotes;
        return e;
    }
};

TEST_F(SameAnswersTest, EachVoteReadOnceEvaluatesAsReadEveryTime)
{
    // Evaluating reorders the items and stores figures in them, so the second run needs the
    // untouched process to start from.
    const RirareProcess start = process;
    const Evaluated alone = evaluate();
    process = start;
    // A fresh VoteData drops everything the first run loaded, and with it the two folders, which
    // must be set again before any file can be found.
    vote = VoteData{};
    vote.votesFileFolder = folder;
    vote.installFolder = folder + QStringLiteral("install/");
    Evaluated within;
    {
        const SameAnswersScope scope(vote);
        within = evaluate();
    }
    // Compared only after the scope has ended; the memo must be gone by then as well.
    EXPECT_EQ(within, alone);
    EXPECT_FALSE(vote.answerMemo);
}

TEST_F(SameAnswersTest, AnswersChangedAfterTheScopeAreReadAgain)
{
    {
        const SameAnswersScope scope(vote);
        evaluate();
    }
    // Looks the item up by number because each sort moves it. It returns a copy, so it has to be
    // called again after every evaluation, and the item must exist.
    const auto item3 = [this] {
        return *std::find_if(process.items.begin(), process.items.end(), [](const RiskItem &i) { return i.itemNumber == 3; });
    };
    // The later line "1;X;3;" counts and the abstention is left out: (1 + 3) / 2 = 2. The first
    // line would give 10 / 3.
    EXPECT_FLOAT_EQ(item3().savedAverage[0], 2.0f) << "item 3's revote: 1, 3";
    writeVotes({line(QStringLiteral("risks.mtx3C1"), 3, QStringLiteral("5;5;5;"))});
    {
        const SameAnswersScope scope(vote);
        reorderByAssessment(workshop, 1, true);
        // A scope may open inside another. The inner one must neither disturb the sort nor leave
        // the memo behind once both have closed.
        const SameAnswersScope inner(vote);
        reorderByAssessment(workshop, 1, true);
    }
    EXPECT_EQ(process.items[0].itemNumber, 3);
    EXPECT_FLOAT_EQ(item3().savedAverage[0], 5.0f);
    EXPECT_FALSE(vote.answerMemo);
}

}  // namespace
}  // namespace tallix::rirare::testing

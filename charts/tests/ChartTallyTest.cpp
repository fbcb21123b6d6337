/*
 * Runs the vote tallies on small hand-made responses and checks the counts they leave in run. Each
 * test prepares def and run first, calls a tally through data() and then reads run back. The table
 * tests cover slots and the rounding of weights; the others cover keypad selection, preview
 * samples and votes of several iterations.
 */
#include "charts/ChartTally.h"
#include "charts/tests/ChartFixture.h"

#include <gtest/gtest.h>

namespace tallix::charts::testing {
namespace {

struct TallyCase
{
    const char *name;
    int startFrom;
    int answers;
    QList<float> responses;
    QList<int> counts;
    int total;
};

void PrintTo(const TallyCase &c, std::ostream *os)
{
    *os << c.name;
}

using TallyTable = ChartCaseTest<TallyCase>;

TEST_P(TallyTable, CountsEachAnswerInItsSlot)
{
    const auto &c = GetParam();
    def.StartFrom = qint16(c.startFrom);
    def.AnswerCount = qint16(c.answers);
    respond(c.responses);
    TallyVoteResults(data(), false, false, false);
    EXPECT_EQ(run.Counts, c.counts);
    EXPECT_EQ(run.TotalCounted, c.total);
}

// Counts has one entry more than there are answers, and that last one stays 0. A response lands in
// slot response minus startFrom: in FromOne, 1 and 4 go to slots 0 and 3, and the other four are
// dropped, so the total is 2.
INSTANTIATE_TEST_SUITE_P(Tally, TallyTable,
    ::testing::Values(TallyCase{"FromOne", 1, 4, {1, 4, 0, -1, -2, 20}, {1, 0, 0, 1, 0}, 2},
        // The top value of answers numbered from 0 is 3; 4 has no answer and is not counted.
        TallyCase{"FromZeroTopValue", 0, 4, {0, 3, 4, 3, -1}, {1, 0, 0, 2, 0}, 3},
        TallyCase{"FromZeroPastTheArrays", 0, 2, {2, 5, 1}, {0, 1, 0}, 1},
        TallyCase{"FractionsNotCounted", 1, 3, {1.5f, 2}, {0, 1, 0, 0}, 1},
        TallyCase{"NoAnswers", 1, 0, {1, 2}, {0}, 0}),
    CaseName());

TEST_F(ChartFixture, TallyKeepsTheKeypadSelectionAndRange)
{
    respond({1, 2, 2, 3});
    // Keypad 2 is left out, so just one of the two answers 2 is counted; the next call passes
    // false and counts all four keypads again.
    run.KeypadIncluded = {1, 0, 1, 1};
    TallyVoteResults(data(), true, false, false);
    EXPECT_EQ(run.Counts, (QList<int>{1, 1, 1, 0, 0}));

    // From keypad 0 (taken as the first) to far past the last one.
    run.FirstKeypad = 0;
    run.LastKeypad = 10000;
    TallyVoteResults(data(), false, false, false);
    EXPECT_EQ(run.TotalCounted, 4);

    // The range numbers keypads from 1 and includes both ends: keypad 3 answered 2, which is slot
    // 1.
    run.FirstKeypad = 3;
    run.LastKeypad = 3;
    TallyVoteResults(data(), false, false, false);
    EXPECT_EQ(run.Counts, (QList<int>{0, 1, 0, 0, 0}));
}

TEST_F(ChartFixture, TallyKeepCountsChangesNothingEvenInPreview)
{
    run.Counts = {7, 8};
    run.TotalCounted = 15;
    TallyVoteResults(data(), false, true, true);
    EXPECT_EQ(run.Counts, (QList<int>{7, 8}));
    EXPECT_EQ(run.TotalCounted, 15);
}

TEST_F(ChartFixture, PreviewCountsAreSamples)
{
    // The expected samples fit 25 times the draw, cut to a whole number. A zero draws once more,
    // and a second zero gives 10.
    QList<double> draws{0.0, 0.0, 0.5, 0.99, 0.0, 0.2};
    setRandomSource([&] { return draws.isEmpty() ? 0.0 : draws.takeFirst(); });
    TallyVoteResults(data(), false, true, false);
    // The source refers to the local draws, so it is taken out before they go out of scope.
    setRandomSource({});
    // 0 then 0 gives 10; 0.5 gives 12; 0.99 gives 24; 0 then 0.2 gives 5.
    EXPECT_EQ(run.Counts, (QList<int>{10, 12, 24, 5, 0}));
    EXPECT_EQ(run.TotalCounted, 51);
}

struct WeightCase
{
    const char *name;
    QList<double> weights;
    int expected;
};

void PrintTo(const WeightCase &c, std::ostream *os)
{
    *os << c.name;
}

using WeightedTally = ChartCaseTest<WeightCase>;

TEST_P(WeightedTally, RoundsOnceAtTheEnd)
{
    const auto &c = GetParam();
    def.VoteKind = 2;
    def.SequenceIterations = qint16(c.weights.size());
    def.UseSeriesWeightings = true;
    for (int s = 0; s < c.weights.size(); ++s)
        def.SeriesWeightings[size_t(s)] = c.weights[s];
    respond({1});
    // The outer list goes by iteration, the inner one by keypad.
    run.IterationResponses = QList<QList<float>>(c.weights.size(), QList<float>{1});
    TallyMultiSeriesResults(data(), false, false);
    EXPECT_EQ(run.Counts[0], c.expected);
    // Weights act on the combined Counts; the counts of each iteration stay unweighted.
    for (int s = 0; s < c.weights.size(); ++s)
        EXPECT_EQ(run.IterationCounts[s][0], 1);
}

// ThreeHalves shows why the sum is rounded: 1.5 gives 2, while rounding each 0.5 to even would
// give 0.
INSTANTIATE_TEST_SUITE_P(Tally, WeightedTally,
    ::testing::Values(WeightCase{"HalfAndOneAndHalf", {0.5, 1.5}, 2},
        WeightCase{"ThreeHalves", {0.5, 0.5, 0.5}, 2}, WeightCase{"HalfToEven", {0.25, 0.25}, 0},
        WeightCase{"Whole", {1, 2, 3}, 6}),
    CaseName());

TEST_F(ChartFixture, SequenceTallyRequireAllAndTopValueFromZero)
{
    def.VoteKind = 2;
    def.SequenceIterations = 3;
    def.StartFrom = 0;
    def.SeriesRequireAll = true;
    respond({0, 0});
    // Keypad 1 answers 0, 3 and 4 (4 has no slot); keypad 2 skips iteration 1.
    run.IterationResponses = {{0, 1}, {3, -1}, {4, 2}};
    TallyMultiSeriesResults(data(), false, false);
    // Keypad 2 is dropped whole, with its valid answers 1 and 2; keypad 1 stays although its 4 has
    // no slot.
    EXPECT_EQ(run.KeypadIncluded, (QList<qint16>{1, 0}));
    EXPECT_EQ(run.Counts, (QList<int>{1, 0, 0, 1}));
    EXPECT_EQ(run.IterationCounts[2], (QList<int>{0, 0, 0, 0}));
    for (double w : def.SeriesWeightings)
        EXPECT_EQ(w, 1.0);
}

TEST_F(ChartFixture, SequenceTallyOfMoreThanTenIterations)
{
    def.VoteKind = 2;
    def.SequenceIterations = 14;
    def.UseSeriesWeightings = true;
    def.SeriesWeightings.fill(2.0);
    respond({1});
    run.IterationResponses = QList<QList<float>>(14, QList<float>{2});
    TallyMultiSeriesResults(data(), false, false);
    // Ten weighted iterations and four that count once.
    EXPECT_EQ(run.Counts[1], 24);
    EXPECT_EQ(run.IterationCounts.size(), 14);
}

}  // namespace
}  // namespace tallix::charts::testing

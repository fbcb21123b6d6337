/*
 * Checks the figures derived from votes: average, deviation and diversity of an answer list, their
 * storage on items, sorting by them, the tenth value computed from several assessments, and the
 * distributions. The pure functions get literal lists, while the item tests use the workshop
 * fixture and, for the reorder, a votes file. Answer lists end with a spare entry that is not an
 * answer, hence the closing 0 in the data. The vote source is 0 for live answers, 1 for postal and
 * 2 for both.
 */
#include "rirare/results/Statistics.h"

#include "rirare/results/ListOrder.h"
#include "rirare/results/tests/ResultsFixtures.h"

#include <cmath>

namespace tallix::rirare::testing {
namespace {

TEST(AnswerStatistics, WorkedExamples)
{
    struct Case
    {
        QList<qint16> live;
        int points;
        float average, deviation, diversity;
    };
    // The deviation divides by the number of answers, and diversity is the deviation over half the
    // scale's span. For 3, 4, 5 on five points: mean 4, squares 1 + 0 + 1, deviation sqrt(2 / 3) =
    // 0.8165, diversity 0.8165 / 2 = 0.4082. Diversity is not capped at 1: answers 10 and 2 give
    // deviation 4 and diversity 2.
    const Case cases[] = {
        {{3, 4, 5, 0}, 5, 4, std::sqrt(2.0f / 3), std::sqrt(2.0f / 3) / 2},
        {{1, 5, 0}, 5, 3, 2, 1},
        {{4, 4, 4, 0}, 5, 4, 0, 0},
        {{1, 2, 0}, 2, 1.5f, 0.5f, 1},
        // An answer 10 counts with its value; no answer, abstain and excluded never count.
        {{10, 2, -1, -2, -5, 0}, 5, 6, 4, 2},
        // A one-point scale has no span: diversity 0, never a division by zero.
        {{1, 1, 0}, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        const AnswerStatistics s = answerStatistics(c.live, {0}, 0, false, c.points);
        EXPECT_FLOAT_EQ(s.average, c.average);
        EXPECT_NEAR(s.deviation, c.deviation, 1e-5);
        EXPECT_NEAR(s.diversity, c.diversity, 1e-5);
    }
    const AnswerStatistics s = answerStatistics({3, 4, 5, 0}, {0}, 0, false, 5);
    EXPECT_NEAR(s.deviation, 0.8165, 1e-4);
    EXPECT_NEAR(s.diversity, 0.4082, 1e-4);
}

TEST(AnswerStatistics, SourcesAndAbstentions)
{
    // Three live abstentions count with "Use 0 for Abstain"; postal ones never.
    AnswerStatistics s = answerStatistics({-2, -2, -2, 4, 4, 0}, {-2, 0}, 2, true, 5);
    // Abstentions are counted but do not enter the mean as zeros: 8 / 2 = 4, where five answers
    // would give 1.6.
    EXPECT_FLOAT_EQ(s.average, 4);
    EXPECT_EQ(s.abstainCount, 3);
    // Postal answers only, but none there.
    s = answerStatistics({3, 0}, {0}, 1, false, 5);
    EXPECT_FALSE(s.counted);
    EXPECT_EQ(s.average, 0);
    s = answerStatistics({1, 0}, {3, 0}, 2, false, 5);
    EXPECT_FLOAT_EQ(s.average, 2);
}

TEST(AnswerStatistics, AverageOfLargeSumsAsSinglePrecisionAddsThem)
{
    // Past 2^24 a running single-precision sum rounds at each step: 1,000 answers of 32,767 and
    // one of 1 sum to 32,767,001 exactly but to 32,767,000 in single steps.
    QList<qint16> live(1000, 32767);
    live.append(1);
    live.append(0);
    // The expected value is built with the same one-by-one float additions, leaving out the spare,
    // so it can be compared exactly.
    float n = 0;
    float sum = 0;
    for (qsizetype i = 0; i + 1 < live.size(); ++i) {
        n += 1;
        sum += live[i];
    }
    ASSERT_NE(double(sum), 32767001.0);
    EXPECT_EQ(answerStatistics(live, {0}, 0, false, 5).average, sum / n);
    // Below it the sums are exact whichever way they are added.
    EXPECT_EQ(answerStatistics({7, 9, 9, 0}, {2, 0}, 2, false, 9).average, 27.0f / 4);
}

using ItemStatistics = WorkshopFixture;

TEST_F(ItemStatistics, NoAnswersKeepEarlierFiguresAndOtherKindsAreCleared)
{
    addItems({1});
    RiskItem &item = process.items[0];
    item.diversity[0] = 0.7f;
    item.savedAverage[0] = 3.5f;
    // A marker value: with no countable answer the count stays 9, although the list holds an
    // abstention.
    vote.abstainCount = 9;
    vote.liveVotes = {-1, -2, -5, 0};
    computeVoteStatistics(workshop, 0, 0);
    EXPECT_EQ(item.average[0], 0);
    EXPECT_EQ(item.deviation[0], 0);
    EXPECT_FLOAT_EQ(item.diversity[0], 0.7f);
    EXPECT_FLOAT_EQ(item.savedAverage[0], 3.5f);
    EXPECT_EQ(vote.abstainCount, 9);

    // On a kind other than Scale the average is cleared even though there is an answer of 2; the
    // saved average stays.
    process.screens[0].voteKind = VoteKind::Balance;
    vote.liveVotes = {2, 0};
    item.average[0] = 1;
    computeVoteStatistics(workshop, 0, 0);
    EXPECT_EQ(item.average[0], 0);
    EXPECT_FLOAT_EQ(item.savedAverage[0], 3.5f);
}

TEST_F(ItemStatistics, ReorderByAssessmentSortsAndRecordsTheOrder)
{
    addItems({1, 2, 3, 4});
    // Names end in item number, C and assessment number, both from 1, so C4 fills index 3. Item 4
    // gets no line on purpose.
    writeVotes({line(QStringLiteral("risks.mtx1C4"), 3, QStringLiteral("3;3;3;")),
        line(QStringLiteral("risks.mtx2C4"), 2, QStringLiteral("5;5;")),
        line(QStringLiteral("risks.mtx3C4"), 3, QStringLiteral("4;A;4;"))});
    process.graphAssessment = 2;
    reorderByAssessment(workshop, 4, true);
    QList<qint16> order;
    for (const RiskItem &item : process.items)
        order.append(item.itemNumber);
    // The saved averages decide: 5, 4 and 3 for items 2, 3 and 1. By the plain average item 3,
    // with (4 + 10 + 4) / 3 = 6, would come first.
    EXPECT_EQ(order, (QList<qint16>{2, 3, 1, 4}));
    EXPECT_EQ(process.listOrder, 8);
    EXPECT_EQ(process.graphAssessment, 2);
    // The 10 is outside the distribution: the saved average is the mean of the others, the
    // average keeps it.
    EXPECT_FLOAT_EQ(process.items[1].savedAverage[3], 4);
    EXPECT_FLOAT_EQ(process.items[1].average[3], 6);
    EXPECT_TRUE(process.items[1].votedOnAssessment[3]);
    EXPECT_EQ(vote.missingDataText, QStringLiteral("Data not found for these items: \r\nItem 4, assessment 4"));
    // The sort does not move these counts: index 0 still holds item 1's three answers of 3, though
    // item 2 is now first in the list.
    EXPECT_EQ(vote.itemPairData[0][3], (QList<qint16>{0, 0, 3, 0, 0, 0}));

    // The other direction puts item 4, which has no votes, at the front and records 7 instead of
    // 8.
    reorderByAssessment(workshop, 4, false);
    EXPECT_EQ(process.items[0].itemNumber, 4);
    EXPECT_EQ(process.listOrder, 7);
}

TEST_F(ItemStatistics, ComputedTenthKinds)
{
    addItems({1});
    process.multiplotSettings.included[0] = true;
    process.multiplotSettings.included[2] = true;
    process.multiplotSettings.labels = {QStringLiteral("L"), {}, QStringLiteral("I")};
    process.items[0].savedAverage[0] = 2.5f;
    process.items[0].savedAverage[2] = 4;
    struct Case
    {
        qint16 kind;
        float value;
        QString text;
    };
    // With 2.5 and 4 included, the kinds give sum, highest, lowest, product and mean. Highest and
    // lowest show the winner's short label, the others the assessment names. Kind 7 matches none
    // of these and must reset the 3.25 and the text left by the case before it.
    const Case cases[] = {
        {0, 6.5f, QStringLiteral("Likelihood + Impact")},
        {1, 4, QStringLiteral("I")},
        {2, 2.5f, QStringLiteral("L")},
        {3, 10, QStringLiteral("Likelihood x Impact")},
        {4, 3.25f, QStringLiteral("( Likelihood + Impact ) / 2")},
        {7, 0, QString()},
    };
    for (const Case &c : cases) {
        process.multiplotSettings.kind = c.kind;
        assignComputedValues(workshop);
        EXPECT_FLOAT_EQ(process.items[0].computedValue, c.value) << c.kind;
        EXPECT_EQ(process.items[0].computedText, c.text) << c.kind;
        EXPECT_TRUE(process.items[0].votedOnAssessment[9]);
    }
    // Nothing included: 0 and no text, whatever the kind.
    process.multiplotSettings.included = {};
    // An empty product must give 0 rather than 1, and an empty mean must not divide by zero.
    for (qint16 kind : {0, 3, 4}) {
        process.multiplotSettings.kind = kind;
        assignComputedValues(workshop);
        EXPECT_EQ(process.items[0].computedValue, 0) << kind;
        EXPECT_EQ(process.items[0].computedText, QString()) << kind;
    }
}

TEST(Distributions, BuildAndVoteArrays)
{
    // Filled with 7 to show what is written: the counts restart from 0 on each call, but the last
    // entry is left alone. Five entries therefore count options 1 to 4, and -2 and 10 fall
    // outside.
    QList<qint16> dist(5, 7);
    buildDistribution(dist, {1, 3, 3, -2, 10, 0}, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(dist, (QList<qint16>{1, 0, 2, 0, 7}));
    // The filter runs parallel to the answers: -1 at the second keypad drops one of the two 3s.
    buildDistribution(dist, {1, 3, 3, -2, 10, 0}, {0, -1, 0, 0, 0, 0});
    EXPECT_EQ(dist, (QList<qint16>{1, 0, 1, 0, 7}));
    // The filter's last entry is a spare too, so two entries cover one keypad and only its answer
    // 1 is counted.
    buildDistribution(dist, {1, 3, 3, -2, 10, 0}, {0, 0});
    EXPECT_EQ(dist, (QList<qint16>{1, 0, 0, 0, 7}));

    RirareProcess process;
    VoteData vote;
    vote.liveVotes = {1, 2, 3, 0};
    vote.postalVotes = {4, 5, 0};
    process.voteSource = 2;
    QList<qint16> target;
    getVoteArray(process, vote, target);
    // The live list's spare is dropped before the postal answers are joined on, leaving a single
    // one at the end.
    EXPECT_EQ(target, (QList<qint16>{1, 2, 3, 4, 5, 0}));
}

}  // namespace
}  // namespace tallix::rirare::testing

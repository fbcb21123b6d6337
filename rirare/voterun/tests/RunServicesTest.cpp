// The run's small services over the process: counts and the plot pairs' order.
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RunServices.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Switches off whatever initNewProcess left active before switching on the listed 0-based indexes,
// so a test's result depends on its own list alone.
RirareProcess processWithActive(std::initializer_list<int> active)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    for (AssessmentDef &a : p.assessments)
        a.active = false;
    for (int i : active)
        p.assessments[size_t(i)].active = true;
    return p;
}

TEST(RunServices, VotingOrderIsMadeFromTheActiveAssessmentsButTheCircles)
{
    RirareProcess p = processWithActive({0, 2, 3, 5});
    p.cofIAssessment = {3, 9};
    p.plotPairs = {4, -1, -1, -1, -1, -1, -1, -1, 7};
    EnsureVotingOrder(p);
    // The active indexes and cofIAssessment count from 0, the plot pairs from 1: of 0, 2, 3 and 5
    // the circle 3 drops out, and 0, 2 and 5 are stored as 1, 3 and 6. The old 4 and 7 are gone.
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{1, 3, 6, -1, -1, -1, -1, -1, -1}));
}

TEST(RunServices, TwoSetEntriesAreKeptEvenOfInactiveAssessments)
{
    RirareProcess p = processWithActive({0});
    p.plotPairs = {8, 9, -1, -1, -1, -1, -1, -1, -1};
    EnsureVotingOrder(p);
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{8, 9, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(RunServices, CountsTakeEveryEntry)
{
    RirareProcess p = processWithActive({0, 9});
    EXPECT_EQ(CountEnabledAssessments(p), 2);
    const qint16 values[8] = {-1, 3, -1, 0, -1, -1, -1, 2};
    // 0 is a set value and -1 the unset one, so 3, 0 and the 2 in the last place count.
    EXPECT_EQ(CountSetValues(values, 8), 3);
}

// "Go to..." offers only the pairs voted so far, each line naming its own pair, texts cut at 40.
TEST(RunServices, GoToOffersThePairsVotedSoFar)
{
    RirareProcess p = processWithActive({0});
    const QString longText = QString(45, QLatin1Char('x'));
    p.items = {RiskItem{}, RiskItem{}, RiskItem{}};
    p.items[0].text = QStringLiteral("Fire");
    p.items[1].text = longText;
    p.items[2].text = QStringLiteral("Flood");
    QList<BalancePair> pairs{{0, 1, true}, {0, 2, false}, {1, 2, true}, {}};
    QList<int> indexes;
    // The undone pair and the empty one give no line. A line's number is the pair's index plus 1,
    // hence 1 and 3.
    const QStringList lines = votedPairLines(p, pairs, indexes);
    EXPECT_EQ(indexes, (QList<int>{0, 2}));
    ASSERT_EQ(lines.size(), 2);
    // The left text is filled up to 40 places, 4 letters and 36 blanks here; the right one is cut
    // but not filled.
    EXPECT_EQ(lines[0], QStringLiteral("1: Fire") + QString(36, QLatin1Char(' ')) + QStringLiteral("  :  ") + longText.left(40));
    EXPECT_EQ(lines[1], QStringLiteral("3: ") + longText.left(40) + QStringLiteral("  :  Flood"));

    for (BalancePair &pair : pairs)
        pair.done = false;
    // indexes still holds 0 and 2 from the first call, so this also shows that the call empties
    // it.
    EXPECT_TRUE(votedPairLines(p, pairs, indexes).isEmpty());
    EXPECT_TRUE(indexes.isEmpty());
}

}  // namespace
}  // namespace tallix::rirare

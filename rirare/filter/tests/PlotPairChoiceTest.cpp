/*
 * Checks how the eight selectors of the four plot pairs are filled, offered and stored. A walk
 * through the voting order, passing over circle assessments, gives the default choices; usable
 * presets take their place, and OK writes the ticked pairs back after its checks. Choices and
 * stored pairs count assessments from 1, circles from 0.
 */
#include "rirare/filter/PlotPairChoice.h"
#include "rirare/filter/tests/FilterFixture.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::filterProcess;

// Circle indexes run from 0 to 8, so 9 stands for no circle.
constexpr CircleChoice kNoCircles{9, 9};

TEST(PlotPairChoice, DefaultWalkSkipsCirclesAndRowsFollowThePairsInUse)
{
    struct Case
    {
        int pairs;
        CircleChoice circles;
        std::array<int, 8> choice;
        int rows;
    };
    // Up to averagePairs + 1 rows are shown. With circle 0, assessment 1 is passed over, so two
    // rows get 2, 3, 4 and 5.
    const Case cases[] = {
        {0, kNoCircles, {1, 2, -1, -1, -1, -1, -1, -1}, 1},
        {1, {0, 9}, {2, 3, 4, 5, -1, -1, -1, -1}, 2},
        {3, kNoCircles, {1, 2, 3, 4, 5, 6, 7, 8}, 4},
        // Seven assessments left for eight selectors: the fourth row is hidden.
        {3, {0, 1}, {3, 4, 5, 6, 7, 8, 9, -1}, 3},
    };
    for (const Case &c : cases) {
        RirareProcess p = filterProcess();
        p.averagePairs = qint16(c.pairs);
        const PairSelection s = initialPairSelection(p, c.circles);
        EXPECT_EQ(s.choice, c.choice) << "pairs " << c.pairs;
        EXPECT_EQ(s.rowsShown(), c.rows) << "pairs " << c.pairs;
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(s.ticked[size_t(r)], r < c.rows);
    }
}

TEST(PlotPairChoice, PresetsOverrideTheWalkAndOddValuesAreMended)
{
    RirareProcess p = filterProcess();
    p.averagePairs = 1;
    p.plotPairs = {10, 4, 42, 0, -1, -1, 10, -1, -1};
    PairSelection s = initialPairSelection(p, kNoCircles);
    // 10 with the multiplot off becomes assessment 1, in the process too; 42 and 0 are passed over.
    EXPECT_EQ(p.plotPairs[0], 1);
    EXPECT_EQ(p.plotPairs[6], 1);
    EXPECT_EQ(p.plotPairs[2], 42);
    // The second selector keeps its preset 4, while the third and fourth fall back to the walk's 3
    // and 4. So 4 stands twice: the walk does not skip what a preset already uses.
    EXPECT_EQ((std::array<int, 4>{s.choice[0], s.choice[1], s.choice[2], s.choice[3]}), (std::array<int, 4>{1, 4, 3, 4}));

    // With the multiplot on, 10 stays and is offered on pair 1 only.
    p = filterProcess();
    p.multiplotSettings.enabled = true;
    p.plotPairs = {10, 2, 10, 3, -1, -1, -1, -1, -1};
    p.averagePairs = 1;
    s = initialPairSelection(p, kNoCircles);
    EXPECT_EQ(s.choice[0], 10);
    EXPECT_EQ(s.choice[2], 3);  // the walk's: pair 2 has no multiplot entry
    // The argument is a selector index: 1 is the second selector of pair 1, 2 the first of pair 2.
    EXPECT_EQ(pairEntries(p, 1).size(), 10);
    EXPECT_EQ(pairEntries(p, 1).last().caption, QStringLiteral("Combined"));
    EXPECT_EQ(pairEntries(p, 2).size(), 9);
}

TEST(PlotPairChoice, EntriesFollowTheVotingOrderAndStandForTheirAssessments)
{
    RirareProcess p = filterProcess();
    // Reversed positions put assessment 9 first and Trust, assessment 8, second, where its look-up
    // text replaces the name.
    for (int a = 0; a < 9; ++a)
        p.assessments[size_t(a)].votingPosition = qint16(8 - a);
    p.lookUps.append({QStringLiteral("Trust"), QStringLiteral("Confidence")});
    const QList<PairEntry> entries = pairEntries(p, 0);
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries[0].assessment, 9);
    EXPECT_EQ(entries[1].caption, QStringLiteral("Confidence"));
    const PairSelection s = initialPairSelection(p, kNoCircles);
    EXPECT_EQ(s.choice[0], 9);
    EXPECT_EQ(s.choice[1], 8);
}

TEST(PlotPairChoice, TheMultiplotIsNeverACircle)
{
    // 10 less 1 equals the marker 9, so comparing by index alone would take the multiplot for a
    // circle.
    EXPECT_FALSE(isCircleAssessment(10, kNoCircles));
    EXPECT_FALSE(isCircleAssessment(10, {9, 0}));
    EXPECT_TRUE(isCircleAssessment(1, {9, 0}));
    EXPECT_FALSE(isCircleAssessment(-1, {9, 9}));
}

TEST(PlotPairChoice, PresetOkChecksEverySelectorAndStoresTickedPairs)
{
    RirareProcess p = filterProcess();
    PairSelection s;
    s.choice = {1, 2, 3, 4, 5, 6, 7, 8};
    s.ticked = {true, false, true, false};
    PairCheck check = storePresetPairs(p, s, {7, 9});  // assessment 8, in an unticked pair
    EXPECT_EQ(check.kind, PairCheck::Kind::CircleChosen);
    EXPECT_EQ(check.selector, 7);
    EXPECT_EQ(check.message(), QStringLiteral("Cannot plot assessments that are being use as circles of influence."));
    // A refused check leaves the stored pairs as they were.
    EXPECT_EQ(p.plotPairs[0], -1);

    check = storePresetPairs(p, s, kNoCircles);
    EXPECT_TRUE(check.accepted());
    // Unticked pairs become -1 in place; 5 and 6 stay in slots 4 and 5 instead of moving up.
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{1, 2, -1, -1, 5, 6, -1, -1, -1}));

    s.ticked = {};
    EXPECT_EQ(storePresetPairs(p, s, kNoCircles).message(), QStringLiteral("Nothing selected"));
}

TEST(PlotPairChoice, ShownOkChecksTickedPairsAndStopsAtAnEmptySelector)
{
    PairSelection s;
    s.choice = {1, 2, 3, -1, 5, 6, 7, 8};
    s.ticked = {true, true, false, false};
    // The last slot belongs to no pair and its 4 must survive; the 9s show which slots get
    // written.
    std::array<qint16, 9> shown{9, 9, 9, 9, 9, 9, 9, 9, 4};
    // A circle in an unticked pair is no objection; the empty selector of pair 2 is.
    PairCheck check = storeShownPairs(shown, s, {4, 9});
    EXPECT_EQ(check.kind, PairCheck::Kind::NoChoice);
    EXPECT_EQ(check.selector, 3);
    // Choices before the empty selector are already written when the check fails, and the
    // remaining pair slots are cleared to -1.
    EXPECT_EQ(shown, (std::array<qint16, 9>{1, 2, 3, -1, -1, -1, -1, -1, 4}));

    s.choice[3] = 4;
    EXPECT_TRUE(storeShownPairs(shown, s, {4, 9}).accepted());
    EXPECT_EQ(shown, (std::array<qint16, 9>{1, 2, 3, 4, -1, -1, -1, -1, 4}));
}

}  // namespace
}  // namespace tallix::rirare

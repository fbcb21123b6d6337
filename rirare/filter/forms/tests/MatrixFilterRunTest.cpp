/*
 * Runs the matrix filter straight on a plotted scene, with no dialog in between. Tests start from
 * everything(), a set that hides nothing, narrow it and read the letters left visible on pairs 1
 * and 2 or look at single elements. Running a set plots the graph afresh through the callback
 * given to the filter and then hides what fails. The keys a run returns can be restored on a later
 * plot, which is how two sets are combined.
 */
#include "rirare/filter/forms/tests/FilterGraphFixture.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using MatrixFilterRunTest = testing::FilterGraphFixture;
using testing::kGreen;
using testing::kRed;

TEST_F(MatrixFilterRunTest, EachTestHidesItsItemsWithTheirShadowsLinesAndCircles)
{
    struct Case
    {
        const char *name;
        // Edits a fresh all-on set, so a row states only what differs from showing everything.
        std::function<void(FilterSet &)> change;
        QString pair1, pair2;
    };
    // The red zone is matched once by its text and once by its colour, with the same result.
    // Switching off the third level of the first circle hides B on pair 1 alone, while zones and
    // owners act on both pairs.
    const Case cases[] = {
        {"unfiltered", [](FilterSet &) {}, "ABC", "ABC"},
        {"zone off by text", [](FilterSet &s) { s.zones = {{QStringLiteral("Red zone"), 0, false}}; }, "BC", "BC"},
        {"zone off by colour", [](FilterSet &s) { s.zones = {{QString(), kRed, false}}; }, "BC", "BC"},
        {"zone ticked", [](FilterSet &s) { s.zones = {{QStringLiteral("Red zone"), 0, true}}; }, "ABC", "ABC"},
        {"level off", [](FilterSet &s) { s.circleLevels[0][2].shown = false; }, "AC", "ABC"},
        {"pair 2 off", [](FilterSet &s) { s.activePairs[1] = false; }, "ABC", ""},
        // Bob is not wanted, but B passes the sublist: the union keeps it.
        {"owners", [](FilterSet &s) { s.owners = {QStringLiteral("Ann")}; }, "ABC", "ABC"},
        {"owners and sublist",
            [](FilterSet &s) {
                // A passes through its owner Ann. B belongs to Bob and its root cause is not
                // "Other", and C gains nothing from either list, so only A is left.
                s.owners = {QStringLiteral("Ann")};
                s.ownersUnallocated = false;
                s.sublist = {QStringLiteral("Other")};
            },
            "A", "A"},
        // Nothing selected: only items without root causes pass the sublist.
        {"no sublist", [](FilterSet &s) { s.owners = {QStringLiteral("Nobody")}; s.ownersUnallocated = false; s.sublist.clear(); }, "AC", "AC"},
    };
    // Each row gets a new set and a new plot, so nothing hidden by one row carries over to the
    // next.
    for (const Case &c : cases) {
        FilterSet set = everything();
        c.change(set);
        run().runFirstSet(set);
        EXPECT_EQ(shown(1), c.pair1) << c.name;
        EXPECT_EQ(shown(2), c.pair2) << c.name;
    }
}

TEST_F(MatrixFilterRunTest, AHiddenItemTakesItsShadowLineAndTaggedCircle)
{
    FilterSet set = everything();
    set.zones = {{QStringLiteral("Red zone"), 0, false}};
    run().runFirstSet(set);
    // Element 0 of a family is its template, so 1, 2 and 3 stand for A, B and C.
    EXPECT_FALSE(scene.at(pairFamilies(0).shadow, 1).visible);
    EXPECT_FALSE(scene.at(pairFamilies(1).line, 1).visible);
    EXPECT_FALSE(scene.at(pairFamilies(1).endBlob, 1).visible);
    EXPECT_FALSE(scene.at(kCircleFamilies[0], 1).visible);
    // The tag follows visibility: "0" for the hidden circle of A, "1" for the one of B that stays.
    EXPECT_EQ(scene.at(kCircleFamilies[0], 1).tag, QStringLiteral("0"));
    EXPECT_TRUE(scene.at(pairFamilies(1).line, 2).visible);
    EXPECT_EQ(scene.at(kCircleFamilies[0], 2).tag, QStringLiteral("1"));
}

// With A's corner exactly at 1000, the first set treats it as outside and keeps "ABC", while the
// second counts it as inside and leaves "BC".
TEST_F(MatrixFilterRunTest, ACornerOnTheZoneBorderIsOutsideForTheFirstSetOnly)
{
    FilterSet set = everything();
    set.zones = {{QStringLiteral("Red zone"), 0, false}};
    plot();
    // A's pair-1 label has its lower-left corner on the zone's left edge.
    const auto move = [this] {
        GraphElement &a = scene.at(pairFamilies(0).label, 1);
        a.left = 1000;
    };
    // The move is part of the callback because each run plots again, which would otherwise put A
    // back in its usual place before the zone test.
    MatrixFilterRun filter(ctx, [this, &move](bool) {
        plot();
        move();
    });
    filter.runFirstSet(set);
    EXPECT_EQ(shown(1), QStringLiteral("ABC"));
    filter.runSecondSet(set);
    EXPECT_EQ(shown(1), QStringLiteral("BC"));
}

// Pair 2 is switched off, yet A and C return there with their lines because they are visible on
// pair 1. B is hidden on pair 1 by its level, so it has no anchor and stays away on pair 2 as
// well.
TEST_F(MatrixFilterRunTest, CompletePairsBringsNeighboursBackForVisibleAnchors)
{
    FilterSet set = everything();
    set.activePairs[1] = false;
    set.completePairs = true;
    set.circleLevels[0][2].shown = false;  // B off on pair 1
    run().runFirstSet(set);
    EXPECT_EQ(shown(1), QStringLiteral("AC"));
    EXPECT_EQ(shown(2), QStringLiteral("AC"));
    EXPECT_TRUE(state.pairShown[1]);
    EXPECT_TRUE(scene.at(pairFamilies(1).line, 3).visible);
}

// The second set runs first and leaves only its keys behind, because the first set's run replaces
// the plot. Restoring both sets of keys then shows their union: A from the first on pair 1, A and
// B from the second on pair 2.
TEST_F(MatrixFilterRunTest, TheSecondSetsKeysFindTheirElementsOnTheFreshPlot)
{
    MatrixFilterRun filter = run();
    FilterSet second = everything();
    second.activePairs[0] = false;  // the second set keeps pair 2
    const GraphKeys b = filter.runSecondSet(second);
    FilterSet first = everything();
    first.activePairs[1] = false;
    first.owners = {QStringLiteral("Ann")};
    first.ownersUnallocated = false;
    first.sublist = {QStringLiteral("Other")};
    itemsPlotted = 2;  // C is gone from the fresh plot: its keys are passed over
    const GraphKeys a = filter.runFirstSet(first);
    EXPECT_EQ(plots, 2);
    EXPECT_EQ(shown(1), QStringLiteral("A"));
    filter.restore(a);
    filter.restore(b);
    EXPECT_EQ(shown(1), QStringLiteral("A"));
    EXPECT_EQ(shown(2), QStringLiteral("AB"));
    // The template plus A and B: the key for C was passed over and created no element.
    EXPECT_EQ(scene.count(pairFamilies(1).label), 3);

    // ONLY IF: a label with no visible partner on a neighbouring pair goes.
    filter.hideOrphans();
    // B is visible on pair 2 but not on pair 1, so it goes together with its line. A has a partner
    // on both pairs and stays.
    EXPECT_EQ(shown(1), QStringLiteral("A"));
    EXPECT_EQ(shown(2), QStringLiteral("A"));
    EXPECT_FALSE(scene.at(pairFamilies(1).line, 2).visible);
}

}  // namespace
}  // namespace tallix::rirare

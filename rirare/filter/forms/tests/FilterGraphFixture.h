/*
 * Supplies a small hand-made graph on which a matrix filter run can be checked item by item,
 * without the real plotting. The constructor fills only the process; a test calls plot() to build
 * the scene, then run() for a filter whose redraw callback is plot() again. Process, scene and
 * state are shared through ctx, and shown() reads the result back from the scene as letters.
 */
#pragma once

#include "rirare/filter/forms/MatrixFilterRun.h"
#include "rirare/filter/forms/tests/FilterScene.h"
#include "rirare/filter/tests/FilterFixture.h"
#include "rirare/graph/forms/GraphLayers.h"

#include <gtest/gtest.h>

namespace tallix::rirare::testing {

constexpr qint32 kRed = 255;
constexpr qint32 kGreen = 65280;

// Items A, B and C plotted on two pairs with 1-2 lines, circle set 1 drawn on pair 1 and one
// red zone around A's pair-1 label. A is owned by Ann, B by Bob (root cause "Cause"), C by none.
class FilterGraphFixture : public ::testing::Test
{
protected:
    FilterGraphFixture()
        : process(testing::filterProcess(3))
        , workshop{process, vote, {}}
        , ctx{workshop, scene, state, hooks}
    {
        process.items[0].owners = QStringList{QStringLiteral("Ann")};
        process.items[1].owners = QStringList{QStringLiteral("Bob")};
        process.items[1].rootCauses = QStringList{QStringLiteral("Cause")};
        process.cofIAssessment = {2, 9};
        process.cofIPair = {1, 9};
        process.drawPairLines = {1, 0, 0};
    }

    void plot()
    {
        // Starts again from an empty scene, since load() adds elements and a second plot would
        // otherwise double the labels. The object is assigned to, not exchanged, because ctx was
        // built from it.
        scene = GraphScene();
        addFilterFamilies(scene);
        GraphElement &zone = scene.addFamily(QStringLiteral("overLayShape"), ElementKind::Shape);
        // A's pair-1 label covers 500 to 800 across and 200 to 500 down, well inside the zone. Its
        // pair-2 label has its lower-left corner at (700, 1000), just on the zone's bottom edge,
        // and B's labels start at 2500.
        zone.left = 0, zone.top = 0, zone.width = 1000, zone.height = 1000, zone.fillColour = kRed;
        scene.addFamily(QStringLiteral("overLayText"), ElementKind::Label).caption = QStringLiteral("Red zone");
        const char *captions[] = {"A", "B", "C"};
        for (int i = 0; i < itemsPlotted; ++i) {
            for (int p = 0; p < 2; ++p) {
                GraphElement &label = scene.load(pairFamilies(p).label);
                label.caption = QString::fromLatin1(captions[i]) + (p == 0 ? QString() : QStringLiteral("\u00B2"));
                // The tag is the item's index from 0, while loaded elements count from 1: element
                // 1 of the family carries tag "0".
                label.tag = QString::number(i);
                label.left = 500 + 2000 * i + 200 * p, label.top = 200 + 500 * p, label.width = 300, label.height = 300;
                label.visible = true;
                scene.load(pairFamilies(p).shadow).visible = true;
            }
            scene.load(pairFamilies(1).line).visible = true;
            scene.load(pairFamilies(1).endBlob).visible = true;
            GraphElement &circle = scene.load(kCircleFamilies[0]);
            // Only B's circle is red, so switching off the red level singles out one item.
            circle.fillColour = i == 1 ? kRed : kGreen;
            circle.visible = true;
            circle.tag = QStringLiteral("1");
        }
        state.pairShown = {true, true, false, false};
        // Comes last, when the elements of all items are loaded and visible, so that what it
        // stores is the unfiltered graph.
        storeVisibleGraphObjects(ctx);
        ++plots;
    }

    MatrixFilterRun run()
    {
        // The callback holds this, so the run must not outlive the fixture. Each redraw raises
        // plots by one, which lets a test tell whether the filter plotted again.
        return MatrixFilterRun(ctx, [this](bool) { plot(); });
    }

    // The items (letters) whose label of the pair (1-based) is visible.
    QString shown(int pair) const
    {
        QString s;
        const QString &family = pairFamilies(pair - 1).label;
        // Element 0 is the family's own pattern and not an item, so counting starts at 1. The
        // first letter is enough, as it drops the ² of pair 2.
        for (int j = 1; j < scene.count(family); ++j)
            if (scene.at(family, j).visible)
                s += scene.at(family, j).caption.left(1);
        return s;
    }

    // A set with both owners, the one root cause and all circle levels switched on, from which a
    // test can take single choices away.
    static FilterSet everything()
    {
        FilterSet set;
        set.owners = {QStringLiteral("Ann"), QStringLiteral("Bob")};
        set.sublist = {QStringLiteral("Cause")};
        for (auto &levels : set.circleLevels)
            levels = {{{kGreen, true}, {0, true}, {kRed, true}, {0, true}}};
        return set;
    }

    RirareProcess process;
    VoteData vote;
    Workshop workshop;
    GraphScene scene;
    GraphState state;
    GraphHooks hooks;
    // Keep workshop and ctx below the members they are built from, as members are initialised in
    // the order of declaration.
    PlotContext ctx;
    // At most 3, the number of captions in plot().
    int itemsPlotted = 3;
    int plots = 0;
};

}  // namespace tallix::rirare::testing

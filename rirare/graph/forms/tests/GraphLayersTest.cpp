/*
 * Checks how the elements of a drawn graph are removed, stacked, hidden and shown. The fixture
 * draws three pairs of two items in the window. Tests of the free layer functions work on a copy
 * of its scene, with a fresh GraphState where a PlotContext is needed, while the pair toggling
 * test drives the window itself. Element 0 of a label family is its template, and the drawn items
 * follow from 1.
 */
#include "GraphFixtures.h"

#include "rirare/graph/forms/GraphLayers.h"

#include <QAction>

namespace tallix::rirare {
namespace {

using testing::GraphFixture;

class GraphLayersTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // Lines run from pair 1 to 2 and from 2 to 3. The averages below move both items between
        // pairs, so those lines have length: the first item goes from 2 across and 2 up to 2
        // across and 4 up, then to 4 across and 2 up.
        process.drawPairLines = {1, 1, 0};
        addItem({2, 4, 2});
        addItem({5, 1, 4});
        writeItemVotes();
        window->drawGraph({1, 3, 2, 3, 1, 2, -1, -1});
    }
    bool anyVisible(const QString &family) const
    {
        // Starts past the template, so a family holding nothing else gives false. The family must
        // exist, since begin() + 1 needs at least one element.
        const QList<GraphElement> list = scene().elements(family);
        return std::any_of(list.begin() + 1, list.end(), [](const GraphElement &e) { return e.visible; });
    }
};

TEST_F(GraphLayersTest, RemovalKeepsTheTemplates)
{
    GraphScene scene = window->scene();
    // Proves there are drawn labels to remove; otherwise the counts of 1 below would pass on an
    // empty graph.
    ASSERT_GT(scene.count(QStringLiteral("labelRiskRound2")), 1);
    removeExistingControls(scene);
    for (const char *family : {"xAxisLabel", "labelRisk", "labelRiskRound3Shadow", "lineRound1ToRound2",
             "criteriaCofI2Shape", "benchmarkRound4", "labelOverlap"})
        EXPECT_EQ(scene.count(QString::fromLatin1(family)), 1) << family;
    EXPECT_EQ(scene.at(QStringLiteral("labelOverlap")).left, -999);
    // The window's own scene still holds the drawn position, because the removal ran on the copy.
    EXPECT_DOUBLE_EQ(scene.at(QStringLiteral("verticalLine")).x1, window->scene().at(QStringLiteral("verticalLine")).x1);
}

TEST_F(GraphLayersTest, LayersFromLinesToLabels)
{
    GraphScene scene = window->scene();
    GraphState state;
    GraphHooks hooks;
    PlotContext ctx{workshop, scene, state, hooks};
    // Widths are set by hand so that the order by size is known: circle 2, at 900, must go beneath
    // circle 1, at 400, or it would cover it.
    scene.at(QStringLiteral("criteriaCofI1Shape"), 1).width = 400;
    scene.at(QStringLiteral("criteriaCofI1Shape"), 2).width = 900;
    setZorder(ctx);
    const auto z = [&](const char *family, int i) { return scene.at(QString::fromLatin1(family), i).z; };
    EXPECT_LT(z("criteriaCofI1Shape", 2), z("criteriaCofI1Shape", 1)) << "the narrower circle on top";
    EXPECT_LT(z("lineRound1ToRound2", 1), z("criteriaCofI1Shape", 2));
    EXPECT_LT(z("endOfLine2to3Blob", 2), z("criteriaCofI1Shape", 2));
    EXPECT_LT(z("labelRiskShadow", 1), z("labelRisk", 1));
    // The last label of pair 1 against the first shadow of pair 2: the stacking goes pair by pair,
    // not item by item.
    EXPECT_LT(z("labelRisk", 2), z("labelRiskRound2Shadow", 1));
    EXPECT_LT(z("labelRiskRound3", 2), z("benchmarkRound1", 1));
}

TEST_F(GraphLayersTest, APairHiddenAndShownAgainWithItsLines)
{
    ASSERT_TRUE(anyVisible(QStringLiteral("lineRound1ToRound2")));
    // The argument counts pairs from 1 and pairShown from 0. Pair 2 is an end of both lines, so
    // hiding it must take both away.
    window->toggleRoundVisibility(2);
    EXPECT_FALSE(window->state().pairShown[1]);
    for (const char *family : {"labelRiskRound2", "labelRiskRound2Shadow", "lineRound1ToRound2",
             "endOfLine1to2Blob", "lineRound2ToRound3", "endOfLine2to3Blob"})
        EXPECT_FALSE(anyVisible(QString::fromLatin1(family))) << family;
    EXPECT_TRUE(anyVisible(QStringLiteral("labelRisk")));
    window->toggleRoundVisibility(2);
    for (const char *family : {"labelRiskRound2", "lineRound1ToRound2", "endOfLine2to3Blob"})
        EXPECT_TRUE(anyVisible(QString::fromLatin1(family))) << family;

    // Pair lines off: the labels come back, the lines do not.
    process.pairLinesShown = false;
    window->toggleRoundVisibility(1);
    window->toggleRoundVisibility(1);
    EXPECT_TRUE(anyVisible(QStringLiteral("labelRisk")));
    EXPECT_FALSE(anyVisible(QStringLiteral("lineRound1ToRound2")));
}

TEST_F(GraphLayersTest, BoundariesShowOnlyForOne)
{
    GraphScene scene = window->scene();
    GraphState state;
    GraphHooks hooks;
    PlotContext ctx{workshop, scene, state, hooks};
    // -1 is non-zero, so a plain truth test would show the boundaries here; the setting has to
    // equal 1.
    process.boundariesShown = -1;
    setBoundaryVisibility(ctx);
    EXPECT_FALSE(scene.at(QStringLiteral("boundaryVertical")).visible);
    process.boundariesShown = 1;
    setBoundaryVisibility(ctx);
    EXPECT_TRUE(scene.at(QStringLiteral("boundaryVertical")).visible);
}

}  // namespace
}  // namespace tallix::rirare

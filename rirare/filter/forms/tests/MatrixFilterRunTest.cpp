#include "rirare/filter/forms/MatrixFilterRun.h"
#include "rirare/filter/tests/FilterFixture.h"
#include "rirare/graph/forms/GraphLayers.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

constexpr qint32 kRed = 255;
constexpr qint32 kGreen = 65280;

// Items A, B and C plotted on two pairs with 1-2 lines, circle set 1 drawn on pair 1 and one
// red zone around A's pair-1 label. A is owned by Ann, B by Bob (root cause "Cause"), C by none.
class MatrixFilterRunTest : public ::testing::Test
{
protected:
    MatrixFilterRunTest()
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
        scene = GraphScene();
        for (int p = 0; p < 4; ++p) {
            scene.addFamily(pairFamilies(p).label, ElementKind::Label);
            scene.addFamily(pairFamilies(p).shadow, ElementKind::Label);
            if (p > 0) {
                scene.addFamily(pairFamilies(p).line, ElementKind::Line);
                scene.addFamily(pairFamilies(p).endBlob, ElementKind::Shape);
            }
        }
        scene.addFamily(kCircleFamilies[0], ElementKind::Shape);
        scene.addFamily(kCircleFamilies[1], ElementKind::Shape);
        GraphElement &zone = scene.addFamily(QStringLiteral("overLayShape"), ElementKind::Shape);
        zone.left = 0, zone.top = 0, zone.width = 1000, zone.height = 1000, zone.fillColour = kRed;
        scene.addFamily(QStringLiteral("overLayText"), ElementKind::Label).caption = QStringLiteral("Red zone");
        const char *captions[] = {"A", "B", "C"};
        for (int i = 0; i < itemsPlotted; ++i) {
            for (int p = 0; p < 2; ++p) {
                GraphElement &label = scene.load(pairFamilies(p).label);
                label.caption = QString::fromLatin1(captions[i]) + (p == 0 ? QString() : QStringLiteral("\u00B2"));
                label.tag = QString::number(i);
                label.left = 500 + 2000 * i + 200 * p, label.top = 200 + 100 * p, label.width = 300, label.height = 300;
                label.visible = true;
                scene.load(pairFamilies(p).shadow).visible = true;
            }
            scene.load(pairFamilies(1).line).visible = true;
            scene.load(pairFamilies(1).endBlob).visible = true;
            GraphElement &circle = scene.load(kCircleFamilies[0]);
            circle.fillColour = i == 1 ? kRed : kGreen;
            circle.visible = true;
            circle.tag = QStringLiteral("1");
        }
        state.pairShown = {true, true, false, false};
        storeVisibleGraphObjects(ctx);
        ++plots;
    }

    MatrixFilterRun run()
    {
        return MatrixFilterRun(ctx, [this](bool) { plot(); });
    }

    // The items (letters) whose label of the pair (1-based) is visible.
    QString shown(int pair) const
    {
        QString s;
        const QString &family = pairFamilies(pair - 1).label;
        for (int j = 1; j < scene.count(family); ++j)
            if (scene.at(family, j).visible)
                s += scene.at(family, j).caption.left(1);
        return s;
    }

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
    PlotContext ctx;
    int itemsPlotted = 3;
    int plots = 0;
};

TEST_F(MatrixFilterRunTest, EachTestHidesItsItemsWithTheirShadowsLinesAndCircles)
{
    struct Case
    {
        const char *name;
        std::function<void(FilterSet &)> change;
        QString pair1, pair2;
    };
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
                s.owners = {QStringLiteral("Ann")};
                s.ownersUnallocated = false;
                s.sublist = {QStringLiteral("Other")};
            },
            "A", "A"},
        // Nothing selected: only items without root causes pass the sublist.
        {"no sublist", [](FilterSet &s) { s.owners = {QStringLiteral("Nobody")}; s.ownersUnallocated = false; s.sublist.clear(); }, "AC", "AC"},
    };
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
    EXPECT_FALSE(scene.at(pairFamilies(0).shadow, 1).visible);
    EXPECT_FALSE(scene.at(pairFamilies(1).line, 1).visible);
    EXPECT_FALSE(scene.at(pairFamilies(1).endBlob, 1).visible);
    EXPECT_FALSE(scene.at(kCircleFamilies[0], 1).visible);
    EXPECT_EQ(scene.at(kCircleFamilies[0], 1).tag, QStringLiteral("0"));
    EXPECT_TRUE(scene.at(pairFamilies(1).line, 2).visible);
    EXPECT_EQ(scene.at(kCircleFamilies[0], 2).tag, QStringLiteral("1"));
}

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
    MatrixFilterRun filter(ctx, [this, &move](bool) {
        plot();
        move();
    });
    filter.runFirstSet(set);
    EXPECT_EQ(shown(1), QStringLiteral("ABC"));
    filter.runSecondSet(set);
    EXPECT_EQ(shown(1), QStringLiteral("BC"));
}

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
    EXPECT_EQ(scene.count(pairFamilies(1).label), 3);

    // ONLY IF: a label with no visible partner on a neighbouring pair goes.
    filter.hideOrphans();
    EXPECT_EQ(shown(1), QStringLiteral("A"));
    EXPECT_EQ(shown(2), QStringLiteral("A"));
    EXPECT_FALSE(scene.at(pairFamilies(1).line, 2).visible);
}

}  // namespace
}  // namespace tallix::rirare

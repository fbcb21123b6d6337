// The matrix filter with both sets joined by "+" on four pairs of 500 items with pair lines and
// both circle sets: two fresh plots (a copy of the plotted scene), every test, and the join
// (aim: under 1 s).

#include "rirare/filter/forms/MatrixFilterRun.h"
#include "rirare/filter/forms/tests/FilterScene.h"

#include <benchmark/benchmark.h>

using namespace tallix::rirare;

namespace {

// Both the plotted labels and the process's items are counted with this: a label's tag is the
// index of an item, so the two numbers must stay equal.
constexpr int kItems = 500;

// Fills the scene that each replot copies. It is built once, outside the measured loop, and is not
// changed afterwards.
void plotLarge(GraphScene &scene)
{
    tallix::rirare::testing::addFilterFamilies(scene);
    for (int z = 0; z < 5; ++z) {
        // The first zone creates the family and the four others are loaded into it, so z = 0 has
        // to come first; the zone texts follow the same order.
        GraphElement &zone = z == 0 ? scene.addFamily(QStringLiteral("overLayShape"), ElementKind::Shape)
                                    : scene.load(QStringLiteral("overLayShape"));
        // Five strips side by side, each 3,000 wide, cover 0 to 15,000 across and 12,000 down, the
        // same range the label positions are wrapped to.
        zone.left = 3000 * z, zone.top = 0, zone.width = 3000, zone.height = 12000, zone.fillColour = 1000 * z;
        GraphElement &text = z == 0 ? scene.addFamily(QStringLiteral("overLayText"), ElementKind::Label)
                                    : scene.load(QStringLiteral("overLayText"));
        text.caption = QStringLiteral("Zone %1").arg(z);
    }
    for (int i = 0; i < kItems; ++i) {
        for (int p = 0; p < 4; ++p) {
            GraphElement &label = scene.load(pairFamilies(p).label);
            label.caption = QStringLiteral("Item %1").arg(i) + (p == 0 ? QString() : QString(QChar(0xB9 + p)));
            label.tag = QString::number(i);
            // The factors spread the labels over all zones: item 100 of pair 1 lands at left 3700
            // + 911 = 4611 and top 5300 + 577 = 5877, in the strip of Zone 1.
            label.left = (i * 37 + p * 911) % 15000, label.top = (i * 53 + p * 577) % 12000;
            label.width = 600, label.height = 300, label.visible = true;
            scene.load(pairFamilies(p).shadow).visible = true;
            // The first pair gets no line and no end blob; these go to the three later pairs,
            // which the three entries of drawPairLines match.
            if (p > 0) {
                scene.load(pairFamilies(p).line).visible = true;
                scene.load(pairFamilies(p).endBlob).visible = true;
            }
        }
        for (int s = 0; s < 2; ++s) {
            GraphElement &circle = scene.load(kCircleFamilies[s]);
            // The colours 0, 100 and 200 take turns, so a third of the circles has the 100 that
            // the filter sets name.
            circle.fillColour = (i % 3) * 100;
            circle.visible = true;
            circle.tag = QStringLiteral("1");
        }
    }
}

void BM_FilterBothSets(benchmark::State &bench)
{
    RirareProcess process;
    for (int i = 0; i < kItems; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        // Seven owners and five causes have no common factor, so every combination occurs within
        // 35 items. Item 19 has Owner 5 and Cause 4, the two the second set asks for.
        item.owners = QStringList{QStringLiteral("Owner %1").arg(i % 7)};
        item.rootCauses = QStringList{QStringLiteral("Cause %1").arg(i % 5)};
        process.items.append(item);
    }
    process.cofIAssessment = {0, 1};
    process.cofIPair = {1, 3};
    process.drawPairLines = {1, 1, 1};
    VoteData vote;
    Workshop workshop{process, vote, {}};
    GraphScene plotted;
    plotLarge(plotted);
    GraphScene scene;
    GraphState state;
    GraphHooks hooks;
    PlotContext ctx{workshop, scene, state, hooks};
    const auto replot = [&](bool) {
        // Assigning into the existing scene keeps the object that ctx was built from. The pairs
        // are shown again before the visible objects are stored, so the snapshot is that of a
        // fresh plot.
        scene = plotted;
        state.pairShown = {true, true, true, true};
        storeVisibleGraphObjects(ctx);
    };
    FilterSet first;
    first.zones = {{QStringLiteral("Zone 2"), 0, false}};
    first.owners = {QStringLiteral("Owner 1"), QStringLiteral("Owner 2"), QStringLiteral("Owner 3")};
    first.sublist = {QStringLiteral("Cause 4")};
    first.circleLevels[0][1] = {100, false};
    first.completePairs = true;
    // Starts as a copy, so the zone, the cause, the circle level and completePairs are the same in
    // both sets; only the active pairs and the owners differ.
    FilterSet second = first;
    second.activePairs = {false, true, false, true};
    second.owners = {QStringLiteral("Owner 5")};
    for (auto _ : bench) {
        MatrixFilterRun run(ctx, replot);
        // Both sets work on the one scene, so each result is kept as keys until both have run.
        // Restoring a and then b joins them, and only then is the snapshot taken, so that it holds
        // the joined result.
        const GraphKeys b = run.runSecondSet(second);
        const GraphKeys a = run.runFirstSet(first);
        run.restore(a);
        run.restore(b);
        storeVisibleGraphObjects(ctx);
        benchmark::DoNotOptimize(state.visibleSnapshot.size());
    }
}
BENCHMARK(BM_FilterBothSets)->Unit(benchmark::kMillisecond);

}  // namespace

// The average graph of a large workshop: 200 items from a votes.rec of 650 and of 2,000 keypads.
// The plain view, its assessment reloaded and put in order, then drawn (aim at 2,000: under
// 0.3 s); the weighted view, which reloads all nine assessments (aim at 2,000: under 2 s).

#include "bench/LargeWorkshop.h"
#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

struct LargeAverageGraph
{
    explicit LargeAverageGraph(int keypads)
    {
        folder = dir.path() + QLatin1Char('/');
        writeLargeWorkshop(process, folder, keypads, 5);
        for (int a = 0; a < 9; ++a) {
            process.screens[size_t(a)].pointCount = 5;
            process.assessments[size_t(a)].inWeightedCumulative = a < 3;
        }
        process.categoryFilterActive = true;
        process.categories = {Category{QStringLiteral("Unallocated"), {}, true}};
        for (const RiskItem &item : process.items)
            process.categories[0].members.append(item.identifierIndex);
        vote.votesFileFolder = folder;
        AverageGraphHooks hooks;
        window = std::make_unique<xyVoteAverageGraph>(workshop, hooks);
        window->resize(1920, 1080);
        window->setCurrentAssessment(1);
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    std::unique_ptr<xyVoteAverageGraph> window;
};

void BM_PlainView(benchmark::State &bench)
{
    LargeAverageGraph graph(int(bench.range(0)));
    for (auto _ : bench) {
        // Each drawing reads the file again.
        graph.vote.lineCache.reset();
        applyAverageDisplayOrder(graph.workshop, kHighToLow, 1);
        graph.window->drawGraphCategories(1);
        benchmark::DoNotOptimize(graph.window->chart17().Series(0).Count());
    }
}
BENCHMARK(BM_PlainView)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_WeightedView(benchmark::State &bench)
{
    LargeAverageGraph graph(int(bench.range(0)));
    for (auto _ : bench) {
        graph.vote.lineCache.reset();
        if (!graph.window->drawGraphCategoriesWeightedCumulative())
            bench.SkipWithError("no weighting");
    }
}
BENCHMARK(BM_WeightedView)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

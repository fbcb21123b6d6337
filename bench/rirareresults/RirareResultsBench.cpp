// The averages of a large workshop: 200 items on 9 assessments recomputed from a votes.rec of
// 1,800 lines, at 650 and 2,000 keypads (aim: under 1 s).

#include "bench/LargeWorkshop.h"
#include "rirare/results/ListOrder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

void BM_UpdateAllAverages(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess process;
    writeLargeWorkshop(process, folder, keypads, 9);
    VoteData vote;
    vote.votesFileFolder = folder;
    Workshop workshop{process, vote, {}};
    for (auto _ : bench) {
        // A fresh start each time: the file is read again.
        vote.lineCache.reset();
        updateAllAverages(workshop);
        benchmark::DoNotOptimize(process.items.front().savedAverage);
    }
    bench.counters["lines"] = 1800;
}
BENCHMARK(BM_UpdateAllAverages)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

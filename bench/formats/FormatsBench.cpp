// The results file of a long day: listing the runs of a votes.rec of 5,000 lines and reading one
// run back, at 650 and 2,000 keypads.

#include "bench/formats/ResultsFile.h"
#include "common/Files.h"
#include "formats/VotesRec.h"

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::formats;

namespace {

using bench::ResultsFile;

void BM_ListRuns(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qsizetype runs = 0;
    for (auto _ : bench) {
        const std::optional<QByteArray> bytes
            = tallix::readWholeBytes(file.folder + QStringLiteral("votes.rec"));
        runs = bytes ? ListRuns(*bytes).size() : -1;
        benchmark::DoNotOptimize(runs);
    }
    bench.counters["runs"] = double(runs);
}
BENCHMARK(BM_ListRuns)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadOneRun(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qint32 keypads = 0;
    for (auto _ : bench) {
        QString resultsFile;
        const auto run
            = formats::LoadVoteResultsByTime(file.vote, resultsFile, file.date, file.time, file.folder);
        keypads = run ? run->keypadCount : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_ReadOneRun)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

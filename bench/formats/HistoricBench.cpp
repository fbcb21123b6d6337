// The editor's earlier runs of a vote in a long day's results file: the list of its runs and
// one run read back by date and time, at 650 and 2,000 keypads.

#include "bench/formats/ResultsFile.h"
#include "columns/HistoricVotes.h"
#include "common/Files.h"
#include "formats/VotesRec.h"

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

using bench::ResultsFile;

void BM_HistoricRunList(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qsizetype runs = 0;
    for (auto _ : bench) {
        runs = columns::HistoricRunList(file.path, file.vote).size();
        benchmark::DoNotOptimize(runs);
    }
    bench.counters["runs"] = double(runs);
}
BENCHMARK(BM_HistoricRunList)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadHistoricVotes(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    formats::HistoricSource source;
    source.VoteName = file.vote;
    qint32 keypads = 0;
    for (auto _ : bench) {
        QString path = file.path;
        columns::HistoricInput input;
        keypads = columns::ReadHistoricVotes(source, path, file.date, file.time, QString(), input)
            ? input.KeypadCount
            : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_ReadHistoricVotes)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

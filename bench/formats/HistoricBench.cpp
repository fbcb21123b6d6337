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
    bench::timeOverResultsFile(bench, "runs", [](const ResultsFile &file) {
        return columns::HistoricRunList(file.path, file.vote).size();
    });
}
BENCHMARK(BM_HistoricRunList)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadHistoricVotes(benchmark::State &bench)
{
    bench::timeOverResultsFile(bench, "keypads", [](const ResultsFile &file) {
        formats::HistoricSource source;
        source.VoteName = file.vote;
        QString path = file.path;
        columns::HistoricInput input;
        return columns::ReadHistoricVotes(source, path, file.date, file.time, QString(), input)
            ? input.KeypadCount
            : -1;
    });
}
BENCHMARK(BM_ReadHistoricVotes)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

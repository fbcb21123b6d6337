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
    bench::timeOverResultsFile(bench, "runs", [](const ResultsFile &file) {
        const std::optional<QByteArray> bytes = tallix::readWholeBytes(file.path);
        return bytes ? ListRuns(*bytes).size() : -1;
    });
}
BENCHMARK(BM_ListRuns)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadOneRun(benchmark::State &bench)
{
    bench::timeOverResultsFile(bench, "keypads", [](const ResultsFile &file) {
        QString resultsFile;
        const auto run
            = formats::LoadVoteResultsByTime(file.vote, resultsFile, file.date, file.time, file.folder);
        return run ? run->keypadCount : -1;
    });
}
BENCHMARK(BM_ReadOneRun)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

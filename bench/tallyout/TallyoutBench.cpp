// Result insertion: the chosen run of a vote read from a votes.rec of 1,000 lines of 2,000
// keypads (aim: under 50 ms), and one vote slide's chart drawn unseen and made into its picture
// for the slide (the part of a slide's insertion that does not wait on the presentation
// program; aim with the pasting: under 0.5 s).

#include "bench/formats/ResultsFile.h"
#include "charts/ChartPicture.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "formats/VotesRec.h"
#include "tallyout/InsertionResults.h"
#include "tallyout/forms/FormTChartDisplay.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

// 1,000 lines of 2,000 keypads: 20 votes run 50 times each.
struct InsertionResultsFile
{
    InsertionResultsFile()
        : file(2000, 1000, 20)
    {
        work.Vote.AnswerCount = 4;
        work.Vote.VoteType = 2;
    }
    bench::ResultsFile file;
    tallyout::SlideWork work;
};

void BM_ReadChosenRun(benchmark::State &bench)
{
    InsertionResultsFile results;
    double keypads = 0;
    for (auto _ : bench) {
        const tallyout::StoredRuns runs = tallyout::ListStoredRuns(results.file.dir.path(), results.work.Vote,
            QStringLiteral("q7.tlx"));
        keypads = tallyout::LoadRunLine(runs, 25, 0, results.work) ? results.work.Run.LastKeypad : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_ReadChosenRun)->Unit(benchmark::kMillisecond);

void BM_ChartToSlidePicture(benchmark::State &bench)
{
    InsertionResultsFile results;
    const tallyout::StoredRuns runs
        = tallyout::ListStoredRuns(results.file.dir.path(), results.work.Vote, QStringLiteral("q7.tlx"));
    if (!tallyout::LoadRunLine(runs, 1, 0, results.work)) {
        bench.SkipWithError("no run");
        return;
    }
    for (auto _ : bench) {
        tallyout::FormTChartDisplay window;
        window.setGeometry(0, 0, 480, 360);
        window.setAnimationInterval(0);
        charts::VoteChartFlags flags;
        flags.keepKeypadSelection = true;
        flags.forPicture = true;
        flags.fadeIn = false;
        charts::BuildVoteChart({results.work.Vote, results.work.Run}, window, flags);
        const QImage picture = charts::ChartSlidePicture(window.TChart(0));
        benchmark::DoNotOptimize(picture.width());
    }
}
BENCHMARK(BM_ChartToSlidePicture)->Unit(benchmark::kMillisecond);

}  // namespace

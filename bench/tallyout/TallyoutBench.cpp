// Result insertion: the chosen run of a vote read from a votes.rec of 1,000 lines of 2,000
// keypads (aim: under 50 ms), and one vote slide's chart drawn unseen and made into its picture
// for the slide (the part of a slide's insertion that does not wait on the presentation
// program; aim with the pasting: under 0.5 s).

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

struct InsertionResultsFile
{
    static constexpr int kLines = 1000;
    static constexpr int kKeypads = 2000;

    InsertionResultsFile()
    {
        using namespace tallix::formats;
        QString text;
        for (int line = 0; line < kLines; ++line) {
            QList<float> values(kKeypads);
            for (int k = 0; k < kKeypads; ++k)
                values[k] = (k + line) % 7 == 0 ? keypad_value::NoAnswer : float(1 + (k + line) % 4);
            const QDateTime when(QDate(2026, 3, 1), QTime(0, 0).addSecs(60 * line));
            text += ResultsLine(QStringLiteral("/home/p/talk/q%1.tlx").arg(line % 20), 4, kKeypads,
                EncodeEntries(values, kKeypads, EntryEncoding::Standard), when);
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), text);
        work.Vote.AnswerCount = 4;
        work.Vote.VoteType = 2;
    }
    QTemporaryDir dir;
    tallyout::SlideWork work;
};

void BM_ReadChosenRun(benchmark::State &bench)
{
    InsertionResultsFile results;
    double keypads = 0;
    for (auto _ : bench) {
        const tallyout::StoredRuns runs = tallyout::ListStoredRuns(results.dir.path(), results.work.Vote,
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
        = tallyout::ListStoredRuns(results.dir.path(), results.work.Vote, QStringLiteral("q7.tlx"));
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

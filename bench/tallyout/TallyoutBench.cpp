// Result insertion: the chosen run of a vote read from a votes.rec of 1,000 lines of 2,000
// keypads (aim: under 50 ms); one vote slide's chart drawn unseen and made into its picture for
// the slide (the part that does not wait on the presentation program); and one vote slide from
// the start of an insertion to its named picture in a running slidehost (aim: under 0.5 s).

#include "bench/formats/ResultsFile.h"
#include "charts/ChartPicture.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "formats/VotesRec.h"
#include "tallyout/InsertionResults.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "tallyout/forms/FormTChartDisplay.h"
#include "tallyout/forms/Tallyout.h"

#include <QDateTime>
#include <QDir>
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

// The sample's voting slide with one stored run of 2,000 keypads: the whole single mode, from
// attaching to the picture named on the slide.
void BM_VoteSlideToNamedPicture(benchmark::State &bench)
{
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString file = ppt::testing::copySample(talk.path());
    ppt::Application app = host.start({file});
    if (!app.isAttached()) {
        bench.SkipWithError("slidehost did not come up");
        return;
    }
    constexpr int kKeypads = 2000;
    QList<float> values;
    for (int k = 0; k < kKeypads; ++k)
        values << float(1 + k % 4);
    const QString record = formats::ResultsLine(QStringLiteral("q1.tlx"), 4, kKeypads,
        formats::EncodeEntries(values, kKeypads, formats::EntryEncoding::Standard), QDateTime::currentDateTime());
    if (!formats::AppendResultsRecords(talk.path() + QStringLiteral("/votes.rec"), record).saved()) {
        bench.SkipWithError("votes.rec not written");
        return;
    }
    const ppt::Slide slide = app.ActivePresentation().Slides().Item(2);
    const QString folder = QDir::currentPath();
    bool named = true;
    for (auto _ : bench) {
        slide.Select();
        tallyout::Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("single,NULL"));
        named = named && tallyout.endedWith() == tallyout::TallyoutEnd::Finished;
    }
    QDir::setCurrent(folder);
    if (!named || !slide.Shapes().Item(QStringLiteral("tallix chart 1")).isValid())
        bench.SkipWithError("the picture was not inserted");
    host.quit(app);
}
BENCHMARK(BM_VoteSlideToNamedPicture)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

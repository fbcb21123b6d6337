// Result insertion over a whole deck: tallyout's all-slides run, from "&Insert Charts" to the
// last named picture, over 40 voting slides in a running slidehost, with a votes.rec of 1,000
// lines (25 runs of each vote) of 650 and of 2,000 keypads. Aim: under 20 s for the 40 slides.

#include "bench/formats/ResultsFile.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/testing/TestEnv.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "tallyout/forms/Tallyout.h"
#include "tallyout/forms/frm_Options.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

constexpr int kSlides = 40;

void BM_InsertAllSlides(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    const bench::ResultsFile results(keypads, 1000, kSlides);
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString file = ppt::testing::copySample(talk.path());
    // The stored runs are taken as they are: no chooser.
    tallix::createMarker(tallix::installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#"));
    bool ready = QFile::copy(results.path, talk.path() + QStringLiteral("/votes.rec"));
    for (int k = 0; k < kSlides && ready; ++k)
        ready = k == 1 || QFile::copy(talk.path() + QStringLiteral("/q1.tlx"), talk.path() + QStringLiteral("/q%1.tlx").arg(k));
    ppt::Application app = host.start({file});
    if (!ready || !app.isAttached()) {
        bench.SkipWithError("slidehost or the deck did not come up");
        return;
    }
    const ppt::Slides slides = app.ActivePresentation().Slides();
    const ppt::Slide first = slides.Item(2);
    const auto setRun = [](const ppt::Slide &slide, int k) {
        return slide.Shapes().Item(QStringLiteral("vote")).ActionSettings(1).setRun(
            QStringLiteral("c:\\tallix\\vote.exe q%1.tlx,Display").arg(k));
    };
    ready = setRun(first, 0);
    for (int k = kSlides - 1; k >= 1 && ready; --k)
        ready = setRun(first.Duplicate(), k);
    if (!ready || slides.Count() != kSlides + 2) {
        bench.SkipWithError("the voting slides could not be made");
        return;
    }

    const QString folder = QDir::currentPath();
    bool inserted = true;
    double seconds = 0;
    for (auto _ : bench) {
        tallyout::Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("all,NULL"));
        if (!tallyout.options()) {
            inserted = false;
            break;
        }
        QElapsedTimer timer;
        timer.start();
        tallyout.options()->cmd_InsertCharts()->click();
        seconds += timer.nsecsElapsed() / 1e9;
        inserted = inserted && tallyout.endedWith() == tallyout::TallyoutEnd::Finished;
    }
    QDir::setCurrent(folder);
    for (int i = 2; i <= kSlides + 1 && inserted; ++i)
        inserted = slides.Item(i).Shapes().Item(QStringLiteral("tallix chart 1")).isValid();
    if (!inserted)
        bench.SkipWithError("not every slide got its picture");
    const double runs = double(bench.iterations());
    bench.counters["keypads"] = keypads;
    bench.counters["s_total"] = runs > 0 ? seconds / runs : 0;
    bench.counters["ms_per_slide"] = runs > 0 ? 1000 * seconds / runs / kSlides : 0;
    host.quit(app);
}
BENCHMARK(BM_InsertAllSlides)->Arg(650)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

/*
 * Measures two parts of the reshow wizard: the time to lay out nine votes and build their slide in
 * a running slidehost, and the processor time an open area window uses while nothing happens. The
 * first benchmark stops the clock for its preparation and for removing the slide. The second runs
 * an event loop for a fixed time and compares processor time with wall time; its result is the
 * counter, not the benchmark's own time.
 */
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "zazude/forms/TemplateDisplay.h"
#include "zazude/forms/VoteSelection.h"
#include "zazude/forms/Wizard.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/WizardTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace tallix;
using namespace tallix::zazude;

// The automatic layout of nine votes and the reshow slide it builds, through a running slidehost
// (one slide built per iteration, on a fresh wizard).
void BM_AutoLayoutNineVotesThroughSlidehost(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!zazude::testing::copySampleInto(QStringLiteral("reshow"), dir.path())) {
        state.SkipWithError("no sample");
        return;
    }
    ppt::testing::SlideHostProcess host;
    ppt::Application app = host.start({dir.path() + QStringLiteral("/reshow.ppt")});
    if (!app.isAttached()) {
        state.SkipWithError("slidehost did not come up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        app.ActiveWindow().View().GotoSlide(2);
        zazude::testing::TestZazude z(dir.path());
        Wizard wizard(z.zazude, app);
        wizard.Form_Load();
        VoteSelection &f = *wizard.family();
        // The rows wrap round in a list shorter than nine: two questions are picked as 0, 1, 0, 1
        // and so on. The list must hold at least one row.
        for (int i = 0; i < 9; ++i) {
            f.lst_Questions()->setCurrentRow(i % f.lst_Questions()->count());
            f.cmd_Add_Click(0);
        }
        state.ResumeTiming();
        wizard.cmd_layout(1)->click();
        state.PauseTiming();
        // Takes the built slide out so that the slides do not pile up over the rounds; the clock
        // must run again before the pass ends.
        wizard.builder().DeleteSlide();
        state.ResumeTiming();
    }
    host.quit(app);
}
BENCHMARK(BM_AutoLayoutNineVotesThroughSlidehost)->Unit(benchmark::kMillisecond)->Iterations(5);

// Lets events run for ms milliseconds.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// User and system time of the whole process, all threads included.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The area window left open: the share of a core the process uses while it waits (reported as
// the counter "core_share"; the aim is below 0.01).
void BM_AreaWindowIdle(benchmark::State &state)
{
    QTemporaryDir dir;
    zazude::testing::TestZazude z(dir.path());
    z.zazude.state().ZazudeChartCount = 4;
    z.zazude.state().SlideShowPicture = QImage(800, 600, QImage::Format_RGB32);
    z.zazude.state().SlideShowPicture.fill(Qt::white);
    TemplateDisplay window(z.zazude, false);
    // The window lives on the stack, so closing it must not delete it.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.setShowRect(QRect(0, 0, 800, 600));
    window.Form_Load();
    window.show();
    // Gives the first painting time to pass before the measuring starts.
    runEventsFor(200);
    double share = 0;
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runEventsFor(2000);
        // 0.02 s of processor time over 2 s of wall time gives 0.01.
        share = (cpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
    }
    state.counters["core_share"] = share;
}
BENCHMARK(BM_AreaWindowIdle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

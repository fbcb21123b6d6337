// The quick reshow's Go for nine entries, in real processes: slidehost showing a copy of the
// reshow sample, the controller, and Zazude started as "PEEKCHART". The time runs from the click
// on Go to the ninth chart window standing over the show (the slide appended, its definition
// written, the show moved to it and every chart built).

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "zazude/forms/tests/PeekChartProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::zazude::testing;

void BM_PeekGoNineEntries(benchmark::State &bench)
{
    ReshowProcesses suite;
    // The newest run is shown without asking.
    writeWholeFile(installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#\r\n"));
    if (!suite.startSlideShow(reshow_slide::Q1) || !suite.startController()) {
        bench.SkipWithError("slidehost or the controller did not come up");
        return;
    }
    ChooserMap map({QStringLiteral("q1"), QStringLiteral("q2")},
        {QStringLiteral("car"), QStringLiteral("train")},
        suite.folder());
    const QPoint addAll = map.button(map.form().family().cmd_AddAll());
    const QPoint go = map.button(map.form().cmd_Done());
    for (auto _ : bench) {
        ZazudeRun zazude;
        std::optional<desk::WindowInfo> chooser;
        const bool up = zazude.start(QStringLiteral("PEEKCHART"), suite.folder())
            && waitUntil(
                [&] {
                    chooser = desk::findWindowExact(kChooserTitle);
                    return chooser && chooser->visible;
                },
                30000,
                20);
        if (!up) {
            bench.SkipWithError("the chooser did not show");
            break;
        }
        // Add All five times: q1 and q2 alternately, nine entries.
        for (int i = 0; i < 5; ++i)
            desk::clickWindow(chooser->handle, addAll);
        QElapsedTimer clock;
        clock.start();
        desk::clickWindow(chooser->handle, go);
        QList<desk::WindowInfo> charts;
        const bool shown = waitUntil(
            [&] {
                charts = chartWindows();
                return charts.size() >= 9;
            },
            30000,
            5);
        const qint64 ms = clock.elapsed();
        if (!shown) {
            bench.SkipWithError("the nine charts did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
        // A key ends the reshow; the show goes back for the next round.
        desk::sendKeys(charts.first().handle, QStringLiteral(" "));
        zazude.waitForExit(30000);
    }
    tallix::testing::endProgramsOfThisInstall();
}

BENCHMARK(BM_PeekGoNineEntries)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

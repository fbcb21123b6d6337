// Columns started by the presentation's "Vote Preferences..." command line on a new vote, with
// slidehost and the controller running, until its editor window shows. Real processes,
// offscreen. The time is from the start of the process to the editor's window in the desk.

#include "bench/SuiteStage.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

void BM_ColumnsStartToEditor(benchmark::State &bench)
{
    tallix::bench::SuiteStage stage;
    if (const QString failed = stage.start(); !failed.isEmpty()) {
        bench.SkipWithError(failed.toStdString().c_str());
        return;
    }
    for (auto _ : bench) {
        QProcess columns;
        QElapsedTimer clock;
        clock.start();
        columns.start(testing::programPath(QStringLiteral("Columns")), {QStringLiteral("NULL")});
        const bool shown = columns.waitForStarted(10000) && waitUntil([&] {
            return tallix::bench::windowShown(columns.processId(), QStringLiteral("Vote Preferences"));
        }, 20000, 5);
        const qint64 ms = clock.elapsed();
        tallix::bench::endProcess(columns);
        if (!shown) {
            bench.SkipWithError("the editor did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
        // The presentation's windows come back before the next start.
        tallix::bench::SuiteStage::waitForPresentationWindows();
    }
    testing::endProgramsOfThisInstall();
}

BENCHMARK(BM_ColumnsStartToEditor)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

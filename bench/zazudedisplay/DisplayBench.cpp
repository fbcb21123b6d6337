// The reshow on screen, real processes offscreen, slidehost on a copy of the reshow sample and the
// controller running: Zazude started on one vote whose newest run has 650 or 2,000 keypads, until
// its chart window shows; and V on a reshow slide of nine votes, until the ninth chart shows.

#include "bench/SuiteStage.h"
#include "common/Files.h"
#include "formats/VotesRec.h"
#include "formats/ZazudeFile.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

constexpr int kQ1Slide = 2;
constexpr int kReshowSlide = 4;

int chartsOf(qint64 pid)
{
    int n = 0;
    for (const desk::WindowInfo &w : desk::windows())
        if ((pid == 0 || w.pid == pid) && w.program == QLatin1String("Zazude")
            && w.title == QLatin1String("tallix Zazude") && w.visible)
            ++n;
    return n;
}

// Ends the reshow on the screen with Esc (the show stays on its slide) and waits for its end.
void endReshow()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Zazude") && w.visible) {
            desk::sendKeys(w.handle, QStringLiteral("{ESC}"));
            break;
        }
    waitUntil([] { return !fileExists(installFolder() + QStringLiteral("zaZudeActive.txt")); }, 10000, 10);
    waitUntil([] { return chartsOf(0) == 0; }, 10000, 10);
}

// slidehost on a copy of the reshow sample at a slide, and the controller.
class Presentation : public tallix::bench::SuiteStage
{
public:
    bool start(int slide)
    {
        // The newest run is taken without asking.
        writeWholeFile(installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#\r\n"));
        return SuiteStage::start(QStringLiteral("reshow"), QStringLiteral("reshow.ppt"), slide).isEmpty();
    }

    // This slidehost's show window (an ended one of an earlier run may still be listed).
    std::optional<desk::WindowInfo> showWindow() const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == slidehostPid() && w.visible && w.title.contains(QLatin1String("Slide Show")))
                return w;
        return std::nullopt;
    }
};

void BM_ZazudeStartToChart(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    Presentation presentation;
    if (!presentation.start(kQ1Slide)) {
        bench.SkipWithError("slidehost or the controller did not come up");
        return;
    }
    // The newest run of q1 holds the keypads.
    QList<float> values;
    for (int k = 0; k < keypads; ++k)
        values << float(k % 4 + 1);
    const QString line = formats::ResultsLine(QStringLiteral("q1.tlx"),
        4,
        keypads,
        formats::EncodeEntries(values, keypads, formats::EntryEncoding::Standard),
        QDateTime::currentDateTime());
    formats::AppendResultsRecords(presentation.file(QStringLiteral("votes.rec")), line);

    for (auto _ : bench) {
        QProcess zazude;
        QElapsedTimer clock;
        clock.start();
        zazude.start(testing::programPath(QStringLiteral("Zazude")),
            {QStringLiteral("q1.tlx,Display,,SLIDE%1").arg(kQ1Slide)});
        const bool shown = zazude.waitForStarted(10000)
            && waitUntil([&] { return chartsOf(zazude.processId()) >= 1; }, 20000, 2);
        const qint64 ms = clock.elapsed();
        endReshow();
        tallix::bench::endProcess(zazude);
        if (!shown) {
            bench.SkipWithError("the chart did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
    }
}

BENCHMARK(BM_ZazudeStartToChart)
    ->Arg(650)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_VOnNineVoteReshowToLastChart(benchmark::State &bench)
{
    Presentation presentation;
    if (!presentation.start(kReshowSlide)) {
        bench.SkipWithError("slidehost or the controller did not come up");
        return;
    }
    // The reshow slide's definition becomes one of nine votes in a grid of three by three.
    formats::ZazudeDefinition def;
    formats::SizeReshowArrays(def, 9);
    QStringList votes;
    for (int i = 0; i < 9; ++i) {
        votes << (i % 2 ? QStringLiteral("q2") : QStringLiteral("q1"));
        def.ZazudeChartSlots[i] = formats::ZazudeChartSlot{votes.last() + QStringLiteral(".tlx"),
            0.32f,
            0.3f,
            0.01f + 0.33f * (i % 3),
            0.05f + 0.31f * (i / 3)};
        def.ZazudeGroupFilters[i] = QStringLiteral(":");
    }
    if (formats::WriteZazudeText(presentation.file(QStringLiteral("reshow1.rsh")), def, votes)) {
        bench.SkipWithError("the reshow definition could not be written");
        return;
    }
    const auto show = presentation.showWindow();
    if (!show) {
        bench.SkipWithError("no show");
        return;
    }
    // One reshow before the timing: V reaches the controller once its key watch stands.
    const bool ready = waitUntil(
        [&] {
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil([] { return chartsOf(0) >= 9; }, 5000, 10);
        },
        30000,
        10);
    endReshow();
    if (!ready) {
        bench.SkipWithError("V brought no reshow");
        return;
    }
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        desk::sendKeys(show->handle, QStringLiteral("v"));
        const bool shown = waitUntil([] { return chartsOf(0) >= 9; }, 20000, 2);
        const qint64 ms = clock.elapsed();
        endReshow();
        if (!shown) {
            bench.SkipWithError("the nine charts did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
    }
}

BENCHMARK(BM_VOnNineVoteReshowToLastChart)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The overlays window of a grid of 100 cells with 200 boundaries: laying out its canvas, and the
// overlay file's save and load. Aims: under 30 ms; under 10 ms.

#include "rirare/prefs/OverlayFile.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/store/NewProcess.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix::rirare;

namespace {

// The folder must end with a separator, because the file name is appended to it directly; both
// callers add the slash.
RirareProcess hundredCells(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder;
    p.processPath = folder + QStringLiteral("NULL");
    p.scaleTexts[0] = p.scaleTexts[1] = QStringList(11, QStringLiteral("point"));
    p.plotPairs[0] = 1;
    p.plotPairs[1] = 2;
    for (int k = 0; k < 100; ++k)
        p.overlays[size_t(k)].text = QStringLiteral("Zone %1 of the matrix").arg(k);
    // The values repeat after 100 steps: j = 3 and j = 103 both give cell 3 with 1 and 1. The list
    // therefore has 200 entries but 100 different lines, two to a cell.
    for (int j = 0; j < 200; ++j)
        p.boundaries.append(BoundaryLine{qint16(j % 100), qint16(j % 2), qint16((j / 2) % 2), 255});
    return p;
}

// A new window is made and destroyed in each pass, so its construction is part of the time, while
// the process is built once.
void BM_OverlayCanvasLayout(benchmark::State &state)
{
    QTemporaryDir dir;
    RirareProcess process = hundredCells(dir.path() + QLatin1Char('/'));
    for (auto _ : state) {
        overlays window(process, dir.path() + QLatin1Char('/'));
        window.resize(window.sizeHint());
        // grab() paints the canvas into a pixmap although the window is never shown, so painting
        // is timed along with the layout.
        benchmark::DoNotOptimize(window.canvas()->grab());
    }
}
BENCHMARK(BM_OverlayCanvasLayout)->Unit(benchmark::kMillisecond);

// The layout is copied from the process before the loop. Each pass then writes and reads the same
// file, with 100 as the number of cells on both sides.
void BM_OverlayFileSaveAndLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const RirareProcess process = hundredCells(dir.path() + QLatin1Char('/'));
    OverlayLayout layout;
    for (int k = 0; k < 100; ++k)
        layout.cells.append({process.overlays[size_t(k)].text, process.overlays[size_t(k)].fillColour, 7});
    layout.boundaries = process.boundaries;
    const QString path = dir.filePath(QStringLiteral("zones.ovl"));
    for (auto _ : state) {
        saveOverlayFile(path, layout);
        benchmark::DoNotOptimize(readOverlayFile(path, 100));
    }
}
BENCHMARK(BM_OverlayFileSaveAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

// The matrix graph of a large workshop: 200 items on four pairs with two circle sets, pair lines
// and overlays, drawn from a votes.rec of 650 and of 2,000 keypads (aim: under 1 s); and the
// grouping of 800 labels piled on one spot (aim: under 100 ms); a pair hidden and shown again on
// the drawn graph, each change painted anew (aim: under 20 ms a change); Store of the drawn graph
// at 1920 x 1080, its quarter-second pause included (aim: the pause and under 50 ms).

#include "bench/LargeWorkshop.h"
#include "rirare/graph/OverlapLists.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/forms/Capture.h"
#include "rirare/specialvotes/forms/PictureCapture.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

void prepareLargeGraph(RirareProcess &process, const QString &folder, int keypads)
{
    writeLargeWorkshop(process, folder, keypads, 5);
    for (int a = 0; a < 9; ++a)
        process.screens[size_t(a)].titleFont = FontSpec{QStringLiteral("Arial"), 16, true};
    process.cofIAssessment = {8, 7};
    process.cofIPair = {1, 2};
    process.cofISizes[0] = {16, 16, 0};
    process.cofISizes[1] = {50, 50, 0};
    process.drawPairLines = {1, 1, 1};
    process.overlaysShown = 1;
    process.boundaries = {BoundaryLine{3, 1, 1, 255}, BoundaryLine{6, 0, 0, 255}};
    for (RiskItem &item : process.items) {
        item.selectedForVoting = true;
        item.voteOnAssessment[0] = true;
        for (int a = 1; a <= 9; ++a) {
            item.votedOnAssessment[size_t(a - 1)] = true;
            item.savedAverage[size_t(a - 1)] = 1 + float((item.itemNumber * 7 + a * 3) % 17) / 4;
        }
    }
}

// A full-HD graph window over a large workshop's votes; for Store, a saved process's window
// shown without its buttons and drawn.
struct LargeGraphWindow {
    explicit LargeGraphWindow(int keypads, bool shownForStore = false)
    {
        prepareLargeGraph(process, folder, keypads);
        if (shownForStore) {
            process.processPath = folder + QStringLiteral("Risks.mtx");
            process.buttonsDisplay = 0;
        }
        vote.votesFileFolder = folder;
        window.emplace(workshop, GraphHooks{});
        window->resize(1920, 1080);
        if (shownForStore) {
            window->show();
            window->drawGraph({1, 2, 3, 4, 5, 6, 7, 8});
        }
    }
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    std::optional<xyVoteGraph> window;
};

void BM_DrawGraph(benchmark::State &bench)
{
    LargeGraphWindow graph(int(bench.range(0)));
    VoteData &vote = graph.vote;
    xyVoteGraph &window = *graph.window;
    for (auto _ : bench) {
        // Each drawing reads the file again.
        vote.lineCache.reset();
        window.drawGraph({1, 2, 3, 4, 5, 6, 7, 8});
        benchmark::DoNotOptimize(window.scene().count(QStringLiteral("labelRiskRound4")));
    }
}
BENCHMARK(BM_DrawGraph)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same data shown again: one pair hidden or shown through its menu, and the window painted.
void BM_HideShowPair(benchmark::State &bench)
{
    LargeGraphWindow graph(int(bench.range(0)));
    xyVoteGraph &window = *graph.window;
    window.drawGraph({1, 2, 3, 4, 5, 6, 7, 8});
    QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&picture);
    for (auto _ : bench) {
        window.toggleRoundVisibility(2);
        window.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_HideShowPair)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_StoreGraph(benchmark::State &bench)
{
    LargeGraphWindow graph(650, true);
    xyVoteGraph &window = *graph.window;
    for (auto _ : bench)
        benchmark::DoNotOptimize(window.commands().Store());
}
BENCHMARK(BM_StoreGraph)->Unit(benchmark::kMillisecond)->Iterations(5);

// Store's parts after its pause: the window taken from the screen as Store takes it (0), painted
// again into a picture as Print and Copy take it (1), and the picture written as a JPEG file (2).
void BM_StoreParts(benchmark::State &bench)
{
    LargeGraphWindow graph(650, true);
    xyVoteGraph &window = *graph.window;
    const QString &folder = graph.folder;
    QCoreApplication::processEvents();
    const QImage picture = captureForm(&window);
    const int part = int(bench.range(0));
    for (auto _ : bench) {
        if (part == 0)
            benchmark::DoNotOptimize(captureShownForm(&window).constBits());
        else if (part == 1)
            benchmark::DoNotOptimize(captureForm(&window).constBits());
        else
            benchmark::DoNotOptimize(SaveDIBToJPG(picture, folder + QStringLiteral("graph.jpg"), 75, folder).ok);
    }
    bench.SetLabel(part == 0 ? "from the screen" : part == 1 ? "painted" : "jpeg");
}
BENCHMARK(BM_StoreParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_GroupLabelsOnOneSpot(benchmark::State &bench)
{
    PairLabels labels;
    for (int p = 0; p < 4; ++p) {
        labels[size_t(p)].append(LabelBox{QStringLiteral("T"), 0, 0, 300, 300, false});
        for (int i = 0; i < 200; ++i)
            labels[size_t(p)].append(LabelBox{QStringLiteral("L%1-%2").arg(p).arg(i), 5000, 4000, 300, 300, true});
    }
    for (auto _ : bench) {
        OverlapLists lists;
        createAllOverlapLists(lists, labels);
        benchmark::DoNotOptimize(lists.count());
    }
}
BENCHMARK(BM_GroupLabelsOnOneSpot)->Unit(benchmark::kMillisecond);

}  // namespace

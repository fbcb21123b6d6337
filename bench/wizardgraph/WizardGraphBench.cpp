// The wizard's graph page: the preview redrawn after an option click ("Graph Outline", "Invert
// Scale", a gradient direction), as the presenter sees it. Offscreen; aim under 20 ms.

#include "columns/ColumnsState.h"
#include "columns/wizard/forms/GraphOptions.h"
#include "columns/wizard/forms/PreviewStyling.h"
#include "columns/wizard/forms/Wizard.h"
#include "formats/VoteDefinition.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::wizard;

// A wizard with a drawn preview of a vote of this kind, six answers from 1.
struct Stage
{
    explicit Stage(int kind)
    {
        auto &def = state.VoteDefinition;
        def.AnswerCount = 6;
        def.StartFrom = 1;
        def.VoteType = qint16(kind);
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 18;
        def.Options.GradientOn = true;
        def.AnswerColours = formats::DefaultPalette();
        def.ChartColours = def.AnswerColours;
        // Never attached: the page's controls and preview need no presentation.
        Wizard::Links links;
        links.sendCommand = [](const QString &) {
        };
        links.releaseAndEnd = [] {
        };
        wizard = std::make_unique<Wizard>(state, links);
        graph = GraphOptions::of(*wizard);
        graph->RefreshSetupPreviewChart(false);
    }
    ~Stage() { wizard.reset(); }
    // The preview's size on the page.
    QImage picture() { return graph->TChart(0).Export().Picture(360, 280); }

    ColumnsState state;
    std::unique_ptr<Wizard> wizard;
    GraphOptions *graph = nullptr;
};

// "Graph Outline" ticked or unticked on a preview of kind range(0); the redraw and its picture.
void BM_OutlineClick(benchmark::State &st)
{
    Stage stage(int(st.range(0)));
    if (stage.graph->TChart(0).SeriesCount() == 0)
        st.SkipWithError("the preview drew nothing");
    auto *box = stage.wizard->find<QCheckBox>(QStringLiteral("chk_GraphOutline"));
    for (auto _ : st) {
        box->click();
        QImage picture = stage.picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_OutlineClick)
    ->ArgName("kind")
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->Arg(9)
    ->Arg(14)
    ->Unit(benchmark::kMillisecond);

// A gradient direction chosen from the preview's menu on a 3D column chart.
void BM_GradientDirectionClick(benchmark::State &st)
{
    Stage stage(3);
    if (stage.graph->TChart(0).SeriesCount() == 0)
        st.SkipWithError("the preview drew nothing");
    int direction = 0;
    for (auto _ : st) {
        stage.wizard->find<QAction>(QStringLiteral("mnu_GradientDirection"), direction)->trigger();
        direction = (direction + 1) % 8;
        QImage picture = stage.picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_GradientDirectionClick)->Unit(benchmark::kMillisecond);

}  // namespace

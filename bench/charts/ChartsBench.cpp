#include "charts/ChartWindow.h"
#include "charts/PresentationColours.h"
#include "charts/VoteChartBuilder.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::charts;

// Tallies, builds and renders an 11-answer chart at 1920 x 1080: range(0) keypads, range(1)
// the vote type (3 column 3D, 2 column 2D, 5 horizontal bar 3D, 4 horizontal bar 2D).
void BM_ElevenAnswerBarChart(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    tallix::formats::VoteDefinition def;
    def.AnswerCount = 11;
    def.VoteType = qint16(state.range(1));
    def.StartFrom = 1;
    def.MarksStyle = 2;
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 20;
    def.GraphFontBold = -1;
    ChartRunState run;
    ChartData data{def, run};
    InitChartColours(data, false);
    run.Responses.resize(keypads);
    for (int k = 0; k < keypads; ++k)
        run.Responses[k] = float(1 + (k * 7 + k / 13) % 11);
    run.LastKeypad = keypads;
    ChartWindow window;
    window.resize(1920, 1080);
    window.setAnimationInterval(0);
    for (auto _ : state) {
        BuildVoteChart(data, window, {});
        QImage picture = window.TChart(0).Export().Picture();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ElevenAnswerBarChart)
    ->ArgsProduct({{650, 2000}, {3, 2, 5, 4}})
    ->ArgNames({"keypads", "type"})
    ->Unit(benchmark::kMillisecond);

// The building alone (tally and chart members), without drawing.
void BM_ElevenAnswerBuildOnly(benchmark::State &state)
{
    tallix::formats::VoteDefinition def;
    def.AnswerCount = 11;
    def.VoteType = 3;
    def.StartFrom = 1;
    def.MarksStyle = 2;
    ChartRunState run;
    ChartData data{def, run};
    InitChartColours(data, false);
    run.Responses.resize(int(state.range(0)));
    for (int k = 0; k < run.Responses.size(); ++k)
        run.Responses[k] = float(1 + k % 11);
    run.LastKeypad = int(run.Responses.size());
    ChartWindow window;
    window.resize(1920, 1080);
    for (auto _ : state)
        BuildVoteChart(data, window, {});
}
BENCHMARK(BM_ElevenAnswerBuildOnly)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

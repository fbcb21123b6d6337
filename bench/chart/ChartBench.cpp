// Building and drawing an 11-answer result chart at projector resolution.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>

using namespace tallix::chart;

namespace {

// Each iteration builds the chart from the counts and draws it into a 1920x1080 picture.
void buildAndRender(
    benchmark::State &state, const std::function<void(TChart &, const std::vector<double> &)> &build)
{
    const std::vector<double> counts = samples::voteCounts(int(state.range(0)));
    TChart chart;
    chart.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        build(chart, counts);
        QPainter p(&image);
        ChartRenderer::paint(chart, p, image.size());
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_BarChart11Answers2D(benchmark::State &state)
{
    buildAndRender(
        state, [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, false, false); });
}

void BM_BarChart11Answers3D(benchmark::State &state)
{
    buildAndRender(
        state, [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, false, true); });
}

void BM_PieChart11Answers3D(benchmark::State &state)
{
    buildAndRender(
        state, [](TChart &c, const std::vector<double> &v) { samples::buildPieChart(c, v, false, true); });
}

}  // namespace

BENCHMARK(BM_BarChart11Answers2D)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarChart11Answers3D)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieChart11Answers3D)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

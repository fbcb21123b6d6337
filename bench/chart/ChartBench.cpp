// Building and drawing an 11-answer result chart at projector resolution (1920x1080), each kind
// of chart: later renders in this process (BM_<kind>); the first render of a fresh process
// (chart/first/<kind>), which also pays for the fonts and caches a process starts without; and
// the first render after the warm-up a program runs while it waits (chart/first_warmed/<kind>).

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"
#include "testing/FirstRun.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace tallix::chart;

namespace {

using Build = std::function<void(TChart &, const std::vector<double> &)>;

struct Kind
{
    const char *name;
    Build build;
};

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all{
        {"BarChart2D", [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, false, false); }},
        {"BarChart3D", [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, false, true); }},
        {"HorizBarChart2D",
            [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, true, false); }},
        {"HorizBarChart3D",
            [](TChart &c, const std::vector<double> &v) { samples::buildBarChart(c, v, true, true); }},
        {"PieChart2D", [](TChart &c, const std::vector<double> &v) { samples::buildPieChart(c, v, false, false); }},
        {"PieChart3D", [](TChart &c, const std::vector<double> &v) { samples::buildPieChart(c, v, false, true); }},
        {"DonutChart", [](TChart &c, const std::vector<double> &v) { samples::buildPieChart(c, v, true, false); }},
    };
    return all;
}

// One build and draw of the chart from the counts into a 1920x1080 picture.
void buildAndRender(TChart &chart, QImage &image, const Build &build, const std::vector<double> &counts)
{
    build(chart, counts);
    QPainter p(&image);
    ChartRenderer::paint(chart, p, image.size());
    p.end();
    benchmark::DoNotOptimize(image.constBits());
}

void laterRenders(benchmark::State &state, const Build &build)
{
    const std::vector<double> counts = samples::voteCounts(int(state.range(0)));
    TChart chart;
    chart.resize(1920, 1080);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    buildAndRender(chart, image, build, counts);  // the first render is timed on its own
    for (auto _ : state)
        buildAndRender(chart, image, build, counts);
}

int registerAll()
{
    for (const Kind &kind : kinds()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_") + kind.name).c_str(), [&kind](benchmark::State &s) { laterRenders(s, kind.build); })
            ->Arg(650)
            ->Arg(2000)
            ->Unit(benchmark::kMillisecond);
        // The chart and picture are made before the clock starts, as a program has its window.
        auto chart = std::make_shared<std::unique_ptr<TChart>>();
        auto image = std::make_shared<QImage>();
        const auto prepare = [chart, image] {
            *chart = std::make_unique<TChart>();
            (*chart)->resize(1920, 1080);
            *image = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        };
        const auto work = [chart, image, &kind] {
            buildAndRender(**chart, *image, kind.build, samples::voteCounts(650));
        };
        tallix::testing::registerFirstRun(std::string("chart/first/") + kind.name, prepare, work);
        tallix::testing::registerFirstRun(
            std::string("chart/first_warmed/") + kind.name,
            [prepare] {
                prepare();
                warmUpCharts();
            },
            work);
    }
    return 0;
}

const int registered = registerAll();

}  // namespace

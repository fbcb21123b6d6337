// Building and drawing an 11-answer result chart at projector resolution (1920x1080) on its
// picture, each kind of chart: later renders in this process (BM_<kind>); the first render of a
// fresh process (chart/first/<kind>), which also pays for the fonts, caches and memory a process
// starts without; and the first render after the warm-up a program runs while it waits
// (chart/first_warmed/<kind>).

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"
#include "testing/FirstRun.h"

#include <QImage>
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

// One build and draw of the chart from the counts on its 1920x1080 picture, as the chart's window
// and its picture export draw it.
void buildAndRender(TChart &chart, const Build &build, const std::vector<double> &counts)
{
    build(chart, counts);
    const QImage picture = ChartRenderer::picture(chart);
    benchmark::DoNotOptimize(picture.constBits());
}

void laterRenders(benchmark::State &state, const Build &build)
{
    const std::vector<double> counts = samples::voteCounts(int(state.range(0)));
    TChart chart;
    chart.resize(1920, 1080);
    buildAndRender(chart, build, counts);  // the first render is timed on its own
    for (auto _ : state)
        buildAndRender(chart, build, counts);
}

int registerAll()
{
    for (const Kind &kind : kinds()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_") + kind.name).c_str(), [&kind](benchmark::State &s) { laterRenders(s, kind.build); })
            ->Arg(650)
            ->Arg(2000)
            ->Unit(benchmark::kMillisecond);
        // The chart is made before the clock starts, as a program has its window.
        auto chart = std::make_shared<std::unique_ptr<TChart>>();
        const auto prepare = [chart] {
            *chart = std::make_unique<TChart>();
            (*chart)->resize(1920, 1080);
        };
        const auto work = [chart, &kind] { buildAndRender(**chart, kind.build, samples::voteCounts(650)); };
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

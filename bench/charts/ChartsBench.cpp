// The suite's result charts built by the chart builder and rendered at 1920 x 1080, each kind:
// later renders in this process (BM_<kind>); the first render of a fresh process
// (charts/first/<kind>), which also pays for the fonts and caches a process starts without; and
// the first render after the warm-up a program runs while it waits (charts/first_warmed/<kind>).

#include "charts/ChartWindow.h"
#include "charts/PresentationColours.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "platform/chart/ChartWarmUp.h"
#include "testing/FirstRun.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace tallix::charts;

enum class Builder { Vote, Text, Rank };

struct Kind
{
    const char *name;
    Builder builder;
    int voteType;
};

// Vote types: 2 column, 3 column 3D, 4 horizontal bar, 5 horizontal bar 3D, 0 pie, 1 pie 3D,
// 13 donut, 14 donut 3D; then the text and rank votes' charts.
const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all{
        {"Column2D", Builder::Vote, 2},
        {"Column3D", Builder::Vote, 3},
        {"HorizBar2D", Builder::Vote, 4},
        {"HorizBar3D", Builder::Vote, 5},
        {"Pie2D", Builder::Vote, 0},
        {"Pie3D", Builder::Vote, 1},
        {"Donut2D", Builder::Vote, 13},
        {"Donut3D", Builder::Vote, 14},
        {"TextVote", Builder::Text, kTextVote},
        {"RankVote", Builder::Rank, kRankVote},
    };
    return all;
}

// An 11-answer vote of `keypads` answers (a rank vote: 5 ratings of 3 items) on a full HD window.
struct Scene
{
    Scene(const Kind &kind, int keypads)
        : kind(kind)
        , data{def, run}
    {
        def.VoteType = qint16(kind.voteType);
        def.AnswerCount = kind.builder == Builder::Rank ? 5 : 11;
        def.StartFrom = 1;
        def.MarksStyle = 2;
        def.TextSetCount = 2;
        def.RateItemCount = 3;
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 20;
        def.GraphFontBold = -1;
        InitChartColours(data, false);
        run.Responses.resize(keypads);
        for (int k = 0; k < keypads; ++k)
            run.Responses[k] = float(1 + (k * 7 + k / 13) % def.AnswerCount);
        run.FirstKeypad = 1;
        run.LastKeypad = keypads;
        run.KeypadIncluded = QList<qint16>(keypads, 1);
        window.resize(1920, 1080);
        window.setAnimationInterval(0);
    }

    void buildAndRender()
    {
        switch (kind.builder) {
        case Builder::Vote:
            BuildVoteChart(data, window, {});
            break;
        case Builder::Text:
            BuildTextChart(data, window, {});
            break;
        case Builder::Rank:
            for (int item = 1; item <= def.RateItemCount; ++item)
                BuildRankChart(data, window, item, {});
            break;
        }
        window.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }

    const Kind &kind;
    tallix::formats::VoteDefinition def;
    ChartRunState run;
    ChartData data;
    ChartWindow window;
    QImage picture{1920, 1080, QImage::Format_ARGB32_Premultiplied};
};

void laterRenders(benchmark::State &state, const Kind &kind)
{
    Scene scene(kind, int(state.range(0)));
    scene.buildAndRender();  // the first render is timed on its own
    for (auto _ : state)
        scene.buildAndRender();
}

int registerAll()
{
    for (const Kind &kind : kinds()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_") + kind.name).c_str(), [&kind](benchmark::State &s) { laterRenders(s, kind); })
            ->Arg(650)
            ->Arg(2000)
            ->Unit(benchmark::kMillisecond);
        // The window and the answers are there before the clock starts, as in a program.
        auto scene = std::make_shared<std::unique_ptr<Scene>>();
        const auto work = [scene] { (*scene)->buildAndRender(); };
        tallix::testing::registerFirstRun(
            std::string("charts/first/") + kind.name, [scene, &kind] { *scene = std::make_unique<Scene>(kind, 650); }, work);
        tallix::testing::registerFirstRun(
            std::string("charts/first_warmed/") + kind.name,
            [scene, &kind] {
                *scene = std::make_unique<Scene>(kind, 650);
                tallix::chart::warmUpCharts();
            },
            work);
    }
    return 0;
}

const int registered = registerAll();

// The building alone (tally and chart members), without drawing.
void BM_ElevenAnswerBuildOnly(benchmark::State &state)
{
    Scene scene(kinds().at(1), int(state.range(0)));
    for (auto _ : state)
        BuildVoteChart(scene.data, scene.window, {});
}
BENCHMARK(BM_ElevenAnswerBuildOnly)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

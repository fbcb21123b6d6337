// The workshop's result charts: an option chart built and drawn at 1920 x 1080 (aim under
// 30 ms), and an average chart of 300 items in pages of 35 built and drawn (aim under 100 ms).

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"

#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::rirare;

// The process, the votes and the request are set up once, and only DrawOptionChart is timed. Each
// pass draws into the same label, and its result is checked so that a chart that was refused or
// lost voters cannot pass for a fast one.
void BM_OptionChart(benchmark::State &bench)
{
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    AssessmentScreen &s = process.screens[0];
    s.graphType = 3;
    s.graphAxis = true;
    s.chartRect = {24000, 10000, 2400, 5000};
    s.chartFont = {QStringLiteral("DejaVu Sans"), 20, true, false, false, false, 0xffffff};
    for (int i = 0; i < 10; ++i)
        s.optionColours[size_t(i)] = 0x3050d0 + i * 0x101010;
    vote.keypadCount = 500;
    vote.liveVotes.resize(501);
    // Options 1 to 7 come round in turn: 500 is 71 x 7 + 3, so options 1 to 3 get 72 votes each
    // and options 4 to 7 get 71.
    for (int k = 0; k < 500; ++k)
        vote.liveVotes[k] = qint16(k % 7 + 1);
    QWidget window;
    window.resize(1920, 1080);
    // A child of window that lives on the stack: it must be declared after window so that it is
    // destroyed first, or window would try to delete it.
    QLabel picture(&window);
    OptionChartRequest r;
    r.window = &window;
    r.img_chart = &picture;
    r.optionsCount = 7;
    r.resultLabelMode = 2;
    for (auto _ : bench) {
        const OptionChartResult result = DrawOptionChart(workshop, r);
        if (!result.drawn || result.tally.participantCount != 500)
            bench.SkipWithError("the chart was not drawn");
    }
}
BENCHMARK(BM_OptionChart)->Unit(benchmark::kMillisecond);

void BM_AverageChart(benchmark::State &bench)
{
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    process.optionCount = 5;
    process.showAllBars = false;
    // At 35 bars a page, 300 items fill eight pages (280 items) and leave 20 for a ninth, the
    // count checked in the loop.
    process.averageGraphBarCount = 35;
    process.overrideRagging = 1;
    process.itemPlotFont = {QStringLiteral("DejaVu Sans"), 11, false, false, false, false, 0};
    process.screens[0].voteKind = VoteKind::Scale;
    process.assessmentNames[0] = QStringLiteral("Likelihood");
    for (int i = 0; i < 300; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        // The letters start again after Z with a number behind them: item 25 is Z, item 26 is A2
        // and item 299 is N12.
        item.identifierLetter = QString(QChar(u'A' + i % 26)) + (i >= 26 ? QString::number(i / 26 + 1) : QString());
        item.text = QStringLiteral("Risk item %1").arg(i + 1);
        item.selectedForVoting = true;
        item.votedOnAssessment[0] = true;
        // The averages run from 0.0 to 4.9 and repeat every 50 items; item 137 gets 3.7.
        item.savedAverage[0] = float(i % 50) / 10.0f;
        process.items.append(item);
    }
    // One chart serves all passes, so the page check also fails if pages of an earlier pass were
    // left in it.
    tallix::chart::TChart chart;
    AverageChartParts parts;
    for (auto _ : bench) {
        DrawAverageChart(workshop, chart, QSize(1920, 1080), parts);
        // Rendering to an image puts the painting into the time, not just the building of the
        // series.
        const QImage picture = tallix::chart::ChartRenderer::picture(chart);
        if (chart.Page().Count() != 9 || picture.isNull())
            bench.SkipWithError("not nine pages");
    }
}
BENCHMARK(BM_AverageChart)->Unit(benchmark::kMillisecond);

}  // namespace

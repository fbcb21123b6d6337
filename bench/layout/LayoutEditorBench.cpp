/*
 * Times the layout editor with no presentation program behind it: opening it, one drag tick and a
 * redraw of the chart backgrounds. The shared layout hooks are first replaced by fixed answers,
 * then a vote definition is filled in, and only then is the editor loaded over a painted picture.
 * Its own timer is stopped after loading, and the drag benchmark calls the tick handler directly.
 * The drag and background benchmarks start from the same ready-made rate vote, while the opening
 * benchmark fills its state anew for each editor.
 */
#include "columns/ColumnsState.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tallix::columns;

// The hook, the picture and Form_Load all take this one rectangle, so the picture fits the show
// exactly.
const QRect kShow(0, 0, 1280, 720);

// The editor's surroundings without a presentation program: a fixed show and its picture.
QImage showPicture()
{
    QImage picture(kShow.size(), QImage::Format_RGB32);
    QPainter p(&picture);
    // A new QImage has undefined pixels; this first fill covers them all.
    p.fillRect(picture.rect(), QColor(30, 60, 120));
    p.fillRect(100, 100, 600, 300, QColor(240, 240, 240));
    return picture;
}

void standIn()
{
    // A reference to the shared hooks, so the replacements stay in place after this function
    // returns.
    auto &h = layoutHooks();
    h.showRect = [] {
        return kShow;
    };
    h.windowExists = [](const QString &) {
        return false;
    };
    // Reports success without running anything.
    h.runMacro = [](const QString &, const QVariantList &) {
        return true;
    };
    h.enablePowerPointWindows = [](bool) {
    };
}

void sequenceVote(ColumnsState &state)
{
    auto &def = state.VoteDefinition;
    // Clears the whole definition first, so nothing an earlier vote or editor left in the state
    // carries over.
    def = {};
    def.AnswerCount = 5;
    def.VoteType = 3;
    def.VoteKind = 2;
    def.SequenceIterations = 10;
    def.SequenceDisplay = 2;
    def.StartFrom = 1;
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 14;
    def.AnswerColours = tallix::formats::DefaultPalette();
    def.ChartColours = def.AnswerColours;
    def.ChartWidth = 0.8f;
    def.ChartHeight = 0.8f;
    def.ChartLeft = 0.1f;
    def.ChartTop = 0.1f;
}

void rateVote(ColumnsState &state)
{
    // Must come first, since it resets the definition; the lines below then turn the sequence vote
    // into a rate vote. Fields not set again, such as the 5 answers, stay.
    sequenceVote(state);
    auto &def = state.VoteDefinition;
    def.VoteKind = 0;
    def.VoteType = 7;
    def.RateItemCount = 26;
}

std::unique_ptr<FrmTChart> openEditor(ColumnsState &state, QWidget &caller, const QImage &picture)
{
    auto editor = std::make_unique<FrmTChart>(state, &caller);
    editor->setAnimationInterval(0);
    editor->Form_Load(kShow, picture);
    editor->Timer1()->stop();
    return editor;
}

// The editor open on a rate vote of 26 items over the stand-in show.
struct RateEditor
{
    // The editor is declared last and so destroyed first, while the state and caller it was given
    // still exist.
    ColumnsState state;
    QWidget caller;
    std::unique_ptr<FrmTChart> editor;

    RateEditor()
    {
        standIn();
        rateVote(state);
        editor = openEditor(state, caller, showPicture());
    }
};

// Opening the editor: building every chart and laying the show's picture behind them.
void BM_OpenEditor(benchmark::State &st)
{
    standIn();
    const QImage picture = showPicture();
    ColumnsState state;
    QWidget caller;
    for (auto _ : st) {
        st.PauseTiming();
        // Filled again for each run, with timing paused; argument 0 gives the sequence vote and 1
        // the rate vote.
        if (st.range(0) == 0)
            sequenceVote(state);
        else
            rateVote(state);
        st.ResumeTiming();
        auto editor = openEditor(state, caller, picture);
        benchmark::DoNotOptimize(editor->chartCount());
        st.PauseTiming();
        // Destroyed with timing paused, and before the next run resets the state it works on.
        editor.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEditor)->Arg(0)->Arg(1)->ArgName("rate")->Unit(benchmark::kMillisecond);

// One tick of the drag timer with all 26 item charts selected.
void BM_DragTick(benchmark::State &st)
{
    RateEditor open;
    auto &editor = open.editor;
    editor->RankSelectAll_Click();
    int x = 0;
    editor->cursorPos = [&x] {
        return QPoint(x, x);
    };
    editor->dragChart = 1;
    // A first tick outside the loop, so that whatever only the start of a drag costs is not timed.
    editor->Timer2_Timer();
    for (auto _ : st) {
        // The cursor goes 1, 2, 0, 1 and so on: it differs at every tick, yet the charts never
        // drift away over many runs.
        x = (x + 1) % 3;
        editor->Timer2_Timer();
    }
}
BENCHMARK(BM_DragTick)->Unit(benchmark::kMicrosecond);

// The picture behind every chart laid again (after a key or a menu command).
void BM_RefreshAllBackgrounds(benchmark::State &st)
{
    // Opened once before the loop, so the cost of opening stays out of the figure.
    RateEditor open;
    for (auto _ : st)
        open.editor->RefreshChartBackground(true, false, 0, false);
}
BENCHMARK(BM_RefreshAllBackgrounds)->Unit(benchmark::kMillisecond);

}  // namespace

// The leader board at full HD: building it with the slide picture behind it (aims: 10 rows
// under 30 ms, 10 team bars under 60 ms) and one drag tick of its layout editor (under 2 ms).
#include "platform/chart/ChartWarmUp.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "testing/FirstRun.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tallix::leaderboard;

const QRect kShow(0, 0, 1920, 1080);

QImage showPicture()
{
    QImage picture(kShow.size(), QImage::Format_RGB32);
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor(30, 60, 120));
    p.fillRect(200, 150, 1500, 700, QColor(240, 240, 240));
    return picture;
}

BoardLayout tenRows(bool teams)
{
    BoardLayout layout;
    layout.chartRows = 10;
    for (int r = 0; r < 10; ++r)
        layout.rowTextLayout.append(RowTextPositions{{0.05, 0.02 + 0.09 * r}, {0.5, 0.02 + 0.09 * r}});
    if (teams) {
        layout.resultsDisplay = ResultsDisplay::Graph;
        layout.scoresDisplay = ScoresDisplay::Percentage;
    }
    return layout;
}

QList<BoardRow> ranked(bool teams)
{
    QList<BoardRow> rows;
    for (int r = 0; r < 10; ++r) {
        BoardRow row;
        row.name = QStringLiteral("Participant %1").arg(r + 1);
        row.score = QString::number(100 - 7 * r);
        if (teams) {
            row.barValue = 100 - 7 * r;
            row.barLabel = QString::number(100 - 7 * r) + QLatin1Char('%');
        }
        rows.append(row);
    }
    return rows;
}

// A board window over the full show, built with the slide picture behind it.
void BM_BuildBoard(benchmark::State &st)
{
    const bool teams = st.range(0) == 1;
    const QImage picture = showPicture();
    const BoardLayout layout = tenRows(teams);
    const QList<BoardRow> rows = ranked(teams);
    BuildOptions options;
    options.rows = teams ? RowKind::Teams : RowKind::Keypads;
    for (auto _ : st) {
        FrmTChartDisplay w(BoardHooks{}, true);
        w.setGeometry(kShow.adjusted(100, 100, -100, -100));
        w.setSlideShowPicture(picture, kShow);
        benchmark::DoNotOptimize(BuildQuizChart(w, layout, rows, options));
    }
}
BENCHMARK(BM_BuildBoard)->Arg(0)->Arg(1)->ArgName("teams")->Unit(benchmark::kMillisecond);

// A board built and drawn at full HD: later renders (BM_BoardRender), the first render of a
// fresh process (board/first/...) and the first after the chart warm-up (board/first_warmed/...).
struct BoardScene
{
    explicit BoardScene(bool teams)
        : teams(teams)
        , window(BoardHooks{}, true)
    {
        window.setGeometry(kShow);
        window.setSlideShowPicture(showPicture(), kShow);
    }
    void buildAndRender()
    {
        BuildOptions options;
        options.rows = teams ? RowKind::Teams : RowKind::Keypads;
        BuildQuizChart(window, tenRows(teams), ranked(teams), options);
        window.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    bool teams;
    FrmTChartDisplay window;
    QImage picture{kShow.size(), QImage::Format_ARGB32_Premultiplied};
};

void BM_BoardRender(benchmark::State &st)
{
    const bool teams = st.range(0) == 1;
    BoardScene(teams).buildAndRender();  // the first render is timed on its own
    for (auto _ : st) {
        // The programs build each board on a window of its own: building twice on one window
        // would add a second set of rows.
        st.PauseTiming();
        auto scene = std::make_unique<BoardScene>(teams);
        st.ResumeTiming();
        scene->buildAndRender();
        st.PauseTiming();
        scene.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_BoardRender)->Arg(0)->Arg(1)->ArgName("teams")->Unit(benchmark::kMillisecond);

int registerFirstRenders()
{
    for (const bool teams : {false, true}) {
        auto scene = std::make_shared<std::unique_ptr<BoardScene>>();
        const std::string kind = teams ? "TeamBoard" : "QuizBoard";
        const auto work = [scene] { (*scene)->buildAndRender(); };
        tallix::testing::registerFirstRun(
            "board/first/" + kind, [scene, teams] { *scene = std::make_unique<BoardScene>(teams); }, work);
        tallix::testing::registerFirstRun(
            "board/first_warmed/" + kind,
            [scene, teams] {
                *scene = std::make_unique<BoardScene>(teams);
                tallix::chart::warmUpCharts();
            },
            work);
    }
    return 0;
}
const int firstRendersRegistered = registerFirstRenders();

// One drag tick with every text of 10 rows selected.
void BM_EditorDragTick(benchmark::State &st)
{
    const BoardLayout layout = tenRows(false);
    FrmTChartSetup editor(layout, BoardHooks{});
    editor.setGeometry(kShow.adjusted(100, 100, -100, -100));
    editor.setSlideShowPicture(showPicture(), kShow);
    BuildOptions options;
    options.editor = true;
    options.outerFrame = true;
    BuildQuizChart(editor, layout, {}, options);
    editor.menuSelectTeams_Click();
    editor.menuSelectScores_Click();
    int x = 0;
    editor.cursorPos = [&x] {
        return QPoint(500 + x, 400 + x);
    };
    editor.dragIndex = 0;
    editor.timerAnnotationMove_Timer();
    for (auto _ : st) {
        x = (x + 1) % 3;
        editor.timerAnnotationMove_Timer();
    }
}
BENCHMARK(BM_EditorDragTick)->Unit(benchmark::kMicrosecond);

}  // namespace

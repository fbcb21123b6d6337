// The quiz on screen, real processes offscreen: slidehost showing the quiz sample's board slide,
// the controller running; V on the slide until the leader board shows over the show.

#include "bench/SuiteStage.h"
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

constexpr int kBoardSlide = 5;

std::optional<desk::WindowInfo> board()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Quiz") && w.visible
            && w.title == QLatin1String("tallix - Quiz Results"))
            return w;
    return std::nullopt;
}

void BM_QuizVToBoard(benchmark::State &bench)
{
    tallix::bench::SuiteStage stage;
    const QString failed = stage.start(QStringLiteral("quiz"), QStringLiteral("quiz.ppt"), kBoardSlide);
    if (!failed.isEmpty()) {
        bench.SkipWithError(failed.toStdString().c_str());
        return;
    }
    const QString marker = installFolder() + QStringLiteral("quizActive.txt");
    for (auto _ : bench) {
        const std::optional<desk::WindowInfo> show
            = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        if (!show) {
            bench.SkipWithError("no slide show");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        desk::sendKeys(show->handle, QStringLiteral("v"));
        if (!waitUntil([] { return board().has_value(); }, 30000, 5)) {
            bench.SkipWithError("the board did not show");
            return;
        }
        bench.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Esc ends the board and stays on the slide for the next round.
        desk::sendKeys(board()->handle, QStringLiteral("{ESC}"));
        waitUntil([&] { return !fileExists(marker) && !board().has_value(); }, 10000, 10);
        tallix::bench::SuiteStage::waitForPresentationWindows();
    }
}
BENCHMARK(BM_QuizVToBoard)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

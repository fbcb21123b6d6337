// team DISPLAY from its start to the board on screen, real processes offscreen: slidehost showing
// the team sample's board slide, the controller running. Aim: under 1 s.

#include "bench/SuiteStage.h"
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

constexpr int kBoardSlide = 5;

std::optional<desk::WindowInfo> board()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("team") && w.visible && w.title == QLatin1String("tallix - Quiz Results"))
            return w;
    return std::nullopt;
}

void BM_TeamDisplayToBoard(benchmark::State &bench)
{
    tallix::bench::SuiteStage stage;
    const QString failed = stage.start(QStringLiteral("team"), QStringLiteral("team.ppt"), kBoardSlide);
    if (!failed.isEmpty()) {
        bench.SkipWithError(failed.toStdString().c_str());
        return;
    }
    const QString marker = installFolder() + QStringLiteral("quizActive.txt");
    for (auto _ : bench) {
        QProcess team;
        QElapsedTimer clock;
        clock.start();
        team.start(tallix::testing::programPath(QStringLiteral("team")), {QStringLiteral("team.tqz,DISPLAY")});
        if (!waitUntil([] { return board().has_value(); }, 30000, 5)) {
            tallix::bench::endProcess(team);
            bench.SkipWithError("the board did not show");
            return;
        }
        bench.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Esc ends the board and stays on the slide for the next round.
        desk::sendKeys(board()->handle, QStringLiteral("{ESC}"));
        team.waitForFinished(10000);
        tallix::bench::endProcess(team);
        waitUntil([&] { return !fileExists(marker) && !board().has_value(); }, 10000, 10);
        tallix::bench::SuiteStage::waitForPresentationWindows();
    }
}
BENCHMARK(BM_TeamDisplayToBoard)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// The window searches that the controller and the voting programs run on their timers, and the
// process check run several times every two seconds.
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/desk/SendKeys.h"
#include "platform/system/Wait.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace desk = tallix::desk;

namespace {

// Registers count windows of this process, the last one a slide show.
std::vector<std::unique_ptr<QWidget>> openWindows(int count)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < count; ++i) {
        windows.push_back(std::make_unique<QWidget>());
        windows.back()->setWindowTitle(i + 1 == count ? QStringLiteral("PowerPoint Slide Show - [talk.ppt]")
                                                      : QStringLiteral("Window %1").arg(i));
        windows.back()->show();
    }
    desk::join();
    tallix::waitUntil([count] { return desk::windows().size() >= count; }, 10000);
    return windows;
}

void BM_FindWindowLike(benchmark::State &state)
{
    const auto windows = openWindows(int(state.range(0)));
    for (auto _ : state) {
        const auto found = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindWindowLike)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ProcessesNamed(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(desk::isProcessRunning(QStringLiteral("rirare")));
}
BENCHMARK(BM_ProcessesNamed)->Unit(benchmark::kMicrosecond);

void BM_ParseSendKeys(benchmark::State &state)
{
    const QString keys = QStringLiteral("q1.tlx,Display{ENTER}+{TAB}%(fx){LEFT 3}~");
    for (auto _ : state)
        benchmark::DoNotOptimize(desk::parseSendKeys(keys));
}
BENCHMARK(BM_ParseSendKeys);

}  // namespace

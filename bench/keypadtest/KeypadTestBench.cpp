// The keypad test's work that grows with the keypads: a batch of presses on the grid, laying out
// a large grid or one of many ports, and a full inventory file read, put on the grid and written.
// Aims: a 2,000-line batch on 2,000 keypads within 50 ms; the grid of 4,095 keypads and of 11
// ports within 200 ms; a full inventory opened and saved within 100 ms.
#include "controller/keypadtest/InventoryFile.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

PortSettings ports(int count, int keypadsEach)
{
    PortSettings s;
    s.portCount = count;
    for (int p = 0; p < count; ++p) {
        s.portNumber.append(p + 1);
        s.gridLo.append(1);
        s.gridHi.append(keypadsEach);
        s.offset.append(count > 1 ? p * ((keypadsEach + 49) / 50) * 50 : 0);
        s.duplicate.append(false);
        s.baseType.append(QStringLiteral("FLEETWOOD"));
    }
    s.useOffsets = count > 1;
    s.keypadCount = count * keypadsEach;
    s.lowestKeypad = 1;
    s.highestKeypad = s.offset.last() + keypadsEach;
    return s;
}

void BM_BatchOnTheGrid(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    QString batch;
    for (int k = 1; k <= keypads; ++k)
        batch += QStringLiteral("[%1;%2]\r\n").arg(k).arg(k % 10);
    batch += QStringLiteral("\r\n");
    TestBoard board(ports(1, keypads), TestMode::Test);
    for (auto _ : state) {
        const TestBoard::DataResult r = board.ShowTestResponse(batch);
        benchmark::DoNotOptimize(r.skipped);
    }
    if (board.CollectedCount != keypads)
        state.SkipWithError("a press was not shown");
    state.counters["aim_ms"] = 50;
}
BENCHMARK(BM_BatchOnTheGrid)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_BuildTestGrid(benchmark::State &state)
{
    const int portCount = int(state.range(0));
    const PortSettings settings = portCount == 1 ? ports(1, 4095) : ports(portCount, 50);
    for (auto _ : state) {
        const TestGridLayout g = BuildTestGrid(settings, true);
        benchmark::DoNotOptimize(g.columnCount);
    }
    state.counters["aim_ms"] = 200;
}
BENCHMARK(BM_BuildTestGrid)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

void BM_InventoryOpenAndSave(benchmark::State &state)
{
    const PortSettings settings = ports(1, 4095);
    TestBoard source(settings, TestMode::Distribute);
    for (const BoardKeypad &k : source.keypads())
        source.allocate(k.dataLine, QStringLiteral("Participant %1").arg(k.dataLine));
    const QString text = FormatInventory(source.toInventory());
    TestBoard board(settings, TestMode::Collect);
    for (auto _ : state) {
        const InventoryRead read = ParseInventory(text);
        const TestBoard::InventoryApplied applied = board.applyInventory(read.data);
        const QString saved = FormatInventory(board.toInventory());
        benchmark::DoNotOptimize(saved.size());
        if (applied.allocated != 4095)
            state.SkipWithError("an allocation was lost");
    }
    state.counters["aim_ms"] = 100;
}
BENCHMARK(BM_InventoryOpenAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

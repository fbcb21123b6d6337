// Votes from 650 keypads through each ORBITKEY base driver to the response store: one event
// per key press on a v3 base, and reports of several keypads on a v4 base. Reports the cost
// per vote and fails when a vote is lost.
#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Driver.h"

#include <benchmark/benchmark.h>

using namespace tallix::controller;
using namespace tallix::controller::drivers;

namespace {

constexpr int kKeypads = 650;

// Puts the state straight into a running vote with answers 1 to 4, without going through any start
// command. Only base slot 0 is filled in.
ControllerState voteState(const QString &baseType, qint32 port)
{
    ControllerState s;
    s.ports = PortSettings::defaultRecord(port);
    s.ports.baseType[0] = baseType;
    s.ports.gridHi[0] = kKeypads;
    s.vote.voteRunning = true;
    s.vote.options = 4;
    s.vote.startFrom = 1;
    return s;
}

// The context keeps a pointer to the state and a reference to the counter, so both must outlive
// the driver. A call that stores ten keypads adds ten; which keypads and keys they were is not
// looked at.
DriverContext countingContext(ControllerState &state, qint64 &stored)
{
    DriverContext ctx;
    ctx.state = &state;
    ctx.store = [&stored](QVector<float> &keypads, QVector<float> &, int) {
        stored += keypads.size();
    };
    return ctx;
}

// The count must match exactly: three iterations expect 1,950 votes. A surplus fails the run too
// and shows as a negative "lost".
void checkAllStored(benchmark::State &state, qint64 stored)
{
    const qint64 expected = qint64(kKeypads) * state.iterations();
    if (stored != expected)
        state.SkipWithError("votes were lost");
    state.counters["lost"] = double(expected - stored);
    state.SetItemsProcessed(stored);
}

void BM_OrbitKeyV3Votes(benchmark::State &state)
{
    ControllerState controller = voteState(QStringLiteral("ORBITKEY"), 5);
    qint64 stored = 0;
    OrbitKeyShared shared;
    OrbitKeyV3Simulator simulator;
    simulator.addBase(5);
    // Nothing here runs an event loop before the count is checked, so every vote has to be stored
    // by the time the simulator's call returns.
    simulator.setImmediate(true);
    OrbitKeyV3Driver driver(countingContext(controller, stored), shared, simulator);
    driver.SetCom(0, 5);
    driver.setLblCom(0, QStringLiteral("0"));
    QStringList sids;
    // The ids are made before the timed loop to keep number formatting out of the cost per vote.
    // Index k holds keypad k + 1.
    for (int k = 1; k <= kKeypads; ++k)
        sids << QString::number(k);
    const QString keys[]
        = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    for (auto _ : state) {
        // The keys repeat every four keypads, within the four options: keypads 1 to 4 press 1 to
        // 4, and keypad 5 presses 1 again.
        for (int k = 0; k < kKeypads; ++k)
            simulator.vote(5, sids[k], keys[k % 4]);
    }
    checkAllStored(state, stored);
}
BENCHMARK(BM_OrbitKeyV3Votes);

// state.range(0) keypads per report.
void BM_OrbitKeyV4Votes(benchmark::State &state)
{
    ControllerState controller = voteState(QStringLiteral("ORBITKEY BASE V3"), 21);
    qint64 stored = 0;
    OrbitKeyShared shared;
    OrbitKeyV4Simulator simulator;
    simulator.addBase(21);
    simulator.setImmediate(true);
    OrbitKeyV4Driver driver(countingContext(controller, stored), shared, simulator);
    QStringList reports;
    QStringList entries;
    for (int k = 1; k <= kKeypads; ++k) {
        entries << QStringLiteral("%1,%2").arg(k).arg(k % 4 + 1);
        // The last keypad closes a report even if it is not full. Ten per report gives 65 reports;
        // 100 would give six full ones and one of 50.
        if (entries.size() == state.range(0) || k == kKeypads) {
            reports << entries.join(QLatin1Char(';'));
            entries.clear();
        }
    }
    for (auto _ : state) {
        for (const QString &report : std::as_const(reports))
            simulator.responses(21, report);
    }
    checkAllStored(state, stored);
}
// Each iteration casts the same 650 votes whatever the argument, so the items per second of the
// three runs compare directly.
BENCHMARK(BM_OrbitKeyV4Votes)->Arg(1)->Arg(10)->Arg(650);

}  // namespace

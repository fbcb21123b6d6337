#include "bench/controller/BurstSetup.h"
#include "controller/ControllerCore.h"
#include "controller/SimulatedReceiver.h"
#include "formats/VoteDefinition.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteRunState.h"

#include "platform/system/Folders.h"

#include <benchmark/benchmark.h>

using namespace tallix::controller;

namespace {

constexpr int kTickMs = 50;
constexpr int kBurstMs = 100;

// The controller as padhost sets it up, with one simulated receiver serving keypads 1 to n.
struct Pipeline
{
    explicit Pipeline(int keypads)
        : core(host, clock)
    {
        simulated = tallix::bench::setUpController(core, keypads, QStringLiteral("FWSR"));
        tallix::bench::setUpVoteRunner(vote, def, keypads, QStringLiteral("FWSR"));

        for (const char *command : {"options=4", "StartFrom=1", "Clear", "StartVote"})
            core.server().execute(QString::fromLatin1(command));
        for (int i = 0; i < 4; ++i)
            tick();
    }

    // One 50 ms step of both controller timers, with the vote runner applying and
    // acknowledging whatever reached the item.
    void tick()
    {
        core.responses().sendTick();
        if (!core.data().isEmpty() && core.data() != handled) {
            handled = core.data();
            const tallix::vote::IncomingOutcome outcome
                = tallix::vote::HandleIncomingText(handled, vote, def);
            if (!outcome.reply.isEmpty())
                core.server().execute(outcome.reply);
        }
        core.server().executeTick();
    }

    // Keypads 1 to n press at once.
    void pressAll(int keypads)
    {
        QVector<std::pair<int, int>> presses;
        for (int k = 1; k <= keypads; ++k)
            presses.append({k, 1 + k % 4});
        simulated->press(presses);
    }

    ControllerHost host;
    ControllerClock clock;
    ControllerCore core;
    SimulatedReceiver *simulated = nullptr;
    tallix::vote::VoteRunState vote;
    tallix::formats::VoteDefinition def;
    QString handled;
};

// Every keypad presses once within 100 ms, the presses of each 50 ms reaching the controller
// just after a tick. latency_ms: simulated time from the last press until the vote runner has
// counted the last vote; lost: presses that never got counted. The second argument shifts the
// burst by one tick against the idle/working rhythm of the timers.
void BM_KeypressBurst(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    const int phase = int(state.range(1));
    double latencyMs = 0;
    double lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Pipeline pipeline(keypads);
        for (int i = 0; i < phase; ++i)
            pipeline.tick();
        state.ResumeTiming();

        const int windows = kBurstMs / kTickMs;
        int next = 1;
        for (int w = 0; w < windows; ++w) {
            const int last = keypads * (w + 1) / windows;
            QVector<std::pair<int, int>> presses;
            for (; next <= last; ++next)
                presses.append({next, 1 + next % 4});
            pipeline.simulated->press(presses);
            pipeline.tick();
        }
        int ticksAfter = 0;
        while (pipeline.vote.votesCast < keypads && ticksAfter < 100) {
            pipeline.tick();
            ++ticksAfter;
        }
        latencyMs = (ticksAfter + 1) * kTickMs;
        lost = keypads - pipeline.vote.votesCast;
    }
    state.counters["latency_ms"] = latencyMs;
    state.counters["lost"] = lost;
}
BENCHMARK(BM_KeypressBurst)->ArgsProduct({{650, 2000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Building one batch of n pending answers.
void BM_BuildBatch(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    Pipeline pipeline(keypads);
    pipeline.pressAll(keypads);
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeline.core.responses().batchText());
}
BENCHMARK(BM_BuildBatch)->Arg(2000)->Unit(benchmark::kMillisecond);

// The controller handling the vote runner's acknowledgement of a 2,000-line batch.
void BM_AcknowledgeBatch(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    Pipeline pipeline(keypads);
    pipeline.pressAll(keypads);
    const QString ack
        = QStringLiteral("Clear//") + pipeline.core.responses().batchText() + QStringLiteral("\r\n");
    for (auto _ : state) {
        pipeline.core.server().execute(ack);
        pipeline.core.server().executeTick();
        pipeline.core.server().executeTick();
    }
}
BENCHMARK(BM_AcknowledgeBatch)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

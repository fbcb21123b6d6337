// A burst of key presses on the real road: the controller's store and send timer, the command
// conversation over the local socket, and the vote runner's parser and acknowledgement, all on
// their real timers. Measures the wall time from the last press to the last count and the
// presses lost.

#include "bench/controller/BurstSetup.h"
#include "controller/ControllerCore.h"
#include "controller/ControllerHost.h"
#include "controller/SimulatedReceiver.h"
#include "formats/VoteDefinition.h"
#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeServer.h"
#include "platform/system/Wait.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteRunState.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

using namespace tallix;
using namespace tallix::controller;

namespace {

constexpr int kBurstMs = 100;
constexpr int kBurstSlices = 4;  // the presses of the burst arrive in this many groups
constexpr int kCountWaitMs = 10000;
const QString kItem = QStringLiteral("txt_data");

// padhost's conversation and vote's client form, in one process over a real local socket.
struct Road
{
    explicit Road(int keypads)
        : controller(keypads)
        , simulated(controller.simulated)
    {
        linked = controller.listening;

        bench::setUpVoteRunner(vote, def, keypads, QStringLiteral("SIMULATED"));

        client.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        client.setLinkItem(kItem);
        // The vote runner's data handler: apply the batch, then acknowledge it.
        QObject::connect(&client, &dde::DdeClient::textChanged, [this](const QString &text) {
            const vote::IncomingOutcome outcome = vote::HandleIncomingText(text, vote, def);
            if (!outcome.reply.isEmpty())
                client.linkExecute(outcome.reply);
        });
        linked = linked && client.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None;
        for (const char *command : {"options=4", "StartFrom=1", "Clear", "StartVote"})
            linked = linked && client.linkExecute(QString::fromLatin1(command)) == dde::DdeError::None;
        pumpFor(200);
    }

    bench::ServedController controller;
    SimulatedReceiver *simulated;
    dde::DdeClient client;
    vote::VoteRunState vote;
    formats::VoteDefinition def;
    bool linked = false;
};

// Every keypad presses once within 100 ms. latency_ms: wall time from the last press until
// the vote runner has counted the last vote; lost: presses never counted.
void BM_BurstOverTheLink(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    double latencyMs = 0;
    double lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Road road(keypads);
        if (!road.linked) {
            state.SkipWithError("the conversation could not be opened");
            return;
        }
        state.ResumeTiming();

        int next = 1;
        for (int slice = 0; slice < kBurstSlices; ++slice) {
            const int last = keypads * (slice + 1) / kBurstSlices;
            QVector<std::pair<int, int>> presses;
            for (; next <= last; ++next)
                presses.append({next, 1 + next % 4});
            road.simulated->press(presses);
            if (slice + 1 < kBurstSlices)
                pumpFor(kBurstMs / kBurstSlices);
        }
        QElapsedTimer sinceLastPress;
        sinceLastPress.start();
        waitUntil([&] { return road.vote.votesCast >= keypads; }, kCountWaitMs, 1);
        latencyMs = double(sinceLastPress.nsecsElapsed()) / 1e6;
        lost = keypads - road.vote.votesCast;
    }
    state.counters["latency_ms"] = latencyMs;
    state.counters["lost"] = lost;
}
BENCHMARK(BM_BurstOverTheLink)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

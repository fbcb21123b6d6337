// Conversation latency against a server in another process (dde_peer): the execute round trip
// (execute, the server's handler replaces the item, the client's change event) and an update of
// 2,000 "[k;v]" lines. Each reports the median and the 99th percentile of single iterations as
// the counters p50_ms and p99_ms.

#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeServer.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace tallix::dde;

namespace {

// A dde_peer server for one benchmark run.
class PeerServer
{
public:
    PeerServer()
    {
        m_process.start(tallix::installFolder() + QStringLiteral("dde_peer"),
            {"server", "tallix_controller", "VoteControl", "txt_data"});
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && !m_process.readAllStandardOutput().contains("ready"))
            m_process.waitForReadyRead(100);
    }
    ~PeerServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

bool waitForText(DdeClient &client, const auto &done)
{
    QDeadlineTimer deadline(5000);
    while (!done(client.text())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Times each iteration's step (given the iteration number from 1; false stops the run with
// the error) and reports the median and 99th percentile.
void timeEach(benchmark::State &state, const char *error, const std::function<bool(int)> &step)
{
    std::vector<double> seconds;
    seconds.reserve(size_t(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = step(++n);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError(error);
            return;
        }
        state.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        return seconds[std::min(seconds.size() - 1, size_t(q * double(seconds.size())))];
    };
    state.counters["p50_ms"] = at(0.50) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
}

bool linkTo(DdeClient &client, const QString &service)
{
    client.setLinkTopic(service + QStringLiteral("|VoteControl"));
    client.setLinkItem(QStringLiteral("txt_data"));
    return client.setLinkMode(LinkMode::Automatic) == DdeError::None;
}

// One execute per iteration, timed until the client holds the text it made.
void runExecutes(benchmark::State &state, const std::function<QString(int)> &command,
    const std::function<bool(int, const QString &)> &arrived)
{
    PeerServer server;
    DdeClient client;
    if (!linkTo(client, QStringLiteral("tallix_controller"))) {
        state.SkipWithError("no link to dde_peer");
        return;
    }
    timeEach(state, "execute failed or its change did not arrive", [&](int n) {
        return client.linkExecute(command(n)) == DdeError::None
            && waitForText(client, [&](const QString &text) { return arrived(n, text); });
    });
}

void BM_ExecuteRoundTrip(benchmark::State &state)
{
    runExecutes(
        state,
        [](int n) { return QStringLiteral("value %1").arg(n); },
        [](int n, const QString &text) { return text == QStringLiteral("value %1").arg(n); });
}

void BM_Update2000Lines(benchmark::State &state)
{
    // The server makes 2,000 lines whose values move on with every execute.
    runExecutes(
        state,
        [](int) { return QStringLiteral("bulk 2000"); },
        [](int n, const QString &text) {
            return text.size() > 15000 && text.startsWith(QStringLiteral("[1;%1]").arg((1 + n) % 10));
        });
}

// The update alone: a server in this process replaces its item, the client sees the change.
void BM_Update2000LinesInProcess(benchmark::State &state)
{
    DdeServer server(QStringLiteral("bench_updates"), QStringLiteral("VoteControl"));
    server.setItemText(QStringLiteral("txt_data"), QString());
    DdeClient client;
    if (!server.listen() || !linkTo(client, QStringLiteral("bench_updates"))) {
        state.SkipWithError("no link");
        return;
    }
    QString texts[2];
    for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= 2000; ++k)
            texts[round] += QStringLiteral("[%1;%2]\r\n").arg(k).arg((k + round) % 10);
    timeEach(state, "the change did not arrive", [&](int n) {
        const QString &next = texts[n % 2];
        server.setItemText(QStringLiteral("txt_data"), next);
        return waitForText(client, [&](const QString &text) { return text == next; });
    });
}

}  // namespace

BENCHMARK(BM_Update2000LinesInProcess)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExecuteRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update2000Lines)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

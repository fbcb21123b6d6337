// Fetching a large release file over HTTPS on the loopback and checking its digest, as the
// updater does before it installs it. The body is streamed to disk: the peak memory counter shows
// what the process held beyond the server's copy of the body.

#include "platform/system/Wait.h"
#include "update/Downloader.h"
#include "update/tests/ReleaseFixture.h"
#include "update/tests/TlsServer.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix::update;
namespace fx = tallix::update::testing;

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void BM_FetchAndVerify100MB(benchmark::State &state)
{
    fx::TlsServer server;
    fx::InstallFolder home;
    if (!server.ok()) {
        state.SkipWithError("no test server");
        return;
    }
    const QByteArray body(100 * 1000 * 1000, 'r');
    const QString digest = sha256Hex(body);
    server.serve(QStringLiteral("big.bin"), body);
    Downloader downloader(nullptr, server.clientTls());
    bool done = false;
    qint64 total = 0;
    QObject::connect(&downloader, &Downloader::finished, [&](const QString &, qint64 t, bool, const QString &) {
        total = t;
        done = true;
    });
    const qint64 before = peakResidentKb();
    for (auto _ : state) {
        done = false;
        downloader.begin(QUrl(server.url(QStringLiteral("big.bin"))), home.file(QStringLiteral("big.bin")), 200000000, 30000);
        tallix::waitUntil([&] { return done; }, 120000);
        const std::optional<QString> got = fileSha256(home.file(QStringLiteral("big.bin")));
        if (total != body.size() || got != digest)
            state.SkipWithError("the file did not arrive whole");
    }
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["peak_growth_MB"] = double(peakResidentKb() - before) / 1024.0;
}
BENCHMARK(BM_FetchAndVerify100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

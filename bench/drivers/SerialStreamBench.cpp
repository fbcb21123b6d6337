// Decoding a whole vote's stream of 650 keypads through each serial driver, delivered in reads
// of random sizes as a port at line rate hands them over. Reports the cost per frame and
// fails when a frame is lost.
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/MemorySerialLine.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/ResponseCardDriver.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace tallix::controller;
using namespace tallix::controller::drivers;

namespace {

constexpr int kKeypads = 650;
// At 9600 baud about 1 byte per millisecond arrives; a read picks up what a few ms brought.
constexpr int kMaxRead = 64;

struct Stream
{
    QByteArray bytes;
    int frames = 0;
    int presses = 0;  // pairs the stream must give
    qint32 baud = 9600;
};

Stream fleetwoodStream()
{
    Stream s;
    for (int block = 0; block * 50 < kKeypads; ++block) {
        QByteArray keys(50, '-');
        for (int n = 0; n < 50 && block * 50 + n < kKeypads; ++n) {
            keys[n] = char('0' + (block * 50 + n) % 10);
            ++s.presses;
        }
        s.bytes += char('A' + block) + keys + "YZZ\r\n";
        ++s.frames;
    }
    return s;
}

Stream pdkStream()
{
    // The receiver numbers 256 keypads; 650 presses go round them.
    static const char hex[] = "0123456789ABCDEF";
    Stream s;
    for (int i = 0; i < kKeypads; ++i) {
        const int k = i % 256;
        s.bytes += QByteArray("..") + hex[k / 16] + hex[k % 16] + "." + hex[i % 8] + ".";
        ++s.frames;
        ++s.presses;
    }
    return s;
}

Stream responseCardStream()
{
    Stream s;
    s.baud = 19200;
    for (int keypad = 1; keypad <= kKeypads; ++keypad) {
        s.bytes += QByteArray::number(keypad).rightJustified(6, '0') + char('0' + keypad % 10);
        ++s.frames;
        ++s.presses;
    }
    return s;
}

template<class Driver>
void decodeStream(benchmark::State &state, const Stream &stream, const QString &baseType)
{
    ControllerState controller;
    controller.ports = PortSettings::defaultRecord(1);
    controller.ports.baseType[0] = baseType;
    controller.ports.gridHi[0] = kKeypads;
    controller.vote.voteRunning = true;
    qint64 stored = 0;
    DriverContext ctx;
    ctx.state = &controller;
    ctx.store = [&stored](QVector<float> &keypads, QVector<float> &, int) {
        stored += keypads.size();
    };
    MemoryPortBench ports;
    Driver driver(ctx, MemorySerialLine::factory(&ports));
    driver.openPort(0, 1);
    MemorySerialLine &line = *ports.lines.front();

    // The same cut every run, so that runs compare.
    QRandomGenerator random(7);
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.bytes.size();) {
        const qsizetype n = 1 + random.bounded(kMaxRead);
        reads.append(stream.bytes.mid(at, n));
        at += n;
    }

    qint64 lost = 0;
    for (auto _ : state) {
        stored = 0;
        for (const QByteArray &read : std::as_const(reads))
            line.feed(read);
        lost += stream.presses - stored;
    }
    if (lost != 0)
        state.SkipWithError("frames lost");
    state.SetItemsProcessed(state.iterations() * stream.frames);
    state.counters["frames_lost"] = double(lost);
    state.counters["reads"] = double(reads.size());
    // How long the stream takes on the wire (10 bits a byte), to set the decoding cost against.
    state.counters["line_seconds"] = double(stream.bytes.size()) * 10.0 / stream.baud;
}

void BM_FleetwoodStream(benchmark::State &state)
{
    decodeStream<FleetwoodDriver>(state, fleetwoodStream(), QStringLiteral("FWSR"));
}

void BM_PdkStream(benchmark::State &state)
{
    decodeStream<PdkDriver>(state, pdkStream(), QStringLiteral("PDK"));
}

void BM_ResponseCardStream(benchmark::State &state)
{
    decodeStream<ResponseCardDriver>(state, responseCardStream(), QStringLiteral("RESPONSECARD"));
}

}  // namespace

BENCHMARK(BM_FleetwoodStream);
BENCHMARK(BM_PdkStream);
BENCHMARK(BM_ResponseCardStream);

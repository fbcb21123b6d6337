#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/ResponseCardDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

#include <QRandomGenerator>

namespace tallix::controller::drivers::testing {
namespace {

using MakeDriver = std::function<std::unique_ptr<SerialReceiverDriver>(DriverBench &)>;

// The frames of a busy vote on one receiver and the presses they give.
struct Traffic
{
    QString baseType;
    qint32 gridHi = 0;
    MakeDriver make;
    QList<QByteArray> frames;
    QList<Press> expected;
};

// 128 PDK presses: keypad digits F..8 with every low digit, key digits 0..7 in turn.
Traffic pdkTraffic()
{
    static const int keys[] = {4, 3, 2, 1, 8, 7, 6, 5};
    Traffic t{QStringLiteral("PDK"),
        256,
        [](DriverBench &b) { return std::make_unique<PdkDriver>(b.context(), b.factory()); },
        {},
        {}};
    const char *hex = "0123456789ABCDEF";
    int n = 0;
    for (int h1 = 15; h1 >= 8; --h1) {
        for (int h2 = 0; h2 < 16; ++h2, ++n) {
            const int v = n % 8;
            t.frames.append(QByteArray("xy") + hex[h1] + hex[h2] + "z" + hex[v] + "w");
            t.expected.append({PdkDriver::keypadNumber(h1, h2) - 1, keys[v], 0});
        }
    }
    return t;
}

// 300 ResponseCard presses: keypads 1..300 with every key in turn.
Traffic responseCardTraffic()
{
    static const char keys[] = "1234567890*?";
    Traffic t{QStringLiteral("RESPONSECARD"),
        300,
        [](DriverBench &b) { return std::make_unique<ResponseCardDriver>(b.context(), b.factory()); },
        {},
        {}};
    for (int keypad = 1; keypad <= 300; ++keypad) {
        const char key = keys[(keypad - 1) % 12];
        t.frames.append(QByteArray::number(keypad).rightJustified(6, '0') + key);
        t.expected.append({keypad - 1, ResponseCardDriver::keyValue(key), 0});
    }
    return t;
}

// Thirteen Fleetwood block lines, each with three keypads answering.
Traffic fleetwoodTraffic()
{
    Traffic t{QStringLiteral("FWSR"),
        650,
        [](DriverBench &b) { return std::make_unique<FleetwoodDriver>(b.context(), b.factory()); },
        {},
        {}};
    static const char keys[] = "123456789:0";
    for (int block = 0; block < 13; ++block) {
        QByteArray line(50, '-');
        for (const int n : {1 + block, 20 + block, 37 + block}) {
            const char key = keys[(block + n) % 11];
            line[n - 1] = key;
            const int value = key == ':' ? 0 : key == '0' ? 10 : key - '0';
            t.expected.append({block * 50 + n - 1, value, 0});
        }
        t.frames.append(char('A' + block) + line + "YZZ\r\n");
    }
    return t;
}

enum class Family { Pdk, ResponseCard, Fleetwood };

Traffic traffic(Family family)
{
    switch (family) {
    case Family::Pdk:
        return pdkTraffic();
    case Family::ResponseCard:
        return responseCardTraffic();
    case Family::Fleetwood:
        break;
    }
    return fleetwoodTraffic();
}

// Noise put in front of every `every`-th frame and after the last one.
struct NoiseCase
{
    const char *name;
    Family family;
    QByteArray noise;
    int every;
};

void PrintTo(const NoiseCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray noisyStream(const Traffic &t, const NoiseCase &c)
{
    QByteArray stream;
    for (qsizetype i = 0; i < t.frames.size(); ++i) {
        if (i % c.every == 0)
            stream += c.noise;
        stream += t.frames[i];
    }
    return stream + c.noise;
}

class WireNoiseTest : public ::testing::TestWithParam<NoiseCase>
{
protected:
    QList<Press> run(const Traffic &t, const QList<QByteArray> &chunks)
    {
        DriverBench bench;
        bench.addRecord(t.baseType, 1, 1, t.gridHi, 0);
        auto driver = t.make(bench);
        EXPECT_TRUE(driver->openPort(0, 1));
        for (const QByteArray &chunk : chunks)
            bench.line(0).feed(chunk);
        return bench.presses;
    }
};

// Every press is kept and none is made up, whether the noisy stream comes in one read, a byte
// at a time or in reads of any size.
TEST_P(WireNoiseTest, KeepsEveryPressAndInventsNone)
{
    const NoiseCase &c = GetParam();
    const Traffic t = traffic(c.family);
    const QByteArray stream = noisyStream(t, c);

    EXPECT_EQ(run(t, {stream}), t.expected) << "one read";

    QList<QByteArray> bytes;
    for (const char b : stream)
        bytes.append(QByteArray(1, b));
    EXPECT_EQ(run(t, bytes), t.expected) << "a byte at a time";

    QRandomGenerator random(7);
    for (int round = 0; round < 5; ++round) {
        QList<QByteArray> chunks;
        for (qsizetype at = 0; at < stream.size();) {
            const qsizetype n = 1 + random.bounded(40);
            chunks.append(stream.mid(at, n));
            at += n;
        }
        EXPECT_EQ(run(t, chunks), t.expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Noise, WireNoiseTest,
    ::testing::Values(
        // PDK: hex and other stray bytes, alone or in bursts.
        NoiseCase{"PdkOneStrayHexDigit", Family::Pdk, "A", 40},
        NoiseCase{"PdkStrayHexDigitBeforeEveryFrame", Family::Pdk, "7", 1},
        NoiseCase{"PdkStrayNonHexByte", Family::Pdk, "#", 3}, NoiseCase{"PdkLineEnd", Family::Pdk, "\r\n", 5},
        NoiseCase{"PdkZeroAndHighBytes", Family::Pdk, QByteArray("\0\xff", 2), 7},
        NoiseCase{"PdkBurst", Family::Pdk, "3F9#c0", 11},
        // ResponseCard: stray digits shift a frame without any non-digit to show it.
        NoiseCase{"CardOneStrayDigit", Family::ResponseCard, "7", 100},
        NoiseCase{"CardStrayDigitBeforeEveryFrame", Family::ResponseCard, "5", 1},
        NoiseCase{"CardSeveralStrayDigits", Family::ResponseCard, "12345", 13},
        NoiseCase{"CardStrayZeroAndDigit", Family::ResponseCard, "03", 17},
        NoiseCase{"CardStrayNonDigit", Family::ResponseCard, "#", 4},
        NoiseCase{"CardLineEnd", Family::ResponseCard, "\r\n", 9},
        NoiseCase{"CardStrayStar", Family::ResponseCard, "*", 6},
        // Fleetwood: a command's reply glued in front of a data line, and other noise.
        NoiseCase{"FleetwoodGluedReply", Family::Fleetwood, "REPLY", 1},
        NoiseCase{"FleetwoodGluedReplyText", Family::Fleetwood, "REPLY K4", 3},
        NoiseCase{"FleetwoodReplyLine", Family::Fleetwood, "REPLY R\r\n", 2},
        NoiseCase{"FleetwoodNulAfterReset", Family::Fleetwood, QByteArray("\0", 1), 1},
        NoiseCase{"FleetwoodTornLine", Family::Fleetwood, "C123--YZZ\r\n", 4}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::drivers::testing

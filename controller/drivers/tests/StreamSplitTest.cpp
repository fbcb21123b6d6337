/*
 * Checks that three receiver drivers store the same presses however their byte stream is cut into
 * reads. Each StreamCase holds a stream, a maker for its driver and the expected presses, and the
 * suite crosses the cases with four ways of cutting. For each cutting, run() feeds the chunks to a
 * new driver on a new bench and the stored presses must match in number, order and value.
 */
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/ResponseCardDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

#include <QRandomGenerator>

namespace tallix::controller::drivers::testing {
namespace {

using MakeDriver = std::function<std::unique_ptr<SerialReceiverDriver>(DriverBench &)>;

// A stream of several frames of one receiver family and the presses it must give, however
// the reads cut it.
struct StreamCase
{
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char *name;
    const char *baseType;
    MakeDriver make;
    QByteArray stream;
    // Zero-based keypad index first, then the key value, where the "0" key counts as 10.
    QList<Press> expected;
};

void PrintTo(const StreamCase &c, std::ostream *os)
{
    *os << c.name;
}

// A data line is a block letter, 50 characters with one per keypad, and "YZZ" with a line end.
// Block C starts at index 100, so '3' at c[2] is the press {102, 3, 0}. The reply line and the
// block of dashes must give no press.
QByteArray fleetwoodStream()
{
    QByteArray a(50, '-');
    a[0] = '1';
    a[49] = '0';
    QByteArray c(50, '-');
    c[2] = '3';
    return "A" + a + "YZZ\r\n" + "REPLY R\r\n" + "A" + QByteArray(50, '-') + "YZZ\r\n" + "C" + c + "YZZ\r\n";
}

QList<StreamCase> streamCases()
{
    // PDK frames are seven bytes, with the keypad's hex digits third and fourth and the key digit
    // sixth: "..FD.3." gives index 0, key 1. ResponseCard frames are six keypad digits and a key:
    // "0000123" is keypad 12, key 3, so {11, 3, 0}. Neither has a line end between frames.
    return {
        {"Fleetwood",
            "FWSR",
            [](DriverBench &b) { return std::make_unique<FleetwoodDriver>(b.context(), b.factory()); },
            fleetwoodStream(),
            {{0, 1, 0}, {49, 10, 0}, {102, 3, 0}}},
        {"Pdk",
            "PDK",
            [](DriverBench &b) { return std::make_unique<PdkDriver>(b.context(), b.factory()); },
            "..FD.3."
            "..ED.0."
            "..00.8.",
            {{0, 1, 0}, {17, 4, 0}, {252, 4, 0}}},
        {"ResponseCard",
            "RESPONSECARD",
            [](DriverBench &b) { return std::make_unique<ResponseCardDriver>(b.context(), b.factory()); },
            "0000123"
            "000007*"
            "0006500",
            {{11, 3, 0}, {6, 11, 0}, {649, 10, 0}}},
    };
}

// The order must match the two name arrays below, which are indexed by the enum's value.
enum class Cut { Whole, EveryByte, EverySplitPoint, RandomSizes };

void PrintTo(Cut cut, std::ostream *os)
{
    static const char *const cuts[] = {"Whole", "EveryByte", "EverySplitPoint", "RandomSizes"};
    *os << cuts[int(cut)];
}

std::string streamCaseName(const ::testing::TestParamInfo<std::tuple<StreamCase, Cut>> &info)
{
    static const char *const cuts[] = {"Whole", "EveryByte", "EverySplitPoint", "RandomSizes"};
    return std::string(std::get<0>(info.param).name) + "_" + cuts[int(std::get<1>(info.param))];
}

class StreamSplitTest : public ::testing::TestWithParam<std::tuple<StreamCase, Cut>>
{
protected:
    // Feeds the stream in the given chunks to a fresh driver and returns what was stored.
    QList<Press> run(const StreamCase &c, const QList<QByteArray> &chunks)
    {
        // Presses add up in the bench, so sharing one between runs would mix their results.
        DriverBench bench;
        bench.addRecord(QString::fromLatin1(c.baseType), 1, 1, 650, 0);
        auto driver = c.make(bench);
        EXPECT_TRUE(driver->openPort(0, 1));
        for (const QByteArray &chunk : chunks)
            bench.line(0).feed(chunk);
        return bench.presses;
    }
};

TEST_P(StreamSplitTest, LosesNoFrame)
{
    const auto &[c, cut] = GetParam();
    const QByteArray &s = c.stream;
    switch (cut) {
    case Cut::Whole:
        EXPECT_EQ(run(c, {s}), c.expected);
        break;
    case Cut::EveryByte: {
        QList<QByteArray> chunks;
        for (const char b : s)
            chunks.append(QByteArray(1, b));
        EXPECT_EQ(run(c, chunks), c.expected);
        break;
    }
    case Cut::EverySplitPoint:
        // Both parts are non-empty for each k, so the cut falls once between each pair of
        // neighbouring bytes, line ends included.
        for (qsizetype k = 1; k < s.size(); ++k)
            EXPECT_EQ(run(c, {s.left(k), s.mid(k)}), c.expected) << "split at " << k;
        break;
    case Cut::RandomSizes: {
        // The fixed seed repeats the same cuts on each execution, so a failing round can be
        // reproduced.
        QRandomGenerator random(42);
        for (int round = 0; round < 50; ++round) {
            QList<QByteArray> chunks;
            for (qsizetype at = 0; at < s.size();) {
                // At least 1, so the loop always advances; mid() shortens a chunk that would pass
                // the end.
                const qsizetype n = 1 + random.bounded(int(s.size()));
                chunks.append(s.mid(at, n));
                at += n;
            }
            EXPECT_EQ(run(c, chunks), c.expected) << "round " << round;
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, StreamSplitTest,
    ::testing::Combine(::testing::ValuesIn(streamCases()),
        ::testing::Values(Cut::Whole, Cut::EveryByte, Cut::EverySplitPoint, Cut::RandomSizes)),
    streamCaseName);

}  // namespace
}  // namespace tallix::controller::drivers::testing

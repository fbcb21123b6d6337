/*
 * Sends real bytes through a pseudo-terminal to three serial drivers and checks the pending values
 * in a ControllerCore. Each case sends one frame byte by byte and then several frames in one
 * write, because a serial port may split or join frames anywhere. The environment variable that
 * maps the COM port to the terminal has to be set before the driver opens the port.
 */
#include "controller/ControllerCore.h"
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/ResponseCardDriver.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/system/Wait.h"

#include <gtest/gtest.h>

namespace tallix::controller::drivers::testing {
namespace {

constexpr qint32 kComPort = 7;
// Upper limit of each wait in milliseconds; a wait ends as soon as its condition holds.
constexpr int kWaitMs = 5000;

using controller::testing::Pty;

// One receiver type with its input and the full set of answers expected from it.
struct PtyCase
{
    const char *name;
    const char *baseType;
    std::function<std::unique_ptr<SerialReceiverDriver>(DriverContext)> make;
    QByteArray splitFrame;  // sent a byte at a time
    QByteArray coalesced;  // several frames in one write
    QList<std::pair<int, int>> expected;  // keypad number, pending value
    QByteArray setUp;  // what the receiver must get at the vote start
};

void PrintTo(const PtyCase &c, std::ostream *os)
{
    *os << c.name;
}

// One line holds a block of 50 keypads, with a dash for those that sent nothing. Block B with
// keypad 1 is keypad 51, and block M with keypad 50 is 12 * 50 + 50 = 650.
QByteArray fleetwoodLine(char block, int keypad, char key)
{
    QByteArray keys(50, '-');
    keys[keypad - 1] = key;
    return QByteArray(1, block) + keys + "YZZ\r\n";
}

class PtyEndToEndTest : public ::testing::TestWithParam<PtyCase>
{
protected:
    PtyEndToEndTest()
        : core(host, clock)
    {
        ControllerState &s = core.state();
        s.ports = PortSettings::defaultRecord(kComPort);
        s.ports.baseType[0] = QString::fromLatin1(GetParam().baseType);
        // 13 blocks of 50 keypads make 650, the highest number that the cases use.
        s.ports.gridHi[0] = 650;
        s.ports.blockCount[0] = 13;
        s.ports.highestKeypad = 650;
        s.ports.portCount = 1;
        s.vote.options = 11;
        s.vote.voteRunning = true;
        core.responses().resetResponseArrays();
    }

    // core is built from host and clock, so both must be declared before it: members are
    // constructed in this order and destroyed in reverse.
    ControllerHost host;
    ControllerClock clock;
    ControllerCore core;
    Pty pty;
};

TEST_P(PtyEndToEndTest, KeyPressesReachTheController)
{
    const PtyCase &c = GetParam();
    ASSERT_TRUE(pty.ok());
    qputenv(SerialPortMap::environmentKey(kComPort).toLatin1().constData(), pty.device().toLocal8Bit());
    auto driver = c.make(DriverContext::forCore(core));
    ASSERT_TRUE(driver->openPort(0, kComPort));
    driver->startVote(core.state().vote);
    // Of the three receivers, just Fleetwood has a set-up text. The comparison is exact, so extra
    // bytes would fail as well. For the others nothing is checked here.
    if (!c.setUp.isEmpty()) {
        EXPECT_TRUE(waitUntil([&] { return pty.received() == c.setUp; }, kWaitMs))
            << pty.received().constData();
    }

    pty.trickle(c.splitFrame);
    pty.send(c.coalesced);
    // A reference, so the wait below sees values as they arrive. The index is the keypad number
    // minus one.
    const QVector<float> &pending = core.state().pending.value;
    const bool arrived = waitUntil(
        [&] {
            for (const auto &[keypad, value] : c.expected) {
                if (pending[keypad - 1] != float(value))
                    return false;
            }
            return true;
        },
        kWaitMs);
    EXPECT_TRUE(arrived);
    // Repeated after the wait so that a failure names the keypad concerned. Small whole numbers
    // are exact as float, so they can be compared directly.
    for (const auto &[keypad, value] : c.expected)
        EXPECT_EQ(pending[keypad - 1], float(value)) << "keypad " << keypad;
    // Counts the keypads that have a value, so a press booked on a wrong keypad fails the test
    // even when the expected ones are all there.
    int answered = 0;
    for (const float v : pending)
        answered += v != KeyValue::None;
    EXPECT_EQ(answered, c.expected.size());
    driver->close();
    EXPECT_FALSE(driver->isPortOpen(0));
}

// Key 0 is stored as 10 for Fleetwood and ResponseCard: "0006500" is keypad 650 with value 10. For
// PDK the digit 0 is key 4, so "..00.0." gives keypad 253 the value 4.
INSTANTIATE_TEST_SUITE_P(Drivers, PtyEndToEndTest,
    ::testing::Values(PtyCase{"Fleetwood",
                          "FWSR",
                          [](DriverContext ctx) { return std::make_unique<FleetwoodDriver>(std::move(ctx)); },
                          fleetwoodLine('A', 3, '2'),
                          fleetwoodLine('B', 1, '0') + fleetwoodLine('M', 50, '9'),
                          {{3, 2}, {51, 10}, {650, 9}},
                          "RGMK0"},
        PtyCase{"Pdk",
            "PDK",
            [](DriverContext ctx) { return std::make_unique<PdkDriver>(std::move(ctx)); },
            "..FD.3.",
            "..FC.2."
            "..ED.1."
            "..00.0.",
            {{1, 1}, {2, 2}, {18, 3}, {253, 4}},
            {}},
        PtyCase{"ResponseCard",
            "RESPONSECARD",
            [](DriverContext ctx) { return std::make_unique<ResponseCardDriver>(std::move(ctx)); },
            "0000123",
            "0006500"
            "0000019",
            {{12, 3}, {650, 10}, {1, 9}},
            {}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::drivers::testing

/*
 * Checks the Fleetwood driver over in-memory serial lines, in both directions. Starting a vote
 * must open the ports of matching records and write the set-up commands, which the tests compare
 * byte for byte. Bytes fed into a line must come out as key presses in the bench's store, with the
 * record's offset added. Tests add their records first, create the driver with make, and then open
 * ports or start a vote; the bench state shared with the driver decides whether a vote is running.
 */
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

namespace tallix::controller::drivers::testing {
namespace {

// A base line: block letter, 50 keypad characters ("-" where none is given), YZZ, CR LF.
QByteArray blockLine(char block, const QList<std::pair<int, char>> &keys)
{
    // Keypads count from 1 to 50 within a block, so n must stay in that range to index the array.
    QByteArray keypads(50, '-');
    for (const auto &[n, c] : keys)
        keypads[n - 1] = c;
    // The whole line is 56 bytes long: 1 + 50 + 3 + 2.
    return QByteArray(1, block) + keypads + "YZZ\r\n";
}

class FleetwoodTest : public ::testing::Test
{
protected:
    FleetwoodDriver &make()
    {
        driver = std::make_unique<FleetwoodDriver>(bench.context(), bench.factory());
        return *driver;
    }

    // Declared before the driver so that it outlives it: the driver's context points at the
    // bench's state and its callbacks capture the bench.
    DriverBench bench;
    std::unique_ptr<FleetwoodDriver> driver;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct SetUpCase
{
    const char *name;
    qint32 lo;
    qint32 hi;
    qint16 options;
    const char *allowed;
    const char *expected;
};

void PrintTo(const SetUpCase &c, std::ostream *os)
{
    *os << c.name;
}

class FleetwoodSetUpTest
    : public FleetwoodTest
    , public ::testing::WithParamInterface<SetUpCase>
{
};

TEST_P(FleetwoodSetUpTest, SendsResetRangeKeysAndLocks)
{
    const SetUpCase &c = GetParam();
    bench.addRecord(QStringLiteral("FWSR"), 3, c.lo, c.hi, 0);
    bench.state.vote.options = c.options;
    bench.state.vote.pcaOptions = QString::fromLatin1(c.allowed);
    make().startVote(bench.state.vote);
    ASSERT_TRUE(driver->isPortOpen(0));
    EXPECT_EQ(bench.line(0).portNumber(), 3);
    EXPECT_EQ(bench.line(0).settings().baudRate, 9600);
    EXPECT_EQ(bench.line(0).written, QByteArray(c.expected));
    EXPECT_EQ(bench.events, QStringList{QStringLiteral("FW - Base Init")});
}

// Keypads 30 to 120 end in block C, as (120 + 49) / 50 is 3. K carries the option count, but 0 for
// twelve options or when a list is given. The L commands name the keys absent from the list:
// option 10 is key 0, so "1,2,10," locks 3 to 9, while an empty list locks nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FleetwoodSetUpTest,
    ::testing::Values(SetUpCase{"OneBlockA", 1, 40, 4, "", "RSAK4"},
        SetUpCase{"ThreeBlocks", 30, 120, 4, "", "RGCK4"},
        SetUpCase{"SecondBlockOnly", 51, 100, 4, "", "RSBK4"},
        SetUpCase{"TwelveOptions", 1, 40, 12, "", "RSAK0"},
        SetUpCase{"AllowedList", 1, 40, 4, "1,2,10,", "RSAK0L3L4L5L6L7L8L9"},
        // "11," is an entry of its own: it allows neither key 1 nor the 0 key.
        SetUpCase{"WholeEntries", 1, 40, 4, "11,", "RSAK0L0L1L2L3L4L5L6L7L8L9"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FleetwoodTest, SetUpOrdersCommandsPortByPortAndSkipsOtherFamilies)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 40, 0);
    bench.addRecord(QStringLiteral("PDK"), 4, 1, 40, 0);
    bench.addRecord(QStringLiteral("fweuro"), 5, 1, 40, 100);
    bench.state.vote.options = 3;
    make().startVote(bench.state.vote);
    EXPECT_FALSE(driver->isPortOpen(1));
    EXPECT_EQ(bench.line(0).written, QByteArray("RSAK3"));
    EXPECT_EQ(bench.line(2).written, QByteArray("RSAK3"));
    EXPECT_EQ(bench.line(1).written, QByteArray());
    EXPECT_FALSE(driver->sendFleetwoodCommand(QStringLiteral("R"), 2));  // element 1 is closed
}

TEST_F(FleetwoodTest, DecodesKeysOfABlockLine)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 150, 0);
    make().openPort(0, 3);
    // Block B starts at index 50, so position 2 gives 50 + 2 - 1 = 51. The character 0 counts as
    // value 10 and the colon as value 0, while x gives no press.
    bench.line(0).feed(blockLine('B', {{2, '7'}, {10, '0'}, {11, ':'}, {12, 'x'}}));
    EXPECT_EQ(bench.presses, (QList<Press>{{51, 7, 0}, {59, 10, 0}, {60, 0, 0}}));
}

TEST_F(FleetwoodTest, EmptyBlocksAndRepliesGiveNothingUnlessNullVoteDebugIsOn)
{
    bench.addRecord(QStringLiteral("FW"), 3, 1, 50, 0);
    make().openPort(0, 3);
    bench.line(0).feed(blockLine('A', {}) + "REPLY OK 00000000000000000000000000000000000000000000YZZ\r\n");
    EXPECT_TRUE(bench.presses.isEmpty());
    // At 100 percent every empty position yields a press of value 1, so one empty line gives 50.
    driver->setNullVoteDebugPercent(100);
    bench.line(0).feed(blockLine('A', {}));
    ASSERT_EQ(bench.presses.size(), 50);
    EXPECT_EQ(bench.presses.front(), (Press{0, 1, 0}));
    EXPECT_EQ(bench.presses.back(), (Press{49, 1, 0}));
}

TEST_F(FleetwoodTest, DataOutsideAVoteClosesThePortUntilTheNextVote)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 50, 0);
    bench.state.vote.voteRunning = false;
    make().openPort(0, 3);
    // This key press is dropped, not kept for later: after the next vote opens the port, only the
    // line fed then is stored.
    bench.line(0).feed(blockLine('A', {{1, '1'}}));
    EXPECT_FALSE(driver->isPortOpen(0));
    EXPECT_TRUE(bench.presses.isEmpty());
    bench.state.vote.voteRunning = true;
    driver->startVote(bench.state.vote);
    EXPECT_TRUE(driver->isPortOpen(0));
    bench.line(0).feed(blockLine('A', {{1, '1'}}));
    EXPECT_EQ(bench.presses, (QList<Press>{{0, 1, 0}}));
}

TEST_F(FleetwoodTest, EachPortKeepsItsOwnPartialLine)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 50, 0);
    bench.addRecord(QStringLiteral("FWSR"), 4, 1, 50, 200);
    make().openPort(0, 3);
    driver->openPort(1, 4);
    const QByteArray a = blockLine('A', {{1, '1'}});
    const QByteArray b = blockLine('A', {{2, '2'}});
    // The two lines arrive interleaved, cut at bytes 20 and 33, so one shared buffer would mix
    // them. The offset of 200 puts keypad 2 of the second port at index 201.
    bench.line(0).feed(a.left(20));
    bench.line(1).feed(b.left(33));
    bench.line(0).feed(a.mid(20));
    bench.line(1).feed(b.mid(33));
    EXPECT_EQ(bench.presses, (QList<Press>{{0, 1, 0}, {201, 2, 1}}));
}

TEST_F(FleetwoodTest, NoiseBeforeALineDoesNotHideIt)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 50, 0);
    make().openPort(0, 3);
    // The explicit length keeps the zero byte, which would otherwise end the string at once.
    bench.line(0).feed(QByteArray("\0", 1) + "junk" + blockLine('A', {{5, '5'}}));
    bench.line(0).feed(QByteArray(1000, 'z'));  // a flood without line ends is not kept whole
    // The line end closes off the flood, so the block line after it is read from its own first
    // byte.
    bench.line(0).feed("\r\n" + blockLine('A', {{6, '6'}}));
    EXPECT_EQ(bench.presses, (QList<Press>{{4, 5, 0}, {5, 6, 0}}));
}

}  // namespace
}  // namespace tallix::controller::drivers::testing

/*
 * Feeds raw bytes into the PDK and ResponseCard drivers through fake serial lines and compares the
 * presses that reach the bench. Both formats use frames of seven bytes, from which a driver takes
 * a keypad number and a key. The stored index is the record's offset plus the keypad number minus
 * one. Records are added to the bench before the driver is made, and a line exists once its port
 * has been opened.
 */
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/ResponseCardDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

#include <QSet>

namespace tallix::controller::drivers::testing {
namespace {

// A PDK frame with the keypad digits h1, h2 and the key digit v; the unused bytes vary.
QByteArray pdkFrame(char h1, char h2, char v)
{
    // The digits sit at bytes 2 and 3 and the key at byte 5, counted from 0. Starting from a
    // QByteArray makes each plus append; a char added to a bare literal would move a pointer.
    return QByteArray("x") + "y" + h1 + h2 + "z" + v + "w";
}

class PdkTest : public ::testing::Test
{
protected:
    PdkTest() { bench.addRecord(QStringLiteral("PDK"), 2, 1, 300, 0); }
    PdkDriver &make()
    {
        // Built on request and not in the constructor, so that a test can first change offsets or
        // add records.
        driver = std::make_unique<PdkDriver>(bench.context(), bench.factory());
        driver->openPort(0, 2);
        return *driver;
    }

    DriverBench bench;
    std::unique_ptr<PdkDriver> driver;
};

// 256 different results with a minimum of 1 and a maximum of 256 mean that each number in that
// range is used exactly once.
TEST(PdkKeypadNumber, EveryPairOfDigitsHasItsOwnKeypad)
{
    QSet<int> seen;
    for (int h1 = 0; h1 < 16; ++h1) {
        for (int h2 = 0; h2 < 16; ++h2)
            seen.insert(PdkDriver::keypadNumber(h1, h2));
    }
    EXPECT_EQ(seen.size(), 256);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 256);
}

// Two hex digits and the keypad they stand for. The order is no plain countdown: F,D is 1 and F,C
// is 2, but E,2 is 17 and E,D is 18.
struct PdkNumberCase
{
    int h1;
    int h2;
    int keypad;
};

class PdkKeypadNumberTable : public ::testing::TestWithParam<PdkNumberCase>
{
};

TEST_P(PdkKeypadNumberTable, GivesTheReceiversKeypad)
{
    const PdkNumberCase &c = GetParam();
    EXPECT_EQ(PdkDriver::keypadNumber(c.h1, c.h2), c.keypad) << c.h1 << "," << c.h2;
}

// F,D and E,2 are the receiver's own examples; F,2 and E,3 once shared keypad 16.
INSTANTIATE_TEST_SUITE_P(Digits, PdkKeypadNumberTable,
    ::testing::Values(PdkNumberCase{15, 13, 1}, PdkNumberCase{14, 2, 17}, PdkNumberCase{15, 2, 16},
        PdkNumberCase{14, 3, 32}, PdkNumberCase{15, 12, 2}, PdkNumberCase{14, 13, 18},
        PdkNumberCase{0, 0, 253}));

// Small letters count like capitals. With offset 100, F,D is keypad 1 and index 100, and E,D is
// keypad 18 and index 117. The key digits 3, 0 and 7 stand for the keys 1, 4 and 5.
TEST_F(PdkTest, DecodesKeypadAndKey)
{
    bench.state.ports.offset[0] = 100;
    make();
    bench.line(0).feed(pdkFrame('F', 'D', '3') + pdkFrame('f', 'c', '0') + pdkFrame('E', 'D', '7'));
    EXPECT_EQ(bench.presses, (QList<Press>{{100, 1, 0}, {101, 4, 0}, {117, 5, 0}}));
}

// The first 9 has no key before it and stores nothing. The remembered key is shared by all
// keypads: B from keypad 2 repeats the 2 that keypad 1 sent.
TEST_F(PdkTest, KeyDigitsAboveSevenRepeatThePreviousKey)
{
    make();
    bench.line(0).feed(pdkFrame('F', 'D', '9'));
    EXPECT_TRUE(bench.presses.isEmpty());
    bench.line(0).feed(pdkFrame('F', 'D', '2') + pdkFrame('F', 'C', 'B'));
    EXPECT_EQ(bench.presses, (QList<Press>{{0, 2, 0}, {1, 2, 0}}));
}

// The same frame gives 8 and then 0. The flag is changed while the driver is running, so it has to
// be read for each frame.
TEST_F(PdkTest, KeyEightIsAnAbstainWhenAbstainIsAllowed)
{
    make();
    bench.line(0).feed(pdkFrame('F', 'D', '4'));
    bench.state.allowAbstain = true;
    bench.line(0).feed(pdkFrame('F', 'D', '4'));
    EXPECT_EQ(bench.presses, (QList<Press>{{0, 8, 0}, {0, 0, 0}}));
}

TEST_F(PdkTest, FramesOfEveryPortCountForTheFirstOpenOne)
{
    bench.addRecord(QStringLiteral("PDK"), 3, 1, 300, 500);
    bench.addRecord(QStringLiteral("PDK"), 4, 1, 300, 900);
    make();
    driver->closePort(0);
    driver->openPort(1, 3);
    driver->openPort(2, 4);
    // Lines are numbered in the order they were opened, so this is the port of record 2. Record 0
    // is closed, so the press is booked on record 1 with offset 500, not 900.
    bench.line(2).feed(pdkFrame('F', 'D', '3'));
    EXPECT_EQ(bench.presses, (QList<Press>{{500, 1, 1}}));
}

// Six of seven bytes are waiting. If they were kept, the first byte of the next frame would
// complete them and store a false press for keypad 1.
TEST_F(PdkTest, AnUnfinishedFrameIsDroppedAfterSilence)
{
    make();
    bench.line(0).feed(pdkFrame('F', 'D', '3').left(6));
    bench.nowMs += PdkDriver::kStaleAfterMs + 1;
    bench.line(0).feed(pdkFrame('F', 'C', '3'));
    EXPECT_EQ(bench.presses, (QList<Press>{{1, 1, 0}}));
}

// Here make does not open a port, because the tests use different records and ports.
class ResponseCardTest : public ::testing::Test
{
protected:
    ResponseCardDriver &make()
    {
        driver = std::make_unique<ResponseCardDriver>(bench.context(), bench.factory());
        return *driver;
    }

    DriverBench bench;
    std::unique_ptr<ResponseCardDriver> driver;
};

// One input and the presses it must give; an empty list means that nothing may be stored.
struct CardCase
{
    const char *name;
    const char *frame;
    qint32 offset;
    QList<Press> expected;
};

void PrintTo(const CardCase &c, std::ostream *os)
{
    *os << c.name;
}

class ResponseCardFrameTest
    : public ResponseCardTest
    , public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(ResponseCardFrameTest, DecodesOneFrame)
{
    const CardCase &c = GetParam();
    bench.addRecord(QStringLiteral("RESPONSECARD"), 5, 1, 999, c.offset);
    make().openPort(0, 5);
    EXPECT_EQ(bench.line(0).settings().baudRate, 19200);
    bench.line(0).feed(c.frame);
    EXPECT_EQ(bench.presses, c.expected);
}

// The first six digits are the keypad and the seventh byte is the key, so "0000123" is keypad 12
// with key 3, at index 11. A star is stored as 11 and a zero as 10. An unknown key is still
// stored, as 0, whereas keypad 0 or a frame of six bytes stores nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ResponseCardFrameTest,
    ::testing::Values(CardCase{"Key3", "0000123", 0, {{11, 3, 0}}},
        CardCase{"Star", "000007*", 0, {{6, 11, 0}}}, CardCase{"ZeroKey", "0000070", 0, {{6, 10, 0}}},
        CardCase{"NoValidKey", "000007?", 0, {{6, 0, 0}}}, CardCase{"Offset", "0000051", 200, {{204, 1, 0}}},
        CardCase{"KeypadZero", "0000005", 0, {}}, CardCase{"Unfinished", "000005", 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The type is matched without regard to case, so record 1 is the first of its kind. Record 2 is
// the one opened, yet its presses count for record 1 with offset 50. The two stray bytes before
// the first frame are skipped.
TEST_F(ResponseCardTest, CountsForTheFirstResponseCardRecordAndResynchronises)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 50, 0);
    bench.addRecord(QStringLiteral("ResponseCard"), 5, 1, 99, 50);
    bench.addRecord(QStringLiteral("RESPONSECARD"), 6, 1, 99, 150);
    make();
    EXPECT_EQ(driver->driverPort(), 1);
    driver->openPort(2, 6);
    bench.line(0).feed("#\n0000011"
                       "0000022");
    EXPECT_EQ(bench.presses, (QList<Press>{{50, 1, 1}, {51, 2, 1}}));
}

}  // namespace
}  // namespace tallix::controller::drivers::testing

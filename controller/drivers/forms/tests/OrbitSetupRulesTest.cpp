/*
 * Checks the calculations behind the setup window: where a keypad sits in the grid, how entry
 * boxes are corrected, the universe size, battery colours and the moving busy text. No window,
 * driver or event loop is involved, so each result depends only on the arguments passed in.
 */
#include "controller/drivers/forms/OrbitSetupRules.h"
#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "testing/QtPrint.h"

#include <QString>
#include <gtest/gtest.h>

using namespace tallix::controller::drivers;

namespace {

TEST(KeypadGridLayoutTest, RangeStartingMidColumn)
{
    // Columns hold ten keypads and start at the ten that contains the low end. For 25, (25 - 1) %
    // 10 gives row 4; the tens run from 24 / 10 = 2 to 46 / 10 = 4, hence three columns.
    const KeypadGridLayout grid(25, 47);
    EXPECT_EQ(grid.startRow(), 4);
    EXPECT_EQ(grid.columns(), 3);
    EXPECT_EQ(grid.cellOf(25).column, 0);
    EXPECT_EQ(grid.cellOf(25).row, 4);
    EXPECT_EQ(grid.cellOf(30).column, 0);
    EXPECT_EQ(grid.cellOf(30).row, 9);
    EXPECT_EQ(grid.cellOf(31).column, 1);
    EXPECT_EQ(grid.cellOf(31).row, 0);
    EXPECT_EQ(grid.cellOf(47).column, 2);
    EXPECT_EQ(grid.cellOf(47).row, 6);
}

TEST(KeypadGridLayoutTest, EveryKeypadSitsInTheRowOfItsLastDigit)
{
    const KeypadGridLayout grid(7, 133);
    for (int n = 7; n <= 133; ++n)
        ASSERT_EQ(grid.cellOf(n).row, (n - 1) % 10) << n;
    EXPECT_FALSE(grid.contains(0));
    EXPECT_FALSE(grid.contains(134));
}

TEST(KeypadGridLayoutTest, EmptyAndZeroRanges)
{
    // A reversed range has no columns and contains nothing, not even 15, which lies between its
    // ends.
    EXPECT_EQ(KeypadGridLayout(20, 10).columns(), 0);
    EXPECT_FALSE(KeypadGridLayout(20, 10).contains(15));
    const KeypadGridLayout fromZero(0, 10);  // keypad 0 has no cell
    EXPECT_EQ(fromZero.low(), 1);
    EXPECT_EQ(fromZero.columns(), 1);
    EXPECT_FALSE(fromZero.contains(0));
}

struct ClampCase
{
    const char *name;
    // The clamps take and return text, so an empty box can stay empty instead of becoming a
    // number.
    QString (*clamp)(const QString &);
    const char *in;
    const char *out;
};

void PrintTo(const ClampCase &c, std::ostream *os)
{
    *os << c.name << "(" << c.in << ")";
}

class ClampTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(ClampTest, CorrectsOnLeaving)
{
    EXPECT_EQ(GetParam().clamp(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().out));
}

// Group sizes are rounded up as well as limited to 2 to 128: 7 becomes 8 and 127 becomes 128.
const ClampCase kClampCases[] = {
    {"channel", clampRadioChannel, "5", "6"},
    {"channel", clampRadioChannel, "78", "77"},
    {"channel", clampRadioChannel, "40", "40"},
    {"channel", clampRadioChannel, "", ""},
    {"session", clampSessionId, "300", "255"},
    {"session", clampSessionId, "0", "0"},
    {"group", clampGroupSize, "7", "8"},
    {"group", clampGroupSize, "1", "2"},
    {"group", clampGroupSize, "200", "128"},
    {"group", clampGroupSize, "127", "128"},
    {"group", clampGroupSize, "32", "32"},
};
INSTANTIATE_TEST_SUITE_P(Boxes, ClampTest, ::testing::ValuesIn(kClampCases));

TEST(UniverseTest, BoxAndArgument)
{
    // With no size entered, the box takes the number of keypads, 32 - 1 + 1 = 32. The argument
    // adds 320, giving 352, and is capped: 4000 + 320 becomes 4095.
    const UniverseSize empty = universeSize(0, 1, 32);
    EXPECT_EQ(empty.boxValue, 32);
    EXPECT_EQ(empty.argument, 352);
    EXPECT_EQ(universeSize(4000, 1, 32).argument, 4095);
    EXPECT_EQ(universeSize(0, 5, 5).argument, 321);
    EXPECT_EQ(universeSize(9000, 1, 32).boxValue, 4095);
}

// The scale runs in opposite directions. On firmware 2 the colour worsens as the level rises (180,
// 181, 221); on 3 and 4 it worsens as the level falls (150, 130, 119).
TEST(BatteryColourTest, ByFirmware)
{
    EXPECT_EQ(batteryColour(130, 3), OrbitColour::Orange);
    EXPECT_EQ(batteryColour(119, 3), OrbitColour::Red);
    EXPECT_EQ(batteryColour(150, 4), OrbitColour::Green);
    EXPECT_EQ(batteryColour(130, 2), OrbitColour::Green);
    EXPECT_EQ(batteryColour(221, 2), OrbitColour::Red);
    EXPECT_EQ(batteryColour(181, 2), OrbitColour::Orange);
    EXPECT_EQ(batteryColour(180, 2), OrbitColour::Green);
}

TEST(BusyTextTest, BarsMoveOutThenIn)
{
    bool movingIn = false;
    QString text = QStringLiteral("     |Go|     ");
    text = animateBusyText(text, movingIn);
    EXPECT_EQ(text, QStringLiteral("    | Go |    "));
    // Each call moves both bars one place, so the five spaces are used up after five calls. The
    // sixth turns the direction round and already moves inwards.
    for (int i = 0; i < 4; ++i)
        text = animateBusyText(text, movingIn);
    EXPECT_EQ(text, QStringLiteral("|     Go     |"));
    text = animateBusyText(text, movingIn);
    EXPECT_TRUE(movingIn);
    EXPECT_EQ(text, QStringLiteral(" |    Go    | "));
}

}  // namespace

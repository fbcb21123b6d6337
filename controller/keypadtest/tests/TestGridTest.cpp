/*
 * Checks how BuildTestGrid lays out the keypads of the ports in cells, and the colour helpers that
 * go with it. Keypads run down column pairs, number on the left and answer or name on the right,
 * with an empty row between the tens. A shown port starts a new pair in its own colour. Positions
 * are looked up by data-line number, which is the keypad's own number plus its port's offset.
 */
#include "controller/keypadtest/TestGrid.h"

#include <gtest/gtest.h>

using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

struct Port
{
    int com;
    int lo;
    int hi;
    int offset = 0;
    bool duplicate = false;
    const char *base = "FLEETWOOD";
};

PortSettings portsOf(std::initializer_list<Port> list)
{
    PortSettings s;
    // PortSettings holds parallel lists, so a port must add one entry to each of them or the
    // indexes no longer match.
    for (const Port &p : list) {
        s.portNumber.append(p.com);
        s.gridLo.append(p.lo);
        s.gridHi.append(p.hi);
        s.offset.append(p.offset);
        s.duplicate.append(p.duplicate);
        s.baseType.append(QString::fromLatin1(p.base));
    }
    s.portCount = qint16(list.size());
    return s;
}

// Column and row of a keypad by its data-line number, or (-1, -1).
std::pair<int, int> where(const TestGridLayout &g, int dataLine)
{
    const auto c = g.cellOfKeypad(dataLine);
    return c ? std::pair<int, int>{c->Col, c->Row} : std::pair<int, int>{-1, -1};
}

TEST(TestGrid, OnePortOfFiftyFillsThreeColumnPairsAroundTheSeparatorRow)
{
    // For a block from 1, keypad n sits in pair (n-1)/20 at place (n-1)%20, and places from 10 on
    // move down one row for the separator. Keypad 40 gives pair 1, so column 2, and place 19, so
    // row 20.
    const TestGridLayout g = BuildTestGrid(portsOf({{3, 1, 50}}), false);
    EXPECT_EQ(g.columnCount, 6);
    EXPECT_EQ(where(g, 1), std::make_pair(0, 0));
    EXPECT_EQ(where(g, 10), std::make_pair(0, 9));
    EXPECT_EQ(where(g, 11), std::make_pair(0, 11));
    EXPECT_EQ(where(g, 20), std::make_pair(0, 20));
    EXPECT_EQ(where(g, 21), std::make_pair(2, 0));
    EXPECT_EQ(where(g, 40), std::make_pair(2, 20));
    EXPECT_EQ(where(g, 50), std::make_pair(4, 9));
    for (int c = 0; c < g.columnCount; ++c)
        EXPECT_EQ(g.cell(c, kSeparatorRow), nullptr) << c;
    // The answer cell beside each keypad starts as a purple "-".
    ASSERT_NE(g.cell(1, 0), nullptr);
    EXPECT_EQ(g.cell(1, 0)->text, QStringLiteral("-"));
    EXPECT_EQ(g.cell(1, 0)->colour, kResponseColour);
    EXPECT_EQ(g.labels.size(), 1);
    EXPECT_EQ(g.labels[0].caption, QStringLiteral("COM\n3"));
}

TEST(TestGrid, ABlockStartsAtTheRowOfItsFirstKeypadsLastDigit)
{
    // Rows 0 to 3 stay empty, so the numbers keep the rows they have in a block from 1. Keypads 5
    // to 20 fill the first pair and 21 to 24 start the second.
    const TestGridLayout g = BuildTestGrid(portsOf({{1, 5, 24}}), false);
    EXPECT_EQ(g.columnCount, 4);
    EXPECT_EQ(where(g, 5), std::make_pair(0, 4));
    EXPECT_EQ(where(g, 10), std::make_pair(0, 9));
    EXPECT_EQ(where(g, 11), std::make_pair(0, 11));
    EXPECT_EQ(where(g, 21), std::make_pair(2, 0));
    EXPECT_EQ(where(g, 24), std::make_pair(2, 3));
    EXPECT_EQ(g.cell(0, 3), nullptr);
    EXPECT_EQ(where(g, 4), std::make_pair(-1, -1));
}

TEST(TestGrid, EachPortIsABlockOfItsOwnInItsOwnColour)
{
    const TestGridLayout g
        = BuildTestGrid(portsOf({{1, 1, 10, 0}, {2, 1, 10, 50, false, "orbitkey base v3"}}), false);
    EXPECT_EQ(g.columnCount, 4);
    EXPECT_EQ(where(g, 51), std::make_pair(2, 0));
    EXPECT_EQ(where(g, 60), std::make_pair(2, 9));
    ASSERT_NE(g.cell(2, 0), nullptr);
    EXPECT_EQ(g.cell(2, 0)->text, QStringLiteral("1"));
    EXPECT_EQ(g.cell(2, 0)->port, 1);
    EXPECT_NE(g.cell(2, 0)->colour, g.cell(0, 0)->colour);
    EXPECT_EQ(g.labels[1].caption, QStringLiteral("BASE\n2"));
    EXPECT_EQ(g.labels[1].colour, g.cell(2, 0)->colour);
    EXPECT_EQ(g.GridKeypads.size(), 20);
    EXPECT_EQ(g.GridKeypads[10], 51.0);
}

TEST(TestGrid, AFirstPortOfOneKeypadEndsItsBlock)
{
    // Keypad 7 is both first and last of its port, so the block must close as soon as it opens.
    const TestGridLayout g = BuildTestGrid(portsOf({{1, 7, 7}, {2, 1, 3, 10}}), false);
    EXPECT_EQ(g.columnCount, 4);
    EXPECT_EQ(where(g, 7), std::make_pair(0, 6));
    // The second port's keypads start their own column pair, numbered and coloured as theirs.
    EXPECT_EQ(where(g, 11), std::make_pair(2, 0));
    EXPECT_EQ(where(g, 13), std::make_pair(2, 2));
    EXPECT_EQ(g.cell(2, 0)->text, QStringLiteral("1"));
    EXPECT_EQ(g.cell(2, 0)->port, 1);
}

TEST(TestGrid, SkippedPortsLeaveLabelsAndKeypadsInOneColourPerShownPort)
{
    PortSettings s = portsOf({{1, 1, 5}, {0, 1, 5, 10}, {4, 1, 5, 20, true}, {5, 1, 5, 30}});
    const TestGridLayout g = BuildTestGrid(s, false);
    ASSERT_EQ(g.labels.size(), 2);
    // The label's index is the port's place in the settings, while columns count shown ports only,
    // so the fourth port sits at column 2.
    EXPECT_EQ(g.labels[1].index, 3);
    EXPECT_EQ(g.labels[1].colour, g.cell(2, 0)->colour);
    EXPECT_EQ(where(g, 11), std::make_pair(-1, -1));  // port without a serial number
    EXPECT_EQ(where(g, 21), std::make_pair(-1, -1));  // duplicate
    EXPECT_EQ(where(g, 31), std::make_pair(2, 0));
}

TEST(TestGrid, ColoursWrapPastTheTenthShownPort)
{
    PortSettings s;
    for (int p = 0; p < 12; ++p) {
        s.portNumber.append(p + 1);
        s.gridLo.append(1);
        s.gridHi.append(2);
        // Offsets ten apart keep the data lines of the ports from overlapping. At two columns a
        // port, the twelfth starts at column 22.
        s.offset.append(p * 10);
        s.duplicate.append(false);
        s.baseType.append(QStringLiteral("FLEETWOOD"));
    }
    s.portCount = 12;
    const TestGridLayout g = BuildTestGrid(s, false);
    ASSERT_EQ(g.labels.size(), 12);
    EXPECT_EQ(g.labels[10].colour, g.labels[0].colour);
    EXPECT_EQ(g.labels[11].colour, g.labels[1].colour);
    EXPECT_EQ(g.cell(22, 0)->colour, g.labels[11].colour);
}

TEST(TestGrid, WideNumbersWidenTheirColumnAndInventoryHasNameColumns)
{
    // Each range crosses a power of ten and so needs one digit more than lo: 995 to 1005 needs
    // four digits and a width of 600.
    for (const auto &[lo, width] : {std::pair{995, 600}, {9995, 700}, {99995, 800}}) {
        const TestGridLayout g = BuildTestGrid(portsOf({{1, lo, lo + 10}}), true);
        EXPECT_EQ(g.columnWidths[0], width) << lo;
        EXPECT_EQ(g.columnWidths[1], 2500);
        ASSERT_NE(g.cell(1, g.cellOfKeypad(lo)->Row), nullptr);
        EXPECT_EQ(g.cell(1, g.cellOfKeypad(lo)->Row)->text, QString());
        EXPECT_EQ(g.cell(1, g.cellOfKeypad(lo)->Row)->fontSize, 8);
    }
}

TEST(TestGrid, RangesFromADamagedFileAreBounded)
{
    // The first two ports are left out whole, not cut to a usable part. The four keypads left are
    // the third port's, which moves up to column 0.
    const TestGridLayout g = BuildTestGrid(portsOf({{1, 1, 2000000000}, {2, -5, 3}, {3, 1, 4}}), false);
    EXPECT_EQ(g.columnCount, 2);
    EXPECT_EQ(g.GridKeypads.size(), 4);
    EXPECT_EQ(where(g, 4), std::make_pair(0, 3));
    const TestGridLayout none = BuildTestGrid(PortSettings{}, false);
    EXPECT_EQ(none.columnCount, 0);
}

TEST(TestGrid, PortColourLookupAndBatteryLevels)
{
    const auto colours = InitPortColours(qRgb(1, 2, 3));
    EXPECT_EQ(FindPortColour(colours, colours[9]), 9);
    EXPECT_EQ(FindPortColour(colours, qRgb(0, 0, 0)), -1);
    EXPECT_EQ(FindPortColour(colours, qRgb(1, 2, 3)), 0);

    struct Case
    {
        int reading;
        const char *text;
        bool first;
        QRgb colour;
    };
    // With first set, a higher reading is better: low up to 134, medium up to 144, then high.
    // Without it the scale is reversed: high up to 180, medium up to 220, then low. A text wins
    // over the reading, and each text here contradicts its reading, such as "High" with 300.
    for (const Case &c : {Case{134, "", true, kBatteryLow},
             {135, "", true, kBatteryMedium},
             {144, "", true, kBatteryMedium},
             {145, "", true, kBatteryHigh},
             {180, "", false, kBatteryHigh},
             {181, "", false, kBatteryMedium},
             {220, "", false, kBatteryMedium},
             {221, "", false, kBatteryLow},
             {0, "Med", false, kBatteryMedium},
             {300, "High", false, kBatteryHigh},
             {0, "Low", false, kBatteryLow}})
        EXPECT_EQ(BatteryColour(c.reading, QString::fromLatin1(c.text), c.first), c.colour)
            << c.reading << " " << c.text << " " << c.first;
}

}  // namespace

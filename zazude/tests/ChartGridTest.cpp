/*
 * Checks how charts are laid out in a grid, with widths, heights and positions given as fractions
 * of the whole. The automatic layout picks columns and rows from the number of charts and fills an
 * area that depends on whether a question is shown. The manual layout takes the area, the number
 * across and the direction of filling from its caller. Both return a list of slots in chart order,
 * which one shared helper compares with hand-worked boxes. The last tests cover the inputs of the
 * manual layout: the rounded number across, and the area worked out from a window over the show.
 */
#include "zazude/ChartGrid.h"

#include <QList>

#include <gtest/gtest.h>

#include <vector>

namespace tallix::zazude {
namespace {

// Wide enough for the expected values, which are rounded to five or six decimals, and for float
// arithmetic, yet far below the narrowest gap between slots in the tables, 0.01.
constexpr float kTol = 0.0005f;

struct Box
{
    float width, height, left, top;
};

// Order counts: slot i must be the place of chart i, so a right set of boxes in the wrong order
// fails.
void expectSlots(const QList<ZazudeChartSlot> &got, const std::vector<Box> &want)
{
    // Stops the helper on a wrong count, since the loop below would otherwise read past the end of
    // a shorter list.
    ASSERT_EQ(got.size(), qsizetype(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        EXPECT_NEAR(got.at(i).Width, want[i].width, kTol);
        EXPECT_NEAR(got.at(i).Height, want[i].height, kTol);
        EXPECT_NEAR(got.at(i).Left, want[i].left, kTol);
        EXPECT_NEAR(got.at(i).Top, want[i].top, kTol);
    }
}

struct AutoCase
{
    int charts;
    int columns, rows;
    std::vector<Box> boxes;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside AutoCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const AutoCase &c, std::ostream *os)
{
    *os << c.charts << " charts";
}

constexpr float k3w = 0.25333f;  // (0.8 - 2 * 0.02) / 3
constexpr float k3a = 0.37333f, k3b = 0.64667f;

class AutoGrid : public ::testing::TestWithParam<AutoCase>
{
};

TEST_P(AutoGrid, SlotsOfASlideWithoutQuestion)
{
    const AutoCase &c = GetParam();
    const GridShape g = AutoGridShape(c.charts);
    EXPECT_EQ(g.Columns, c.columns);
    EXPECT_EQ(g.Rows, c.rows);
    // Without a question the area is 0.8 by 0.8 at 0.1, 0.1, as the case of a single chart shows.
    expectSlots(AutoGridSlots(c.charts, AutoGridArea(false, 0)), c.boxes);
}

// Gaps take 5% of the area in each direction, shared between them. Two columns have one gap of
// 0.04, so a width is (0.8 - 0.04) / 2 = 0.38 and the second left is 0.1 + 0.38 + 0.04 = 0.52;
// three columns have two gaps of 0.02. Rows are filled from the left, and a last row that is not
// full keeps the normal slot size: chart 7 stands alone at the left of row three.
INSTANTIATE_TEST_SUITE_P(ChartGrid, AutoGrid,
    ::testing::Values(AutoCase{1, 1, 1, {{0.8f, 0.8f, 0.1f, 0.1f}}},
        AutoCase{2, 2, 1, {{0.38f, 0.8f, 0.1f, 0.1f}, {0.38f, 0.8f, 0.52f, 0.1f}}},
        AutoCase{
            3, 2, 2, {{0.38f, 0.38f, 0.1f, 0.1f}, {0.38f, 0.38f, 0.52f, 0.1f}, {0.38f, 0.38f, 0.1f, 0.52f}}},
        AutoCase{4,
            2,
            2,
            {{0.38f, 0.38f, 0.1f, 0.1f},
                {0.38f, 0.38f, 0.52f, 0.1f},
                {0.38f, 0.38f, 0.1f, 0.52f},
                {0.38f, 0.38f, 0.52f, 0.52f}}},
        AutoCase{5,
            3,
            2,
            {{k3w, 0.38f, 0.1f, 0.1f},
                {k3w, 0.38f, k3a, 0.1f},
                {k3w, 0.38f, k3b, 0.1f},
                {k3w, 0.38f, 0.1f, 0.52f},
                {k3w, 0.38f, k3a, 0.52f}}},
        AutoCase{6,
            3,
            2,
            {{k3w, 0.38f, 0.1f, 0.1f},
                {k3w, 0.38f, k3a, 0.1f},
                {k3w, 0.38f, k3b, 0.1f},
                {k3w, 0.38f, 0.1f, 0.52f},
                {k3w, 0.38f, k3a, 0.52f},
                {k3w, 0.38f, k3b, 0.52f}}},
        AutoCase{7,
            3,
            3,
            {{k3w, k3w, 0.1f, 0.1f},
                {k3w, k3w, k3a, 0.1f},
                {k3w, k3w, k3b, 0.1f},
                {k3w, k3w, 0.1f, k3a},
                {k3w, k3w, k3a, k3a},
                {k3w, k3w, k3b, k3a},
                {k3w, k3w, 0.1f, k3b}}},
        AutoCase{9,
            3,
            3,
            {{k3w, k3w, 0.1f, 0.1f},
                {k3w, k3w, k3a, 0.1f},
                {k3w, k3w, k3b, 0.1f},
                {k3w, k3w, 0.1f, k3a},
                {k3w, k3w, k3a, k3a},
                {k3w, k3w, k3b, k3a},
                {k3w, k3w, 0.1f, k3b},
                {k3w, k3w, k3a, k3b},
                {k3w, k3w, k3b, k3b}}}));

TEST(ChartGrid, AutoGridWithQuestionFillsTheBandBelowTheTitle)
{
    const LayoutArea area = AutoGridArea(true, 0.2);
    EXPECT_NEAR(area.Top, 0.2f, kTol);
    EXPECT_NEAR(area.Height, 0.6f, kTol);
    // Two rows: gapY = 0.6 * 0.05, heights (0.6 - 0.03) / 2.
    expectSlots(AutoGridSlots(4, area),
        {{0.38f, 0.285f, 0.1f, 0.2f},
            {0.38f, 0.285f, 0.52f, 0.2f},
            {0.38f, 0.285f, 0.1f, 0.515f},
            {0.38f, 0.285f, 0.52f, 0.515f}});
    // A single chart has no gaps and takes the whole band.
    expectSlots(AutoGridSlots(1, area), {{0.8f, 0.6f, 0.1f, 0.2f}});
}

TEST(ChartGrid, NoChartsGiveNoSlots)
{
    EXPECT_TRUE(AutoGridSlots(0, AutoGridArea(false, 0)).isEmpty());
    // The empty result must come before any division by the number of rows or columns.
    EXPECT_TRUE(ManualGridSlots(0, AutoGridArea(false, 0), 2, GridFlow::Horizontal).isEmpty());
}

struct ManualCase
{
    const char *name;
    int charts;
    LayoutArea area;
    int across;
    GridFlow flow;
    std::vector<Box> boxes;
};

void PrintTo(const ManualCase &c, std::ostream *os)
{
    *os << c.name;
}

class ManualGrid : public ::testing::TestWithParam<ManualCase>
{
};

TEST_P(ManualGrid, Slots)
{
    const ManualCase &c = GetParam();
    expectSlots(ManualGridSlots(c.charts, c.area, c.across, c.flow), c.boxes);
}

// The order of the values is width, height, left, top, the same as in Box.
const LayoutArea kArea{0.8f, 0.8f, 0.1f, 0.1f};
const LayoutArea kSmall{0.5f, 0.4f, 0.3f, 0.2f};

// Across, the gaps share 5% of the width as in the automatic grid, but two rows are parted by only
// 2.5% of the height: 0.8 * 0.025 = 0.02, so a height is (0.8 - 0.02) / 2 = 0.39. Vertical flow
// fills a column before it moves right, so chart 2 of four stands below chart 1. A single chart
// ignores the number across and takes the area whole.
INSTANTIATE_TEST_SUITE_P(ChartGrid, ManualGrid,
    ::testing::Values(
        // The example: four charts, two across.
        ManualCase{"FourTwoAcrossHorizontal",
            4,
            kArea,
            2,
            GridFlow::Horizontal,
            {{0.38f, 0.39f, 0.1f, 0.1f},
                {0.38f, 0.39f, 0.52f, 0.1f},
                {0.38f, 0.39f, 0.1f, 0.51f},
                {0.38f, 0.39f, 0.52f, 0.51f}}},
        ManualCase{"FourTwoAcrossVertical",
            4,
            kArea,
            2,
            GridFlow::Vertical,
            {{0.38f, 0.39f, 0.1f, 0.1f},
                {0.38f, 0.39f, 0.1f, 0.51f},
                {0.38f, 0.39f, 0.52f, 0.1f},
                {0.38f, 0.39f, 0.52f, 0.51f}}},
        ManualCase{"ThreeTwoAcrossHorizontal",
            3,
            kArea,
            2,
            GridFlow::Horizontal,
            {{0.38f, 0.39f, 0.1f, 0.1f}, {0.38f, 0.39f, 0.52f, 0.1f}, {0.38f, 0.39f, 0.1f, 0.51f}}},
        ManualCase{"ThreeTwoAcrossVertical",
            3,
            kArea,
            2,
            GridFlow::Vertical,
            {{0.38f, 0.39f, 0.1f, 0.1f}, {0.38f, 0.39f, 0.1f, 0.51f}, {0.38f, 0.39f, 0.52f, 0.1f}}},
        ManualCase{"OneChartTakesTheArea", 1, kSmall, 3, GridFlow::Vertical, {{0.5f, 0.4f, 0.3f, 0.2f}}},
        // Zero across is taken as one: a single column, no division by zero.
        ManualCase{"ZeroAcrossIsOneColumn",
            2,
            kSmall,
            0,
            GridFlow::Horizontal,
            {{0.5f, 0.195f, 0.3f, 0.2f}, {0.5f, 0.195f, 0.3f, 0.405f}}},
        ManualCase{"ThreeInARow",
            3,
            kSmall,
            3,
            GridFlow::Horizontal,
            {{0.158333f, 0.4f, 0.3f, 0.2f},
                {0.158333f, 0.4f, 0.470833f, 0.2f},
                {0.158333f, 0.4f, 0.641667f, 0.2f}}}));

// The value is rounded to the nearest whole number and then held at 1 or more; NaN also ends as 1,
// so the grid gets a usable number of columns.
TEST(ChartGrid, GraphsAcrossNeverBelowOne)
{
    EXPECT_EQ(GraphsAcrossValue(0), 1);
    EXPECT_EQ(GraphsAcrossValue(0.4), 1);
    EXPECT_EQ(GraphsAcrossValue(-3), 1);
    EXPECT_EQ(GraphsAcrossValue(2.4), 2);
    EXPECT_EQ(GraphsAcrossValue(2.6), 3);
    EXPECT_EQ(GraphsAcrossValue(std::nan("")), 1);
}

TEST(ChartGrid, AreaOfAWindowOverTheShow)
{
    // The window's offset from the show is divided by the show's size: (180 - 100) / 800 = 0.1 and
    // (140 - 100) / 600 = 0.0667, with 640 / 800 and 480 / 600 for the size.
    const LayoutArea a = AreaOfRect(180, 140, 640, 480, 100, 100, 800, 600);
    EXPECT_NEAR(a.Left, 0.1f, kTol);
    EXPECT_NEAR(a.Top, 0.0666667f, kTol);
    EXPECT_NEAR(a.Width, 0.8f, kTol);
    EXPECT_NEAR(a.Height, 0.8f, kTol);
    // This window starts 50 to the left of the show and 10 above it; the negative offsets are held
    // at 0.
    const LayoutArea off = AreaOfRect(50, 90, 100, 100, 100, 100, 800, 600);
    EXPECT_EQ(off.Left, 0.f);
    EXPECT_EQ(off.Top, 0.f);
}

}  // namespace
}  // namespace tallix::zazude

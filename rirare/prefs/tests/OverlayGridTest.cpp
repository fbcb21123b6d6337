#include "rirare/prefs/OverlayGrid.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::samplePreferencesProcess;

RirareProcess pairOf(int first, int firstPoints, int second, int secondPoints)
{
    RirareProcess p = samplePreferencesProcess();
    const auto points = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QString::number(i + 1);
        return l;
    };
    if (first >= 1 && first <= 9)
        p.scaleTexts[size_t(first - 1)] = points(firstPoints);
    if (second >= 1 && second <= 9)
        p.scaleTexts[size_t(second - 1)] = points(secondPoints);
    p.plotPairs[0] = qint16(first);
    p.plotPairs[1] = qint16(second);
    return p;
}

TEST(OverlayGrid, SizeFollowsTheFirstPairAndThePlottingMode)
{
    struct Case
    {
        int a, aPoints, b, bPoints, mode;
        OverlayGridSize size;
    };
    const Case cases[] = {
        {1, 3, 2, 5, 1, {2, 4}},
        {1, 3, 2, 5, 2, {3, 5}},
        {10, 0, 2, 5, 1, {5, 4}},
        {2, 4, 10, 0, 2, {4, 5}},
        {-1, 0, 2, 5, 1, {0, 4}},
        {1, 11, 2, 11, 2, {11, 11}},
    };
    for (const Case &c : cases) {
        const RirareProcess p = pairOf(c.a, c.aPoints, c.b, c.bPoints);
        EXPECT_EQ(overlayGridSize(p, c.mode), c.size) << c.a << " " << c.b << " mode " << c.mode;
    }
}

TEST(OverlayGrid, CellsRunDownEachColumnFromTheTopLeft)
{
    // 3 and 5 points in regular plotting: 2 rows, 4 columns.
    const OverlayGrid grid(QRectF(240, 600, 6200, 3800), 2, 4);
    ASSERT_EQ(grid.cells(), 8);
    EXPECT_EQ(grid.cell(0), QRectF(240, 600, 1550, 1900));
    EXPECT_EQ(grid.cell(1), QRectF(240, 2500, 1550, 1900));  // below cell 0
    EXPECT_EQ(grid.cell(2), QRectF(1790, 600, 1550, 1900));  // top of the second column
    EXPECT_EQ(grid.cell(7), QRectF(4890, 2500, 1550, 1900));
    EXPECT_TRUE(grid.cell(8).isNull());
    // In skew plotting entry 2 is the bottom of the first column.
    const OverlayGrid skew(QRectF(0, 0, 500, 300), 3, 5);
    EXPECT_EQ(skew.cell(2), QRectF(0, 200, 100, 100));
}

TEST(OverlayGrid, ClicksNeedTheInsideDropsTakeEdgesLowerCellFirst)
{
    const OverlayGrid grid(QRectF(0, 0, 400, 200), 2, 2);  // cells 100 high, 200 wide
    const QPointF sharedEdge(50, 100);  // between cell 0 and cell 1
    EXPECT_EQ(grid.cellAt(sharedEdge, false), -1);
    EXPECT_EQ(grid.cellAt(sharedEdge, true), 0);
    EXPECT_EQ(grid.cellAt(QPointF(250, 150), false), 3);
    EXPECT_EQ(grid.cellAt(QPointF(401, 50), true), -1);

    // The middle line takes the near edge; just past it the far one.
    EXPECT_EQ(grid.drop(QPointF(50, 150), false)->cell, 1);
    EXPECT_EQ(grid.drop(QPointF(50, 150), false)->farEdge, 0);
    EXPECT_EQ(grid.drop(QPointF(50, 151), false)->farEdge, 1);
    EXPECT_EQ(grid.drop(QPointF(100, 50), true)->farEdge, 0);
    EXPECT_EQ(grid.drop(QPointF(101, 50), true)->farEdge, 1);
    EXPECT_FALSE(grid.drop(QPointF(-1, 50), true).has_value());
}

TEST(OverlayGrid, SegmentsLieOnTheirEdgeAsLongAsTheCellSide)
{
    const OverlayGrid grid(QRectF(10, 20, 400, 200), 2, 2);
    // The right edge of cell 1 and the left edge of cell 3 are two boundaries at one place.
    EXPECT_EQ(grid.segment({1, 1, 1, 0}, 4), QRectF(210, 120, 4, 100));
    EXPECT_EQ(grid.segment({3, 1, 0, 0}, 4), QRectF(210, 120, 4, 100));
    EXPECT_EQ(grid.segment({0, 0, 0, 0}, 4), QRectF(10, 20, 200, 4));
    EXPECT_EQ(grid.segment({2, 0, 1, 0}, 4), QRectF(210, 120, 200, 4));
    // A boundary of a larger grid is not drawn.
    EXPECT_TRUE(grid.segment({4, 0, 0, 0}, 4).isNull());
    EXPECT_TRUE(grid.segment({-1, 0, 0, 0}, 4).isNull());
}

}  // namespace
}  // namespace tallix::rirare

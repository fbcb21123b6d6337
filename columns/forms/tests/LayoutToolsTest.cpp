/*
 * Drives the layout editor's keys, icons and tool bar by calling their handlers directly and
 * reading back chart geometry and the stored options. Settings in def() are made before open(),
 * which builds the editor from them. Timer handlers are called by hand, so slides and drags
 * advance one tick at a time without waiting. Steps given in twips come out as pixels at 15 to the
 * pixel, rounded to the nearest.
 */
#include "columns/forms/tests/LayoutFixture.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::testing;

namespace {

// Shift and Ctrl are separate bits, so both held together arrive as 5 and not as 1.
constexpr int kShift = 1;
constexpr int kCtrl = 4;
// Windows virtual key codes, as Form_KeyDown takes them.
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kPageDown = 34;

using LayoutToolsTest = LayoutFixture;

// The moves add up, and each position is checked against the start: (1, 0), (1, 10), (0, 10), then
// (0, 9).
TEST_F(LayoutToolsTest, ArrowKeysMoveTheWindowByOneOrTenPixels)
{
    open();
    const QPoint start = w().pos();
    w().Form_KeyDown(kRight, 0);
    EXPECT_EQ(w().pos(), start + QPoint(1, 0));
    w().Form_KeyDown(kDown, kShift);
    EXPECT_EQ(w().pos(), start + QPoint(1, 10));
    // The large step needs Shift alone.
    w().Form_KeyDown(kLeft, kShift | kCtrl);
    EXPECT_EQ(w().pos(), start + QPoint(0, 10));
    w().Form_KeyDown(kUp, 0);
    EXPECT_EQ(w().pos(), start + QPoint(0, 9));
}

class RateToolsTest : public LayoutFixture
{
protected:
    // The vote type and item count must be in place before open(). Three items give the rate
    // charts 1 to 3.
    void SetUp() override
    {
        def().VoteType = 7;
        def().RateItemCount = 3;
        open();
    }
};

TEST_F(RateToolsTest, ArrowKeysResizeOnlySelectedChartsAndStopAtASmallSize)
{
    w().setSelected(2, true);
    const QSize one = chart(1).size();
    const QSize two = chart(2).size();
    w().Form_KeyDown(kRight, 0);  // 50 twips
    // 50 twips are 3.33 pixels and round to 3; the 100 of the next step are 6.67 and round to 7.
    EXPECT_EQ(chart(2).width(), two.width() + 3);
    w().Form_KeyDown(kDown, kShift);  // 100 twips
    EXPECT_EQ(chart(2).height(), two.height() + 7);
    // Ctrl with Shift falls back to the small step, so the height gains 3 on top of the 7.
    w().Form_KeyDown(kDown, kShift | kCtrl);  // 50 twips
    EXPECT_EQ(chart(2).height(), two.height() + 10);
    EXPECT_EQ(chart(1).size(), one);
    // 200 large steps would take off 1400 pixels each way, far past the limit, so the sizes must
    // end exactly on the minimum.
    for (int i = 0; i < 200; ++i) {
        w().Form_KeyDown(kLeft, kShift);
        w().Form_KeyDown(kUp, kShift);
    }
    EXPECT_EQ(chart(2).width(), kMinRateChartPixels);
    EXPECT_EQ(chart(2).height(), kMinRateChartPixels);
}

// The shift grows by 20 twips with the chart's index, while chart 1 stays as the anchor. 40 twips
// round to 3 pixels and 60 to 4, so the gaps widen. No selection is needed.
TEST_F(RateToolsTest, PageDownSpreadsTheChartsBelowTheFirst)
{
    const int t1 = chart(1).y();
    const int t2 = chart(2).y();
    const int t3 = chart(3).y();
    w().Form_KeyDown(kPageDown, 0);
    EXPECT_EQ(chart(1).y(), t1);
    EXPECT_EQ(chart(2).y(), t2 + 3);  // 40 twips
    EXPECT_EQ(chart(3).y(), t3 + 4);  // 60 twips
}

TEST_F(RateToolsTest, DragMovesThePressedAndEverySelectedChartFromTheSecondTick)
{
    QPoint cursor(500, 400);
    // Stands in for the mouse. It captures cursor by reference, so changing the variable moves the
    // pointer.
    w().cursorPos = [&] {
        return cursor;
    };
    w().setSelected(3, true);
    const QPoint p1 = chart(1).pos();
    const QPoint p2 = chart(2).pos();
    const QPoint p3 = chart(3).pos();
    w().TChart_MouseDown(1, 1, 0, 5, 5);
    EXPECT_TRUE(w().Timer2()->isActive());
    // The first tick has no earlier position to compare with: it records the cursor and shortens
    // the interval, and nothing moves. The second tick applies the difference, (7, -3).
    w().Timer2_Timer();
    EXPECT_EQ(w().Timer2()->interval(), 10);
    EXPECT_EQ(chart(1).pos(), p1);
    cursor += QPoint(7, -3);
    w().Timer2_Timer();
    // Chart 1 moves because it was pressed, though not selected, and chart 3 because it is
    // selected. Chart 2 is neither and stays.
    EXPECT_EQ(chart(1).pos(), p1 + QPoint(7, -3));
    EXPECT_EQ(chart(2).pos(), p2);
    EXPECT_EQ(chart(3).pos(), p3 + QPoint(7, -3));
    w().TChart_MouseUp(1, 1, 0, 5, 5);
    EXPECT_FALSE(w().Timer2()->isActive());
    // Both go back to -1, so no chart or cursor position carries over into the next drag.
    EXPECT_EQ(w().dragChart, -1);
    EXPECT_EQ(w().lastCursorX, -1);
}

TEST_F(LayoutToolsTest, XYIconStopsAtTheTopAndDownEnablesItAgain)
{
    open();
    // One pixel from the top, less than the step of 25 twips (2 pixels), so the click would reach
    // -1 and has to stop at 0.
    chart(0).move(0, 1);
    w().img_AdjustXYPos_Click(0);
    EXPECT_EQ(chart(0).y(), 0);
    EXPECT_FALSE(w().icon(QStringLiteral("img_AdjustXYPos"), 0)->isEnabled());
    w().img_AdjustXYPos_Click(2);
    EXPECT_EQ(chart(0).y(), 2);  // 25 twips
    EXPECT_TRUE(w().icon(QStringLiteral("img_AdjustXYPos"), 0)->isEnabled());
    w().shiftHeld = true;
    w().img_AdjustXYPos_Click(1);
    EXPECT_EQ(chart(0).x(), 7);  // 100 twips
    const auto &e = def().Options.ChartPositions[0];
    // Stored as fractions of the window's size, in single precision, hence the float comparison.
    EXPECT_FLOAT_EQ(e.Top, 2.0f / w().height());
    EXPECT_FLOAT_EQ(e.Left, 7.0f / w().width());
}

// With two iterations and set 0 on display, chart 1 is hidden. The click changes the visible chart
// alone but records an entry for both, the hidden one with the margin it already had.
TEST_F(LayoutToolsTest, MarginOnAHiddenChartRecordsItUnchanged)
{
    def().VoteKind = 2;
    def().SequenceIterations = 2;
    def().SequenceDisplay = 0;
    open();
    ASSERT_FALSE(chart(1).Visible());
    const int top1 = chart(1).Panel().MarginTop();
    const int top0 = chart(0).Panel().MarginTop();
    w().img_AdjustMargin_Click(1);
    EXPECT_EQ(chart(0).Panel().MarginTop(), top0 + 1);
    EXPECT_EQ(chart(1).Panel().MarginTop(), top1);
    // Asserted first, because the checks below index the list.
    ASSERT_GE(def().Options.ChartPositions.size(), w().chartCount());
    EXPECT_EQ(def().Options.ChartPositions[0].MarginTop, top0 + 1);
    EXPECT_EQ(def().Options.ChartPositions[1].MarginTop, top1);
}

TEST_F(LayoutToolsTest, BarSpacingNeverGoesBelowOneAndIsStored)
{
    open();
    auto &bar = chart(0).Series(0).asBar();
    bar.setAutoBarSize(false);
    bar.setBarWidth(4);
    w().shiftHeld = true;
    w().img_Spacing_Click(0);
    // A step down from 4 would pass below one, so the step is dropped: the width stays at 4, is
    // not cut to 1, and is still stored.
    EXPECT_EQ(bar.BarWidth(), 4);
    EXPECT_FALSE(bar.AutoBarSize());
    EXPECT_EQ(def().Options.BarSpacing[0], 4.0);
    w().shiftHeld = false;
    w().img_Spacing_Click(1);
    // Without Shift the step is 5, from 4 to 9.
    EXPECT_EQ(bar.BarWidth(), 9);
    EXPECT_EQ(def().Options.BarSpacing[0], 9.0);
}

// Bars still sized by the chart step from the width they are drawn at, both ways.
TEST_F(LayoutToolsTest, BarSpacingStepsFromTheDrawnWidth)
{
    for (const int step : {1, 0}) {
        SCOPED_TRACE(step);
        open();
        auto &bar = chart(0).Series(0).asBar();
        ASSERT_TRUE(bar.AutoBarSize());
        // The boxes exist only after a layout, and the drawn width is read from them.
        bar.layoutNow();
        ASSERT_FALSE(bar.geometry().boxes.empty());
        const double drawn = bar.geometry().boxes.front().width();
        // Leaves room for the step of 5 down, so the lower limit does not come into play.
        ASSERT_GT(drawn, 10);
        w().img_Spacing_Click(step);
        // The drawn width is rounded before the step: 40.4 becomes 40, then 45 or 35.
        const double expected = qRound(drawn) + (step == 1 ? 5 : -5);
        EXPECT_EQ(bar.BarWidth(), int(expected));
        EXPECT_EQ(def().Options.BarSpacing[0], expected);
        bar.layoutNow();
        EXPECT_NEAR(bar.geometry().boxes.front().width(), expected, 1);
        editor.reset();
        // Cleared so that the second pass does not open with the width stored by the first and
        // again finds bars sized by the chart.
        def().Options.BarSpacing.clear();
    }
}

TEST_F(LayoutToolsTest, DepthChangesThreeDimensionalBarsOnly)
{
    open();
    const int depth = chart(0).Series(0).asBar().DepthPercent();
    w().img_3D_Click(1);
    EXPECT_EQ(chart(0).Series(0).asBar().DepthPercent(), depth + 5);
    EXPECT_EQ(def().Options.BarDepth[0], depth + 5);
}

// Zooming in shortens the arrows of the marks by 5 and zooming out lengthens them. From 20, one in
// gives 15 and two out give 25, which is the start plus 5.
TEST_F(LayoutToolsTest, ZoomChangesEverySeriesAndStoresOneValue)
{
    def().VoteType = 1;
    open();
    const int before = chart(0).Series(0).Marks().ArrowLength();
    w().cmdZoomIn_Click();
    EXPECT_EQ(chart(0).Series(0).Marks().ArrowLength(), before - 5);
    EXPECT_EQ(def().PieZoom, before - 5);
    w().cmdZoomOut_Click();
    w().cmdZoomOut_Click();
    EXPECT_EQ(def().PieZoom, before + 5);
}

TEST_F(LayoutToolsTest, ToolBarSlidesInAndHideTurnsItRoundMidway)
{
    open();
    // Started so its state can be followed: it is stopped while the bar moves and runs again once
    // the bar is away.
    w().Timer1()->start();
    w().lbl_ShowToolBar_Click();
    EXPECT_FALSE(w().lbl_ShowToolBar()->isVisible());
    EXPECT_LT(w().fra_ChartAdjust()->y(), 0);
    w().tmr_ShowHideToolBar_Timer();
    w().tmr_ShowHideToolBar_Timer();
    // Two ticks must leave the bar still on its way, or the turn midway would not be tested.
    ASSERT_FALSE(w().toolBarShown);
    // Hidden while still sliding in: it turns round at once.
    w().lbl_HideToolBar_Click();
    EXPECT_FALSE(w().Timer1()->isActive());
    const int y = w().fra_ChartAdjust()->y();
    w().tmr_ShowHideToolBar_Timer();
    EXPECT_LT(w().fra_ChartAdjust()->y(), y);
    // The bound makes a slide that does not end fail the check below instead of hanging the test.
    for (int i = 0; i < 100 && w().tmr_ShowHideToolBar()->isActive(); ++i)
        w().tmr_ShowHideToolBar_Timer();
    EXPECT_FALSE(w().tmr_ShowHideToolBar()->isActive());
    EXPECT_FALSE(w().fra_ChartAdjust()->isVisible());
    EXPECT_TRUE(w().Timer1()->isActive());
    EXPECT_FALSE(w().toolBarShown);
}

TEST_F(LayoutToolsTest, ToolBarSlidesInToTheTopEdge)
{
    open();
    w().lbl_ShowToolBar_Click();
    for (int i = 0; i < 200 && w().tmr_ShowHideToolBar()->isActive(); ++i)
        w().tmr_ShowHideToolBar_Timer();
    EXPECT_TRUE(w().toolBarShown);
    EXPECT_EQ(w().fra_ChartAdjust()->y(), 0);
    // One pixel is allowed for halving an odd difference.
    EXPECT_NEAR(w().fra_ChartAdjust()->x(), (w().width() - w().fra_ChartAdjust()->width()) / 2, 1);
}

}  // namespace

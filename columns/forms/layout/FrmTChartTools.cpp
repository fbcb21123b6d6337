/*
 * Lets the user move, size and fine-tune charts by keys, by dragging and by tool bar icons. The
 * chart handlers loop over the charts and change them directly; those for marks, bar width, depth,
 * position and margins also write the result to m_state.VoteDefinition. Selection is kept in the
 * panel border colour, and shiftHeld, kept up to date by the key handlers, picks the larger step
 * for icon clicks. The tool bar slides on a timer of its own, with toolBarShown giving the
 * direction.
 */
#include "columns/ColumnsState.h"
#include "columns/forms/layout/FrmTChart.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

// Moving and sizing: keys, the drag timer, zoom and the sliding tool bar.

namespace tallix::columns {

using namespace tallix::chart;

namespace {

// The bar view of a series for the column and bar vote types; nullptr for the others.
BarSeries *barView(ChartSeries &s, int voteType, bool only3D)
{
    // With only3D set, just vote types 3, 9 and 12 count as columns and 5, 10 and 11 as bars, so
    // depth steps leave the other types alone.
    const bool column
        = only3D ? (voteType == 3 || voteType == 9 || voteType == 12) : charts::isColumnType(voteType);
    const bool bar
        = only3D ? (voteType == 5 || voteType == 10 || voteType == 11) : charts::isBarType(voteType);
    if (!s.isBarFamily() || (!column && !bar))
        return nullptr;
    return column ? &s.asBar() : &s.asHorizBar();
}

// The width the bars are drawn at: their own once set, else what the layout gave them; 0 when
// none is drawn.
int drawnBarWidth(BarSeries &bar, bool column)
{
    if (!bar.AutoBarSize() && bar.BarWidth() > 0)
        return bar.BarWidth();
    // The boxes are read from the geometry, so the layout has to be run first.
    bar.layoutNow();
    for (const QRectF &box : bar.geometry().boxes) {
        // Columns are measured across their width, horizontal bars across their height. The first
        // box with a positive size decides, and a sliver such as 0.3 still counts as 1.
        const double across = column ? box.width() : box.height();
        if (across > 0)
            return qMax(1, qRound(across));
    }
    return 0;
}

}  // namespace

// The border colour itself is the selection flag: 255 means selected. Any code that recolours the
// panel border therefore changes the selection as well.
bool FrmTChart::isSelected(int index)
{
    return hasChart(index) && TChart(index).Panel().Border().Color() == 255;
}

void FrmTChart::setSelected(int index, bool on)
{
    if (hasChart(index))
        TChart(index).Panel().Border().setColor(on ? 255 : 0);
}

// Outside rate mode the arrow keys move the whole form; in rate mode they resize the selected
// charts, and PageUp and PageDown change the spacing of the charts.
void FrmTChart::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == vk::Shift)
        shiftHeld = true;
    const bool big = shift == kShiftShift;
    if (!isRate()) {
        const int step = big ? 10 : 1;
        QPoint at = pos();
        switch (keyCode) {
        case vk::Left:
            at.rx() -= step;
            break;
        case vk::Up:
            at.ry() -= step;
            break;
        case vk::Right:
            at.rx() += step;
            break;
        case vk::Down:
            at.ry() += step;
            break;
        default:
            return;
        }
        move(at);
        return;
    }
    const int stepX = twipsToPxX(big ? 100 : 50);
    const int stepY = twipsToPxY(big ? 100 : 50);
    // Chart 0 is left out: keys in rate mode act from chart 1 on.
    for (int i = 1; i < chartCount(); ++i) {
        auto &c = TChart(i);
        const bool selected = isSelected(i);
        switch (keyCode) {
        case vk::PageDown:
            // The shift grows with the index, so the charts spread apart instead of moving as a
            // block: chart 1 stays, chart 2 goes down 40 twips, chart 3 goes down 60. PageUp takes
            // the same amounts back. Selection plays no part here.
            if (i >= 2)
                c.setTop(c.Top() + twipsToPxY(20 * i));
            break;
        case vk::PageUp:
            if (i >= 2)
                c.setTop(c.Top() - twipsToPxY(20 * i));
            break;
        // A resize stops at a small size: a chart never shrinks out of reach.
        case vk::Down:
            if (selected)
                c.setHeight(c.Height() + stepY);
            break;
        case vk::Up:
            if (selected)
                c.setHeight(qMax(kMinRateChartPixels, c.Height() - stepY));
            break;
        case vk::Left:
            if (selected)
                c.setWidth(qMax(kMinRateChartPixels, c.Width() - stepX));
            break;
        case vk::Right:
            if (selected)
                c.setWidth(c.Width() + stepX);
            break;
        default:
            break;
        }
    }
    refreshAll();
}

void FrmTChart::Form_KeyUp(int keyCode, int shift)
{
    Q_UNUSED(shift);
    if (keyCode == vk::Shift)
        shiftHeld = false;
}

// Drags by polling: each tick moves the dragged chart and the selected ones by the distance the
// cursor went since the tick before.
void FrmTChart::Timer2_Timer()
{
    m_timer2->setInterval(10);
    const QPoint p = cursorPos();
    // A value of -1 means there is no earlier position yet, so the first tick only records the
    // cursor and the charts don't jump.
    if (lastCursorX != -1 && lastCursorY != -1) {
        const int dx = p.x() - lastCursorX;
        const int dy = p.y() - lastCursorY;
        if (dx != 0 || dy != 0) {
            for (int i = 0; i < chartCount(); ++i) {
                if (i == dragChart || isSelected(i))
                    TChart(i).move(TChart(i).x() + dx, TChart(i).y() + dy);
            }
        }
    }
    lastCursorX = p.x();
    lastCursorY = p.y();
}

// ---- zoom -----------------------------------------------------------------------------------

static void zoomMarks(FrmTChart &w, formats::VoteDefinition &def, int delta)
{
    for (int k = 0; k < w.chartCount(); ++k) {
        auto &c = w.TChart(k);
        for (int j = 0; j < c.SeriesCount(); ++j) {
            auto &marks = c.Series(j).Marks();
            marks.setArrowLength(marks.ArrowLength() + delta);
            // One value serves all charts, so the last series visited decides what is stored;
            // without a series the stored value stays.
            def.PieZoom = qint16(marks.ArrowLength());
        }
    }
}

void FrmTChart::cmdZoomIn_Click()
{
    zoomMarks(*this, m_state.VoteDefinition, -5);
}

void FrmTChart::cmdZoomOut_Click()
{
    zoomMarks(*this, m_state.VoteDefinition, 5);
}

// ---- tool bar -------------------------------------------------------------------------------

void FrmTChart::lbl_ShowToolBar_Click()
{
    m_showToolBar->hide();
    // The size must be settled before the move, which uses it to centre the bar and to park it
    // just above the top edge. With a form 800 wide and a bar 300 wide and 40 high, it starts at
    // (250, -40).
    m_toolBar->adjustSize();
    m_toolBar->move((width() - m_toolBar->width()) / 2, -m_toolBar->height());
    m_toolBar->show();
    m_tmrToolBar->start();
}

void FrmTChart::lbl_HideToolBar_Click()
{
    // Also while the bar still slides in: it turns round and slides out, and the end of the
    // slide starts Timer1 again.
    if (!m_toolBar->isVisible())
        return;
    // Setting this during a slide in makes the next tick take the slide-out branch.
    toolBarShown = true;
    m_tmrToolBar->start();
    m_timer1->stop();
}

// One timer serves both directions: toolBarShown is false while the bar slides in and true once it
// is down or on its way out. Each end of a slide stops the timer and flips the flag for the next
// one.
void FrmTChart::tmr_ShowHideToolBar_Timer()
{
    if (!toolBarShown) {
        if (!m_toolBar->isVisible())
            m_toolBar->show();
        m_toolBar->raise();
        int top = m_toolBar->y() + twipsToPxY(kToolBarSlideInTwips);
        // The last step is cut to land exactly on the top edge: from -3 with a step of 10 the bar
        // stops at 0, not at 7.
        if (top >= 0) {
            top = 0;
            m_tmrToolBar->stop();
            toolBarShown = true;
        }
        m_toolBar->move(m_toolBar->x(), top);
    } else {
        const int top = m_toolBar->y() - twipsToPxY(kToolBarSlideOutTwips);
        m_toolBar->move(m_toolBar->x(), top);
        // The slide ends only when the bar is wholly above the form: at height 40 it goes on at
        // -40 and ends at -41. Then the show label comes back and Timer1 runs again.
        if (top < -m_toolBar->height()) {
            m_tmrToolBar->stop();
            toolBarShown = false;
            m_toolBar->hide();
            m_showToolBar->show();
            m_timer1->start();
        }
    }
}

void FrmTChart::iconFeedback(QToolButton *button, bool on)
{
    if (!button)
        return;
    button->setAutoRaise(!on);
    // The click handler goes on working without returning to the event loop, so the pressed look
    // must be painted at once. Switching it off can wait for the normal update.
    if (on)
        button->repaint();
}

// Index 0 moves the visible charts up, 1 right, 2 down and 3 left. Hidden charts stay put, but
// their positions are recorded too.
void FrmTChart::img_AdjustXYPos_Click(int index)
{
    auto *clicked = icon(QStringLiteral("img_AdjustXYPos"), index);
    iconFeedback(clicked, true);
    const int sx = twipsToPxX(shiftHeld ? 100 : 25);
    const int sy = twipsToPxY(shiftHeld ? 100 : 25);
    for (int i = 0; i < chartCount(); ++i) {
        auto &c = TChart(i);
        if (c.Visible()) {
            switch (index) {
            case 0:
                // The top edge is the limit. A chart 10 pixels down with a step of 25 goes to 0,
                // and the up icon is disabled until a move down enables it again. Left works the
                // same way with icon 1.
                if (c.Top() - sy > 0) {
                    c.setTop(c.Top() - sy);
                } else {
                    c.setTop(0);
                    icon(QStringLiteral("img_AdjustXYPos"), 0)->setEnabled(false);
                }
                break;
            case 1:
                c.setLeft(c.Left() + sx);
                icon(QStringLiteral("img_AdjustXYPos"), 3)->setEnabled(true);
                break;
            case 2:
                c.setTop(c.Top() + sy);
                icon(QStringLiteral("img_AdjustXYPos"), 0)->setEnabled(true);
                break;
            case 3:
                if (c.Left() - sx > 0) {
                    c.setLeft(c.Left() - sx);
                } else {
                    c.setLeft(0);
                    icon(QStringLiteral("img_AdjustXYPos"), 3)->setEnabled(false);
                }
                break;
            default:
                break;
            }
        }
        RecordChartPosition(i);
        RefreshChartBackground(true, true, i, false);
    }
    iconFeedback(clicked, false);
}

void FrmTChart::img_AdjustMargin_Click(int index)
{
    auto *clicked = icon(QStringLiteral("img_AdjustMargin"), index);
    iconFeedback(clicked, true);
    const int m = shiftHeld ? 5 : 1;
    for (int i = 0; i < chartCount(); ++i) {
        auto &c = TChart(i);
        if (c.Visible()) {
            auto &p = c.Panel();
            // Indexes go in pairs, top, right, bottom, left: the even one takes from the margin,
            // the odd one adds to it.
            switch (index) {
            case 0:
                p.setMarginTop(p.MarginTop() - m);
                break;
            case 1:
                p.setMarginTop(p.MarginTop() + m);
                break;
            case 2:
                p.setMarginRight(p.MarginRight() - m);
                break;
            case 3:
                p.setMarginRight(p.MarginRight() + m);
                break;
            case 4:
                p.setMarginBottom(p.MarginBottom() - m);
                break;
            case 5:
                p.setMarginBottom(p.MarginBottom() + m);
                break;
            case 6:
                p.setMarginLeft(p.MarginLeft() - m);
                break;
            case 7:
                p.setMarginLeft(p.MarginLeft() + m);
                break;
            default:
                break;
            }
        }
    }
    for (int i = 0; i < chartCount(); ++i) {
        RecordChartPosition(i);
        RefreshChartBackground(true, true, i, false);
    }
    iconFeedback(clicked, false);
}

// Index 1 widens the bars, any other index narrows them. The list is first filled up with zeros so
// that each chart has an entry to write to.
void FrmTChart::img_Spacing_Click(int index)
{
    auto *clicked = icon(QStringLiteral("img_Spacing"), index);
    iconFeedback(clicked, true);
    const int w = (index == 1 ? 1 : -1) * (shiftHeld ? 20 : 5);
    auto &spacing = m_state.VoteDefinition.Options.BarSpacing;
    while (spacing.size() < chartCount())
        spacing.append(0.0);
    for (int i = 0; i < chartCount(); ++i) {
        auto &c = TChart(i);
        for (int j = 0; j < c.SeriesCount(); ++j) {
            BarSeries *bar = barView(c.Series(j), voteType, false);
            if (!bar)
                continue;
            // The step starts from the width on show, not from an unset width of 0.
            const int from = drawnBarWidth(*bar, charts::isColumnType(voteType));
            if (from < 1)
                continue;
            // A step that would leave less than 1 is dropped, not cut short: 12 - 5 gives 7, but 4
            // - 5 leaves 4. Hidden charts keep their width too.
            const int to = from + w >= 1 && c.Visible() ? from + w : from;
            // Automatic sizing goes off so that the width set here counts, and the next click
            // starts from it in drawnBarWidth.
            bar->setAutoBarSize(false);
            bar->setBarWidth(to);
            spacing[i] = to;
        }
    }
    iconFeedback(clicked, false);
}

void FrmTChart::img_3D_Click(int index)
{
    auto *clicked = icon(QStringLiteral("img_3D"), index);
    iconFeedback(clicked, true);
    const int d = (index == 1 ? 1 : -1) * (shiftHeld ? 50 : 5);
    auto &depth = m_state.VoteDefinition.Options.BarDepth;
    while (depth.size() < chartCount())
        depth.append(0);
    for (int i = 0; i < chartCount(); ++i) {
        auto &c = TChart(i);
        for (int j = 0; j < c.SeriesCount(); ++j) {
            BarSeries *bar = barView(c.Series(j), voteType, true);
            if (!bar)
                continue;
            // A hidden chart keeps its depth, yet that depth is still stored. With several bar
            // series the last one gives the chart's entry.
            if (c.Visible())
                bar->setDepthPercent(bar->DepthPercent() + d);
            depth[i] = qint16(bar->DepthPercent());
        }
    }
    iconFeedback(clicked, false);
}

// Copies margins as they are, but stores top and left as shares of the form size, so they don't
// depend on its pixels: a top of 150 on a form 600 high becomes 0.25. A form without width or
// height is skipped, as it would mean dividing by zero.
void FrmTChart::RecordChartPosition(int index)
{
    if (!hasChart(index) || width() <= 0 || height() <= 0)
        return;
    auto &positions = m_state.VoteDefinition.Options.ChartPositions;
    // Fills the list up to this index; only then is the reference to the entry taken, since
    // appending can move the entries in memory.
    while (positions.size() <= index)
        positions.append(formats::ChartPosition{});
    auto &c = TChart(index);
    auto &e = positions[index];
    e.MarginTop = qint16(c.Panel().MarginTop());
    e.MarginLeft = qint16(c.Panel().MarginLeft());
    e.MarginBottom = qint16(c.Panel().MarginBottom());
    e.MarginRight = qint16(c.Panel().MarginRight());
    e.Top = float(double(c.Top()) / height());
    e.Left = float(double(c.Left()) / width());
}

}  // namespace tallix::columns

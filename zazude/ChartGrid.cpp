/*
 * Turns a number of charts and an area into one slot per chart, sized and placed in fractions of
 * the show window. The automatic path picks columns and rows from the count, while the manual path
 * is given the columns and derives the rows; both make equal slots with small gaps and then set
 * lefts and tops. Row order shares fillRows, and column order has its own loop at the end of
 * ManualGridSlots.
 */
#include "zazude/ChartGrid.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tallix::zazude {

namespace {

// A value as it prints with seven significant digits, so that sums of fractions that should meet
// an edge are not put off by the last bits.
double round7(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return std::strtod(buf, nullptr);
}

ZazudeChartSlot slotOf(float width, float height, float left, float top)
{
    ZazudeChartSlot s;
    s.Width = width;
    s.Height = height;
    s.Left = left;
    s.Top = top;
    return s;
}

// Row-by-row lefts and tops: the next chart goes one width and gap to the right, back to the area
// left when it would start within the last gap of the area; every columns-th chart starts a row.
void fillRows(QList<ZazudeChartSlot> &grid, const LayoutArea &area, int columns, float gapX, float gapY)
{
    // Three columns in an area from 0.1 with width 0.8 have a gap of 0.02, so wrapAt is 0.88;
    // lefts run 0.1, 0.373, 0.647, and the next, 0.92, goes back to 0.1.
    const double wrapAt = round7(double(area.Left) + area.Width - gapX);
    for (int i = 0; i < grid.size(); ++i) {
        ZazudeChartSlot &s = grid[i];
        if (i == 0) {
            s.Left = area.Left;
            s.Top = area.Top;
            continue;
        }
        const ZazudeChartSlot &prev = grid.at(i - 1);
        s.Left = prev.Left + s.Width + gapX;
        if (round7(s.Left) >= wrapAt)
            s.Left = area.Left;
        s.Top = prev.Top;
        // Left and top wrap by separate tests, so columns must be the number the slot widths were
        // computed from.
        if (i % columns == 0)
            s.Top += s.Height + gapY;
    }
}

}  // namespace

GridShape AutoGridShape(int chartCount)
{
    GridShape g;
    g.Columns = chartCount < 2 ? 1 : chartCount < 5 ? 2 : 3;
    g.Rows = chartCount < 3 ? 1 : chartCount < 7 ? 2 : 3;
    return g;
}

LayoutArea AutoGridArea(bool withQuestion, double titleBottom)
{
    LayoutArea a;
    a.Left = 0.1f;
    a.Width = 0.8f;
    if (withQuestion) {
        a.Top = float(titleBottom);
        a.Height = 0.8f - a.Top;
    } else {
        a.Top = 0.1f;
        a.Height = 0.8f;
    }
    return a;
}

QList<ZazudeChartSlot> AutoGridSlots(int chartCount, const LayoutArea &area)
{
    QList<ZazudeChartSlot> grid;
    if (chartCount <= 0)
        return grid;
    const GridShape g = AutoGridShape(chartCount);
    // All gaps together take 5% of the width, and a single column skips the division by zero.
    const float gapX = g.Columns > 1 ? area.Width / float(g.Columns - 1) * 0.05f : 0.f;
    const float gapY = g.Rows > 1 ? area.Height / float(g.Rows - 1) * 0.05f : 0.f;
    if (chartCount == 1) {
        grid.append(slotOf(area.Width, area.Height, area.Left, area.Top));
        return grid;
    }
    const float width = (area.Width - gapX * float(g.Columns - 1)) / float(g.Columns);
    const float height = (area.Height - gapY * float(g.Rows - 1)) / float(g.Rows);
    for (int i = 0; i < chartCount; ++i)
        grid.append(slotOf(width, height, 0, 0));
    fillRows(grid, area, g.Columns, gapX, gapY);
    return grid;
}

int GraphsAcrossValue(double typed)
{
    // NaN would pass the r < 1 test below and reach the int cast.
    if (!std::isfinite(typed))
        return 1;
    const double r = std::round(typed);
    // Capping before the cast keeps a huge number within int; 2.5 gives 3, 0.2 gives 1 and 5000
    // gives 1000.
    return r < 1 ? 1 : int(std::min(r, 1000.0));
}

QList<ZazudeChartSlot> ManualGridSlots(
    int chartCount, const LayoutArea &area, int graphsAcross, GridFlow flow)
{
    QList<ZazudeChartSlot> grid;
    if (chartCount <= 0)
        return grid;
    if (chartCount == 1) {
        grid.append(slotOf(area.Width, area.Height, area.Left, area.Top));
        return grid;
    }
    const int columns = std::max(1, graphsAcross);
    // Rounds up, so 7 charts on 3 columns need 3 rows.
    const int rows = (chartCount + columns - 1) / columns;
    const float gapX = columns > 1 ? area.Width / float(columns - 1) * 0.05f : 0.f;
    // Divides by rows, not by rows - 1 as AutoGridSlots does, so one row needs no special case.
    const float gapY = area.Height / float(rows) * 0.05f;
    const float width = (area.Width - gapX * float(columns - 1)) / float(columns);
    const float height = (area.Height - gapY * float(rows - 1)) / float(rows);
    for (int i = 0; i < chartCount; ++i)
        grid.append(slotOf(width, height, 0, 0));
    if (flow == GridFlow::Horizontal) {
        fillRows(grid, area, columns, gapX, gapY);
        return grid;
    }
    grid[0].Left = area.Left;
    grid[0].Top = area.Top;
    float columnLeft = area.Left;
    // Counts the charts already in the current column, the first slot included; with 3 rows, chart
    // index 3 finds row at 3, moves to the next column and leaves the count at 1.
    int row = 1;
    for (int i = 1; i < chartCount; ++i) {
        if (row >= rows) {
            grid[i].Top = area.Top;
            columnLeft += width + gapX;
            row = 0;
        } else {
            grid[i].Top = grid.at(i - 1).Top + height + gapY;
        }
        grid[i].Left = columnLeft;
        ++row;
    }
    return grid;
}

LayoutArea AreaOfRect(double left, double top, double width, double height, double showLeft, double showTop,
    double showWidth, double showHeight)
{
    LayoutArea a;
    // A window without size would divide by zero, so the default area comes back.
    if (showWidth <= 0 || showHeight <= 0)
        return a;
    a.Width = float(width / showWidth);
    a.Height = float(height / showHeight);
    a.Left = float(std::max(0.0, (left - showLeft) / showWidth));
    a.Top = float(std::max(0.0, (top - showTop) / showHeight));
    return a;
}

}  // namespace tallix::zazude

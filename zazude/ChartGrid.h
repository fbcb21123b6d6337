#pragma once

#include "zazude/ZazudeState.h"

#include <QList>

namespace tallix::zazude {

// Columns and rows of a chart grid.
struct GridShape
{
    int Columns = 1;
    int Rows = 1;
};

// Order in which the manual grid is filled.
enum class GridFlow { Horizontal = 0, Vertical = 1 };

// The fixed grid of the automatic layout for 1 to 9 charts: 3 across (2 below 5 charts, 1 below
// 2), 3 down (2 below 7, 1 below 3).
GridShape AutoGridShape(int chartCount);

// The area the automatic layout tiles: 0.1 to 0.9 across; below the title down to 0.9 when the
// slide has a question (titleBottom, a fraction of the slide height), else 0.1 to 0.9.
LayoutArea AutoGridArea(bool withQuestion, double titleBottom);

// The automatic grid's slots (width, height, left, top) inside the area, filled row by row.
QList<ZazudeChartSlot> AutoGridSlots(int chartCount, const LayoutArea &area);

// Graphs across from the number the presenter gave: rounded, and never below 1.
int GraphsAcrossValue(double typed);

// The manual grid's slots: graphsAcross columns (1 when less), as many rows as needed, filled
// row by row or column by column.
QList<ZazudeChartSlot> ManualGridSlots(
    int chartCount, const LayoutArea &area, int graphsAcross, GridFlow flow);

// The area, as fractions of the show window, that a window rectangle covers; negative left and
// top become 0.
LayoutArea AreaOfRect(double left, double top, double width, double height, double showLeft, double showTop,
    double showWidth, double showHeight);

}  // namespace tallix::zazude

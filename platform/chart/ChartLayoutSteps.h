#pragma once

// The steps of the layout pass that its files share (ChartLayout.cpp, ChartAxisLayout.cpp,
// ChartMarkPlacement.cpp).

#include "platform/chart/ChartDrawing.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <vector>

namespace tallix::chart::detail {

// The scales, the plot box, its depth and the boxes of the bars and points of a chart on axes.
void layoutAxes(ChartModel &chart, SeriesSets &sets, QRect area, ChartModel::Layout &L);

// The box of a mark of the given text size at its anchor; side: 0 above, 1 right, 2 below, 3 left.
QRect markRectAt(const QSizeF &size, const QPointF &anchor, int side, bool transparent);
// The largest mark of the points first to last, with its arrow.
QSizeF maxMarkSize(const std::vector<ChartSeries *> &series, int first, int last);
void unstackSideMarks(const std::vector<ChartSeries *> &bars, int first, int last);
void spreadPieMarks(PieSeries &pie, const QRect &area, double thick);
void settleAxisMarks(
    const SeriesSets &sets, const QRect &area, const std::vector<QRect> &covered, int first, int last);
std::vector<QRect> annotationBoxes(ChartModel &chart);

}  // namespace tallix::chart::detail

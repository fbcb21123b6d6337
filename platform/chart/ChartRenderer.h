#pragma once

#include "platform/chart/ChartModel.h"

#include <QImage>
#include <QPainter>

namespace tallix::chart {

// Lays out and draws a chart onto any painter, so that windows, pictures and tests share one
// drawing. The layout writes the pixel geometry back into the chart (axis scales, bar boxes,
// mark positions, pie radii, annotation bounds), which the chart's position members read.
class ChartRenderer
{
public:
    static void layout(ChartModel &chart, const QSize &size);
    static void paint(ChartModel &chart, QPainter &painter, const QSize &size);
    // The chart as a picture of the given size (the chart's own size when empty).
    static QImage picture(ChartModel &chart, const QSize &size = QSize());

    // The text of one point's mark.
    static QString markText(const ChartSeries &series, int index);

private:
    static void paintLaidOut(ChartModel &chart, QPainter &painter, const QSize &size);
};

}  // namespace tallix::chart

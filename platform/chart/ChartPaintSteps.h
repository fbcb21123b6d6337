#pragma once

// The painting helpers that the files of the chart painting share (ChartRenderer.cpp,
// ChartPaintTools.cpp, ChartAxisPainting.cpp, ChartSeriesPainting.cpp).

#include "platform/chart/ChartDrawing.h"
#include "platform/chart/ChartTextLog.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace tallix::chart::detail {

// While it lives, the texts drawn stand over this backdrop where the painter's own pixels are
// transparent or cannot be read (a widget).
class ScopedBackdrop
{
public:
    explicit ScopedBackdrop(const QImage *backdrop);
    ~ScopedBackdrop();
    ScopedBackdrop(const ScopedBackdrop &) = delete;
    ScopedBackdrop &operator=(const ScopedBackdrop &) = delete;

private:
    const QImage *m_before;
};

// Draws text with the font's colour, shadow and outline; a text that would not read on what lies
// under it stands on a plate.
void drawText(QPainter &p, const QRectF &rect, int flags, const QString &raw, const ChartFont &font,
    OleColor colorOverride = kNoColor);
QPen penOf(const ChartPen &pen, double extraWidth = 0);
QBrush gradientBrush(const ChartGradient &g, const QRectF &r, OleColor ownerColor);
QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d);

// leader: the mark may have been moved away from its point, and then gets a line back to it.
// on: the colour a mark is drawn over (its own bar's), or kNoColor.
void paintMark(QPainter &p, const ChartSeries &s, int i, const QRect &box, const QPointF &from,
    bool leader = false, bool arrow = true, OleColor on = kNoColor);
void paintBar(QPainter &p, const BarSeries &s, int i, const QRectF &r, const QPointF &depth, bool horizontal);
void paintPointer(QPainter &p, const LineSeries &s, int i, const QRectF &r);
// The pointers of points first to last. A series of many points stamps one drawn pointer per
// colour and size at each place (to the nearest device pixel) instead of drawing each anew.
void paintPointers(QPainter &p, const LineSeries &s, int first, int last);
void paintPie(ChartModel &chart, QPainter &p, PieSeries &pie);
// Walls, grid, bars, lines, axes and marks of a chart on axes, as laid out in L.
void paintAxisChart(ChartModel &chart, QPainter &p, SeriesSets &sets, const ChartModel::Layout &L);

}  // namespace tallix::chart::detail

#pragma once

// Structural checks of drawn charts for the picture tests: where things stand, with margins,
// never exact pixels, so that they hold whatever fonts a machine has.

#include "platform/chart/ChartDrawing.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tallix::chart::testing {

// How far the drawing stays from each edge of a picture: rows and columns that hold only the
// background colour.
struct Gaps
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

inline Gaps drawnGaps(const QImage &picture, const QColor &background, int tolerance = 30)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const auto differs = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        return std::abs(qRed(p) - background.red()) + std::abs(qGreen(p) - background.green())
            + std::abs(qBlue(p) - background.blue())
            > tolerance;
    };
    int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (differs(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return Gaps{img.width(), img.width(), img.height(), img.height()};
    return Gaps{minX, img.width() - 1 - maxX, minY, img.height() - 1 - maxY};
}

// Pixels of a picture close to a colour (summed channel difference within tolerance).
inline int pixelsNear(const QImage &picture, const QColor &c, int tolerance = 80)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    int hits = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue())
                <= tolerance)
                ++hits;
        }
    }
    return hits;
}

inline QString pointName(int series, int i)
{
    return QStringLiteral("series %1 point %2").arg(series).arg(i);
}

// A bar's box with its 3D top and side faces.
inline QRectF barWithFaces(TChart &chart, ChartSeries &s, int i)
{
    const QRectF r = s.geometry().boxes.at(size_t(i));
    const QPointF d = chart.chartLayout().depth * (s.asBar().DepthPercent() / 100.0);
    return r.adjusted(0, -d.y(), d.x(), 0);
}

// Problems with the marks of a laid-out chart: a mark closer than `margin` pixels to an edge, a
// doubled blank in a mark, a mark over a bar of no length.
inline QStringList markProblems(TChart &chart, int margin)
{
    QStringList problems;
    const QRect inside = QRect(QPoint(0, 0), chart.size()).adjusted(margin, margin, -margin, -margin);
    const ChartModel::Layout &L = chart.chartLayout();
    for (int k = 0; k < chart.SeriesCount(); ++k) {
        ChartSeries &s = chart.Series(k);
        if (!s.Active())
            continue;
        const bool bars = s.isBarFamily();
        for (int i = 0; i < s.Count(); ++i) {
            if (bars && (i < L.firstPoint || i > L.lastPoint))
                continue;
            const bool shown = detail::markShown(s, i);
            const QRect r = s.Marks().Positions().position(i).rect();
            if (bars && s.value(i) == 0 && shown)
                problems << pointName(k, i) + QStringLiteral(": a mark over an empty slot");
            if (!shown || r.isEmpty())
                continue;
            if (!inside.contains(r))
                problems << pointName(k, i)
                        + QStringLiteral(": mark (%1,%2 %3x%4) within %5 px of the edge")
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height())
                              .arg(margin);
            const QString text = ChartRenderer::markText(s, i);
            if (text.contains(QStringLiteral("  ")))
                problems << pointName(k, i) + QStringLiteral(": doubled blank in \"") + text + u'"';
        }
    }
    return problems;
}

// 3D horizontal bars of one series whose top face reaches into the bar above.
inline QStringList touchingBarTops(TChart &chart, ChartSeries &s, double gap = 1)
{
    QStringList problems;
    std::vector<QRectF> boxes;
    const ChartModel::Layout &L = chart.chartLayout();
    for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i)
        if (s.drawColor(i) != kNoColor && !s.IsNull(i))
            boxes.push_back(barWithFaces(chart, s, i));
    std::sort(boxes.begin(), boxes.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
    for (size_t k = 1; k < boxes.size(); ++k)
        if (boxes[k].top() < boxes[k - 1].bottom() + gap)
            problems << QStringLiteral("bar at %1 reaches the bar above (bottom %2)")
                            .arg(boxes[k].top())
                            .arg(boxes[k - 1].bottom());
    return problems;
}

// True when a point lies on a pie, its top or its side wall.
inline bool onPie(TChart &chart, PieSeries &pie, const QPointF &pt)
{
    chart.chartLayout();
    const auto &g = pie.geometry();
    const double thick = detail::pieThickness(chart, g.xRadius);
    const double dy = std::clamp(pt.y() - g.centre.y(), 0.0, thick);
    const double nx = (pt.x() - g.centre.x()) / g.xRadius;
    const double ny = (pt.y() - g.centre.y() - dy) / g.yRadius;
    return nx * nx + ny * ny <= 1.0;
}

}  // namespace tallix::chart::testing

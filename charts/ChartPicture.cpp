/*
 * Draws a chart off screen into a transparent picture for a slide; the chart itself keeps the
 * cleared panel afterwards.
 */
#include "charts/ChartPicture.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"

#include <QPainter>

namespace tallix::charts {

QImage ChartSlidePicture(chart::TChart &chart)
{
    chart.Panel().BackImageClear();
    chart.Panel().setColor(chart::kNoColor);
    const QSize size = chart.size().expandedTo(QSize(1, 1));
    QImage picture(size * kSlidePictureDensity, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDotsPerMeterX(3780 * kSlidePictureDensity);
    picture.setDotsPerMeterY(3780 * kSlidePictureDensity);
    // Set before the painter opens, which then works in chart pixels: an 800 by 600 chart fills
    // 1600 by 1200 picture pixels.
    picture.setDevicePixelRatio(kSlidePictureDensity);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    chart::ChartRenderer::paint(chart, painter, size);
    painter.end();
    return picture;
}

}  // namespace tallix::charts

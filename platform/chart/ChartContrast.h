#pragma once

// How well a text colour reads on what lies under it, and the plate that makes it read: a painted
// text over a show or a picture must stand out from the room's far end.

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace tallix::chart {

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// The ratio a text of this pixel height needs: 4.5, or 3 from 24 pixels up.
double neededContrast(double pixelHeight);
// The mean colour of the image's pixels in the rectangle (clipped to the image); invalid when
// nothing of it lies on the image.
QColor meanColour(const QImage &image, const QRect &rect);
// Black or white, whichever reads better on the colour.
QColor readableOn(const QColor &background);
// Paints a rounded plate under a text of colour text whose rectangle is rect, when the text would
// not read on under; the plate is black or white, almost opaque. Returns whether one was painted.
bool paintPlateIfUnreadable(QPainter &painter, const QRectF &rect, const QColor &text, const QColor &under,
    double pixelHeight, double pixelScale = 1);

}  // namespace tallix::chart

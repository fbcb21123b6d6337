#pragma once

// How well a text colour reads on what lies under it, and the plate that makes it read: a painted
// text over a show or a picture must stand out from the room's far end.

#include <QColor>
#include <QImage>
#include <QRectF>

#include <vector>

class QPainter;

namespace tallix::chart {

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// The ratio a text of this pixel height needs: 4.5, or 3 from 24 pixels up.
double neededContrast(double pixelHeight);
// The mean colour of the image's pixels in the rectangle (clipped to the image); invalid when
// nothing of it lies on the image.
QColor meanColour(const QImage &image, const QRect &rect);
// The contrast ratio that four fifths of the pixels reach with the text colour (or its shadow's,
// where it has one, whichever is more): a text over a gradient or across an edge reads by what
// most of its ground lets it, not by the ground's mean.
double contrastOverMost(const QColor &text, const std::vector<QRgb> &ground, const QColor &shadow = QColor());
// The least font size, in points, whose text reads over a show on a screen this many pixels high:
// 2% of its height.
int readablePointSize(int screenHeight);
// Black or white, whichever reads better on the colour.
QColor readableOn(const QColor &background);
// Paints a rounded plate under a text of colour text whose rectangle is rect, when the text would
// not read on under; the plate is black or white, almost opaque. Returns whether one was painted.
// The plate alone: black or white, whichever reads better with the text, almost opaque.
void paintPlate(QPainter &painter, const QRectF &rect, const QColor &text, double pixelScale = 1);
bool paintPlateIfUnreadable(QPainter &painter, const QRectF &rect, const QColor &text, const QColor &under,
    double pixelHeight, double pixelScale = 1);

}  // namespace tallix::chart

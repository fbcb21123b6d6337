#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

namespace tallix::demo {

// Where a window at windowRect on the screen lands in a picture of the show window at showRect
// (a grab may have more pixels than the rectangles, at the device pixel ratio).
QRect placeInPicture(const QSize &picture, const QRect &showRect, const QRect &windowRect);

// The slide show's picture with the chart window's picture laid over it where the chart window
// stands on the screen (both rectangles in screen pixels).
QImage composeOverShow(
    const QImage &show, const QRect &showRect, const QImage &chart, const QRect &chartRect);

// What a picture holds compared with the bare slide.
struct ChartOverSlide
{
    double changedInBox = 0;  // share of the chart box's pixels that differ from the slide
    double changedOutside = 0;  // share of the other pixels that differ from the slide
    QList<bool> coloursFound;  // per colour asked for: present in the box, and not on the slide there
};

// Compares picture and slide (same size) inside and outside box, and looks in box for each of
// the colours (by hue, for shaded bars).
ChartOverSlide inspectChartOverSlide(
    const QImage &picture, const QImage &slide, const QRect &box, const QList<QColor> &colours);

}  // namespace tallix::demo

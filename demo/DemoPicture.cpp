/*
 * Lays a chart window's picture over a slide show's picture and measures how far such a picture
 * differs from the bare slide. Screen rectangles are first scaled to picture pixels, which is
 * where the chart gets drawn. The inspection takes its box in picture pixels already, counts
 * changed pixels inside and outside it, and looks for the wanted hues among the changed ones
 * inside.
 */
#include "demo/DemoPicture.h"

#include <QPainter>

#include <cstdlib>

namespace tallix::demo {

namespace {

bool differs(QRgb a, QRgb b)
{
    // A difference of 24 still counts as equal; 25 in a single channel is enough to differ.
    constexpr int kTolerance = 24;
    return std::abs(qRed(a) - qRed(b)) > kTolerance || std::abs(qGreen(a) - qGreen(b)) > kTolerance
        || std::abs(qBlue(a) - qBlue(b)) > kTolerance;
}

bool sameHue(const QColor &pixel, const QColor &wanted)
{
    // Pale or dark pixels have no reliable hue, and greys have none.
    if (pixel.hsvSaturationF() < 0.45 || pixel.valueF() < 0.3)
        return false;
    // Hue is a circle: 355 and 5 differ by 350 one way but by 10 the other, so they match.
    const int d = std::abs(pixel.hsvHue() - wanted.hsvHue());
    return std::min(d, 360 - d) <= 14;
}

}  // namespace

QRect placeInPicture(const QSize &picture, const QRect &showRect, const QRect &windowRect)
{
    // A picture 3840 wide of a show 1920 wide gives 2.0; an empty rectangle gives 1.0 instead of a
    // division by zero.
    const double sx = showRect.width() > 0 ? double(picture.width()) / showRect.width() : 1.0;
    const double sy = showRect.height() > 0 ? double(picture.height()) / showRect.height() : 1.0;
    return QRect(qRound((windowRect.left() - showRect.left()) * sx),
        qRound((windowRect.top() - showRect.top()) * sy),
        qRound(windowRect.width() * sx),
        qRound(windowRect.height() * sy));
}

QImage composeOverShow(const QImage &show, const QRect &showRect, const QImage &chart, const QRect &chartRect)
{
    QImage out = show.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (out.isNull() || chart.isNull())
        return out;
    const QRect target = placeInPicture(out.size(), showRect, chartRect);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, chart);
    // Painting must be finished before the image is converted.
    p.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

ChartOverSlide inspectChartOverSlide(
    const QImage &picture, const QImage &slide, const QRect &box, const QList<QColor> &colours)
{
    ChartOverSlide result;
    for (qsizetype i = 0; i < colours.size(); ++i)
        result.coloursFound.append(false);
    if (picture.isNull() || picture.size() != slide.size())
        return result;
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = slide.convertToFormat(QImage::Format_RGB32);
    // Clipped so that the shares count existing pixels.
    const QRect inside = box.intersected(a.rect());
    qint64 inBox = 0, changedIn = 0, outBox = 0, changedOut = 0;
    QList<qint64> hits(colours.size(), 0);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const bool changed = differs(pa[x], pb[x]);
            if (!inside.contains(x, y)) {
                ++outBox;
                changedOut += changed;
                continue;
            }
            ++inBox;
            changedIn += changed;
            // A colour the slide already shows there must not count as the chart's.
            if (!changed)
                continue;
            const QColor pixel = QColor::fromRgb(pa[x]);
            for (qsizetype c = 0; c < colours.size(); ++c)
                hits[c] += sameHue(pixel, colours.at(c));
        }
    }
    result.changedInBox = inBox ? double(changedIn) / inBox : 0;
    result.changedOutside = outBox ? double(changedOut) / outBox : 0;
    // A bar, not a stray anti-aliased edge: at least 0.2 % of the box.
    for (qsizetype c = 0; c < colours.size(); ++c)
        result.coloursFound[c] = inBox > 0 && hits.at(c) * 500 >= inBox;
    return result;
}

}  // namespace tallix::demo

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace tallix::testing {

// A picture whose pixel at (x, y) tells x and y (up to 4095 each), to see where a cut came from.
inline QImage codedPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return image;
}

inline QPoint codedAt(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return QPoint(qRed(c) + (qBlue(c) / 16) * 256, qGreen(c) + (qBlue(c) % 16) * 256);
}

// Share of the pixels of rect (every second one each way, in picture a's coordinates) that
// differ clearly between a and b; 0 when rect lies outside them.
inline double changedShare(const QImage &a, const QImage &b, const QRect &rect)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const QRect r = rect.intersected(x.rect()).intersected(y.rect());
    if (r.isEmpty())
        return 0;
    qint64 changed = 0;
    for (int j = r.top(); j <= r.bottom(); j += 2)
        for (int i = r.left(); i <= r.right(); i += 2) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 60)
                ++changed;
        }
    return double(changed) / (double((r.width() + 1) / 2) * double((r.height() + 1) / 2));
}

}  // namespace tallix::testing

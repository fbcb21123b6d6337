#pragma once

// Pictures that tests write for a person to look at, and the measures their structural checks
// take of them.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace tallix::testing {

// testbin/pictures/<area> under the build folder, made when missing.
inline QString pictureFolder(const QString &area)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/") + area;
    QDir().mkpath(folder);
    return folder;
}

// Text on a light background: clearly darker than it.
inline bool isDarkInk(QRgb p)
{
    return qGray(p) < 160;
}

// The bounding box, within area, of the pixels that are ink; empty when there is none.
inline QRect inkBox(const QImage &img, const QRect &area, const std::function<bool(QRgb)> &isInk = isDarkInk)
{
    const QRect r = area.intersected(img.rect());
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The share (0 to 1) of the picture's pixels within margin of colour in each of red, green and
// blue.
inline double shareNear(const QImage &image, QColor colour, int margin = 60)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    qint64 near = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < margin && qAbs(c.green() - colour.green()) < margin
                && qAbs(c.blue() - colour.blue()) < margin)
                ++near;
        }
    }
    return img.isNull() ? 0 : double(near) / (qint64(img.width()) * img.height());
}

}  // namespace tallix::testing

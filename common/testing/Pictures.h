#pragma once

// Pictures that tests write for a person to look at, and the measures their structural checks
// take of them.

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

}  // namespace tallix::testing

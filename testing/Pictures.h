#pragma once

// Pictures that tests write for a person to look at, and the measures their structural checks
// take of them.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace tallix::testing {

// The folder of one area's pictures, made when missing: <area> in TALLIX_PICTURES when that is
// set, else testbin/pictures/<area> under the build folder.
inline QString pictureFolder(const QString &area)
{
    QString root = qEnvironmentVariable("TALLIX_PICTURES");
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    const QString folder = root + QLatin1Char('/') + area;
    QDir().mkpath(folder);
    return folder;
}

// The contrast ratio of two colours by their relative luminance (1 to 21), measured here apart
// from the code whose pictures are measured.
inline double contrastOf(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast most pixels of a text's rectangle have with the text's colour: the ground it stands
// on, whatever its glyphs cover (0 for a rectangle off the picture).
inline double groundContrast(const QImage &picture, const QRect &rect, const QColor &text)
{
    std::vector<double> ratios;
    const QRect r = rect.intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ratios.push_back(contrastOf(picture.pixelColor(x, y), text));
    if (ratios.empty())
        return 0;
    std::nth_element(ratios.begin(), ratios.begin() + qsizetype(ratios.size() / 2), ratios.end());
    return ratios[ratios.size() / 2];
}

// Text on a light background: clearly darker than it.
inline bool isDarkInk(QRgb p)
{
    return qGray(p) < 160;
}

// The ink rows of a picture's left part (columns 2 to right - 1): each a run of rows holding dark
// pixels, top to bottom.
inline QList<std::pair<int, int>> inkRows(const QImage &picture, int right)
{
    QList<std::pair<int, int>> rows;
    int from = -1;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 2; x < right && !ink; ++x)
            ink = isDarkInk(picture.pixel(x, y));
        if (ink && from < 0)
            from = y;
        if (!ink && from >= 0) {
            rows << std::pair{from, y - 1};
            from = -1;
        }
    }
    return rows;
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

// The share (0 to 1) of the pixels of area, every second one each way, that differ from the
// area's most common colour; 0 for an empty area.
inline double drawnShare(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            ++counts[image.pixel(x, y)];
            ++total;
        }
    int most = 0;
    for (int n : counts)
        most = std::max(most, n);
    return total ? 1.0 - double(most) / total : 0;
}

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

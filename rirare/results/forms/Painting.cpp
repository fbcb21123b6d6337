/*
 * Reads picture files and paints the backgrounds of windows, from a picture, a gradient or one
 * flat colour. Both gradient painters add a fixed step per band to a running float offset and turn
 * the sum into a colour through the same rounding and clamping. Direction 0 runs from top to
 * bottom, another value from left to right. The background image is made at a given size first and
 * can then be stretched over a window.
 */
#include "rirare/results/forms/Painting.h"

#include "common/Files.h"
#include "rirare/results/forms/WmfPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace tallix::rirare {

namespace {

// Pictures larger than this are not read.
constexpr int kPictureAllocationMb = 256;

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The clamp keeps accumulated float
// error from leaving the range QColor accepts.
int component(double value)
{
    return qBound(0, int(std::nearbyint(value)), 255);
}

// The band colour: start plus the accumulated change, rounded half to even.
QColor band(QColor from, const double acc[3])
{
    return QColor(component(from.red() + acc[0]), component(from.green() + acc[1]), component(from.blue() + acc[2]));
}

}  // namespace

QImage readPicture(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {};
    QImageReader reader(path);
    // The limit is static in Qt, so it also holds for later image reads elsewhere in the program.
    // A picture above it comes back null and goes on to the metafile test.
    reader.setAllocationLimit(kPictureAllocationMb);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (!image.isNull())
        return image;
    // Qt reads no metafiles.
    QFile file(path);
    // The size is tested before the whole file is loaded. peek() leaves the position at the start,
    // so readAll() still delivers the header.
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(kPictureAllocationMb) * 1024 * 1024
        || !looksLikeWmf(file.peek(18)))
        return {};
    return readWmf(file.readAll());
}

void drawGradient(QPainter &painter, const QRect &area, int direction, QColor from, QColor to)
{
    float acc[3] = {0, 0, 0};
    // 256 bands have 255 steps between them, so the last band reaches the end colour: red from 0
    // to 255 rises by 1 per band.
    const float step[3] = {float(to.red() - from.red()) / 255, float(to.green() - from.green()) / 255,
        float(to.blue() - from.blue()) / 255};
    const bool vertical = direction != 0;
    const int span = vertical ? area.width() : area.height();
    for (int k = 0; k < 256; ++k) {
        const double a[3] = {acc[0], acc[1], acc[2]};
        // Each band ends where the next begins, so no gap opens. With a span of 512 each is 2
        // pixels wide; with 100 some are empty, as k = 0 (0 to 0), while k = 2 covers pixel 0.
        const int begin = span * k / 256;
        const int end = span * (k + 1) / 256;
        if (end > begin) {
            const QRect r = vertical ? QRect(area.left() + begin, area.top(), end - begin, area.height())
                                     : QRect(area.left(), area.top() + begin, area.width(), end - begin);
            painter.fillRect(r, band(from, a));
        }
        // Runs for empty bands too; otherwise a short span would stop before the end colour.
        for (int c = 0; c < 3; ++c)
            acc[c] += step[c];
    }
}

void paintFormBackground(QPainter &painter, const QRect &area, int direction, QColor from, QColor to)
{
    float acc[3] = {0, 0, 0};
    const float change[3] = {float(to.red() - from.red()) / 129, float(to.green() - from.green()) / 129,
        float(to.blue() - from.blue()) / 129};
    const bool vertical = direction != 0;
    const double size = vertical ? area.width() : area.height();
    // A size of 1280 gives bands 10 wide at 0, 1, 11 and so on to 1271, 129 in all. The last has
    // 128 changes added, one short of the end colour.
    const double step = size / 128;
    if (step <= 0)
        return;
    // Bands lie at 0, then 1, 1 + step, 1 + 2 step, ...: each overlaps the one before.
    for (double p = 0; p <= size; p = p == 0 ? 1 : p + step) {
        const double a[3] = {acc[0], acc[1], acc[2]};
        const QRectF r = vertical ? QRectF(area.left() + p, area.top(), step, area.height())
                                  : QRectF(area.left(), area.top() + p, area.width(), step);
        painter.fillRect(r, band(from, a));
        for (int c = 0; c < 3; ++c)
            acc[c] += change[c];
    }
}

QColor gradientFrom(const RirareProcess &process)
{
    // QColor becomes invalid when a component lies outside 0..255, so stored values are clamped
    // first.
    return QColor(qBound(0, int(process.gradientFromRed), 255), qBound(0, int(process.gradientFromGreen), 255),
        qBound(0, int(process.gradientFromBlue), 255));
}

QColor gradientTo(const RirareProcess &process)
{
    return QColor(qBound(0, int(process.gradientToRed), 255), qBound(0, int(process.gradientToGreen), 255),
        qBound(0, int(process.gradientToBlue), 255));
}

QString backgroundPictureFile(const RirareProcess &process)
{
    const QString &name = process.backgroundPicturePath;
    // A name that carries a folder is used as it stands; only a bare one is searched for.
    if (name.isEmpty() || !isBareFileName(name))
        return name;
    // An untitled process has no folder of its own to search, so its results folder stands in.
    const QString folder = process.isUntitled() || process.processPath.isEmpty()
        ? process.resultsFolder
        : folderOf(process.processPath);
    // Without a folder the bare name is left, and reading it then depends on the current
    // directory.
    return folder.isEmpty() ? name : findFileNoCase(folder, name);
}

void paintBackground(QWidget *window, const QImage &background, const QColor &empty)
{
    // Qt allows a painter on a widget only during its paint event, so this must be called from
    // there. The picture is stretched to the window without keeping its proportions.
    QPainter painter(window);
    if (background.isNull())
        painter.fillRect(window->rect(), empty);
    else
        painter.drawImage(window->rect(), background);
}

QImage processBackground(const RirareProcess &process, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // A file that is missing or cannot be read counts as no picture, so the gradient or the flat
    // start colour takes over without a message.
    const QImage picture = readPicture(backgroundPictureFile(process));
    if (!picture.isNull())
        painter.drawImage(image.rect(), picture);
    else if (process.backgroundGradient)
        paintFormBackground(painter, image.rect(), process.gradientDirection, gradientFrom(process), gradientTo(process));
    else
        painter.fillRect(image.rect(), gradientFrom(process));
    return image;
}

}  // namespace tallix::rirare

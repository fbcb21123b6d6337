/*
 * Turns pictures or windows into JPEG files and reports success or an error text with each.
 * CaptureWindowToJpeg takes the window's image and passes it to StorePictureAsJpeg, which picks
 * the next file name and calls SaveDIBToJPG to encode and write it.
 */
#include "rirare/specialvotes/forms/PictureCapture.h"

#include "rirare/results/forms/Capture.h"
#include "rirare/specialvotes/CaptureNames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

namespace tallix::rirare {

FileResult SaveDIBToJPG(const QImage &picture, const QString &path, int quality, const QString &programFolder)
{
    if (picturesRefusedIn(programFolder))
        return FileResult::failure(QStringLiteral("No pictures are stored from a program folder named rirare"));
    if (picture.isNull())
        return FileResult::failure(QStringLiteral("Failed to save to JPG: no picture"));
    if (QFileInfo(path).isSymLink())
        return FileResult::failure(QStringLiteral("Failed to save to JPG: the file is a link: ") + path);
    // The picture is encoded in memory first, so an encoding error is reported before the file at
    // the path is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Out-of-range qualities are pulled in rather than refused: 0 becomes 1 and 150 becomes 100.
    writer.setQuality(qBound(1, quality, 100));
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888)))
        return FileResult::failure(QStringLiteral("Failed to save to JPG ") + writer.errorString());
    const FileResult written = writeWholeBytes(path, bytes);
    if (!written)
        return FileResult::failure(QStringLiteral("Failed to save to JPG ") + written.error);
    return written;
}

FileResult SaveDIBToJPG(const QImage &picture, const QString &path, int quality)
{
    return SaveDIBToJPG(picture, path, quality, QCoreApplication::applicationDirPath());
}

StoredPicture StorePictureAsJpeg(
    const RirareProcess &process, const QString &kind, const QImage &picture, const QString &fileKind)
{
    // Tested before a file name is sought, so a refused folder ends the call without
    // nextCaptureFile being run.
    if (picturesRefusedIn(QCoreApplication::applicationDirPath()))
        return {FileResult::failure(QStringLiteral("No pictures are stored from a program folder named rirare")), {}};
    const CaptureTarget target = nextCaptureFile(process, kind, fileKind);
    if (!target.result)
        return {target.result, {}};
    const FileResult saved = SaveDIBToJPG(picture, target.path, 75);
    // The path is filled in after a successful save and left empty otherwise, so callers can't
    // take a failed target for a stored picture.
    return {saved, saved ? target.path : QString()};
}

StoredPicture CaptureWindowToJpeg(const RirareProcess &process, const QString &kind, QWidget *window, const QString &fileKind)
{
    return StorePictureAsJpeg(process, kind, captureForm(window), fileKind);
}

}  // namespace tallix::rirare

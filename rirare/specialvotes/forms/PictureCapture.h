#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <QImage>
#include <QString>

class QWidget;

// Storing the workshop's windows as numbered JPEG pictures.
namespace tallix::rirare {

// Writes the picture as a baseline JPEG of the given quality (1 to 100): to a temporary file
// renamed over the old one, so that a failed write leaves the old picture. A link at the path
// is refused, never written through. A program folder whose path ends in "rirare" writes
// nothing and fails.
FileResult SaveDIBToJPG(const QImage &picture, const QString &path, int quality, const QString &programFolder);
FileResult SaveDIBToJPG(const QImage &picture, const QString &path, int quality = 75);

// Stores the window as it shows as <stem>_cap/<kind>/<fileKind or kind><n>.jpg under the
// presentation folder, n the smallest free number, quality 75. The path written, or the error.
struct StoredPicture
{
    FileResult result;
    QString path;
};
StoredPicture CaptureWindowToJpeg(
    const RirareProcess &process, const QString &kind, QWidget *window, const QString &fileKind = {});
// The same for a picture already taken.
StoredPicture StorePictureAsJpeg(const RirareProcess &process, const QString &kind, const QImage &picture,
    const QString &fileKind = {});

}  // namespace tallix::rirare

/*
 * Chooses where the next numbered picture of a window is stored and makes the folders for it.
 * nextCaptureFile gets the folder from captureKindFolder, passes each level through
 * ensurePlainFolder and then picks a free name. It returns a path without writing a picture, and
 * picturesRefusedIn is a separate test that the caller has to make itself.
 */
#include "rirare/specialvotes/CaptureNames.h"

#include "rirare/results/Housekeeping.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::rirare {

namespace {
// Makes the folder (one level) unless something else stands there; a link is never followed.
FileResult ensurePlainFolder(const QString &path)
{
    const QFileInfo info(path);
    // The link test comes first because exists() and isDir() follow links: a link to a folder
    // would pass as a folder, and one with no target would look like nothing there.
    if (info.isSymLink())
        return FileResult::failure(QStringLiteral("The picture folder is a link: ") + path);
    if (info.exists()) {
        if (!info.isDir())
            return FileResult::failure(QStringLiteral("The picture folder is not a folder: ") + path);
        return FileResult::success();
    }
    if (!QDir().mkdir(path))
        return FileResult::failure(QStringLiteral("The picture folder cannot be made: ") + path);
    return FileResult::success();
}
}  // namespace

QString captureKindFolder(const RirareProcess &process, const QString &kind)
{
    if (!isBareFileName(kind))
        return {};
    return captureFolder(process) + QLatin1Char('/') + kind;
}

CaptureTarget nextCaptureFile(const RirareProcess &process, const QString &kind, const QString &fileKind)
{
    const QString name = fileKind.isEmpty() ? kind : fileKind;
    const QString folder = captureKindFolder(process, kind);
    if (folder.isEmpty() || !isBareFileName(name))
        return {FileResult::failure(QStringLiteral("No picture kind: ") + kind), {}};
    // Outer folder first, since mkdir makes a single level and fails without its parent.
    for (const QString &step : {captureFolder(process), folder}) {
        const FileResult made = ensurePlainFolder(step);
        if (!made)
            return {made, {}};
    }
    const QString file = folder + QLatin1Char('/') + firstFreeNumberedName(folder, name + QStringLiteral("%1.jpg"));
    // A link with no target counts as not existing, so its name could pass for free, and writing
    // there would create a file elsewhere.
    if (QFileInfo(file).isSymLink())
        return {FileResult::failure(QStringLiteral("The picture file is a link: ") + file), {}};
    return {FileResult::success(), file};
}

bool picturesRefusedIn(const QString &programFolder)
{
    QString folder = QDir::fromNativeSeparators(programFolder);
    // Trailing separators would hide the name: "C:/Apps/Rirare/" must end in "Rirare" to match. A
    // lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder.right(6).compare(QLatin1String("rirare"), Qt::CaseInsensitive) == 0;
}

}  // namespace tallix::rirare

#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

// Folders, the stored graph pictures of a process and file times.
namespace tallix::rirare {

// The picture folder of the process: <presentation folder>/<stem>_cap.
QString captureFolder(const RirareProcess &process);

// The subfolders the graph windows store pictures in, in the order they are cleared.
inline const std::array<QString, 5> kCaptureKinds{QStringLiteral("average"), QStringLiteral("rirare"),
    QStringLiteral("scatterGraph"), QStringLiteral("sifter"), QStringLiteral("distribution")};

// Deletes the pictures the graph windows stored in the five subfolders (<kind><n>.jpg, and
// average/balance<n>.jpg), and the folders when they are then empty. Every other file stays (a
// presenter's notes, the report files); a link is neither followed nor removed. Errors are
// passed over.
void clearCaptureFolders(const QString &folder);

bool folderExists(const QString &path);
// Creates the folder (one level) when it does not exist.
bool ensureFolder(const QString &path);

// A file time as year, month, day of the week (0 Sunday), day, hour, minute, second and
// milliseconds; all 0 when the file cannot be read.
using DateTimeRecord = std::array<qint16, 8>;
// When the file came to be here (its birth time where the system keeps one, else its last
// change), in local time.
DateTimeRecord getFileCreationTime(const QString &path);

}  // namespace tallix::rirare

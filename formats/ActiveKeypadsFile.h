#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::formats {

// ActiveKeypads.dat in the install folder: the keypads that may answer the next vote, one line
// of keypad numbers joined by ",", no "," at either end and no line end.

inline constexpr char kActiveKeypadsFileName[] = "ActiveKeypads.dat";

// The file's path in the install folder (an existing file matched in any case).
QString ActiveKeypadsFilePath(const QString &installFolder);
bool ActiveKeypadsFileExists(const QString &installFolder);

// The first line as stored, line ends removed; nothing for a missing or unreadable file.
std::optional<QString> ReadActiveKeypadsLine(const QString &installFolder);

// The keypad numbers (one "," dropped at each end of the line); one empty entry for a missing,
// unreadable or empty file.
QStringList ReadActiveKeypads(const QString &installFolder);

// Writes the list whole (temporary file, then renamed), one "," dropped at each end.
FileResult WriteActiveKeypads(const QString &installFolder, const QString &list);

// "ActiveKeypads.dat could not be written".
QString ActiveKeypadsNotWritten();

}  // namespace tallix::formats

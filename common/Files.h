#pragma once

#include "platform/system/Paths.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallix {

// The outcome of a file operation: ok, or the reason it failed.
struct FileResult
{
    bool ok = false;
    QString error;  // empty when ok

    explicit operator bool() const { return ok; }
    static FileResult success() { return {true, QString()}; }
    static FileResult failure(const QString &why) { return {false, why}; }
};

// True when the path names an existing file; false for a folder and for an empty path.
bool fileExists(const QString &path);

// True when the path names an existing file that cannot be written.
bool isReadOnly(const QString &path);

// The path of an existing file or folder named `name` inside `folder`, matched without regard to
// case one component at a time (name may hold "/" or "\"); the exact spelling wins when it
// exists. Without a match the path is the folder and name spelled as given (with "/").
QString findFileNoCase(const QString &folder, const QString &name);

// A bare file name from a command line or a presentation file: not empty (after trimming), no
// folder separator ("/" or "\"), no control character, not "." and no ".." inside.
bool isBareFileName(const QString &name);

// The first name made by filling "%1" of pattern with 1, 2, 3, ... that no file of the folder
// has, whatever its case ("PC-%1.rsh" gives "PC-1.rsh" in an empty folder).
QString firstFreeNumberedName(const QString &folder, const QString &pattern);

// The whole text of a file. Text is read as UTF-8; a file that is not valid UTF-8 is read as
// the Windows Western code page, in which files of the original programs were written.
struct TextRead
{
    bool ok = false;
    QString text;
    QString error;  // empty when ok
};
TextRead readWholeFile(const QString &path);
// The text of file bytes by the same rule.
QString decodeText(const QByteArray &bytes);
std::optional<QByteArray> readWholeBytes(const QString &path, QString *error = nullptr);

// Writes a file whole (UTF-8): to a temporary file in the same folder, then renamed over the
// old one, so that a failure leaves the old file as it was. The old file is never deleted first.
FileResult writeWholeFile(const QString &path, const QString &text);
FileResult writeWholeBytes(const QString &path, const QByteArray &bytes);

// Appends one record to a file (created when missing) in one write, CR LF added when the
// record does not end with one.
FileResult appendRecord(const QString &path, const QString &record);

// Marker files: small hand-over files that one program creates and another polls, reads and
// deletes. createMarker writes the record (CR LF added when missing; an empty record makes an
// empty file) whole; readMarker gives the text, or nothing when the file does not exist or
// cannot be read; deleteMarker removes it and is true when no such file is left.
FileResult createMarker(const QString &path, const QString &record);
std::optional<QString> readMarker(const QString &path);
bool deleteMarker(const QString &path);

}  // namespace tallix

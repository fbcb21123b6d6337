#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace tallix {

// How a replacement ended: the step that failed, with the reason.
struct FileReplace {
    enum class Failed { Nothing, Create, Write, Rename };
    Failed failed = Failed::Nothing;
    QString error;
    explicit operator bool() const { return failed == Failed::Nothing; }
};

// Writes a file aside (a temporary file made from tempPattern, in the target's folder) and
// renames it over the target, so that the target is always either the old file or the whole
// new one. write gets the open temporary file (it may close it and write by its name); the
// permissions, when given, are set before the rename, otherwise the temporary file's own stay.
FileReplace replaceFile(const QString &target,
    const QString &tempPattern,
    const std::function<bool(QFile &temp, QString &error)> &write,
    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// How a move ended: the reason when it did not happen ("" when it did).
struct FileMove
{
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// Moves a file to a new path (across file systems by copying). A path that already exists is
// never replaced: the move fails and both files stay as they were.
FileMove moveFile(const QString &from, const QString &to);

}  // namespace tallix

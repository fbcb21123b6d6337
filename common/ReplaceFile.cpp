/*
 * Puts a new file in place by way of a temporary one; each step that fails returns its own code,
 * and the temporary file then removes itself.
 */
#include "common/ReplaceFile.h"

#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tallix {

FileReplace replaceFile(const QString &target,
    const QString &tempPattern,
    const std::function<bool(QFile &temp, QString &error)> &write,
    std::optional<QFileDevice::Permissions> permissions)
{
    QTemporaryFile temp(tempPattern);
    if (!temp.open())
        return {FileReplace::Failed::Create, temp.errorString()};
    QString error;
    // Flushing here brings out errors of buffered writes before the rename; a file that write has
    // closed is left alone.
    if (!write(temp, error) || (temp.isOpen() && !temp.flush()))
        return {FileReplace::Failed::Write, error.isEmpty() ? temp.errorString() : error};
    if (permissions)
        temp.setPermissions(*permissions);
    temp.close();
    // QFile::rename() refuses an existing target, std::rename() replaces it.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return {FileReplace::Failed::Rename, QString::fromLocal8Bit(std::strerror(errno))};
    // The temporary name is gone once the rename has succeeded, so nothing is left to remove.
    temp.setAutoRemove(false);
    return {};
}

FileMove moveFile(const QString &from, const QString &to)
{
    QFile file(from);
    if (file.rename(to))
        return {};
    const QString why = file.errorString();
    return {why.isEmpty() ? QStringLiteral("%1 could not be moved to %2").arg(from, to) : why};
}

}  // namespace tallix

/*
 * Locates the install folder and a per-user runtime folder, with environment variables taking
 * precedence over the defaults. The install path ends in a slash, so callers append a file name
 * directly.
 */
#include "common/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace tallix {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

}  // namespace

QString installFolder()
{
    const QString home = qEnvironmentVariable("TALLIX_HOME");
    if (!home.isEmpty())
        return withSlash(QDir::cleanPath(home));
    return withSlash(QCoreApplication::applicationDirPath());
}

QString runtimeFolder()
{
    QString dir = qEnvironmentVariable("TALLIX_RUNTIME_DIR");
    if (dir.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // The user id keeps the folders of different users apart in a shared temporary folder.
        dir = xdg.isEmpty() ? QDir::tempPath() + QStringLiteral("/tallix-") + QString::number(getuid())
                            : xdg + QStringLiteral("/tallix");
    }
    dir = QDir::cleanPath(dir);
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
    // Runs on every call, so a folder that already existed is also set to owner access only.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

}  // namespace tallix

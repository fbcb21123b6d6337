/*
 * Opens files with the desktop's programs and looks up which program is set for a file's type.
 * openWithDesktopProgram asks for the program first, because openOnDesktop can report success
 * without one.
 */
#include "common/forms/DesktopOpen.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tallix {

bool openOnDesktop(const QString &path)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // True here means only that the opener started; its own exit code is not seen.
    return !opener.isEmpty() && QProcess::startDetached(opener, {path});
}

QString desktopProgramFor(const QString &path)
{
    const QString lookUp = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (lookUp.isEmpty())
        return {};
    // The type is taken from the file's name alone, so the content is not read.
    const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(lookUp, {QStringLiteral("query"), QStringLiteral("default"), type});
    // The look-up reads a few settings files; one that hangs counts as no program.
    if (!query.waitForFinished(60000)) {
        query.kill();
        query.waitForFinished(5000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // The output ends in a newline; trimming makes a blank answer count as empty.
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool openWithDesktopProgram(const QString &path)
{
    return !desktopProgramFor(path).isEmpty() && openOnDesktop(path);
}

}  // namespace tallix

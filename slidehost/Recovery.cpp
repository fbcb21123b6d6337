/*
 * Keeps unsaved changes aside as complete presentation files and finds them again later.
 * writeRecoveryCopies and pendingRecovery both take the path from recoveryPathFor, so it must give
 * the same result for the same install folder and presentation path from one run to the next.
 */
#include "slidehost/Recovery.h"

#include "slidehost/Host.h"
#include "slidehost/PresentationFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace tallix::slidehost {

QString recoveryPathFor(const QString &installFolder, const Presentation &p)
{
    const QString folder = installFolder + QStringLiteral("Recovered/");
    if (p.filePath.isEmpty())
        return folder + p.fallbackName + QStringLiteral(".ppt");
    const QFileInfo file(p.filePath);
    // The digest of the full path keeps files of the same name from different folders apart; its
    // first ten hex digits are used.
    const QByteArray digest
        = QCryptographicHash::hash(file.absoluteFilePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(10);
    return folder + file.completeBaseName() + QLatin1Char(' ') + QString::fromLatin1(digest) + QStringLiteral(".ppt");
}

QStringList writeRecoveryCopies(Host &host)
{
    QStringList written;
    for (const auto &p : host.presentations()) {
        if (p->saved)
            continue;
        const QString path = recoveryPathFor(host.installFolder(), *p);
        QString error;
        // A copy: the presentation keeps its own file and its changed state.
        Presentation copy = *p;
        if (QDir().mkpath(QFileInfo(path).absolutePath()) && savePresentation(copy, path, &error)) {
            written << path;
            std::fprintf(stderr, "slidehost: the unsaved changes to %s are kept in %s\n", qPrintable(p->name()),
                qPrintable(QDir::toNativeSeparators(path)));
        } else {
            std::fprintf(stderr, "slidehost: no recovery copy of %s could be written: %s\n", qPrintable(p->name()),
                qPrintable(error.isEmpty() ? QStringLiteral("%1 could not be created").arg(QFileInfo(path).absolutePath())
                                           : error));
        }
    }
    return written;
}

QString pendingRecovery(const QString &installFolder, const Presentation &p)
{
    if (p.filePath.isEmpty())
        return QString();
    const QFileInfo copy(recoveryPathFor(installFolder, p));
    if (!copy.isFile())
        return QString();
    // A copy exactly as old as the file is still offered, so a tie does not hide changes.
    return copy.lastModified() >= QFileInfo(p.filePath).lastModified() ? copy.absoluteFilePath() : QString();
}

void removeRecovery(const QString &recoveryFile)
{
    Presentation p;
    // The path is set just so that pictureFolder() names the copy's picture folder; nothing is
    // loaded.
    p.filePath = recoveryFile;
    QDir(p.pictureFolder()).removeRecursively();
    QFile::remove(recoveryFile);
}

}  // namespace tallix::slidehost

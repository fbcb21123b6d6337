#include "rirare/results/Housekeeping.h"

#include "rirare/results/VoteLoading.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tallix::rirare {

namespace {

// Removes the files (and links) directly in folder, then the folder when empty. A folder that is
// a link loses the link only.
void emptyAndRemove(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (!info.isDir())
        return;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink() || entry.isFile())
            QFile::remove(entry.filePath());
    }
    QDir().rmdir(folder);
}

}  // namespace

QString captureFolder(const RirareProcess &process)
{
    QString folder = process.resultsFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + processStem(process) + QStringLiteral("_cap");
}

void clearCaptureFolders(const QString &folder)
{
    if (!QFileInfo(folder).isSymLink())
        for (const QString &kind : kCaptureKinds)
            emptyAndRemove(folder + QLatin1Char('/') + kind);
    emptyAndRemove(folder);
}

bool folderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool ensureFolder(const QString &path)
{
    return folderExists(path) || QDir().mkdir(path);
}

DateTimeRecord getFileCreationTime(const QString &path)
{
    DateTimeRecord record{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const QFileInfo info(path);
    QDateTime when = info.birthTime();
    if (!when.isValid())
        when = info.metadataChangeTime();
    when = when.toLocalTime();
    const QDate d = when.date();
    const QTime t = when.time();
    record = {qint16(d.year()), qint16(d.month()), qint16(d.dayOfWeek() % 7), qint16(d.day()), qint16(t.hour()),
        qint16(t.minute()), qint16(t.second()), qint16(t.msec())};
    return record;
}

}  // namespace tallix::rirare

#include "rirare/results/Housekeeping.h"

#include "rirare/results/VoteLoading.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tallix::rirare {

namespace {

// The pictures the graph windows store in a kind's folder: <kind><n>.jpg, and the balance
// results' balance<n>.jpg among the averages.
bool storedPictureName(const QString &kind, const QString &name)
{
    static const QRegularExpression numbered(
        QStringLiteral("^([A-Za-z]+)[0-9]+\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numbered.match(name);
    if (!m.hasMatch())
        return false;
    const QString stem = m.captured(1);
    return stem.compare(kind, Qt::CaseInsensitive) == 0
        || (kind == QLatin1String("average") && stem.compare(QLatin1String("balance"), Qt::CaseInsensitive) == 0);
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
    // A link stands for something of the presenter's: nothing is done to it or through it.
    if (QFileInfo(folder).isSymLink() || !QFileInfo(folder).isDir())
        return;
    for (const QString &kind : kCaptureKinds) {
        const QString sub = folder + QLatin1Char('/') + kind;
        const QFileInfo info(sub);
        if (info.isSymLink() || !info.isDir())
            continue;
        QDirIterator it(sub, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isFile() && !entry.isSymLink() && storedPictureName(kind, entry.fileName()))
                QFile::remove(entry.filePath());
        }
        QDir().rmdir(sub);
    }
    // The report files and whatever else the presenter keeps here stay, and so does the folder.
    QDir().rmdir(folder);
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

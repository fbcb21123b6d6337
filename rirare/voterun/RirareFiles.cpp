/*
 * Reads and writes the small hand-over files in the install folder and holds the checks on process
 * files and their names. The writers hand the outcome back to the caller instead of reporting it.
 * ReadOnlyProcessFiles, ReadOnlyQuestion and MakeWritable serve one exchange: find the files, word
 * the question for each, clear the mark. Nothing is kept between calls but one constant character
 * list.
 */
#include "rirare/voterun/RirareFiles.h"

#include "common/Markers.h"
#include "formats/ActiveKeypadsFile.h"
#include "common/Records.h"
#include "platform/system/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace tallix::rirare {

namespace {
QString inFolder(const QString &folder, const QString &name)
{
    return findFileNoCase(folder, name);
}
}  // namespace

FileResult WriteRirareActive(const QString &installFolder)
{
    return createActiveMarker(
        inFolder(installFolder, kRirareActive), RecordWriter().addString(QStringLiteral("Rirare active")).record());
}

FileResult WriteVoteStatus(const QString &installFolder, const QString &word)
{
    return createMarker(inFolder(installFolder, kVoteTerminated), RecordWriter().addString(word).record());
}

QStringList LoadActiveKeypads(const QString &installFolder)
{
    return formats::ReadActiveKeypads(installFolder);
}

FileResult SaveActiveKeypadsText(const QString &installFolder, const QString &text)
{
    return formats::WriteActiveKeypads(installFolder, text);
}

bool DeleteUntilGone(const QString &path, int timeoutMs)
{
    return waitUntil(
        [&] {
            // remove() can fail while another program holds the file, so its result is ignored and
            // the existence test decides; a file that was missing from the start counts as gone.
            QFile::remove(path);
            return !QFileInfo::exists(path);
        },
        timeoutMs,
        20);
}

QStringList ReadOnlyProcessFiles(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString name = fi.fileName();
        // The letters count anywhere in the name, not just in the extension: "catalog.txt"
        // qualifies through "log".
        const bool kind = name.contains(QLatin1String("mtx"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("log"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("rec"), Qt::CaseInsensitive);
        if (kind && isReadOnly(fi.absoluteFilePath()))
            names.append(name);
    }
    return names;
}

QString ReadOnlyQuestion(const QString &fileName)
{
    return QStringLiteral("WARNING:  ") + fileName + QStringLiteral(" is READ-ONLY\r\nWould you like to make it Read/Write?\r\n\r\nSAYING 'NO' WILL QUIT RIRARE");
}

bool MakeWritable(const QString &path)
{
    // The write bits are added to the present permissions, so the others stay as they are.
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

const QList<QChar> &ForbiddenNameCharacters()
{
    static const QList<QChar> chars{QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('*'),
        QLatin1Char('?'), QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|'), QLatin1Char(',')};
    return chars;
}

QList<QChar> ForbiddenCharactersIn(const QString &name)
{
    QList<QChar> found;
    for (const QChar c : ForbiddenNameCharacters())
        if (name.contains(c))
            found.append(c);
    return found;
}

QString SuggestedProcessName(const QDateTime &now)
{
    // Hours and minutes are joined without a colon, which a process file name may not hold.
    return QStringLiteral("New-") + now.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".mtx");
}

QString WithProcessExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".mtx"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".mtx");
}

}  // namespace tallix::rirare

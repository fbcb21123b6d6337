/*
 * Looks up and rewrites single lines of a name=version text file, matching names through localName
 * both times, so an entry with or without .exe means the same program.
 */
#include "update/verify/FileVersions.h"

#include <QFileInfo>
#include <QStringList>

namespace tallix::update {

QString localName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return fileName.chopped(4);
    return fileName;
}

QString GetFileVersion(const QString &baseFolder, const QString &path)
{
    const TextRead read = readWholeFile(findFileNoCase(baseFolder, QLatin1String(kFileVersionsName)));
    if (!read.ok)
        return {};
    const QString wanted = localName(QFileInfo(path).fileName());
    for (QString line : read.text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 passes over lines without '=' or with nothing before it. The first match wins, so
        // App.exe= 1.2 answers for app with 1.2.
        if (eq > 0 && localName(line.left(eq).trimmed()).compare(wanted, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

FileResult recordFileVersion(const QString &baseFolder, const QString &fileName, const QString &version)
{
    const QString path = findFileNoCase(baseFolder, QLatin1String(kFileVersionsName));
    const TextRead read = readWholeFile(path);
    QStringList lines;
    if (read.ok) {
        for (const QString &line : read.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Lines with no name before '=' are kept, while each line naming this program is
            // dropped, so duplicates collapse into the one line appended below.
            if (eq <= 0 || localName(line.left(eq).trimmed()).compare(localName(fileName), Qt::CaseInsensitive) != 0)
                lines << line;
        }
    }
    lines << localName(fileName) + QLatin1Char('=') + version;
    return writeWholeFile(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace tallix::update

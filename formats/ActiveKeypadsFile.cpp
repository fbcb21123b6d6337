/*
 * Reads and writes the one-line list of keypads in the install folder. Each access finds the path
 * anew through ActiveKeypadsFilePath(), and both reading and writing pass the list through
 * dropEdgeCommas().
 */
#include "formats/ActiveKeypadsFile.h"

namespace tallix::formats {

namespace {

QString dropEdgeCommas(QString text)
{
    // Takes one comma per end, not all: ",1,2," becomes "1,2", but ",,1" becomes ",1".
    if (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

}  // namespace

QString ActiveKeypadsFilePath(const QString &installFolder)
{
    return findFileNoCase(installFolder, QLatin1String(kActiveKeypadsFileName));
}

bool ActiveKeypadsFileExists(const QString &installFolder)
{
    return fileExists(ActiveKeypadsFilePath(installFolder));
}

std::optional<QString> ReadActiveKeypadsLine(const QString &installFolder)
{
    const std::optional<QString> text = readMarker(ActiveKeypadsFilePath(installFolder));
    if (!text)
        return std::nullopt;
    // Only the first line counts: "1,2\r\n3" gives "1,2".
    return text->section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

QStringList ReadActiveKeypads(const QString &installFolder)
{
    const QString line = dropEdgeCommas(ReadActiveKeypadsLine(installFolder).value_or(QString()));
    // Callers thus get at least one entry, so an empty list must be recognized by its empty text,
    // not by its size.
    if (line.isEmpty())
        return {QString()};
    return line.split(QLatin1Char(','));
}

FileResult WriteActiveKeypads(const QString &installFolder, const QString &list)
{
    return writeWholeFile(ActiveKeypadsFilePath(installFolder), dropEdgeCommas(list));
}

QString ActiveKeypadsNotWritten()
{
    return QLatin1String(kActiveKeypadsFileName) + QStringLiteral(" could not be written");
}

}  // namespace tallix::formats

/*
 * Tells which programs are running through marker files that end in the writer's process id.
 * createActiveMarker writes the id, markerWriter finds it again, and activeMarkerHeld asks
 * processRunning whether that process still lives. clearStaleMarkers applies the same test to each
 * known name and removes what a killed program left behind.
 */
#include "common/Markers.h"

#include "common/ProcessTable.h"

#include <QCoreApplication>

namespace tallix {

FileResult createActiveMarker(const QString &path, const QString &record)
{
    QString text = record;
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");
    // The id goes last because markerWriter reads from the end: record "abc" in process 4321 gives
    // "abc", then "4321".
    text += QString::number(QCoreApplication::applicationPid()) + QLatin1String("\r\n");
    return writeWholeFile(path, text);
}

std::optional<qint64> markerWriter(const QString &path)
{
    const std::optional<QString> text = readMarker(path);
    if (!text)
        return std::nullopt;
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        bool number = false;
        const qint64 pid = line.toLongLong(&number);
        if (number && pid > 0)
            return pid;
        // The last line with text decides alone; a number further up belongs to the record and is
        // not a process id.
        return std::nullopt;
    }
    return std::nullopt;
}

bool activeMarkerHeld(const QString &path)
{
    if (!fileExists(path))
        return false;
    // Markers of programs outside the suite name no writer of ours: present is present.
    if (!activeMarkerNames().contains(fileNameOf(path), Qt::CaseInsensitive))
        return true;
    const std::optional<qint64> writer = markerWriter(path);
    // A marker that went while it was read is absent too.
    if (!writer)
        return fileExists(path);
    return processRunning(*writer);
}

bool activeMarkerHeld(const QString &folder, const QString &name)
{
    return activeMarkerHeld(findFileNoCase(folder, name));
}

const QStringList &activeMarkerNames()
{
    static const QStringList names{QStringLiteral("flashpollactive.txt"),
        QStringLiteral("voteActive.txt"),
        QStringLiteral("zaZudeActive.txt"),
        QStringLiteral("quizActive.txt"),
        QStringLiteral("StyleSheetActive.txt"),
        QStringLiteral("peekshowactive.txt"),
        QStringLiteral("RirareActive.txt")};
    return names;
}

QStringList clearStaleMarkers(const QString &installFolder)
{
    QStringList cleared;
    for (const QString &name : activeMarkerNames()) {
        const QString path = findFileNoCase(installFolder, name);
        // The tests run left to right, so deletion comes last and only for a marker that names a
        // writer; one without an id stays.
        if (fileExists(path) && markerWriter(path) && !activeMarkerHeld(path) && deleteMarker(path))
            cleared << name;
    }
    return cleared;
}

}  // namespace tallix

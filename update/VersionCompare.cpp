/*
 * Decides which entries need an update and words the version list and the download texts.
 * decideNeedsUpdate has to run before filesToUpdate, which reads the NeedsUpdate flags it sets and
 * raises PowerPointMustClose in the shared state.
 */
#include "update/VersionCompare.h"

#include <QStringList>

namespace tallix::update {

namespace {

// "10b" gives 10 and "b2" gives 0. At most nine digits are read, so the largest result, 999999999,
// still fits an int.
int partNumber(const QString &part)
{
    qsizetype end = 0;
    while (end < part.size() && part.at(end).isDigit())
        ++end;
    return part.left(qMin<qsizetype>(end, 9)).toInt();
}

const QString kMustCloseList = QStringLiteral("tallix.ppa,padhost.exe,update.exe");

}  // namespace

bool webVersionNewer(const QString &web, const QString &local)
{
    const QStringList w = web.split(QLatin1Char('.'));
    const QStringList l = local.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        // Reached only while all earlier parts are equal: web "2.1" against local "2.1.0" differs
        // in length and gives true, "2.1" against "2.1" gives false.
        if (i >= w.size() || i >= l.size())
            return w.size() != l.size();
        const int a = partNumber(w[i]);
        const int b = partNumber(l[i]);
        // Parts compare as numbers, so "1.10" is newer than "1.9". The first difference decides,
        // whatever follows it.
        if (a != b)
            return a > b;
    }
    return false;
}

void decideNeedsUpdate(UpdaterState &state)
{
    for (UpdateEntry &e : state.UpdateEntries) {
        if (e.WebVersion.toUpper() == QLatin1String("XXX")) {
            e.NeedsUpdate = true;
            for (const DownloadLogEntry &d : std::as_const(state.DownloadLog)) {
                // The name is compared without regard to case but the version exactly, and against
                // LogVersion, since "XXX" itself says nothing about the release.
                if (!d.FileName.isEmpty() && !d.Version.isEmpty()
                    && d.FileName.compare(e.FileName, Qt::CaseInsensitive) == 0 && d.Version == e.LogVersion) {
                    e.NeedsUpdate = false;
                    break;
                }
            }
        } else if (e.LocalVersion.isEmpty()) {
            e.NeedsUpdate = true;
        } else {
            e.NeedsUpdate = webVersionNewer(e.WebVersion, e.LocalVersion);
        }
        // Without a remote name there is nothing to fetch, so this overrides the decision above,
        // also for the blank placeholder entry.
        if (e.RemoteName.isEmpty())
            e.NeedsUpdate = false;
    }
}

QList<FileRow> filesToUpdate(UpdaterState &state)
{
    QList<FileRow> rows;
    for (const UpdateEntry &e : std::as_const(state.UpdateEntries)) {
        if (!e.NeedsUpdate)
            continue;
        if (e.FileName.endsWith(QLatin1String(".OCX"), Qt::CaseInsensitive)
            || e.FileName.endsWith(QLatin1String(".DLL"), Qt::CaseInsensitive)
            || kMustCloseList.contains(e.FileName, Qt::CaseInsensitive))
            state.PowerPointMustClose = true;
        rows.append({e.FileName, e.LocalVersion.isEmpty() ? QStringLiteral("-") : e.LocalVersion,
            e.WebVersion.toUpper() == QLatin1String("XXX") ? QStringLiteral("Update") : e.WebVersion});
    }
    return rows;
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

QString completionText(qint64 size)
{
    // A KB is 1000 bytes here: 999990 bytes read "999.99 KB", 1000000 bytes read "1.00 MB".
    const double kb = double(size) / 1000.0;
    if (kb < 1000)
        return QStringLiteral("Download of ") + twoDecimals(kb) + QStringLiteral(" KB complete.");
    return QStringLiteral("Download of ") + twoDecimals(double(size) / 1000000.0) + QStringLiteral(" MB complete.");
}

QString progressText(qint64 received, qint64 total)
{
    // 500000 of 2000000 bytes reads "0.50 MB of 2.00 MB downloaded...", although the received part
    // alone would be shown in KB.
    if (double(total) / 1000.0 < 1000)
        return twoDecimals(double(received) / 1000.0) + QStringLiteral(" KB of ") + twoDecimals(double(total) / 1000.0)
            + QStringLiteral(" KB downloaded...");
    return twoDecimals(double(received) / 1000000.0) + QStringLiteral(" MB of ")
        + twoDecimals(double(total) / 1000000.0) + QStringLiteral(" MB downloaded...");
}

}  // namespace tallix::update

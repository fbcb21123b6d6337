#pragma once

#include "update/UpdateState.h"

#include <QString>

namespace tallix::update {

// True when the web version is newer than the local one in its first three dot-separated parts,
// each read as the number at its start; a part that one side lacks makes it newer.
bool webVersionNewer(const QString &web, const QString &local);

// Decides NeedsUpdate for every entry (download log for "XXX" versions, the versions otherwise).
void decideNeedsUpdate(UpdaterState &state);

// One row of the list of files to update.
struct FileRow
{
    QString file;
    QString yourVersion;
    QString webVersion;
};
// The rows of the entries that need an update; sets PowerPointMustClose when one of them can
// only be replaced while the presentation program is closed.
QList<FileRow> filesToUpdate(UpdaterState &state);

// "#0.00" with a point: at least one digit before it and two after.
QString twoDecimals(double value);
// "Download of 1.00 MB complete." and the like.
QString completionText(qint64 size);
// "0.50 KB of 2.00 KB downloaded...": both numbers in the unit that the total chooses.
QString progressText(qint64 received, qint64 total);

}  // namespace tallix::update

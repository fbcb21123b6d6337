#pragma once

#include "common/Files.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix {

// Markers that stand for a running program ("the quick question is open", "a board is up"). The
// writer's process id follows the marker's own record as one more record (a marker without a
// record holds the id alone), so that a marker whose writer has gone, killed where it stood, is
// told from one whose writer still runs. Readers that test for the file go through
// activeMarkerHeld.

// Writes the marker whole: the record (CR LF added when missing), then this process's id.
FileResult createActiveMarker(const QString &path, const QString &record = QString());

// The process id a marker names: its last line when that is a whole number; nothing when the
// marker does not exist or names none.
std::optional<qint64> markerWriter(const QString &path);

// True while the marker exists and its writer runs. A marker naming no process (written by a
// program that does not name itself), or one not of activeMarkerNames(), counts while it exists.
bool activeMarkerHeld(const QString &path);
// The same for the marker `name` of the folder, looked up without regard to case.
bool activeMarkerHeld(const QString &folder, const QString &name);

// The names of the "active" markers the suite's programs write in the install folder.
const QStringList &activeMarkerNames();

// Deletes every marker of activeMarkerNames() in the folder whose writer has gone; the names of
// those deleted.
QStringList clearStaleMarkers(const QString &installFolder);

}  // namespace tallix

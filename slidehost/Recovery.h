#pragma once

#include <QString>
#include <QStringList>

namespace tallix::slidehost {

class Host;
class Presentation;

// Recovery copies: when slidehost is ended by a signal or by its automation client with changes
// unsaved, each changed presentation is written whole (its pictures with it) into the install
// folder's "Recovered" folder; the presentation itself is left as it was last saved.

// The recovery copy's description file of a presentation: its file name and a digest of its full
// path (a presentation never saved: its name alone).
QString recoveryPathFor(const QString &installFolder, const Presentation &p);
// Writes a recovery copy of every changed presentation; returns the files written. Failures go
// to the error stream.
QStringList writeRecoveryCopies(Host &host);
// The recovery copy of a saved presentation, when one was written after the file was last saved;
// "" otherwise.
QString pendingRecovery(const QString &installFolder, const Presentation &p);
// Removes a recovery copy with its pictures.
void removeRecovery(const QString &recoveryFile);

}  // namespace tallix::slidehost

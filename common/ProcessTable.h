#pragma once

#include <QList>
#include <QString>

namespace tallix {

// True while the process runs; one that has ended but is not yet reaped (a zombie) does not.
bool processRunning(qint64 pid);

// The running processes of this user, this one left out, whose environment names the install
// folder `home` through TALLIX_HOME: the programs of one install, whoever started them.
QList<qint64> processesOfInstall(const QString &home);

// Ends the processes: SIGTERM, so that each takes its own way out, then SIGKILL for those still
// running after graceMs. Returns once all have ended or after a further second.
void endProcesses(const QList<qint64> &pids, int graceMs);

}  // namespace tallix

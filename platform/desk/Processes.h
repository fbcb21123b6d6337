#pragma once

#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tallix::desk {

// Process ids of this user's running processes whose program name equals program without regard to
// case; a trailing ".exe" on either side is dropped.
QList<qint64> processesNamed(const QString &program);
bool isProcessRunning(const QString &program);
// The program names of this user's running processes (zombies left out), in /proc order.
QStringList runningPrograms();

struct StartResult
{
    bool ok = false;
    qint64 pid = 0;  // the handle for waitForExit()
    QString program;  // full path of the started program
    QString error;  // why it was refused or failed
};

// The suite's own programs, the only ones a command line may start.
const QStringList &suitePrograms();
// The environment variable naming further programs that may be started (comma-separated bare
// names): test stand-ins, set by the tests that need them. A presentation or a command cannot
// set it; an install folder's other executables stay out of reach.
inline constexpr const char *kExtraProgramsVariable = "TALLIX_EXTRA_PROGRAMS";
// True when name (any case, ".exe" dropped) is a suite program or one named by that variable.
bool isStartableProgram(const QString &name);

// Starts a program of the install folder from a command line naming "<folder>\X.exe" or
// "<folder>/X" (quotes allowed), the rest of the text being its one argument string. Anything
// that is not a suite program of the install folder is refused; no shell is ever involved.
StartResult startProgram(const QString &commandLine);
// Starts the program named (looked up in the install folder without regard to case) with one
// argument string (none when empty).
StartResult startProgram(const QString &name, const QString &argumentString);
// The exit code of a program started here, once it has ended; nullopt on time-out or for an
// unknown handle. Keeps the event loop running while waiting.
std::optional<int> waitForExit(qint64 pid, int timeoutMs);
// Collects the exit codes of the programs started here that have ended, so that none is left a
// zombie; their codes stay for waitForExit. Other children of the process are left alone. Runs
// by itself on SIGCHLD once a program has been started.
void reapEndedPrograms();
// Ends a program started here (terminate, then kill after graceMs).
void endProgram(qint64 pid, int graceMs = 2000);

// One running instance per program and user: a lock file in the runtime folder.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process now holds the program's lock (held until destruction).
    bool tryLock(const QString &program);
    bool isLocked() const;
    // The pid of the process holding the program's lock, 0 when none.
    static qint64 runningInstance(const QString &program);
    // The program's lock file; empty when the runtime folder is refused. A holder that died
    // leaves it behind with its pid.
    static QString lockFilePath(const QString &program);

private:
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace tallix::desk

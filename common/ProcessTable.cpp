/*
 * Finds and ends processes through Linux's /proc and signals. processRunning is the test the rest
 * builds on: processesOfInstall filters with it, and endProcesses polls it through allEnded after
 * each of its two signals.
 */
#include "common/ProcessTable.h"

#include "platform/system/Wait.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tallix {

namespace {
QByteArray procFile(qint64 pid, const char *name)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool allEnded(const QList<qint64> &pids)
{
    return std::none_of(pids.cbegin(), pids.cend(), [](qint64 pid) { return processRunning(pid); });
}
}  // namespace

bool processRunning(qint64 pid)
{
    // kill takes 0 and negative numbers for process groups, and a larger number would not survive
    // the cast to pid_t.
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    // Signal 0 only asks whether the process exists; EPERM means it does but belongs to another
    // user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QByteArray text = procFile(pid, "stat");
    if (text.isEmpty())
        return false;
    // The state follows the closing parenthesis of the command name.
    const qsizetype close = text.lastIndexOf(')');
    // The name may hold brackets itself, hence the last one: "7 (a) b) Z" is a zombie.
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

QList<qint64> processesOfInstall(const QString &home)
{
    QList<qint64> pids;
    if (home.isEmpty())
        return pids;
    const QByteArray wanted = QByteArrayLiteral("TALLIX_HOME=") + home.toLocal8Bit();
    const qint64 self = qint64(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == self || !processRunning(pid))
            continue;
        // Whole entries are compared, so home must be spelt as in the environment, down to a
        // trailing slash.
        if (procFile(pid, "environ").split('\0').contains(wanted))
            pids << pid;
    }
    return pids;
}

void endProcesses(const QList<qint64> &pids, int graceMs)
{
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    if (waitUntil([&] { return allEnded(pids); }, graceMs, 20))
        return;
    for (const qint64 pid : pids)
        if (processRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    waitUntil([&] { return allEnded(pids); }, 1000, 20);
}

}  // namespace tallix

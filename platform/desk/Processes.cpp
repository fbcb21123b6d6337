/*
 * Lists, starts, waits for and ends programs by way of /proc, posix_spawn and waitpid, and holds a
 * lock file for each program that must run once. startProgram checks the name against the allowed
 * programs, finds its file in the install folder and enters the new pid in a table shared by the
 * whole process. reap fills in the exit code there; waitForExit, endProgram and the SIGCHLD
 * handler all rely on it. A pid that is not in the table is neither waited for nor signalled.
 */
#include "platform/desk/Processes.h"

#include "platform/system/EndSignals.h"
#include "platform/system/Folders.h"
#include "platform/system/Paths.h"
#include "platform/system/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace tallix::desk {

namespace {

// Takes off one ending in any case, so that "Quiz.EXE" and "quiz" are equal once case is ignored.
QString withoutExe(QString name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// The start of a file of /proc (they report a size of 0, so it is read, not measured).
QByteArray readProcFile(const QByteArray &path)
{
    // One read of at most 4096 bytes. Longer content is cut, which does for callers that need only
    // the first argument, the short name or the state letter.
    QByteArray data(4096, Qt::Uninitialized);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const ssize_t n = ::read(fd, data.data(), size_t(data.size()));
    ::close(fd);
    data.resize(n > 0 ? qsizetype(n) : 0);
    return data;
}

// The program name of a running process: its executable, else its first argument, else the
// kernel's short name.
QString programOfProcess(const QByteArray &dir)
{
    char target[4096];
    // readlink writes no terminating null, so the path is built from the returned length. A
    // failure leaves it empty and the next source is tried.
    const ssize_t n = ::readlink((dir + "/exe").constData(), target, sizeof target - 1);
    QByteArray path = n > 0 ? QByteArray(target, qsizetype(n)) : QByteArray();
    // The kernel adds these 10 characters to the link target once the executable has been removed
    // or replaced, as an update does to a running program. Left on, they would spoil the name.
    if (path.endsWith(" (deleted)"))
        path.chop(10);
    // The arguments are separated by null bytes, so the first piece is the program as it was
    // called.
    if (path.isEmpty())
        path = readProcFile(dir + "/cmdline").split('\0').value(0);
    if (path.isEmpty())
        path = readProcFile(dir + "/comm").trimmed();
    return fileNameOf(QString::fromLocal8Bit(path).trimmed()).trimmed();
}

bool isZombie(const QByteArray &dir)
{
    const QByteArray text = readProcFile(dir + "/stat");
    // The state follows the closing parenthesis of the command name.
    const qsizetype close = text.lastIndexOf(')');
    // The command name may itself hold parentheses, hence the search from the end: in "12 (a) b) Z
    // 1" the last one is followed by a space and then the state, two characters on. Unreadable
    // text counts as a zombie, so a process that has just gone is left out.
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

// Exit codes of the programs started here, filled in as they end.
struct Children
{
    // nullopt until the end of the program has been collected. Entries stay afterwards, so a code
    // can be asked for more than once.
    QHash<qint64, std::optional<int>> codes;
};

Children &children()
{
    static Children c;
    return c;
}

// Collects the exit code of a started program without blocking; true once it has ended.
bool reap(qint64 pid)
{
    auto &codes = children().codes;
    auto it = codes.find(pid);
    if (it == codes.end())
        return false;
    // A collected child must not be waited for again: waitpid would fail and the code would be
    // overwritten with -1.
    if (it->has_value())
        return true;
    int status = 0;
    const pid_t r = waitpid(pid_t(pid), &status, WNOHANG);
    if (r == pid_t(pid)) {
        // A normal end keeps its own status; an end by a signal is 128 plus the signal number, as
        // shells report it, so SIGKILL (9) gives 137.
        if (WIFEXITED(status))
            *it = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            *it = 128 + WTERMSIG(status);
        else
            return false;
        return true;
    }
    if (r < 0) {
        *it = -1;  // not ours to wait for any more
        return true;
    }
    // waitpid gave 0: the program is still running.
    return false;
}

StartResult refuse(const QString &why)
{
    StartResult r;
    r.error = why;
    return r;
}

// Splits a command line into the program text and the argument string.
std::pair<QString, QString> splitProgramText(const QString &commandLine)
{
    const QString text = commandLine.trimmed();
    QString program;
    qsizetype rest = 0;
    if (text.startsWith(QLatin1Char('"'))) {
        // Without a closing quote the result is an empty pair, which startProgram refuses as a
        // command line with no program.
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return {};
        program = text.mid(1, close - 1);
        rest = close + 1;
    } else {
        // A folder may hold spaces; a name ending in ".exe" ends the program text there.
        qsizetype end = -1;
        qsizetype from = 0;
        // Takes the first ".exe" that is followed by a space or the end of the text: "C:\My
        // Apps\Quiz.exe a b" splits after ".exe" despite the space in the folder, while the one in
        // "x.exec" is passed over.
        while ((from = text.indexOf(QLatin1String(".exe"), from, Qt::CaseInsensitive)) >= 0) {
            const qsizetype after = from + 4;
            if (after == text.size() || text.at(after).isSpace()) {
                end = after;
                break;
            }
            from = after;
        }
        // With no such ending the first space ends the program: "Quiz 5" gives "Quiz" and "5". A
        // folder with spaces then needs quotes.
        if (end < 0) {
            end = 0;
            while (end < text.size() && !text.at(end).isSpace())
                ++end;
        }
        program = text.left(end);
        rest = end;
    }
    QString arguments = text.mid(rest);
    if (!arguments.isEmpty() && !arguments.at(0).isSpace())
        return {};  // text stuck to a closing quote
    qsizetype start = 0;
    // Only the space in front goes; spaces inside stay, as the text is handed on as one argument.
    while (start < arguments.size() && arguments.at(start).isSpace())
        ++start;
    return {program, arguments.mid(start)};
}

}  // namespace

namespace {
// Calls visit (pid, program name) for each of this user's running processes.
template<typename Visit> void forEachProcess(Visit visit)
{
    const uid_t me = getuid();
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return;
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long long pid = std::strtoll(entry->d_name, &end, 10);
        // The whole entry must be a number: "self" gives 0, and a name with anything after its
        // digits leaves end short of the terminating null.
        if (pid <= 0 || *end != '\0')
            continue;
        const QByteArray dir = QByteArray("/proc/") + entry->d_name;
        struct stat st
        {
        };
        // stat also fails when the process has ended since the folder was read; it is then simply
        // skipped.
        if (::stat(dir.constData(), &st) != 0 || st.st_uid != me)
            continue;  // the suite is per user
        if (!isZombie(dir))
            visit(qint64(pid), programOfProcess(dir));
    }
    ::closedir(proc);
}
}  // namespace

QList<qint64> processesNamed(const QString &program)
{
    QList<qint64> pids;
    const QString wanted = withoutExe(program.trimmed());
    // Blank text or a bare ".exe" ends up empty here, and would otherwise match processes whose
    // name could not be read.
    if (wanted.isEmpty())
        return pids;
    forEachProcess([&](qint64 pid, const QString &name) {
        if (withoutExe(name).compare(wanted, Qt::CaseInsensitive) == 0)
            pids.append(pid);
    });
    return pids;
}

QStringList runningPrograms()
{
    QStringList names;
    // One entry for each process, so a program running twice is listed twice.
    forEachProcess([&](qint64, const QString &name) { names.append(name); });
    return names;
}

bool isProcessRunning(const QString &program)
{
    return !processesNamed(program).isEmpty();
}

const QStringList &suitePrograms()
{
    static const QStringList programs{QStringLiteral("padhost"),
        QStringLiteral("vote"),
        QStringLiteral("Columns"),
        QStringLiteral("Zazude"),
        QStringLiteral("Quiz"),
        QStringLiteral("team"),
        QStringLiteral("tallyout"),
        QStringLiteral("rirare"),
        QStringLiteral("deckmaker"),
        QStringLiteral("joinset"),
        QStringLiteral("sheetout"),
        QStringLiteral("tallysnap"),
        QStringLiteral("chainpoll"),
        QStringLiteral("padlauncher"),
        QStringLiteral("Update"),
        QStringLiteral("slidehost"),
        QStringLiteral("deskbroker"),
        // The print extension that rirare starts, installed beside the programs.
        QStringLiteral("pagewright")};
    return programs;
}

bool isStartableProgram(const QString &name)
{
    const QString wanted = withoutExe(name.trimmed());
    if (wanted.isEmpty())
        return false;
    if (suitePrograms().contains(wanted, Qt::CaseInsensitive))
        return true;
    // Read anew at each call. Entries are trimmed and lose their ".exe": "foo, Bar.exe" allows foo
    // and bar.
    const QStringList extra
        = qEnvironmentVariable(kExtraProgramsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &e : extra) {
        if (withoutExe(e.trimmed()).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

StartResult startProgram(const QString &commandLine)
{
    const auto [program, arguments] = splitProgramText(commandLine);
    if (program.isEmpty())
        return refuse(QStringLiteral("no program in the command line"));
    // Any folder spelling names the install folder; only the file name counts.
    return startProgram(fileNameOf(program), arguments);
}

StartResult startProgram(const QString &name, const QString &argumentString)
{
    const QString wanted = withoutExe(name.trimmed());
    // Separators and dot names are refused before the lookup, so that a name cannot point outside
    // the install folder.
    if (wanted.isEmpty() || wanted.contains(QLatin1Char('/')) || wanted.contains(QLatin1Char('\\'))
        || wanted == QLatin1String(".") || wanted == QLatin1String(".."))
        return refuse(QStringLiteral("\"%1\" is not a program of the install folder").arg(name));
    if (!isStartableProgram(wanted))
        return refuse(QStringLiteral("\"%1\" is not a program of tallix").arg(name));
    const QDir folder(installFolder());
    QString found;
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Executable)) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // Files may differ only in case. The first match stands until the exact spelling turns up,
        // so with "Quiz" and "quiz" present, asking for "quiz" gives "quiz" in either order.
        if (found.isEmpty() || entry == wanted)
            found = entry;
    }
    if (found.isEmpty())
        return refuse(QStringLiteral("\"%1\" is not a program of the install folder").arg(name));
    const QString path = folder.filePath(found);
    // argv holds bare pointers into file and argument, so both must stay alive and unchanged until
    // posix_spawn returns.
    const QByteArray file = QFile::encodeName(path);
    const QByteArray argument = argumentString.toLocal8Bit();
    QList<char *> argv{const_cast<char *>(file.constData())};
    if (!argumentString.isEmpty())
        argv.append(const_cast<char *>(argument.constData()));
    argv.append(nullptr);
    pid_t pid = 0;
    // The error number is the return value, not errno. The child gets this process's environment.
    const int error = posix_spawn(&pid, file.constData(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return refuse(
            QStringLiteral("%1 could not be started: %2").arg(path, QString::fromLocal8Bit(strerror(error))));
    // From here on the pid can be waited for and ended. If the kernel has given out the number of
    // an earlier program again, its old code is replaced.
    children().codes.insert(pid, std::nullopt);
    // A started program is reaped as it ends, so that none stays a zombie while its starter runs
    // on (slidehost and padhost live for the whole show).
    static const bool reaping = [] {
        // The static is initialised once, so the handler is installed at the first successful
        // start only.
        onSignal(SIGCHLD, [] { reapEndedPrograms(); });
        return true;
    }();
    Q_UNUSED(reaping);
    StartResult r;
    r.ok = true;
    r.pid = pid;
    r.program = path;
    return r;
}

std::optional<int> waitForExit(qint64 pid, int timeoutMs)
{
    if (!children().codes.contains(pid))
        return std::nullopt;
    // An end already collected on SIGCHLD is still found, because reap answers true for a known
    // code.
    if (!waitUntil([pid] { return reap(pid); }, timeoutMs))
        return std::nullopt;
    return children().codes.value(pid);
}

void reapEndedPrograms()
{
    // Each known pid is waited for by itself. Waiting for any child would also take the exit codes
    // of children that other code, such as QProcess, is waiting for.
    const QList<qint64> pids = children().codes.keys();
    for (const qint64 pid : pids)
        reap(pid);
}

void endProgram(qint64 pid, int graceMs)
{
    // Collecting first matters: once a program has been reaped its pid may belong to another
    // process, which must not get the signals.
    if (!children().codes.contains(pid) || reap(pid))
        return;
    ::kill(pid_t(pid), SIGTERM);
    if (!waitForExit(pid, graceMs)) {
        ::kill(pid_t(pid), SIGKILL);
        // Collects the killed program too. In all the call may take twice graceMs, 4 seconds by
        // default.
        waitForExit(pid, graceMs);
    }
}

namespace {

// Empty when the runtime folder is refused.
QString lockPath(const QString &program)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    // "Quiz.exe" and "quiz" share one file, quiz.instance.lock.
    return folder + QLatin1Char('/') + withoutExe(program).toLower() + QStringLiteral(".instance.lock");
}

}  // namespace

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock(const QString &program)
{
    // One object holds one lock: once it is taken, further calls report its state and do not look
    // at program.
    if (m_lock)
        return m_lock->isLocked();
    const QString path = lockPath(program);
    if (path.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a dead holder makes a lock stale
    if (!lock->tryLock(0))
        return false;
    // Kept only on success, so a failed attempt leaves isLocked false and can be repeated.
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

QString SingleInstance::lockFilePath(const QString &program)
{
    return lockPath(program);
}

qint64 SingleInstance::runningInstance(const QString &program)
{
    // This object only reads the holder's record from the file; it does not take the lock.
    QLockFile lock(lockPath(program));
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return 0;
    // Signal 0 sends nothing and only tests that the process exists and may be signalled, so a
    // file left by a dead holder gives 0.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return 0;
    return pid;
}

}  // namespace tallix::desk

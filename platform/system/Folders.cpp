/*
 * Works out where the program is installed and which folder holds its runtime files, refusing a
 * runtime folder that is not private to the user. The path comes from the environment or a
 * fallback, and is then created or checked on every call. A refusal is kept as text under a mutex
 * for runtimeFolderError(), and a later success clears it.
 */
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallix {

namespace {

constexpr mode_t kPrivateMode = 0700;

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct RuntimeState
{
    QMutex mutex;
    QString error;
    QSet<QString> reported;  // refusals already written to the error stream
};

RuntimeState &runtimeState()
{
    static RuntimeState state;
    return state;
}

}  // namespace

QString installFolder()
{
    const QString home = qEnvironmentVariable("TALLIX_HOME");
    // The result ends in exactly one slash, so a file name can be appended directly.
    if (!home.isEmpty())
        return withSlash(QDir::cleanPath(home));
    return withSlash(QCoreApplication::applicationDirPath());
}

QString prepareRuntimeFolder(const QString &path, unsigned uid)
{
    const QByteArray name = QFile::encodeName(path);
    // Remembers whether the folder was made here, since only then may its mode be put right: a
    // umask of 0277 would turn 0700 into 0500.
    bool created = ::mkdir(name.constData(), kPrivateMode) == 0;
    if (!created && errno == ENOENT) {
        // Only the parents of a named folder may be missing; the folder itself is made private.
        QDir().mkpath(QFileInfo(path).absolutePath());
        created = ::mkdir(name.constData(), kPrivateMode) == 0;
    }
    // A folder that exists already is no failure; the checks below judge it.
    if (!created && errno != EEXIST)
        return QStringLiteral("cannot be created (%1)").arg(systemError(errno));

    struct stat st
    {
    };
    // Unlike stat, lstat does not follow a link, so a link is seen as one.
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("cannot be read (%1)").arg(systemError(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("is not a folder");
    // The checks run on the opened folder, so that nothing swapped in after lstat is trusted.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("cannot be opened (%1)").arg(systemError(errno));
    // From here on the reason is collected instead of returned, so that the descriptor is closed
    // on each path.
    QString why;
    if (::fstat(fd, &st) != 0) {
        why = QStringLiteral("cannot be read (%1)").arg(systemError(errno));
    } else if (st.st_uid != uid) {
        why = QStringLiteral("belongs to user %1, not to user %2").arg(st.st_uid).arg(uid);
    } else if ((st.st_mode & 07777) != kPrivateMode) {
        // A folder of ours made just now may have lost bits to the umask; one found is left alone.
        if (!created || ::fchmod(fd, kPrivateMode) != 0)
            why = QStringLiteral("has mode %1, not 0700").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    ::close(fd);
    return why;
}

QString runtimeFolder()
{
    QString dir = qEnvironmentVariable("TALLIX_RUNTIME_DIR");
    if (dir.isEmpty()) {
        // The user's number keeps users apart in the shared temporary folder: user 1000 gets
        // "tallix-1000".
        const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
        dir = xdg.isEmpty() ? QDir::tempPath() + QStringLiteral("/tallix-") + QString::number(getuid())
                            : xdg + QStringLiteral("/tallix");
    }
    dir = QDir::cleanPath(dir);
    const QString why = prepareRuntimeFolder(dir, unsigned(getuid()));
    RuntimeState &state = runtimeState();
    // Locked after the folder checks, so other threads do not wait on the disk.
    QMutexLocker lock(&state.mutex);
    if (why.isEmpty()) {
        state.error.clear();
        return dir;
    }
    // The reasons start with a verb to fit this sentence, as in "refused: it is not a folder".
    state.error = QStringLiteral("runtime folder %1 refused: it %2").arg(dir, why);
    // The same refusal is printed once per process, however often callers ask.
    if (!state.reported.contains(state.error)) {
        state.reported.insert(state.error);
        std::fprintf(stderr, "%s\n", qPrintable(state.error));
    }
    return QString();
}

QString runtimeFolderError()
{
    RuntimeState &state = runtimeState();
    QMutexLocker lock(&state.mutex);
    return state.error;
}

}  // namespace tallix

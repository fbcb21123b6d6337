/*
 * Appends timing stamps to a log shared by processes and reads them back. Both stamp() forms check
 * enabled() and pass a finished first field to writeStamp(), which adds process id and time.
 * readStamps() splits each line at blanks, which is why a detail is percent-encoded first. A
 * failed open or write is dropped without notice to the caller.
 */
#include "common/Trace.h"

#include "common/Files.h"
#include "platform/system/Folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <cstring>

namespace tallix::trace {

namespace {

int openTrace()
{
    const QString path = tracePath();
    if (path.isEmpty())
        return -1;
    // O_APPEND puts each write at the current end of the file, even when other processes write to
    // it too.
    return ::open(path.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

// The longest detail a line carries, encoded.
constexpr qsizetype kDetailBytes = 400;

void writeStamp(const QByteArray &stage)
{
    // Read before the file is opened, so that the first stamp does not include the time of
    // opening.
    const qint64 now = nowNs();
    // Opened at the first stamp and kept for the life of the process; a failed open is remembered
    // too and not tried again.
    static const int fd = openTrace();
    if (fd < 0)
        return;
    char line[kDetailBytes + 160];
    const int n = std::snprintf(line, sizeof line, "%s %lld %lld\n", stage.constData(), static_cast<long long>(::getpid()),
        static_cast<long long>(now));
    // One write per line: the lines of several processes never interleave.
    if (n > 0 && n < int(sizeof line)) {
        const ssize_t written = ::write(fd, line, size_t(n));
        (void)written;
    }
}

}  // namespace

bool enabled()
{
    // Read once: later changes to the environment have no effect.
    static const bool on = !qEnvironmentVariableIsEmpty("TALLIX_TRACE");
    return on;
}

qint64 nowNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QString tracePath()
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/trace.log");
}

void stamp(const char *stage)
{
    if (enabled())
        writeStamp(QByteArray(stage));
}

void stamp(const char *stage, const QString &detail)
{
    if (!enabled())
        return;
    // Every printable character but the blank and "%" stands for itself.
    QByteArray encoded = detail.toUtf8().toPercentEncoding("!\"#$&'()*+,/:;<=>?@[\\]^`{|}");
    if (encoded.size() > kDetailBytes) {
        encoded.truncate(kDetailBytes);
        // No escape cut in two.
        const qsizetype escape = encoded.lastIndexOf('%');
        // An escape takes three bytes: in 400 bytes a "%" at 397 is whole, one at 398 or 399 is
        // cut and goes.
        if (escape >= 0 && escape > encoded.size() - 3)
            encoded.truncate(escape);
    }
    writeStamp(QByteArray(stage) + ':' + encoded);
}

QList<Stamp> readStamps(const QString &path)
{
    QList<Stamp> stamps;
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return stamps;
    const QStringList lines = file.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 3)
            continue;
        bool pidOk = false;
        bool nsOk = false;
        const QString &first = parts.at(0);
        // The first colon ends the stage, so a detail may hold colons: "a:b:c" gives "a" and
        // "b:c".
        const qsizetype colon = first.indexOf(QLatin1Char(':'));
        Stamp s{colon < 0 ? first : first.left(colon),
            colon < 0 ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(first.mid(colon + 1).toUtf8())),
            parts.at(1).toLongLong(&pidOk), parts.at(2).toLongLong(&nsOk)};
        if (pidOk && nsOk)
            stamps.append(s);
    }
    return stamps;
}

}  // namespace tallix::trace

#include "common/Files.h"
#include "common/FolderFiles.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallix {

namespace {

// The characters 0x80 to 0x9F of the Windows Western code page; the rest equals Latin-1.
const char16_t kWindows1252High[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

}  // namespace

QString decodeText(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end is an error, not text held back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // The code page as one table: a byte is its character.
    struct CodePage
    {
        char16_t of[256];
    };
    static const CodePage codePage = [] {
        CodePage table{};
        for (int b = 0; b < 256; ++b)
            table.of[b] = (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char16_t(b);
        return table;
    }();
    text.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = in + bytes.size();
    while (in != end)
        *out++ = codePage.of[*in++];
    return text;
}

namespace {

QString withCrLf(const QString &record)
{
    return record.endsWith(QLatin1String("\r\n")) ? record : record + QLatin1String("\r\n");
}

}  // namespace

bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    // The owner's write bit is the file's read-only mark; the superuser could write it anyway.
    return !info.permissions().testFlag(QFileDevice::WriteOwner) || !info.isWritable();
}

QString firstFreeNumberedName(const QString &folder, const QString &pattern)
{
    QSet<QString> taken;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        taken.insert(name.toUpper());
    for (int n = 1;; ++n) {
        const QString name = pattern.arg(n);
        if (!taken.contains(name.toUpper()))
            return name;
    }
}

namespace {

// The names in a folder, listed again only when the folder has changed since: a program that
// looks for a missing file on every load would otherwise list the folder each time. A folder
// changed in the last seconds is not kept, since a change within the clock's tick would leave
// its time as it was.
QStringList folderEntries(const QString &folder)
{
    struct Listing
    {
        QDateTime changed;
        QStringList entries;
    };
    thread_local QHash<QString, Listing> listings;
    const QFileInfo info(folder);
    const QDateTime changed = info.lastModified();
    if (const auto it = listings.constFind(folder); it != listings.cend() && changed.isValid() && it->changed == changed)
        return it->entries;
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (!changed.isValid() || changed.secsTo(QDateTime::currentDateTime()) < 3)
        return entries;
    if (listings.size() > 256)
        listings.clear();
    listings.insert(folder, Listing{changed, entries});
    return entries;
}

}  // namespace

QString findFileNoCase(const QString &folder, const QString &name)
{
    const QStringList parts = slashPath(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = folder.isEmpty() ? QStringLiteral(".") : slashPath(folder);
    QString result = folder.isEmpty() ? QString() : slashPath(folder);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (!QFileInfo::exists(joinPath(path, part))) {
            for (const QString &entry : folderEntries(path)) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    part = entry;
                    break;
                }
            }
        }
        path = joinPath(path, part);
        result = joinPath(result, part);
    }
    return result;
}

std::optional<QByteArray> readWholeBytes(const QString &path, QString *error)
{
    const auto failed = [&](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Opened without waiting, so that a pipe or a device named like the file cannot hold the
    // program; only a regular file is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        return failed(why == ENOENT ? QStringLiteral("File not found: %1").arg(path)
                                    : QStringLiteral("Cannot read %1: %2").arg(path, qt_error_string(why)));
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("Cannot read %1: it is not a regular file").arg(path));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return bytes;
}

bool leadsOutOf(const QString &folder, const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink();  // a link leading nowhere
    const QString home = QFileInfo(folder).canonicalFilePath();
    const QString target = info.canonicalFilePath();
    if (home.isEmpty() || target.isEmpty())
        return true;
    return !target.startsWith(home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/'));
}

bool linkLeavesItsFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() && leadsOutOf(info.absolutePath(), path);
}

TextRead readFolderFile(const QString &path)
{
    if (linkLeavesItsFolder(path)) {
        TextRead refused;
        refused.error = path + QStringLiteral(" leads out of its folder");
        return refused;
    }
    return readWholeFile(path);
}

TextRead readWholeFile(const QString &path)
{
    TextRead result;
    const std::optional<QByteArray> bytes = readWholeBytes(path, &result.error);
    if (!bytes)
        return result;
    result.ok = true;
    result.text = decodeText(*bytes);
    return result;
}

FileResult writeWholeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a write that fails says why (a full disk, a file too large) rather
    // than leave it to a later flush.
    const auto failure = [&](int systemError) {
        const QString why = systemError != 0 ? qt_error_string(systemError) : file.errorString();
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, why));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(0);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int why = errno;
        file.cancelWriting();
        return failure(why);
    }
    errno = 0;
    if (!file.commit())
        return failure(file.errorString() == QLatin1String("Unknown error") ? errno : 0);
    return FileResult::success();
}

FileResult writeWholeFile(const QString &path, const QString &text)
{
    return writeWholeBytes(path, text.toUtf8());
}

FileResult appendRecord(const QString &path, const QString &record)
{
    const QByteArray bytes = withCrLf(record).toUtf8();
    QFile file(path);
    // Unbuffered, so that the record reaches the file in one write of an O_APPEND file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size())
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return FileResult::success();
}

FileResult createMarker(const QString &path, const QString &record)
{
    return writeWholeFile(path, record.isEmpty() ? QString() : withCrLf(record));
}

std::optional<QString> readMarker(const QString &path)
{
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return std::nullopt;
    return read.text;
}

bool deleteMarker(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

bool isBareFileName(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n.contains(QLatin1String("..")))
        return false;
    return std::none_of(n.cbegin(), n.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    });
}

}  // namespace tallix

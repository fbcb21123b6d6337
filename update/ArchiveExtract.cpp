/*
 * Unpacks chosen members of a ZIP archive into one flat folder, in three passes over the same open
 * archive. The first pass checks each member's name, kind and stated size and collects the ones
 * that match; the second reads those to their end without keeping anything; the third reads them
 * again and writes each through a QSaveFile. The last two share one reading lambda and one buffer,
 * so a piece must be used before the next read. A failure in the first two passes leaves the
 * destination untouched, while one in the third leaves the members already committed.
 */
#include "update/ArchiveExtract.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace tallix::update {

namespace {

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

bool isLink(zip_t *z, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0)
        return false;
    // A Unix mode sits in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF, octal 120777, a
    // symbolic link. The system is tested first because other systems do not keep a mode there.
    return opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// A member name that lands directly in the destination folder.
bool isPlainMemberName(const QString &name)
{
    // The ".." test looks anywhere in the name, so "a..b.txt" is refused too; the colon test shuts
    // out drive forms such as "C:x".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1Char(':')) && name != QLatin1String(".") && !name.contains(QLatin1String(".."))
        && !name.startsWith(QLatin1Char('~'));
}

}  // namespace

ExtractResult extractArchive(const QString &archive, const QString &pattern, const QString &destination,
    const ExtractEvents &events, const QString &asName, const ArchiveLimits &limits)
{
    ExtractResult result;
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error));
    if (!z) {
        result.error = QStringLiteral("%1 is not a readable archive").arg(archive);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0 || count > limits.maxMembers) {
        result.error = QStringLiteral("%1 holds too many members").arg(archive);
        return result;
    }
    // Only the test for the star trims the pattern; a single name is compared below with its
    // spaces kept.
    const bool all = pattern.trimmed() == QLatin1String("*");
    struct Member
    {
        zip_uint64_t index;
        QString name;
        qint64 size;
    };
    QList<Member> chosen;
    qint64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            result.error = QStringLiteral("%1 has an unreadable member").arg(archive);
            return result;
        }
        const QString name = QString::fromUtf8(st.name);
        // Checked before the pattern is looked at, so one such member refuses the archive even
        // when another was asked for.
        if (!isPlainMemberName(name) || isLink(z.get(), i)) {
            result.error = QStringLiteral("%1 holds a member that would not land in its folder: %2").arg(archive, name);
            return result;
        }
        // Members that do not match count towards the total as well. With the default caps two
        // members of 512 MiB just fit, and one more byte is refused.
        if (qint64(st.size) > limits.maxMemberBytes || (total += qint64(st.size)) > limits.maxTotalBytes) {
            result.error = QStringLiteral("%1 unpacks to more than allowed").arg(archive);
            return result;
        }
        if (all || name.compare(pattern, Qt::CaseInsensitive) == 0)
            chosen.append({i, name, qint64(st.size)});
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    // Reads a member whole, handing on each piece: false when its data is damaged (a bad check
    // sum) or is not as long as the archive says, or when the piece is not taken.
    const auto readMember = [&](const Member &m, const std::function<bool(qint64, qint64)> &piece) {
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(z.get(), m.index, 0));
        if (!in)
            return false;
        qint64 done = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), zip_uint64_t(buffer.size()));
            // Stops at the first piece that runs past the stated size, so the size checked against
            // the caps also bounds what is written.
            if (n < 0 || done + n > m.size)
                return false;
            // Only an empty read ends a member; if done is then below the stated size, the data
            // was too short.
            if (n == 0)
                return done == m.size;
            if (!piece(n, done + n))
                return false;
            done += n;
        }
    };
    // Every member is read through before the first is written: an archive is unpacked whole or
    // not at all.
    for (const Member &m : std::as_const(chosen)) {
        if (!readMember(m, [](qint64, qint64) { return true; })) {
            result.error = QStringLiteral("%1 could not be unpacked: the archive's member is damaged").arg(m.name);
            return result;
        }
    }
    QDir().mkpath(destination);
    const QDir folder(destination);
    for (const Member &m : std::as_const(chosen)) {
        if (events.memberStart)
            events.memberStart(m.name, archive);
        // With "*" asName is ignored, since all members would land on the same file.
        const QString target = folder.filePath(!all && !asName.isEmpty() ? asName : m.name);
        QSaveFile out(target);
        // With the fallback, QSaveFile could write straight over the old file, and a failure
        // midway would leave it half replaced.
        out.setDirectWriteFallback(false);
        if (!out.open(QIODevice::WriteOnly)) {
            result.error = QStringLiteral("%1 could not be written").arg(m.name);
            return result;
        }
        bool written = true;
        const bool read = readMember(m, [&](qint64 n, qint64 done) {
            // Turns false only on a short write, which lets the message below tell a disk failure
            // from damaged data.
            written = out.write(buffer.constData(), n) == n;
            if (written && events.memberProgress && m.size > 0)
                events.memberProgress(m.name, 100.0 * double(done) / double(m.size));
            return written;
        });
        if (!read || !written) {
            out.cancelWriting();
            result.error = (written ? QStringLiteral("%1 could not be unpacked") : QStringLiteral("%1 could not be written"))
                               .arg(m.name);
            return result;
        }
        if (!out.commit()) {
            result.error = QStringLiteral("%1 could not be written").arg(m.name);
            return result;
        }
        ++result.written;
    }
    // A pattern that matches no member also ends here, with ok set and written at 0.
    result.ok = true;
    return result;
}

}  // namespace tallix::update

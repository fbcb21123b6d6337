/*
 * Builds the inputs of the updater tests. writeZip() makes archives, links included. A Release
 * makes its key pair on construction; manifest() gives the text and sign() its signature.
 * InstallFolder::setUp() writes that release's public key into the settings, so the folder and the
 * signature must come from the same Release to match.
 */
#pragma once

// A signed release and an install folder to update, made for each test with its own key.

#include "common/Files.h"
#include "update/verify/ReleaseSignature.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace tallix::update::testing {

struct ReleaseFile
{
    QString fileName;
    QString webVersion;
    QByteArray bytes;
    QString process = QStringLiteral("FALSE");
    QString logVersion = QStringLiteral("r1");
    QString destination{};
    QString remoteName{};  // the file name when empty
};

// One member of a test archive; a link when linkTarget is set.
struct ZipMember
{
    QString name;
    QByteArray bytes;
    QString linkTarget;
};

inline bool writeZip(const QString &path, const QList<ZipMember> &members)
{
    int error = 0;
    QFile::remove(path);
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    // The sources must live until the archive is closed.
    QList<QByteArray> keep;
    // A source built with a final 0 points at the caller's bytes without copying or freeing them.
    // Growing the list moves the QByteArray handles, not their heap data, so earlier pointers stay
    // valid.
    for (const ZipMember &m : members) {
        keep.append(m.linkTarget.isEmpty() ? m.bytes : m.linkTarget.toUtf8());
        zip_source_t *source = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index = zip_file_add(z, m.name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        // On success the archive takes over the source; only after a failure must it be freed
        // here.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(z);
            return false;
        }
        // A link is stored as a member whose content is the target's path. The Unix file mode
        // belongs in the upper 16 bits of the external attributes, hence the shift.
        if (!m.linkTarget.isEmpty())
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // libzip reads the sources and writes the file at this point, so errors in writing show up
    // here.
    return zip_close(z) == 0;
}

class Release
{
public:
    Release()
        : m_keys(makeKeyPair())
    { }

    QByteArray publicKey() const { return m_keys.publicKey; }
    QString publicKeyText() const { return QString::fromLatin1(m_keys.publicKey.toBase64()); }

    // The update information: status line, release line, one line per file and per note.
    QByteArray manifest(const QList<ReleaseFile> &files, qint64 release = 1, const QStringList &extraLines = {}) const
    {
        QStringList lines{QStringLiteral("Request OK"), QStringLiteral("Release^%1").arg(release)};
        // The order of the fields is fixed. A file a.exe of version 2.0 with the defaults gives
        // a.exe^2.0^a.exe^FALSE^r1^^ followed by its digest; the empty destination keeps its place
        // between two carets.
        for (const ReleaseFile &f : files) {
            lines << QStringList{f.fileName, f.webVersion, f.remoteName.isEmpty() ? f.fileName : f.remoteName, f.process,
                f.logVersion, f.destination, sha256Hex(f.bytes)}
                         .join(QLatin1Char('^'));
        }
        lines << extraLines;
        // The last line gets its carriage return too. The signature covers these exact bytes, so
        // sign the returned text unchanged.
        return lines.join(QLatin1Char('\r')).toLatin1() + '\r';
    }
    QByteArray sign(const QByteArray &text) const { return signMessage(text, m_keys.secretKey); }

private:
    KeyPair m_keys;
};

// An install folder with its version file, version list and update settings.
class InstallFolder
{
public:
    // A folder passed in must end in a slash, because file() appends names without a separator.
    explicit InstallFolder(const QString &folder = QString())
        : m_path(folder.isEmpty() ? m_dir.path() + QLatin1Char('/') : folder)
    { }

    QString path() const { return m_path; }
    QString file(const QString &name) const { return m_path + name; }

    void write(const QString &name, const QByteArray &bytes) const
    {
        // Creates missing folders first, so a name such as out/Update works in a fresh folder.
        QDir().mkpath(folderOf(m_path + name));
        writeWholeBytes(m_path + name, bytes);
    }
    // A missing file reads as empty; use exists() to tell the two apart.
    QByteArray read(const QString &name) const { return readWholeBytes(m_path + name).value_or(QByteArray()); }
    bool exists(const QString &name) const { return fileExists(m_path + name); }

    void setUp(const Release &release, const QString &configUrl = {}, const QString &fileBase = {},
        const QString &versions = QStringLiteral("sample_tool=1.0.0\r\n")) const
    {
        write(QStringLiteral("ppaVer"), "\"3.06.1\"\r\n");
        write(QStringLiteral("FileVersions.txt"), versions.toLatin1());
        // The three-argument arg() fills all places in one pass, so a percent sign inside an
        // address is not taken for a placeholder.
        write(QStringLiteral("tlx.ini"),
            QStringLiteral("[UPDATE]\r\nPublisherKey=%1\r\nConfigFileURL=%2\r\nFileBaseAddress=%3\r\nTimeoutMs=3000\r\n")
                .arg(release.publicKeyText(), configUrl, fileBase)
                .toLatin1());
    }

private:
    // Must stay declared before m_path, whose initial value is read from it. Its folder is deleted
    // with the object; a folder passed in is left alone.
    QTemporaryDir m_dir;
    QString m_path;
};

}  // namespace tallix::update::testing

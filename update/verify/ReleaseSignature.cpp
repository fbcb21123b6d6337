/*
 * Checks update files through the publisher's Ed25519 signature. The signature covers only the
 * update information text; that text lists SHA-256 digests, and these tie the files to it.
 * verifiedWaitingFile runs the whole chain: readAcceptedRelease checks the stored text against the
 * key passed in, the file's digest is taken from that text, and the digest is compared with the
 * file's own bytes. The functions keep no state between calls and report failure as an empty or
 * absent value or an error text.
 */
#include "update/verify/ReleaseSignature.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "platform/crypto/Sodium.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace tallix::update {

namespace {

QString withoutExe(QString name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// What the AutoUpdate folder may hold at most as accepted update information.
constexpr qint64 kAcceptedCap = 4 * 1024 * 1024;

}  // namespace

QByteArray builtInPublisherKey()
{
    return QByteArray::fromBase64("EkZVLak4Xy2NZqosLYxNxvC0sX5utSpOvg5+Pmp53O4=");
}

QByteArray publicKeyFromText(const QString &text)
{
    // Without the abort option Qt skips characters outside the base64 alphabet, so a mistyped
    // setting could still decode to something.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kPublicKeyBytes)
        return {};
    return decoded.decoded;
}

QByteArray publisherKey(const QString &installFolder)
{
    const TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    const std::optional<QString> text = ini.value(QStringLiteral("PublisherKey"), QStringLiteral("UPDATE"));
    // A setting that does not decode to exactly 32 bytes counts as absent: the built-in key
    // applies and the caller gets no sign of it.
    if (text) {
        const QByteArray key = publicKeyFromText(*text);
        if (!key.isEmpty())
            return key;
    }
    return builtInPublisherKey();
}

bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // libsodium gets bare pointers and assumes fixed lengths, so a short signature or key must be
    // turned away here or it would read past the buffer.
    if (!crypto::SodiumReady() || signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
               reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()),
               reinterpret_cast<const unsigned char *>(publicKey.constData()))
        == 0;
}

KeyPair makeKeyPair()
{
    KeyPair pair;
    if (!crypto::SodiumReady())
        return pair;
    // libsodium writes both keys into these buffers without checking their size, so they need
    // their full length first.
    pair.publicKey.resize(kPublicKeyBytes);
    pair.secretKey.resize(kSecretKeyBytes);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

QByteArray signMessage(const QByteArray &message, const QByteArray &secretKey)
{
    if (!crypto::SodiumReady() || secretKey.size() != kSecretKeyBytes)
        return {};
    QByteArray signature(kSignatureBytes, Qt::Uninitialized);
    // The length output may be null because a detached Ed25519 signature has a fixed 64 bytes,
    // which also fill the uninitialized buffer.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
        reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()),
        reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature;
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::optional<QString> fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads to the end of the file and returns false on a read error, so a partly read
    // file yields no digest.
    if (!hash.addData(&file))
        return std::nullopt;
    return QString::fromLatin1(hash.result().toHex());
}

bool isDigestText(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

QStringList manifestLines(const QByteArray &text)
{
    // 8-bit text: each byte one character.
    return QString::fromLatin1(text).split(QLatin1Char('\r'));
}

QStringList manifestFields(const QString &line)
{
    return line.split(QLatin1Char('^'));
}

std::optional<qint64> releaseNumber(const QByteArray &text)
{
    for (const QString &line : manifestLines(text)) {
        const QStringList fields = manifestFields(line);
        if (fields.size() >= 2 && fields[0].trimmed().compare(QLatin1String("Release"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 n = fields[1].trimmed().toLongLong(&ok);
            // A malformed or negative number does not end the search; a later Release line can
            // still supply one.
            if (ok && n >= 0)
                return n;
        }
    }
    return std::nullopt;
}

namespace {

// The fields of the first entry line that lists the file with a digest.
QStringList listedEntry(const QByteArray &text, const QString &fileName)
{
    const QString wanted = withoutExe(fileName);
    const QStringList lines = manifestLines(text);
    // The first line is skipped because it holds a status, such as Request OK in the tests, and
    // not an entry.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = manifestFields(lines[i]);
        // The digest is read from index 6, so an entry needs seven fields; in
        // Update.exe^1.2.0^Update.exe^FALSE^r7^^digest, index 1 is the version.
        if (fields.size() < 7 || fields[0].startsWith(QLatin1String("//")))
            continue;
        // An entry with the right name but a malformed digest is passed over. Digest and version
        // both come through this search, so they belong to the same entry.
        if (withoutExe(fields[0]).compare(wanted, Qt::CaseInsensitive) == 0 && isDigestText(fields[6]))
            return fields;
    }
    return {};
}

}  // namespace

QString listedDigest(const QByteArray &text, const QString &fileName)
{
    const QStringList fields = listedEntry(text, fileName);
    // Lowered because sha256Hex gives lower-case digits and verifiedWaitingFile compares the two
    // case-sensitively.
    return fields.isEmpty() ? QString() : fields[6].toLower();
}

QString listedVersion(const QByteArray &text, const QString &fileName)
{
    const QStringList fields = listedEntry(text, fileName);
    return fields.isEmpty() ? QString() : fields[1];
}

AcceptedRelease readAcceptedRelease(const QString &autoUpdateFolder, const QByteArray &publicKey)
{
    AcceptedRelease accepted;
    const QString textPath = findFileNoCase(autoUpdateFolder, QLatin1String(kAcceptedName));
    const QString sigPath = findFileNoCase(autoUpdateFolder, QLatin1String(kAcceptedSignatureName));
    if (!fileExists(textPath) || !fileExists(sigPath)) {
        accepted.error = QStringLiteral("no accepted update information");
        return accepted;
    }
    // The size is tested before the read, so a text above the 4 MiB cap is not loaded into memory.
    if (QFileInfo(textPath).size() > kAcceptedCap) {
        accepted.error = QStringLiteral("the accepted update information is too large");
        return accepted;
    }
    const std::optional<QByteArray> text = readWholeBytes(textPath);
    const std::optional<QByteArray> signature = readWholeBytes(sigPath);
    if (!text || !signature || !verifySignature(*text, *signature, publicKey)) {
        accepted.error = QStringLiteral("the accepted update information is not signed by the publisher");
        return accepted;
    }
    // Text and release are filled in only after the signature holds; a signed text without a
    // release number counts as release 0.
    accepted.ok = true;
    accepted.text = *text;
    accepted.release = releaseNumber(*text).value_or(0);
    return accepted;
}

std::optional<QByteArray> verifiedWaitingFile(const QString &autoUpdateFolder, const QString &fileName,
    const QByteArray &publicKey, QString *why, QString *version)
{
    const auto fail = [why](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const AcceptedRelease accepted = readAcceptedRelease(autoUpdateFolder, publicKey);
    if (!accepted.ok)
        return fail(accepted.error);
    const QString listed = listedDigest(accepted.text, fileName);
    if (listed.isEmpty())
        return fail(QStringLiteral("the accepted update information does not list %1").arg(fileName));
    // The bytes checked are the bytes handed back: nothing can change between check and use.
    const std::optional<QByteArray> bytes = readWholeBytes(findFileNoCase(autoUpdateFolder, fileName));
    if (!bytes)
        return fail(QStringLiteral("%1 cannot be read").arg(fileName));
    if (sha256Hex(*bytes) != listed)
        return fail(QStringLiteral("%1 does not match its digest").arg(fileName));
    // Written only on success, so the caller's string stays unchanged after a failure.
    if (version)
        *version = listedVersion(accepted.text, fileName);
    return bytes;
}

}  // namespace tallix::update

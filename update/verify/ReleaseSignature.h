#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::update {

// Ed25519 keys and detached signatures (64 bytes) as libsodium makes them.
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSecretKeyBytes = 64;
inline constexpr int kSignatureBytes = 64;

// The publisher's public key built into the programs; the [UPDATE] line "PublisherKey" of tlx.ini
// takes its place (base64 of the 32 key bytes).
QByteArray builtInPublisherKey();
// The key in force for an install folder: the tlx.ini setting when it holds a key, else the
// built-in one.
QByteArray publisherKey(const QString &installFolder);
// 32 bytes from base64 text; empty when the text is not a key.
QByteArray publicKeyFromText(const QString &text);

// True when signature is the publisher's detached signature of message.
bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// A key pair and a detached signature: for the release tooling and the tests.
struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};
KeyPair makeKeyPair();
QByteArray signMessage(const QByteArray &message, const QByteArray &secretKey);

// SHA-256 of bytes, and of a file read in pieces, as 64 lower-case hexadecimal digits; a file
// that cannot be read gives nothing.
QString sha256Hex(const QByteArray &bytes);
std::optional<QString> fileSha256(const QString &path);
// True for 64 hexadecimal digits, letters in either case.
bool isDigestText(const QString &text);

// The update information text: lines separated by single carriage returns (a line feed stays
// in the next line), fields of a line separated by "^".
QStringList manifestLines(const QByteArray &text);
QStringList manifestFields(const QString &line);
// The release number of the line "Release^N"; nothing when the text has none.
std::optional<qint64> releaseNumber(const QByteArray &text);
// The digest that an entry line gives for a file name (compared without regard to case, a
// trailing ".exe" on either side dropped); empty when no entry lists it.
QString listedDigest(const QByteArray &text, const QString &fileName);

// The last update information that the updater accepted, kept in the AutoUpdate folder with its
// signature, so that an older release is refused and the controller can check a waiting updater.
inline constexpr const char *kAcceptedName = "Release.txt";
inline constexpr const char *kAcceptedSignatureName = "Release.sig";

struct AcceptedRelease
{
    bool ok = false;
    QByteArray text;  // the verified text
    qint64 release = 0;
    QString error;  // why nothing was accepted
};
// Reads and verifies the accepted update information of an AutoUpdate folder.
AcceptedRelease readAcceptedRelease(const QString &autoUpdateFolder, const QByteArray &publicKey);
// The version that an entry line gives for a file name (matched as for the digest); empty when no
// entry lists it.
QString listedVersion(const QByteArray &text, const QString &fileName);
// The bytes of a waiting updater when the accepted update information verifies and lists their
// digest (and the version it lists for them); otherwise nothing, and why.
std::optional<QByteArray> verifiedWaitingFile(const QString &autoUpdateFolder, const QString &fileName,
    const QByteArray &publicKey, QString *why = nullptr, QString *version = nullptr);

}  // namespace tallix::update

/*
 * Turns passwords into Argon2id strings with libsodium and checks passwords against them. The
 * strings carry their own salt and cost, so verifying needs nothing else, and IsPasswordHash
 * decides by form alone which texts are treated as hashes.
 */
#include "platform/crypto/PasswordHash.h"

#include "platform/crypto/Sodium.h"

#include <sodium.h>

#include <QByteArray>
#include <QStringList>

namespace tallix::crypto {

QString HashPassword(const QString &password)
{
    if (!SodiumReady())
        return {};
    QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, pw.constData(), quint64(pw.size()),
        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is looked at, so a failed hashing clears the buffer too.
    sodium_memzero(pw.data(), size_t(pw.size()));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool IsPasswordHash(const QString &text)
{
    // The encoded form: $argon2id$v=<n>$m=<n>,t=<n>,p=<n>$<salt>$<hash>
    if (!text.startsWith(QLatin1String("$argon2id$v=")) || text.size() >= crypto_pwhash_STRBYTES)
        return false;
    // The leading dollar sign gives an empty first part, so a full string splits into six, with
    // the cost at 3, the salt at 4 and the hash at 5.
    const QStringList parts = text.split(QLatin1Char('$'));
    return parts.size() == 6 && parts[3].startsWith(QLatin1String("m=")) && !parts[4].isEmpty()
        && !parts[5].isEmpty();
}

bool VerifyPassword(const QString &hash, const QString &password)
{
    if (!SodiumReady() || !IsPasswordHash(hash))
        return false;
    const QByteArray h = hash.toLatin1();
    QByteArray pw = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0;
    sodium_memzero(pw.data(), size_t(pw.size()));
    return ok;
}

QString StoredPasswordHash(const QString &storedText)
{
    return IsPasswordHash(storedText) ? storedText : HashPassword(storedText);
}

}  // namespace tallix::crypto

/*
 * Seals a text under a password and opens it again. The stored form is a tag followed by the
 * base64 of salt, nonce and authenticated box. EncryptText draws a new salt and nonce, derives the
 * key and seals; DecryptText strips white space, checks tag and length, derives the key from the
 * stored salt and opens the box. Both share deriveKey, which remembers the last key under a mutex.
 * Secrets live in buffers that wipe themselves, and each failure returns a fixed text.
 */
#include "platform/crypto/TextCipher.h"

#include "platform/crypto/Sodium.h"

#include <sodium.h>

#include <QByteArray>
#include <QMutex>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <optional>

namespace tallix::crypto {
namespace {

// Tag of the present layout: Argon2id (64 MiB, 2 passes), XSalsa20-Poly1305, base64.
constexpr char kTag[] = "TLX1:";
// sizeof counts the terminating NUL, so the five characters of the tag give 6 - 1.
constexpr int kTagLength = sizeof(kTag) - 1;
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr size_t kKeyBytes = crypto_secretbox_KEYBYTES;
// Salt and nonce, 16 + 24 = 40 bytes, stand unencrypted before the box, because opening needs them
// first.
constexpr size_t kHeaderBytes = kSaltBytes + kNonceBytes;
// Key derivation cost of the layout: libsodium's interactive limits as they stand in its 1.0
// series, written out so that a library that changes its defaults still reads stored files.
constexpr unsigned long long kOpsLimit = 2;
// In bytes. Changing this or the pass count gives other keys, and texts already stored would no
// longer open.
constexpr size_t kMemLimit = 64 * 1024 * 1024;

// Wipes a secret buffer when it goes out of scope.
class SecretBytes
{
public:
    // Hand over a temporary. If another QByteArray shared the data, the destructor would detach
    // and wipe only its own copy.
    explicit SecretBytes(QByteArray bytes)
        : m_bytes(std::move(bytes))
    { }
    explicit SecretBytes(qsizetype size)
        : m_bytes(size, '\0')
    { }
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    // Not copyable, so that a secret has one holder and one wipe.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    unsigned char *data() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }
    const char *constData() const { return m_bytes.constData(); }
    size_t size() const { return size_t(m_bytes.size()); }
    QByteArray &bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The salt must point to kSaltBytes bytes. False means that the derivation failed, usually for
// want of its 64 MiB.
bool deriveKeyNow(const SecretBytes &pw, const unsigned char *salt, SecretBytes &key)
{
    return crypto_pwhash(key.data(),
               key.size(),
               pw.constData(),
               pw.size(),
               salt,
               kOpsLimit,
               kMemLimit,
               crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

// The last key derived, by its salt and a keyed digest of the password (never the password
// itself): a text sealed and read back at once, as a settings save and the re-read after it,
// derives its key once.
struct LastKey
{
    QByteArray salt;
    QByteArray passwordDigest;
    SecretBytes key{qsizetype(kKeyBytes)};
};

QByteArray passwordDigest(const SecretBytes &pw)
{
    // A random key of this run, so that the digest tells nothing outside it.
    static const QByteArray digestKey = [] {
        // Made once, on first use, and then the same for the whole run; otherwise equal passwords
        // would not give equal digests.
        QByteArray bytes(crypto_generichash_KEYBYTES, '\0');
        randombytes_buf(bytes.data(), size_t(bytes.size()));
        return bytes;
    }();
    QByteArray digest(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(digest.data()), size_t(digest.size()),
        reinterpret_cast<const unsigned char *>(pw.constData()), pw.size(),
        reinterpret_cast<const unsigned char *>(digestKey.constData()), size_t(digestKey.size()));
    return digest;
}

// Fills key from the remembered entry when salt and password both match, and otherwise derives it
// and remembers it. On false, key must not be used.
bool deriveKey(const QString &password, const unsigned char *salt, SecretBytes &key)
{
    static QMutex mutex;
    static std::unique_ptr<LastKey> last;
    SecretBytes pw(password.toUtf8());
    const QByteArray saltBytes(reinterpret_cast<const char *>(salt), qsizetype(kSaltBytes));
    const QByteArray digest = passwordDigest(pw);
    {
        // The lock covers the look-up and the copy only. The slow derivation runs outside it, so
        // other threads need not wait; two of them may derive at once, and the later one's entry
        // stays.
        const QMutexLocker lock(&mutex);
        if (last && last->salt == saltBytes
            && sodium_memcmp(last->passwordDigest.constData(), digest.constData(), size_t(digest.size())) == 0) {
            std::copy_n(last->key.constData(), key.size(), key.data());
            return true;
        }
    }
    if (!deriveKeyNow(pw, salt, key))
        return false;
    auto fresh = std::make_unique<LastKey>();
    fresh->salt = saltBytes;
    fresh->passwordDigest = digest;
    std::copy_n(key.constData(), key.size(), fresh->key.data());
    const QMutexLocker lock(&mutex);
    // The entry is complete before the lock is taken. The one it replaces wipes its key as it is
    // destroyed.
    last = std::move(fresh);
    return true;
}

QByteArray toBase64(const QByteArray &raw)
{
    // The length includes the terminating NUL: three raw bytes give 5, and 4 remain after the
    // chop.
    const size_t length = sodium_base64_encoded_len(size_t(raw.size()), sodium_base64_VARIANT_ORIGINAL);
    QByteArray out(qsizetype(length), '\0');
    sodium_bin2base64(out.data(),
        length,
        reinterpret_cast<const unsigned char *>(raw.constData()),
        size_t(raw.size()),
        sodium_base64_VARIANT_ORIGINAL);
    out.chop(1);  // the terminating NUL
    return out;
}

std::optional<QByteArray> fromBase64(const QByteArray &text)
{
    // Decoded data is shorter than its base64 text, so the text's size is always enough.
    QByteArray out(text.size(), '\0');
    size_t length = 0;
    // The decoder stops at the first character it does not know and may still report success. Only
    // an end at the very end of the text shows that all of it was read.
    const char *end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char *>(out.data()),
            size_t(out.size()),
            text.constData(),
            size_t(text.size()),
            nullptr,
            &length,
            &end,
            sodium_base64_VARIANT_ORIGINAL)
            != 0
        || end != text.constData() + text.size())
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

// Lets a text that was wrapped or indented be read. An empty result for a foreign character then
// fails the tag check in DecryptText.
QByteArray withoutWhiteSpace(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v')
            continue;
        if (c.unicode() > 0x7f)
            return {};  // never ours: the encoded form is ASCII
        out.append(char(c.unicode()));
    }
    return out;
}

}  // namespace

QString EncryptText(const QString &password, const QString &text)
{
    const QString failed = QString::fromLatin1(kEncryptFailed);
    if (!SodiumReady())
        return failed;
    SecretBytes plain(text.toUtf8());

    // Sized once, as the pointers below reach into it. A text of 5 bytes needs 40 + 16 + 5 = 61
    // bytes, which makes 84 base64 characters and 89 with the tag.
    QByteArray sealed(qsizetype(kHeaderBytes + crypto_secretbox_MACBYTES + plain.size()), '\0');
    auto *salt = reinterpret_cast<unsigned char *>(sealed.data());
    unsigned char *nonce = salt + kSaltBytes;
    unsigned char *box = nonce + kNonceBytes;
    // New for each call, so the same text and password give a different result every time.
    randombytes_buf(salt, kSaltBytes);
    randombytes_buf(nonce, kNonceBytes);

    SecretBytes key{qsizetype(kKeyBytes)};
    if (!deriveKey(password, salt, key))
        return failed;  // out of memory for the key derivation
    if (crypto_secretbox_easy(box, plain.data(), plain.size(), nonce, key.data()) != 0)
        return failed;
    return QString::fromLatin1(QByteArray(kTag) + toBase64(sealed));
}

QString DecryptText(const QString &password, const QString &text)
{
    const QString failed = QString::fromLatin1(kDecryptFailed);
    if (!SodiumReady())
        return failed;
    const QByteArray compact = withoutWhiteSpace(text);
    if (!compact.startsWith(kTag))
        return failed;
    const std::optional<QByteArray> sealed = fromBase64(compact.mid(kTagLength));
    // The shortest valid input is 56 bytes, an empty text. The check also keeps the two unsigned
    // subtractions below from wrapping round.
    if (!sealed || size_t(sealed->size()) < kHeaderBytes + crypto_secretbox_MACBYTES)
        return failed;

    const auto *salt = reinterpret_cast<const unsigned char *>(sealed->constData());
    const unsigned char *nonce = salt + kSaltBytes;
    const unsigned char *box = nonce + kNonceBytes;
    const size_t boxLength = size_t(sealed->size()) - kHeaderBytes;

    SecretBytes key{qsizetype(kKeyBytes)};
    if (!deriveKey(password, salt, key))
        return failed;
    // With 61 bytes sealed the box has 21, and 5 remain for the text.
    SecretBytes plain{qsizetype(boxLength - crypto_secretbox_MACBYTES)};
    // The authentication code is checked here, so a wrong password or an altered text fails
    // instead of giving garbled output.
    if (crypto_secretbox_open_easy(plain.data(), box, boxLength, nonce, key.data()) != 0)
        return failed;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString result = utf8.decode(plain.bytes());
    // Bytes that are not valid UTF-8 count as a failure, rather than being returned with
    // replacement characters.
    if (utf8.hasError())
        return failed;
    return result;
}

}  // namespace tallix::crypto

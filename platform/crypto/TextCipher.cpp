#include "platform/crypto/TextCipher.h"

#include "platform/crypto/Sodium.h"

#include <sodium.h>

#include <QByteArray>
#include <QStringDecoder>

#include <optional>

namespace tallix::crypto {
namespace {

// Tag of the present layout: Argon2id (64 MiB, 2 passes), XSalsa20-Poly1305, base64.
constexpr char kTag[] = "TLX1:";
constexpr int kTagLength = sizeof(kTag) - 1;
constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;
constexpr size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr size_t kKeyBytes = crypto_secretbox_KEYBYTES;
constexpr size_t kHeaderBytes = kSaltBytes + kNonceBytes;
// Key derivation cost of the layout: libsodium's interactive limits as they stand in its 1.0
// series, written out so that a library that changes its defaults still reads stored files.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 64 * 1024 * 1024;

// Wipes a secret buffer when it goes out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(QByteArray bytes)
        : m_bytes(std::move(bytes))
    { }
    explicit SecretBytes(qsizetype size)
        : m_bytes(size, '\0')
    { }
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    unsigned char *data() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }
    const char *constData() const { return m_bytes.constData(); }
    size_t size() const { return size_t(m_bytes.size()); }
    QByteArray &bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

bool deriveKey(const QString &password, const unsigned char *salt, SecretBytes &key)
{
    SecretBytes pw(password.toUtf8());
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

QByteArray toBase64(const QByteArray &raw)
{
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
    QByteArray out(text.size(), '\0');
    size_t length = 0;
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

    QByteArray sealed(qsizetype(kHeaderBytes + crypto_secretbox_MACBYTES + plain.size()), '\0');
    auto *salt = reinterpret_cast<unsigned char *>(sealed.data());
    unsigned char *nonce = salt + kSaltBytes;
    unsigned char *box = nonce + kNonceBytes;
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
    if (!sealed || size_t(sealed->size()) < kHeaderBytes + crypto_secretbox_MACBYTES)
        return failed;

    const auto *salt = reinterpret_cast<const unsigned char *>(sealed->constData());
    const unsigned char *nonce = salt + kSaltBytes;
    const unsigned char *box = nonce + kNonceBytes;
    const size_t boxLength = size_t(sealed->size()) - kHeaderBytes;

    SecretBytes key{qsizetype(kKeyBytes)};
    if (!deriveKey(password, salt, key))
        return failed;
    SecretBytes plain{qsizetype(boxLength - crypto_secretbox_MACBYTES)};
    if (crypto_secretbox_open_easy(plain.data(), box, boxLength, nonce, key.data()) != 0)
        return failed;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString result = utf8.decode(plain.bytes());
    if (utf8.hasError())
        return failed;
    return result;
}

}  // namespace tallix::crypto

// The publisher's release tool: a signing key, the update information with single carriage
// returns between its lines, its detached signature, and the digests of the listed files.
//
//   update-release keygen SECRET_KEY_FILE        writes the secret key (owner only), prints the
//                                                public key for the [UPDATE] PublisherKey line
//   update-release manifest TEXT_IN UPDATEINFO   rewrites any line ends as single CRs
//   update-release sign SECRET_KEY_FILE FILE     writes FILE.sig
//   update-release digest FILE...                prints each file's SHA-256

#include "common/Files.h"
#include "update/verify/ReleaseSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

using namespace tallix;
using namespace tallix::update;

int fail(const QString &why)
{
    std::fprintf(stderr, "update-release: %s\n", qPrintable(why));
    return 1;
}

int keygen(const QString &secretPath)
{
    if (QFile::exists(secretPath))
        return fail(QStringLiteral("%1 exists: a key is never overwritten").arg(secretPath));
    const KeyPair keys = makeKeyPair();
    QFile file(secretPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(file.errorString());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(keys.secretKey.toBase64()) <= 0 || !file.flush())
        return fail(file.errorString());
    std::printf("PublisherKey=%s\n", keys.publicKey.toBase64().constData());
    return 0;
}

QByteArray readSecret(const QString &path)
{
    const std::optional<QByteArray> text = readWholeBytes(path);
    return text ? QByteArray::fromBase64(text->trimmed()) : QByteArray();
}

int manifest(const QString &in, const QString &out)
{
    const std::optional<QByteArray> text = readWholeBytes(in);
    if (!text)
        return fail(QStringLiteral("%1 cannot be read").arg(in));
    QByteArray lines = *text;
    lines.replace("\r\n", "\r").replace('\n', '\r');
    if (!lines.endsWith('\r'))
        lines += '\r';
    const FileResult r = writeWholeBytes(out, lines);
    return r ? 0 : fail(r.error);
}

int sign(const QString &secretPath, const QString &path)
{
    const QByteArray secret = readSecret(secretPath);
    const std::optional<QByteArray> text = readWholeBytes(path);
    if (secret.size() != kSecretKeyBytes)
        return fail(QStringLiteral("%1 holds no secret key").arg(secretPath));
    if (!text)
        return fail(QStringLiteral("%1 cannot be read").arg(path));
    const FileResult r = writeWholeBytes(path + QStringLiteral(".sig"), signMessage(*text, secret));
    return r ? 0 : fail(r.error);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == QLatin1String("keygen") && args.size() == 2)
        return keygen(args[1]);
    if (command == QLatin1String("manifest") && args.size() == 3)
        return manifest(args[1], args[2]);
    if (command == QLatin1String("sign") && args.size() == 3)
        return sign(args[1], args[2]);
    if (command == QLatin1String("digest") && args.size() >= 2) {
        for (const QString &path : args.mid(1)) {
            const std::optional<QString> digest = fileSha256(path);
            if (!digest)
                return fail(QStringLiteral("%1 cannot be read").arg(path));
            std::printf("%s  %s\n", qPrintable(*digest), qPrintable(path));
        }
        return 0;
    }
    return fail(QStringLiteral("usage: update-release keygen KEY | manifest IN OUT | sign KEY FILE | digest FILE..."));
}

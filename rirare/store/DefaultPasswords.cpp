#include "rirare/store/DefaultPasswords.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "platform/crypto/PasswordHash.h"

namespace tallix::rirare {
namespace {

const QString kSection = QStringLiteral("RIRARE");

struct Setting
{
    QString key;
    // The hash of the delivered value, made when it was chosen: a first start of an installation
    // need not spend the hashing's time (a quarter of a second each on a busy machine).
    QString deliveredHash;
    bool upperCase;  // checked without regard to case
};

}  // namespace

DefaultPasswords defaultPasswords(const QString &installFolder)
{
    // "SILVER GATE" and "QZJ".
    const Setting process{QStringLiteral("PROCESS PASSWORD"),
        QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$RAPV1jmWc+NpEPTktNK4mA$5/R9jmpj4g1C8CHfQHViMK9bbO7JTJX/qPcCo6K0DPM"),
        true};
    const Setting subgroup{QStringLiteral("SUBGROUP PASSWORD"),
        QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$JWUZU3lMVlMNe5nU4zxmTg$fSsC2KmzqdmfibCuACF2vobrBUILGI7Sh8jgZG/bQOE"),
        false};

    TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    bool changed = false;
    const auto hashOf = [&](const Setting &setting) {
        const std::optional<QString> stored = ini.value(setting.key, kSection);
        if (stored && crypto::IsPasswordHash(*stored))
            return *stored;
        // A readable value set by hand is the installation's password; it is kept only hashed.
        const QString hash = stored ? crypto::HashPassword(setting.upperCase ? stored->toUpper() : *stored)
                                    : setting.deliveredHash;
        ini.setValue(kSection, setting.key, hash, QLatin1Char('='));
        changed = true;
        return hash;
    };
    DefaultPasswords passwords{hashOf(process), hashOf(subgroup)};
    if (changed && ini.ok())
        ini.save();
    return passwords;
}

}  // namespace tallix::rirare

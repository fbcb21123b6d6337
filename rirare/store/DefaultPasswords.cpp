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
    QString delivered;  // hashed once, when the setting is first needed
};

}  // namespace

DefaultPasswords defaultPasswords(const QString &installFolder)
{
    // The process password is checked without regard to case, so its hash is of upper case.
    const Setting process{QStringLiteral("PROCESS PASSWORD"), QStringLiteral("SILVER GATE")};
    const Setting subgroup{QStringLiteral("SUBGROUP PASSWORD"), QStringLiteral("QZJ")};

    TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    bool changed = false;
    const auto hashOf = [&](const Setting &setting) {
        const QString stored = ini.value(setting.key, kSection).value_or(QString());
        if (crypto::IsPasswordHash(stored))
            return stored;
        const QString hash = crypto::HashPassword(setting.delivered);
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

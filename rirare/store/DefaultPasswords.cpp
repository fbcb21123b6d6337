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
    bool upperCase;  // checked without regard to case
};

}  // namespace

DefaultPasswords defaultPasswords(const QString &installFolder)
{
    const Setting process{QStringLiteral("PROCESS PASSWORD"), QStringLiteral("SILVER GATE"), true};
    const Setting subgroup{QStringLiteral("SUBGROUP PASSWORD"), QStringLiteral("QZJ"), false};

    TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    bool changed = false;
    const auto hashOf = [&](const Setting &setting) {
        const std::optional<QString> stored = ini.value(setting.key, kSection);
        if (stored && crypto::IsPasswordHash(*stored))
            return *stored;
        // A readable value set by hand is the installation's password; it is kept only hashed.
        const QString password = stored ? (setting.upperCase ? stored->toUpper() : *stored) : setting.delivered;
        const QString hash = crypto::HashPassword(password);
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

/*
 * Reads one ini setting and hands back a password hash, replacing a value that is not one yet.
 */
#include "rirare/setup/passwords/AccessCode.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "platform/crypto/PasswordHash.h"

namespace tallix::rirare {

QString accessCodeHash(const QString &installFolder)
{
    const QString section = QStringLiteral("RIRARE");
    const QString key = QStringLiteral("HIDDEN SETTINGS ACCESS CODE");
    TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    const std::optional<QString> stored = ini.value(key, section);
    if (stored && crypto::IsPasswordHash(*stored))
        return *stored;
    const QString hash = crypto::HashPassword(stored ? stored->toUpper() : QStringLiteral("MULBERRY"));
    ini.setValue(section, key, hash, QLatin1Char('='));
    // An ini that is not ok is left unwritten, but the caller still gets the hash.
    if (ini.ok())
        ini.save();
    return hash;
}

}  // namespace tallix::rirare

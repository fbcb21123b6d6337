#pragma once

#include <QString>

namespace tallix::rirare {

// The passwords a new process gets: installation settings in the install folder's tlx.ini
// (section [RIRARE]), held as hash strings. A setting that is missing, or holds no hash string,
// is set to the hash of the delivered value and written back, so hashing happens once per
// installation; a new process copies the strings.
struct DefaultPasswords
{
    QString processHash;
    QString subgroupHash;
};

DefaultPasswords defaultPasswords(const QString &installFolder);

}  // namespace tallix::rirare

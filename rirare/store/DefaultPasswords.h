#pragma once

#include <QString>

namespace tallix::rirare {

// The passwords a new process gets: installation settings in the install folder's tlx.ini
// (section [RIRARE]), held as hash strings. A missing setting is set to the hash of the delivered
// value (made beforehand), a readable one (set by hand) to its own hash, and written back, so
// hashing happens at most once per installation; a new process copies the strings. The process password is checked without
// regard to case and so hashed in upper case.
struct DefaultPasswords
{
    QString processHash;
    QString subgroupHash;
};

DefaultPasswords defaultPasswords(const QString &installFolder);

}  // namespace tallix::rirare

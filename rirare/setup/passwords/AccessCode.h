#pragma once

#include <QString>

namespace tallix::rirare {

// The access code of the hidden settings of the Preferences: an installation setting in the
// install folder's tlx.ini (section [RIRARE]), held as the hash string of its upper-cased text,
// since it is checked without regard to case. A missing setting gets the delivered code, a
// readable one (set by hand) its own hash; either is written back hashed.
QString accessCodeHash(const QString &installFolder);

}  // namespace tallix::rirare

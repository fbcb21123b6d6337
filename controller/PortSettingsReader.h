#pragma once

#include "controller/ControllerState.h"

#include <QString>

namespace tallix::controller {

// The password of the receiver settings file, shared with its writer: the line
// "PORT FILE PASSWORD,..." of the section "[ORBITKEY OPTIONS]" of tlx.ini, else the default.
inline constexpr const char *kDefaultPortFilePassword = "copperwind";
QString portFilePassword(const QString &installFolder);

// Fills `ports` from the decrypted text of port.tlc and derives the keypad layout (offsets,
// lowest and highest keypad, number of keypads). Returns the active-keypads list (",1,2,...,"),
// or nothing when the text held no receiver record, in which case the records stay as they
// were. The records always end up with at least one entry.
std::optional<QString> applyPortFile(const QString &plainText, PortSettings &ports);

// ReadPortSettings without reopening the receivers: reads port.tlc of the install folder (or
// makes the default record when it is missing), sets KeypadsActive and rewrites
// ActiveKeypads.dat. False when the file exists but cannot be read.
bool readPortSettings(ControllerState &state, const QString &password);

}  // namespace tallix::controller

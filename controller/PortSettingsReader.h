#pragma once

#include "controller/ControllerState.h"

#include <QString>

namespace tallix::controller {

// The password of the receiver settings file, shared with its writer: the line
// "PORT FILE PASSWORD,..." of the section "[ORBITKEY OPTIONS]" of tlx.ini, else the default.
inline constexpr const char *kDefaultPortFilePassword = "copperwind";
QString portFilePassword(const QString &installFolder);

// Bounds of what the settings file may hold: keypad numbers and counts fit the drivers' 16-bit
// keypad numbers, and a handful of receivers is the most any room has.
inline constexpr qint32 kMaxKeypadNumber = 32767;
inline constexpr int kMaxReceiverRecords = 255;
inline constexpr qint64 kMaxPortFileBytes = 4 * 1024 * 1024;

// Fills `ports` from the decrypted text of port.tlc and derives the keypad layout (offsets,
// lowest and highest keypad, number of keypads). Bases of the maker's newest kind take their
// offsets and groups from `search` (the last base search). Returns the active-keypads list
// (",1,2,...,"), or nothing when the text held no receiver record or was refused (`refused`
// then names what was out of range), in which case the records stay as they were. The records
// always end up with at least one entry.
std::optional<QString> applyPortFile(const QString &plainText, PortSettings &ports,
    const QVector<BaseSearchEntry> &search = {}, QString *refused = nullptr);

// What reading the settings file came to.
struct PortFileRead
{
    enum class Outcome { Read, Missing, Unreadable, NotDecrypted, Refused };
    Outcome outcome = Outcome::Read;
    QString detail;  // what was wrong, for the set-up message

    // False only when the file exists but cannot be read at all.
    explicit operator bool() const { return outcome != Outcome::Unreadable; }
    // The file exists and its records were not taken.
    bool problem() const { return outcome != Outcome::Read && outcome != Outcome::Missing; }
};

// ReadPortSettings without reopening the receivers: reads port.tlc of the install folder (or
// makes the default record when it is missing), sets KeypadsActive and rewrites
// the active-keypads file. A file that does not decrypt or holds values out of range is not taken:
// the records read before stay, or the default record is made when none was read yet.
PortFileRead readPortSettings(ControllerState &state, const QString &password);

// The set-up message for a settings file that was not taken.
QString portFileProblemMessage(const PortFileRead &read);

}  // namespace tallix::controller

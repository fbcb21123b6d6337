#pragma once

#include "common/Files.h"
#include "controller/ControllerState.h"

#include <QString>

namespace tallix::controller {

// The keypad-hardware option lines of tlx.ini ("KEY,value", section "[ORBITKEY OPTIONS]").

// Reads the options into `options`. With force, out-of-range values of the first five options
// are taken too. True when the file was read or is missing; false after an error while forced
// (KeypadBeep is then 0).
bool readControllerOptions(const QString &installFolder, ControllerOptions &options, bool force);

// Rewrites the option lines of tlx.ini with the values of the Keypad Setup dialog, leaving
// every other line (and the AUTO UPDATE line) as it stands, and takes the new values into
// `options` (ScanMode keeps what the file held until the next start). The file is replaced
// through a temporary file; when it cannot be read nothing is written and nothing changes.
FileResult writeControllerOptions(
    const QString &installFolder, ControllerOptions &options, const ControllerOptions &newValues);

// KeepAppsOpen from the "KEEP TLX APPS OPEN" line; unchanged without the file or the line.
void readKeepAppsOpen(const QString &installFolder, ControllerOptions &options);

// Deletes the markers "pptclosed" and "DetectorStatus.ini" of the install folder. False when the
// folder does not let them be deleted: the controller cannot work there.
bool checkFolderAccess(const QString &installFolder);
// The message shown when checkFolderAccess fails.
QString folderAccessMessage(const QString &installFolder);

}  // namespace tallix::controller

#pragma once

#include "common/Files.h"
#include "controller/ControllerState.h"

#include <QString>
#include <QStringList>

namespace tallix::controller::setup {

// The plain text of port.tlc: per record with a port of 0 or more the lines "Port=",
// "BaseType=", "GridLo=", "GridHi=", "Duplicate=" (and "OffSet=" after record 0), then the
// set-wide lines; every line ends with CR LF.
QString portFileText(const PortSettings &ports);

// WritePortFile: encrypts the text with the settings-file password and replaces port.tlc of the
// install folder whole (the old file stays until the new one is complete). The password is
// never logged.
FileResult writePortFile(const QString &installFolder, const QString &password, const PortSettings &ports);

// The entries of the base-type drop-down: "None", the names of kpad.tlc (or the built-in list
// when it is missing), "Keyboard". `error` is set, and the list holds "None" only, when the
// file cannot be read or decrypted.
struct KeypadTypes
{
    QStringList entries;
    bool error = false;
};
KeypadTypes readKeypadTypes(const QString &installFolder, const QString &password);
// The notice shown when kpad.tlc cannot be read.
QString keypadTypesErrorText();

// The keyboard-voting marker baseKB.txt (its name matched without regard to case).
FileResult writeBaseKbFile(const QString &installFolder);
bool deleteBaseKbFile(const QString &installFolder);
bool baseKbFileExists(const QString &installFolder);

}  // namespace tallix::controller::setup

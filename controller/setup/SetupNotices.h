#pragma once

// The notices Keypad Setup shows above its port grid.

#include <QString>

namespace tallix::controller::setup {

// The machine's serial ports differ from the stored set-up.
QString portsChangedText();
// A serial port could not be opened.
QString portInitialisationText();
// The keypad limits of a Fleetwood base in the grid.
QString fleetwoodNoteText();
// The v3 base search did not answer in time.
QString noBaseListText();

}  // namespace tallix::controller::setup

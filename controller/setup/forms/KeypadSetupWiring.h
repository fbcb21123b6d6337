#pragma once

#include "controller/setup/forms/frmInit.h"

namespace tallix::controller {
class tallix_controller;
}

namespace tallix::controller::setup {

// The parts of the dialog in padhost: the controller's state, its receivers and their drivers.
SetupParts padhostParts(tallix_controller &form);
// Opens Keypad Setup for the controller form and starts its load.
frmInit *openKeypadSetup(tallix_controller &form);
// Makes the dialog the one that INIT and the set-up balloon open.
void installKeypadSetup();

}  // namespace tallix::controller::setup

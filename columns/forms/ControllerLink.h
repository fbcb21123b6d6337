#pragma once

#include "common/forms/comms.h"

#include <QString>

#include <memory>

namespace tallix::columns {

// Columns' link with the controller: its brief client form, loaded when needed and unloaded
// again. Columns reads no vote data and no replies over it.

enum class ControllerLinkResult {
    Linked,  // the link is open and took its check
    Refused,  // the controller's window is up but refused the link; Columns goes on without it
    Unavailable,  // the controller could not be started or did not come in time (the user was told)
};

// Loads the client form, which opens the link (starting the controller when it is missing).
std::unique_ptr<forms::comms> LoadComms();

// At start-up: loads the form and unloads it again.
ControllerLinkResult CheckControllerLink();

// CheckControllerLink; when the controller is unavailable Columns ends cleanly
// (ReleasePowerPointAndEnd) and false is returned only where that end is held back (tests).
bool EnsureControllerLink();

// Sends one command word to the controller ("ENDWIZARD", "ENDCONVERT") on a form loaded anew.
void SendControllerCommand(const QString &command);

}  // namespace tallix::columns

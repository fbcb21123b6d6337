#pragma once

#include "controller/drivers/OrbitKeyV4Driver.h"

#include <optional>

namespace tallix::controller::drivers {

// The Qt key of a Windows virtual key the presenter keypad presses (nothing for others).
std::optional<int> qtKeyOfVirtualKey(int virtualKey);

// The presenter keypad's keys as key presses of the desk's key stream, where the suite's
// keyboard hook and hot keys hear them, and its process check. Needs desk::join().
PresenterKeyOutput presenterKeysToDesk();

}  // namespace tallix::controller::drivers

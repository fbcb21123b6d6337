#pragma once

#include "controller/ControllerState.h"
#include "controller/drivers/OrbitKeyShared.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tallix::controller::drivers {

// What the ORBITKEY set-up windows use of padhost: its state (port settings, controller
// options), the state shared with the drivers, the Keypad Setup window that opened them, and
// the core's unloading of every driver.
struct OrbitFormsContext
{
    ControllerState *state = nullptr;
    OrbitKeyShared *shared = nullptr;
    // Keypad Setup (frmInit) while it is loaded; it is shown and enabled again on closing.
    QPointer<QWidget> keypadSetup;
    // Its "&Refresh Ports" button.
    std::function<void()> refreshPorts;
    // UnloadAllDrivers of the core.
    std::function<void()> unloadAllDrivers;

    const PortSettings &ports() const { return state->ports; }
    bool controlKeypad() const { return state && state->options.controlKeypad; }
};

// The list entries of the ORBITKEY bases the windows can work on, in port order: "Base " and
// the base number for each "ORBITKEY BASE V3" port, "Com Port " and the port number for each
// "ORBITKEY" port whose base is open.
QStringList orbitBaseEntries(const OrbitFormsContext &context);

}  // namespace tallix::controller::drivers

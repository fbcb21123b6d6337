#pragma once

#include "controller/ControllerState.h"

namespace tallix::controller::keypadtest {

// Keypads 1 to 30 on a first port and 1 to 10 at offset 50 on a second.
inline PortSettings twoPorts(const QString &secondBase = QStringLiteral("FLEETWOOD"))
{
    PortSettings s;
    s.portCount = 2;
    s.portNumber = {3, 4};
    s.gridLo = {1, 1};
    s.gridHi = {30, 10};
    s.offset = {0, 50};
    s.duplicate = {false, false};
    s.baseType = {QStringLiteral("FLEETWOOD"), secondBase};
    s.keypadCount = 40;
    s.lowestKeypad = 1;
    s.highestKeypad = 60;
    return s;
}

}  // namespace tallix::controller::keypadtest

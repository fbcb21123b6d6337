#include "controller/ControllerState.h"

namespace tallix::controller {

PortSettings PortSettings::defaultRecord(qint32 firstSerialPort)
{
    PortSettings p;
    p.baseType = {QStringLiteral("KBOARD")};
    p.portNumber = {firstSerialPort > 0 ? firstSerialPort : 0};
    p.gridLo = {1};
    p.gridHi = {50};
    p.blockCount = {0};
    p.duplicate = {false};
    p.offset = {0};
    p.keypadCount = 50;
    p.keypadLo = 1;
    p.keypadHi = 50;
    p.lowestKeypad = 1;
    p.highestKeypad = 50;
    p.closePercent = 100;
    p.closeVotingMode = 0;
    p.popUpHowMany = 10;
    p.popUpOn = false;
    p.popUpWhenDownTo = 0;
    return p;
}

}  // namespace tallix::controller

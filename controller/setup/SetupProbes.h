#pragma once

// The probes of Keypad Setup: modems and unusable ports among the serial ports, a Fleetwood
// base announcing itself on a port, and the ORBITKEY v3 bases the base search listed.

#include "controller/ControllerState.h"
#include "controller/drivers/SerialLine.h"
#include "controller/setup/PortGrid.h"

#include <QMap>
#include <QVector>

#include <functional>

namespace tallix::controller::drivers {
struct OrbitKeyShared;
}

namespace tallix::controller::setup {

// The machine's serial port numbers (rounded), each once, in the order listed; 0 and less left out.
QVector<qint32> serialPortNumbers(const QVector<CommPort> &ports);
// Every one of the ports is a modem.
bool allModems(const QVector<qint32> &ports, const QMap<qint32, bool> &isModem);

struct ModemProbe
{
    QMap<qint32, bool> isModem;  // answered "OK" to "ati"
    QMap<qint32, bool> invalid;  // no device behind the port number
};

// Every port at once, leaving alone the ports of the stored receivers: "ati" is sent and the
// answers are read for up to listenMs, while `meanwhile` runs.
ModemProbe probeModems(const drivers::SerialLineFactory &lines,
    const QVector<qint32> &ports,
    const PortSettings &saved,
    int listenMs,
    const std::function<void()> &meanwhile);

// A Fleetwood base announced itself ("REPLY" or "YZZ") on the port within listenMs.
bool listenForFleetwood(const drivers::SerialLineFactory &lines, qint32 port, int listenMs);

// The v3 bases of the base search; `answered` false when the list did not come in time.
QVector<V3Base> listV3Bases(
    const std::function<bool()> &searchBases, const drivers::OrbitKeyShared *orbitKey, bool &answered);

}  // namespace tallix::controller::setup

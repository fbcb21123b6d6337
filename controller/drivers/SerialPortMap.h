#pragma once

#include <QString>
#include <QStringList>

namespace tallix::controller::drivers {

// COM numbers of the settings to device paths. COM n is the path in the environment variable
// TALLIX_COMPORT_<n> when it is set (a USB adapter, or a pseudo-terminal in tests and the
// demo); otherwise the n-th serial device of the system, in the order of their paths.
class SerialPortMap
{
public:
    // The device path of COM n; empty when there is none.
    static QString devicePath(qint32 portNumber);
    // The system's serial devices in the order that numbers them from COM1.
    static QStringList systemDevices();
    static QString environmentKey(qint32 portNumber);
};

}  // namespace tallix::controller::drivers

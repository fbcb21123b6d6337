#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace tallix::controller::drivers {

// COM numbers of the settings to device paths, in this order:
// 1. the path in the environment variable TALLIX_COMPORT_<n> (tests and the demo);
// 2. the path that tlx.ini maps COM n to in its section [SERIAL PORTS] ("COM3=/dev/serial/by-id/..."),
//    so that a USB adapter keeps its number whichever socket it is plugged into;
// 3. otherwise the serial devices that no mapping claims, in the order of their paths, number the
//    unmapped COM numbers from COM1 up.
// A mapped number keeps its path even while the device is missing: it is then not present.
class SerialPortMap
{
public:
    static constexpr const char *kIniSection = "SERIAL PORTS";

    // The device path of COM n; empty when there is none.
    static QString devicePath(qint32 portNumber);
    // Every COM number that has a device now (mapped ones only while their device is there).
    static std::map<qint32, QString> presentPorts();

    // The system's serial devices, sorted by path.
    static QStringList systemDevices();
    static QString environmentKey(qint32 portNumber);
    // The mappings of the environment and of tlx.ini in the install folder; the environment wins.
    static std::map<qint32, QString> mappings();
    // The mappings of one tlx.ini file.
    static std::map<qint32, QString> iniMappings(const QString &iniPath);

    // Numbers the ports: every mapping, then the devices no mapping resolves to, in the order
    // given, on the numbers no mapping takes. With `presentOnly`, a mapping whose device is not
    // a character device is left out.
    static std::map<qint32, QString> assign(
        const std::map<qint32, QString> &mapped, const QStringList &devices, bool presentOnly);
    // Whether the path names a character device (a serial port or a pseudo-terminal).
    static bool isCharacterDevice(const QString &path);
};

}  // namespace tallix::controller::drivers

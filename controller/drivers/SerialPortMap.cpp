#include "controller/drivers/SerialPortMap.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace tallix::controller::drivers {

QString SerialPortMap::environmentKey(qint32 portNumber)
{
    return QStringLiteral("TALLIX_COMPORT_%1").arg(portNumber);
}

QStringList SerialPortMap::systemDevices()
{
    QStringList paths;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        paths.append(info.systemLocation());
    std::sort(paths.begin(), paths.end());
    return paths;
}

QString SerialPortMap::devicePath(qint32 portNumber)
{
    if (portNumber <= 0)
        return {};
    const QByteArray mapped = qgetenv(environmentKey(portNumber).toLatin1().constData());
    if (!mapped.isEmpty())
        return QString::fromLocal8Bit(mapped);
    const QStringList devices = systemDevices();
    return portNumber <= devices.size() ? devices.at(portNumber - 1) : QString();
}

}  // namespace tallix::controller::drivers

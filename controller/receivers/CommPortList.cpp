#include "controller/receivers/CommPortList.h"

#include "common/Val.h"
#include "controller/drivers/SerialPortMap.h"

#include <QFileInfo>
#include <QProcessEnvironment>

#include <map>

namespace tallix::controller::receivers {

using drivers::SerialPortMap;

QString CommPortList::listSerialPorts()
{
    // Port number to whether it is present; an environment mapping replaces the system device.
    std::map<qint32, bool> present;
    const qsizetype systemCount = SerialPortMap::systemDevices().size();
    for (qint32 n = 1; n <= systemCount; ++n)
        present[n] = true;
    const QString prefix = SerialPortMap::environmentKey(0).chopped(1);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &key : env.keys()) {
        if (!key.startsWith(prefix))
            continue;
        bool ok = false;
        const qint32 n = key.mid(prefix.size()).toInt(&ok);
        if (!ok || n <= 0)
            continue;
        const QString path = env.value(key);
        present[n] = !path.isEmpty() && QFileInfo::exists(path);
    }
    QString listing;
    for (const auto &[number, there] : present) {
        if (there)
            listing += QStringLiteral("COM%1,").arg(number);
    }
    return listing;
}

QVector<CommPort> CommPortList::fromListing(const QString &listing)
{
    QVector<CommPort> ports;
    const QStringList parts = listing.split(QLatin1Char(','));
    for (const QString &part : parts) {
        if (!part.contains(QLatin1String("COM")))
            continue;
        CommPort port;
        port.name = part;
        port.number = float(val(part.toUpper().remove(QLatin1String("COM"))));
        ports.append(port);
    }
    if (ports.isEmpty())
        ports.append(CommPort{});
    return ports;
}

void CommPortList::getCommInfo(ControllerState &state)
{
    state.commPorts = fromListing(listSerialPorts());
}

bool CommPortList::contains(const QVector<CommPort> &ports, qint32 portNumber)
{
    for (const CommPort &port : ports) {
        if (!port.name.isEmpty() && roundHalfEven(double(port.number)) == portNumber)
            return true;
    }
    return false;
}

bool CommPortList::portExists(ControllerState &state, qint32 portNumber)
{
    getCommInfo(state);
    return contains(state.commPorts, portNumber);
}

}  // namespace tallix::controller::receivers

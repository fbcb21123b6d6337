/*
 * Lists the serial ports as text such as "COM1,COM3,", parses that into the state's port list and
 * answers whether a port number is present. portExists rebuilds the list before it looks, so its
 * answer fits the ports present at the call.
 */
#include "controller/receivers/CommPortList.h"

#include "common/Val.h"
#include "controller/drivers/SerialPortMap.h"

namespace tallix::controller::receivers {

using drivers::SerialPortMap;

QString CommPortList::listSerialPorts()
{
    QString listing;
    for (const auto &[number, path] : SerialPortMap::presentPorts())
        listing += QStringLiteral("COM%1,").arg(number);
    return listing;
}

QVector<CommPort> CommPortList::fromListing(const QString &listing)
{
    QVector<CommPort> ports;
    // "COM1,COM3," splits into "COM1", "COM3" and an empty last part, which the check for "COM"
    // drops.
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
        // The entry that stands for an empty list has no name, so it matches no port number.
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

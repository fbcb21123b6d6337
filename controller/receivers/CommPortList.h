#pragma once

#include "controller/ControllerState.h"

#include <QString>
#include <QVector>

namespace tallix::controller::receivers {

// The serial ports present on the computer, numbered as the settings number them (COM1, ...)
// by SerialPortMap: every mapped port whose device is there, and the other serial devices in
// the order of their paths.
class CommPortList
{
public:
    // ListSerialPorts: "COM1,COM3," and the like; "" when there is none.
    static QString listSerialPorts();
    // The list built from a listing: one entry per part that holds "COM", in listing order;
    // one empty entry when there is none.
    static QVector<CommPort> fromListing(const QString &listing);
    // GetCommInfo: rebuilds the list of the state.
    static void getCommInfo(ControllerState &state);
    // PortExists: rebuilds the list, then whether a named entry has the port number.
    static bool portExists(ControllerState &state, qint32 portNumber);
    static bool contains(const QVector<CommPort> &ports, qint32 portNumber);
};

}  // namespace tallix::controller::receivers

#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace tallix::controller::drivers {

class PrsControl;

// Stands in for the PRS receivers on the serial ports: tests and the demo script which ports
// fail to open (and with what reply) and which keypads press which keys.
class PrsSimulator
{
public:
    // OpenReceiver on this COM number fails with the message.
    void failOpen(qint16 comNumber, const QString &message) { m_failures.insert(comNumber, message); }
    // Raises KeyPressed on the control open on the COM number; false when none is.
    bool press(qint16 comNumber, qint32 keypad, qint16 key);
    bool isOpen(qint16 comNumber) const { return m_open.contains(comNumber); }

private:
    friend class PrsControl;
    QHash<qint16, QString> m_failures;
    QHash<qint16, PrsControl *> m_open;
};

// The PRS maker's receiver control, simulated: the one operation and the one event the
// driver uses.
class PrsControl
{
public:
    using KeyPressedHandler = std::function<void(qint32 unused1, qint32 keypad, qint16 key, qint32 unused2)>;

    explicit PrsControl(PrsSimulator &simulator);
    ~PrsControl();
    PrsControl(const PrsControl &) = delete;
    PrsControl &operator=(const PrsControl &) = delete;

    // Opens the receiver on the port: a reply beginning "0" is a failure whose message starts
    // at its third character.
    QString OpenReceiver(qint16 comNumber);
    void onKeyPressed(KeyPressedHandler handler) { m_keyPressed = std::move(handler); }

private:
    friend class PrsSimulator;
    PrsSimulator &m_simulator;
    qint16 m_com = 0;
    KeyPressedHandler m_keyPressed;
};

}  // namespace tallix::controller::drivers

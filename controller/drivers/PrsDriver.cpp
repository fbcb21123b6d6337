/*
 * Turns key presses from a receiver control into stored values: the constructor picks the record,
 * hooks the handler and opens the receiver, and each press then goes through keyPressed into the
 * store.
 */
#include "controller/drivers/PrsDriver.h"

namespace tallix::controller::drivers {

PrsDriver::PrsDriver(
    DriverContext context, PrsSimulator &simulator, std::function<void(const QString &)> message)
    : m_ctx(std::move(context))
    , m_control(simulator)
{
    const PortSettings &p = m_ctx.state->ports;
    for (int i = 0; i < p.baseType.size(); ++i) {
        if (p.baseType[i].compare(QLatin1String("PRS"), Qt::CaseInsensitive) == 0) {
            m_port = i;
            break;
        }
    }
    m_control.onKeyPressed([this](qint32, qint32 keypad, qint16 key, qint32) { keyPressed(keypad, key); });
    // A record without a port number gives 0, which OpenReceiver refuses.
    const qint32 com = m_port < p.portNumber.size() ? p.portNumber[m_port] : 0;
    const QString reply = m_control.OpenReceiver(qint16(com));
    // "0 COM3 is in use" is shown as "COM3 is in use".
    if (reply.startsWith(QLatin1Char('0')) && message)
        message(reply.mid(2));
}

void PrsDriver::keyPressed(qint32 keypad, qint16 key)
{
    // Number 0 would land one place before the record's own offset.
    if (keypad < 1)
        return;
    // Keypads count from 1 on the receiver; the store takes index = number - 1 + offset.
    QVector<float> keypads{float(keypad - 1 + m_ctx.offsetOf(m_port))};
    QVector<float> values{float(key)};
    m_ctx.store(keypads, values, m_port);
}

}  // namespace tallix::controller::drivers

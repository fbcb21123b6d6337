/*
 * A control and its simulator share one table from COM number to open control: a successful open
 * enters the control, a scripted key press looks it up and runs its handler before returning, and
 * the destructor takes out the entry of m_com.
 */
#include "controller/drivers/PrsControl.h"

namespace tallix::controller::drivers {

bool PrsSimulator::press(qint16 comNumber, qint32 keypad, qint16 key)
{
    PrsControl *control = m_open.value(comNumber);
    if (!control)
        return false;
    if (control->m_keyPressed)
        control->m_keyPressed(0, keypad, key, 0);
    return true;
}

PrsControl::PrsControl(PrsSimulator &simulator)
    : m_simulator(simulator)
{ }

PrsControl::~PrsControl()
{
    // Left in the table, the entry would hand press a dangling pointer.
    if (m_com != 0 && m_simulator.m_open.value(m_com) == this)
        m_simulator.m_open.remove(m_com);
}

QString PrsControl::OpenReceiver(qint16 comNumber)
{
    if (m_simulator.m_failures.contains(comNumber))
        return QStringLiteral("0 ") + m_simulator.m_failures.value(comNumber);
    if (comNumber <= 0)
        return QStringLiteral("0 No receiver on COM%1").arg(comNumber);
    if (PrsControl *other = m_simulator.m_open.value(comNumber); other && other != this)
        return QStringLiteral("0 COM%1 is in use").arg(comNumber);
    m_com = comNumber;
    m_simulator.m_open.insert(comNumber, this);
    return QStringLiteral("1 Receiver open");
}

}  // namespace tallix::controller::drivers

/*
 * Simulates the voting interface in memory, with each call recorded and each event delivered
 * directly, before the triggering call returns. An open port is held on both sides, as the
 * simulator's m_open entry and the interface's m_com, and detach clears the two together. The
 * interface detaches in its destructor, so the simulator must outlive it.
 */
#include "controller/drivers/OrbitKeyV1Interface.h"

namespace tallix::controller::drivers {

void OrbitKeyV1Simulator::removeBase(qint16 comNumber)
{
    m_bases.remove(comNumber);
    // The base is already gone from m_bases, so a ComPortChange handler that tries to reopen this
    // port is refused.
    if (OrbitKeyV1Interface *i = m_open.value(comNumber)) {
        i->detach();
        if (i->ComPortChange)
            i->ComPortChange(0);
    }
}

bool OrbitKeyV1Simulator::raise(qint16 comNumber, const std::function<void(OrbitKeyV1Interface &)> &event)
{
    OrbitKeyV1Interface *i = m_open.value(comNumber);
    // The result tells only whether a port is open; an interface without a handler for the event
    // still gives true.
    if (!i)
        return false;
    event(*i);
    return true;
}

bool OrbitKeyV1Simulator::vote(
    qint16 comNumber, const QString &serial, const QString &key, const QString &battery)
{
    // The voting flag is not consulted, so a key press also arrives between votes.
    return raise(comNumber, [&](OrbitKeyV1Interface &i) {
        if (i.VoteReceived)
            i.VoteReceived(serial, key, battery);
    });
}

bool OrbitKeyV1Simulator::error(qint16 comNumber, const QString &message)
{
    return raise(comNumber, [&](OrbitKeyV1Interface &i) {
        if (i.ErrorMessage)
            i.ErrorMessage(message);
    });
}

bool OrbitKeyV1Simulator::feedback(qint16 comNumber, const QString &text)
{
    return raise(comNumber, [&](OrbitKeyV1Interface &i) {
        if (i.Feedback)
            i.Feedback(text);
    });
}

OrbitKeyV1Interface::OrbitKeyV1Interface(OrbitKeyV1Simulator &simulator)
    : m_simulator(simulator)
{ }

OrbitKeyV1Interface::~OrbitKeyV1Interface()
{
    detach();
}

void OrbitKeyV1Interface::detach()
{
    // Only an entry that points to this interface is removed, which leaves a port held by another
    // one alone.
    if (m_com != 0 && m_simulator.m_open.value(m_com) == this)
        m_simulator.m_open.remove(m_com);
    m_com = 0;
    m_voting = false;
}

void OrbitKeyV1Interface::BeginVoting(float lo, float hi, qint16 startFrom, qint16 range, qint16 display,
    const QString &allowed, QString &reply)
{
    calls << QStringLiteral("BeginVoting(%1,%2,%3,%4,%5,%6)")
                 .arg(lo)
                 .arg(hi)
                 .arg(startFrom)
                 .arg(range)
                 .arg(display)
                 .arg(allowed);
    // A vote runs only on an open port; the call is recorded either way.
    m_voting = m_com != 0;
    reply = m_voting ? QStringLiteral("OK") : QStringLiteral("Port closed");
}

void OrbitKeyV1Interface::EndVoting()
{
    calls << QStringLiteral("EndVoting");
    m_voting = false;
}

void OrbitKeyV1Interface::OpenComPort(qint16 comNumber)
{
    calls << QStringLiteral("OpenComPort(%1)").arg(comNumber);
    // Must come before the check below: otherwise reopening the same COM number would find this
    // interface's own entry and be refused. If the new port fails, the old one stays closed.
    detach();
    const bool open = m_simulator.m_bases.contains(comNumber) && !m_simulator.m_open.contains(comNumber);
    if (open) {
        m_com = comNumber;
        m_simulator.m_open.insert(comNumber, this);
    }
    if (ComPortChange)
        ComPortChange(open ? 1 : 0);
}

void OrbitKeyV1Interface::Seek(qint32 a, qint32 b)
{
    calls << QStringLiteral("Seek(%1,%2)").arg(a).arg(b);
}

void OrbitKeyV1Interface::StandbyOn()
{
    calls << QStringLiteral("StandbyOn");
}

void OrbitKeyV1Interface::StandbyOff()
{
    calls << QStringLiteral("StandbyOff");
}

void OrbitKeyV1Interface::ShowDebugView(const QString &access)
{
    calls << QStringLiteral("ShowDebugView(%1)").arg(access);
}

}  // namespace tallix::controller::drivers

/*
 * Simulates a control that drives several bases at once, each under a base index chosen by the
 * caller. ConnectBase ties an index to a COM number, in m_com on the control and in m_open on the
 * simulator; later operations look the SimBase up through baseOf and mostly do nothing but record
 * the call when there is none. Operations change the simulated state at once and announce the
 * result through post, so the state can be ahead of the events. Events the simulator raises
 * itself, such as votes, bypass post and reach the handler directly. The simulator must outlive
 * its controls, since their destructor detaches from it.
 */
#include "controller/drivers/OrbitKeyV3Control.h"

#include <QTimer>

#include <utility>

namespace tallix::controller::drivers {

namespace {
const QString kVoteStarted = QStringLiteral("Vote Started");
const QString kVoteEnded = QStringLiteral("Vote Ended");
const QString kKeypadTimeOut
    = QStringLiteral("Timed out waiting for response after attempting to set keypad");

QString yesNo(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

SimBase &OrbitKeyV3Simulator::addBase(qint16 comNumber)
{
    // Creates a base with default settings on first use; a second call for the same COM number
    // returns the existing base unchanged.
    return m_bases[comNumber];
}

void OrbitKeyV3Simulator::removeBase(qint16 comNumber)
{
    // A copy, because detach removes the entry from m_open while the index is still needed for the
    // event.
    const Port port = m_open.value(comNumber);
    if (port.control) {
        port.control->detach(port.baseIndex);
        // Called directly and not through post, so it can overtake events that are still queued.
        if (port.control->PortOpenChange)
            port.control->PortOpenChange(port.baseIndex, 0);
    }
    m_bases.erase(comNumber);
}

void OrbitKeyV3Simulator::setPortInUse(qint16 comNumber, bool inUse)
{
    // Makes ConnectBase answer status 1 for this COM number, even though no control has it open.
    m_inUse.insert(comNumber, inUse);
}

SimBase *OrbitKeyV3Simulator::base(qint16 comNumber)
{
    auto it = m_bases.find(comNumber);
    return it == m_bases.end() ? nullptr : &it->second;
}

OrbitKeyV3Control *OrbitKeyV3Simulator::controlOn(qint16 comNumber) const
{
    return m_open.value(comNumber).control;
}

qint16 OrbitKeyV3Simulator::baseIndexOn(qint16 comNumber) const
{
    return m_open.value(comNumber).baseIndex;
}

bool OrbitKeyV3Simulator::raise(
    qint16 comNumber, const std::function<void(OrbitKeyV3Control &, qint16 base)> &event)
{
    const Port port = m_open.value(comNumber);
    // False means that no control has the port open. A control without a handler for the event
    // still counts as reached.
    if (!port.control)
        return false;
    event(*port.control, port.baseIndex);
    return true;
}

bool OrbitKeyV3Simulator::vote(qint16 comNumber, const QString &sid, const QString &key)
{
    return raise(comNumber, [&](OrbitKeyV3Control &c, qint16 base) {
        QString theVote = key;
        if (c.KeypadVote)
            c.KeypadVote(base, sid, theVote);
    });
}

bool OrbitKeyV3Simulator::comStatus(qint16 comNumber, qint16 status)
{
    return raise(comNumber, [&](OrbitKeyV3Control &c, qint16 base) {
        if (c.ComStatus)
            c.ComStatus(base, status);
    });
}

bool OrbitKeyV3Simulator::feedback(qint16 comNumber, const QString &text)
{
    return raise(comNumber, [&](OrbitKeyV3Control &c, qint16 base) {
        if (c.BaseFeedback)
            c.BaseFeedback(base, text);
    });
}

bool OrbitKeyV3Simulator::trace(qint16 comNumber, const QString &text)
{
    return raise(comNumber, [&](OrbitKeyV3Control &c, qint16) {
        if (c.BaseTrace)
            c.BaseTrace(text);
    });
}

void OrbitKeyV3Simulator::report(qint16 comNumber, qint32 serial)
{
    if (SimBase *b = base(comNumber))
        b->reporting.append(serial);
}

OrbitKeyV3Control::OrbitKeyV3Control(OrbitKeyV3Simulator &simulator)
    : m_simulator(simulator)
{ }

OrbitKeyV3Control::~OrbitKeyV3Control()
{
    // keys() returns a separate list, so detach can remove entries from m_com during the loop.
    for (qint16 base : m_com.keys())
        detach(base);
}

// Delivers an event either inside the current call or from the event loop. In the queued case the
// caller's locals are gone when it runs, so events capture copies; m_context as the timer's
// context makes Qt drop the event once that object is destroyed.
void OrbitKeyV3Control::post(std::function<void()> event)
{
    if (m_simulator.immediate())
        event();
    else
        QTimer::singleShot(0, &m_context, std::move(event));
}

void OrbitKeyV3Control::detach(qint16 base)
{
    // take gives 0 for an index that is not connected, which makes a second detach harmless. The
    // SimBase itself is untouched, so its settings and voting flag outlast the connection.
    const qint16 com = m_com.take(base);
    if (com != 0 && m_simulator.m_open.value(com).control == this)
        m_simulator.m_open.remove(com);
}

SimBase *OrbitKeyV3Control::baseOf(qint16 base)
{
    // Null covers both an index that was never connected and a COM number whose base has been
    // removed.
    const qint16 com = m_com.value(base);
    return com == 0 ? nullptr : m_simulator.base(com);
}

void OrbitKeyV3Control::ShowAbout()
{
    calls << QStringLiteral("ShowAbout");
}

void OrbitKeyV3Control::ShowBaseInfo()
{
    calls << QStringLiteral("ShowBaseInfo");
}

void OrbitKeyV3Control::ConnectBase(qint16 base, qint16 comNumber, bool newBase)
{
    calls << (newBase ? QStringLiteral("ConnectBase(%1,%2,True)") : QStringLiteral("ConnectBase(%1,%2)"))
                 .arg(base)
                 .arg(comNumber);
    // Frees the port this index held before the checks run, so connecting again to the same COM
    // number does not count as in use. After a failed attempt the index is left without any port.
    detach(base);
    // Status 2 means that there is no base on the COM number, and 1 that the port is taken: marked
    // in use, or open under any control or index. Failure raises ComStatus alone, success
    // PortOpenChange alone.
    qint16 status = 0;
    if (!m_simulator.base(comNumber))
        status = 2;
    else if (m_simulator.m_inUse.value(comNumber) || m_simulator.m_open.contains(comNumber))
        status = 1;
    if (status != 0) {
        post([this, base, status] {
            if (ComStatus)
                ComStatus(base, status);
        });
        return;
    }
    // Both maps are filled before the event is posted, so operations on this index work even
    // before PortOpenChange arrives.
    m_com.insert(base, comNumber);
    m_simulator.m_open.insert(comNumber, {this, base});
    post([this, base] {
        if (PortOpenChange)
            PortOpenChange(base, 1);
    });
}

void OrbitKeyV3Control::StartKeypadVote(qint16 base, float gridLo, float gridHi, qint16 lowestKey,
    qint16 highestKey, qint16 display, const QString &allowedValues, qint16 reserved, qint16 detectorSeconds,
    qint16 scanMode)
{
    calls << QStringLiteral("StartKeypadVote(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                 .arg(base)
                 .arg(gridLo)
                 .arg(gridHi)
                 .arg(lowestKey)
                 .arg(highestKey)
                 .arg(display)
                 .arg(allowedValues)
                 .arg(reserved)
                 .arg(detectorSeconds)
                 .arg(scanMode);
    // Without a connected base the call is recorded but no feedback follows.
    SimBase *b = baseOf(base);
    if (!b)
        return;
    // A start during a running vote replaces its settings. The display, reserved, detector and
    // scan arguments go into the call record only.
    b->voting = true;
    b->voteLo = gridLo;
    b->voteHi = gridHi;
    b->lowestKey = lowestKey;
    b->highestKey = highestKey;
    b->allowedValues = allowedValues;
    post([this, base] {
        if (BaseFeedback)
            BaseFeedback(base, kVoteStarted);
    });
}

void OrbitKeyV3Control::StopOperation(qint16 base)
{
    calls << QStringLiteral("StopOperation(%1)").arg(base);
    SimBase *b = baseOf(base);
    // The end is announced only if a vote was running, so a repeated stop raises no second "Vote
    // Ended".
    if (!b || !b->voting)
        return;
    b->voting = false;
    post([this, base] {
        if (BaseFeedback)
            BaseFeedback(base, kVoteEnded);
    });
}

// Answers every keypad request with one KeypadInfo event whose last argument is 0 for success and
// 1 for failure. A failure echoes the alias and serial that were asked for and leaves the other
// details empty or zero.
void OrbitKeyV3Control::reportKeypad(qint16 base, qint32 alias, qint32 serial)
{
    SimBase *b = baseOf(base);
    const SimKeypad *k = b ? b->answering(alias, serial) : nullptr;
    if (!k) {
        post([this, base, alias, serial] {
            if (KeypadInfo)
                KeypadInfo(base, QString::number(serial), QString::number(alias), {}, {}, {}, {}, 0, 0, 1);
        });
        return;
    }
    // Copied by value because the event may run after the keypad list has changed, when k could
    // dangle.
    const SimKeypad copy = *k;
    post([this, base, copy] {
        if (KeypadInfo)
            KeypadInfo(base,
                QString::number(copy.serial),
                QString::number(copy.alias),
                QString::number(copy.session),
                QString::number(copy.group),
                {},
                QString::number(copy.battery),
                copy.majorFw,
                copy.minorFw,
                0);
    });
}

void OrbitKeyV3Control::RequestKeypadConfig(qint16 base, qint16 alias, const QString &serial)
{
    calls << QStringLiteral("RequestKeypadConfig(%1,%2,%3)").arg(base).arg(alias).arg(serial);
    // toInt gives 0 for empty or non-numeric text, which counts as no serial.
    const qint32 serialNumber = serial.trimmed().toInt();
    // Alias and serial together programme the keypad with that serial.
    if (SimBase *b = baseOf(base); b && alias > 0 && serialNumber > 0) {
        if (SimKeypad *k = b->bySerial(serialNumber); k && k->answers)
            k->alias = alias;
    }
    // A serial takes precedence and the alias is then passed as 0. Alias 5 alone asks keypad 5;
    // alias 5 with serial 1234 gives that keypad alias 5 and reports it; neither asks any keypad.
    // If the keypad with that serial is silent, its alias stays as it was and the report is a
    // failure.
    reportKeypad(base, serialNumber > 0 ? 0 : alias, serialNumber);
}

void OrbitKeyV3Control::SetSessionConfig(qint16 base, float lo, float hi, qint16 groupSize, qint16 channel,
    qint16 session, qint16 dataSpeed, bool beepError, bool applyToBase)
{
    calls << QStringLiteral("SetSessionConfig(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
                 .arg(base)
                 .arg(lo)
                 .arg(hi)
                 .arg(groupSize)
                 .arg(channel)
                 .arg(session)
                 .arg(dataSpeed)
                 .arg(yesNo(beepError), yesNo(applyToBase));
    SimBase *b = baseOf(base);
    if (!b)
        return;
    // One call changes either the base or the keypads, not both: this branch ends with a base
    // report, the other with a confirmation from each keypad.
    if (applyToBase) {
        b->radioChannel = channel;
        b->session = session;
        b->groupSize = groupSize;
        b->errorBeep = beepError ? 1 : 0;
        reportBase(*b);
        return;
    }
    // The limits lose their fraction here, so 1.9 to 5.9 addresses aliases 1 to 5.
    applyToKeypads(
        base, qint32(lo), qint32(hi), QStringLiteral("Session Config Time Out"), [&](SimKeypad &k) {
            k.radioChannel = channel;
            k.session = session;
        });
}

void OrbitKeyV3Control::SetUserCharacterSet(
    qint16 base, const QStringList &characters, qint16 kpadLo, qint16 kpadHi)
{
    calls << QStringLiteral("SetUserCharacterSet(%1,%2,%3,%4)")
                 .arg(base)
                 .arg(characters.join(QLatin1Char('|')))
                 .arg(kpadLo)
                 .arg(kpadHi);
    SimBase *b = baseOf(base);
    if (!b)
        return;
    // Stored as one string, so the characters a, b and c are kept as "a|b|c".
    const QString set = characters.join(QLatin1Char('|'));
    applyToKeypads(base, kpadLo, kpadHi, QStringLiteral("Character Set Time Out"), [&](SimKeypad &k) {
        k.characterSet = set;
    });
}

// Applies a change to the answering keypads in lo..hi and confirms each one as a KeypadVote with
// key "A", in alias order. The change runs before this returns, so callers can pass lambdas that
// capture their locals by reference.
void OrbitKeyV3Control::applyToKeypads(
    qint16 base, qint32 lo, qint32 hi, const QString &timeOut, const std::function<void(SimKeypad &)> &change)
{
    SimBase *b = baseOf(base);
    if (!b)
        return;
    QStringList answered;
    for (SimKeypad *k : b->inRange(lo, hi)) {
        change(*k);
        answered << QString::number(k->alias);
    }
    // Compares the number of answers with the size of the range: for 1 to 5 with four answers, 4 <
    // 5 raises the time-out. Widening to 64 bits keeps the subtraction from overflowing, and a
    // range with hi below lo expects nothing.
    const bool missing = answered.size() < qint64(hi) - lo + 1;
    // All confirmations and the time-out share one event, so the time-out comes after the last
    // confirmation.
    post([this, base, answered, missing, timeOut] {
        for (const QString &sid : answered) {
            QString vote = QStringLiteral("A");
            if (KeypadVote)
                KeypadVote(base, sid, vote);
        }
        if (missing && BaseFeedback)
            BaseFeedback(base, timeOut);
    });
}

void OrbitKeyV3Control::reportBase(const SimBase &b)
{
    // A snapshot, so a queued report shows the settings at the time of the call. Taking any
    // SimBase also lets ScanChannels report a modified copy.
    const SimBase copy = b;
    post([this, copy] {
        if (BaseConfigReport)
            BaseConfigReport(QStringLiteral("0"),
                QString::number(copy.session),
                QString::number(copy.radioChannel),
                QString::number(copy.dataRate),
                QString::number(copy.groupSize),
                QString::number(copy.errorBeep));
    });
}

void OrbitKeyV3Control::RequestBaseConfig(qint16 base)
{
    calls << QStringLiteral("RequestBaseConfig(%1)").arg(base);
    if (SimBase *b = baseOf(base))
        reportBase(*b);
}

void OrbitKeyV3Control::ScanChannels(qint16 base, qint32 fromChannel, qint32 toChannel, qint32 start)
{
    calls << QStringLiteral("ScanChannels(%1,%2,%3,%4)").arg(base).arg(fromChannel).arg(toChannel).arg(start);
    SimBase *b = baseOf(base);
    if (!b || start == 0)
        return;
    // The base steps through the channels; the first keypad heard there ends the search.
    SimBase at = *b;
    // The lowest channel with an answering keypad wins, and on that channel the keypad added
    // first. Scanning 1 to 10 with keypads on 8 and 6 reports channel 6 and then its keypad.
    for (qint32 channel = fromChannel; channel <= toChannel; ++channel) {
        for (const SimKeypad &k : std::as_const(b->keypads)) {
            if (k.answers && k.radioChannel == channel) {
                at.radioChannel = channel;
                reportBase(at);
                reportKeypad(base, 0, k.serial);
                return;
            }
        }
    }
    // With nobody heard, the base is reported on the last channel and no keypad report follows.
    at.radioChannel = toChannel;
    reportBase(at);
}

void OrbitKeyV3Control::SetBatteryCounter(qint16 base, const QString &serial, qint16 alias, qint16 level)
{
    calls << QStringLiteral("SetBatteryCounter(%1,%2,%3,%4)").arg(base).arg(serial).arg(alias).arg(level);
    if (SimBase *b = baseOf(base)) {
        // The keypad is found by serial alone, the alias being only recorded. No event is raised;
        // the new level shows in the next keypad report.
        if (SimKeypad *k = b->bySerial(serial.trimmed().toInt()))
            k->battery = level;
    }
}

void OrbitKeyV3Control::RequestPortKeypadInfo(qint16 portIndex, qint16 alias, const QString &serial)
{
    calls << QStringLiteral("RequestPortKeypadInfo(%1,%2,%3)").arg(portIndex).arg(alias).arg(serial);
    const qint32 serialNumber = serial.trimmed().toInt();
    // Same lookup as RequestKeypadConfig, but nothing is programmed: when both are given the
    // serial decides and the alias is ignored.
    reportKeypad(portIndex, serialNumber > 0 ? 0 : alias, serialNumber);
}

void OrbitKeyV3Control::ProgramPortKeypad(qint16 portIndex, const QString &serial, const QString &alias)
{
    calls << QStringLiteral("ProgramPortKeypad(%1,%2,%3)").arg(portIndex).arg(serial, alias);
    SimBase *b = baseOf(portIndex);
    SimKeypad *k = b ? b->bySerial(serial.trimmed().toInt()) : nullptr;
    // An unknown or silent keypad is announced as feedback text here, not as a failed KeypadInfo.
    if (!k || !k->answers) {
        post([this, portIndex] {
            if (BaseFeedback)
                BaseFeedback(portIndex, kKeypadTimeOut);
        });
        return;
    }
    // Set before the report is made, so that KeypadInfo carries the new alias.
    k->alias = alias.trimmed().toInt();
    reportKeypad(portIndex, 0, k->serial);
}

void OrbitKeyV3Control::StartPortVote(
    qint16 portIndex, float lo, float hi, qint16 lowestKey, qint16 highestKey)
{
    calls << QStringLiteral("StartPortVote(%1,%2,%3,%4,%5)")
                 .arg(portIndex)
                 .arg(lo)
                 .arg(hi)
                 .arg(lowestKey)
                 .arg(highestKey);
    // StartKeypadVote records a call of its own. Cutting the list back to this length leaves only
    // the StartPortVote entry, so the log shows what the caller actually called.
    const qsizetype recorded = calls.size();
    StartKeypadVote(portIndex, lo, hi, lowestKey, highestKey, 0, {}, 0, 0, 0);
    calls.resize(recorded);
}

void OrbitKeyV3Control::EndPortVote(qint16 portIndex)
{
    calls << QStringLiteral("EndPortVote(%1)").arg(portIndex);
    // The same trimming as in StartPortVote, here for the entry StopOperation adds.
    const qsizetype recorded = calls.size();
    StopOperation(portIndex);
    calls.resize(recorded);
}

void OrbitKeyV3Control::CloseAll()
{
    calls << QStringLiteral("CloseAll");
    // Ports are released without a PortOpenChange event, and a running vote is not marked as
    // ended.
    for (qint16 base : m_com.keys())
        detach(base);
}

}  // namespace tallix::controller::drivers

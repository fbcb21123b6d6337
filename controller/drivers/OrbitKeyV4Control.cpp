/*
 * Simulates the v4 base-station control without hardware. The simulator holds the bases and lets a
 * script raise events, while the control records each operation in calls, changes the simulated
 * base or its keypads, and reports the outcome through an event handler. Outcomes go through post,
 * which runs them at once or from the event loop, so callers must cope with either timing. Bases
 * are addressed by their id, and what happens when an id is unknown differs between operations:
 * some raise a failure and others stay silent.
 */
#include "controller/drivers/OrbitKeyV4Control.h"

#include <QTimer>

#include <climits>
#include <utility>

namespace tallix::controller::drivers {

namespace {
QString yesNo(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString voteCall(const QString &name, const QString &bases, float lo, float hi, qint32 lowestKey,
    qint32 highestKey, qint32 display, const QString &allowedValues, qint32 beepOrStartDigit,
    qint32 detectorPeriod, qint32 autoOff)
{
    // The text is what tests compare, so the order of the fields matters. Whole floats print
    // without decimals: a range of 1 to 50 on base 3 begins "StartBaseVote(3,1,50,".
    return QStringLiteral("%1(%2,%3,%4,%5,%6,%7,%8,%9,%10,%11)")
        .arg(name, bases)
        .arg(lo)
        .arg(hi)
        .arg(lowestKey)
        .arg(highestKey)
        .arg(display)
        .arg(allowedValues)
        .arg(beepOrStartDigit)
        .arg(detectorPeriod)
        .arg(autoOff);
}

// "12,A;13,A": the keypads that took a setting report back.
QString reportEntries(const QList<SimKeypad *> &keypads)
{
    QStringList entries;
    for (const SimKeypad *k : keypads)
        entries << QString::number(k->alias) + QStringLiteral(",A");
    return entries.join(QLatin1Char(';'));
}
}  // namespace

SimBase &OrbitKeyV4Simulator::addBase(qint32 baseId)
{
    // Adding an id that is already present returns the existing base with its state kept, rather
    // than a fresh one.
    return m_bases[baseId];
}

void OrbitKeyV4Simulator::removeBase(qint32 baseId)
{
    // No event is raised here. The control notices at the next operation, for instance when
    // startOn finds no base and reports status 1. Pointers obtained earlier from base() for this
    // id must no longer be used.
    m_bases.erase(baseId);
}

SimBase *OrbitKeyV4Simulator::base(qint32 baseId)
{
    auto it = m_bases.find(baseId);
    return it == m_bases.end() ? nullptr : &it->second;
}

QList<qint32> OrbitKeyV4Simulator::baseIds() const
{
    QList<qint32> ids;
    for (const auto &entry : m_bases)
        ids.append(entry.first);
    return ids;
}

bool OrbitKeyV4Simulator::responses(qint32 baseId, const QString &entries)
{
    return raise(&OrbitKeyV4Control::KeypadResponses, baseId, entries);
}

bool OrbitKeyV4Simulator::vote(qint32 baseId, qint32 keypad, const QString &value)
{
    // Builds a report with a single entry, so keypad 12 with value "3" arrives as "12,3", the same
    // form that a longer report repeats between semicolons.
    return responses(baseId, QString::number(keypad) + QLatin1Char(',') + value);
}

bool OrbitKeyV4Simulator::presenterKeys(const QString &entries)
{
    // Presenter keys are not tied to a base here, so the handler receives 0 as the base id.
    return raise(&OrbitKeyV4Control::PresenterKeys, 0, entries);
}

bool OrbitKeyV4Simulator::status(qint32 baseId, qint32 code)
{
    return raise(&OrbitKeyV4Control::BaseStatus, baseId, code, QString());
}

bool OrbitKeyV4Simulator::feedback(qint32 baseId, const QString &text)
{
    return raise(&OrbitKeyV4Control::BaseFeedback, baseId, text);
}

void OrbitKeyV4Simulator::report(qint32 baseId, qint32 serial)
{
    // Only queues the serial number on the base; no event is raised until an operation makes use
    // of it.
    if (SimBase *b = base(baseId))
        b->reporting.append(serial);
}

OrbitKeyV4Control::OrbitKeyV4Control(OrbitKeyV4Simulator &simulator)
    : m_simulator(simulator)
{
    // The simulator knows one control at a time, and a control created later takes the place of
    // the earlier one.
    m_simulator.m_control = this;
}

OrbitKeyV4Control::~OrbitKeyV4Control()
{
    // Leaves the pointer alone when another control has registered since.
    if (m_simulator.m_control == this)
        m_simulator.m_control = nullptr;
}

void OrbitKeyV4Control::post(std::function<void()> event)
{
    // In immediate mode the handler runs before the operation returns, so callers of post must
    // finish changing state first. Otherwise m_context ties the timer to the control, and an event
    // still waiting when the control is destroyed is not run.
    if (m_simulator.immediate())
        event();
    else
        QTimer::singleShot(0, &m_context, std::move(event));
}

void OrbitKeyV4Control::startOn(
    qint32 baseId, float lo, float hi, qint32 lowestKey, qint32 highestKey, const QString &allowedValues)
{
    SimBase *b = m_simulator.base(baseId);
    if (!b) {
        // A base that is gone answers as a communication failure.
        post([this, baseId] {
            // Handlers are tested when the event runs, not when it is posted, so one that is set
            // or cleared in between is respected.
            if (BaseStatus)
                BaseStatus(baseId, 1, QString());
        });
        return;
    }
    // The state is complete before "Vote Started" is posted, so a handler called at once already
    // sees the base voting. Starting a base that is already voting replaces its settings without a
    // "Vote Ended".
    b->voting = true;
    b->voteLo = lo;
    b->voteHi = hi;
    b->lowestKey = lowestKey;
    b->highestKey = highestKey;
    b->allowedValues = allowedValues;
    post([this, baseId] {
        if (BaseFeedback)
            BaseFeedback(baseId, QStringLiteral("Vote Started"));
    });
}

void OrbitKeyV4Control::StartBaseVote(qint32 baseId, float lo, float hi, qint32 lowestKey, qint32 highestKey,
    qint32 display, const QString &allowedValues, qint32 beepOrStartDigit, qint32 detectorPeriod,
    qint32 autoOff)
{
    calls << voteCall(QStringLiteral("StartBaseVote"),
        QString::number(baseId),
        lo,
        hi,
        lowestKey,
        highestKey,
        display,
        allowedValues,
        beepOrStartDigit,
        detectorPeriod,
        autoOff);
    // Only the range, keys and allowed values reach the simulated base; the display, beep,
    // detector and auto-off arguments appear in the recorded call alone.
    startOn(baseId, lo, hi, lowestKey, highestKey, allowedValues);
}

void OrbitKeyV4Control::StartGroupVote(const QString &baseIds, float lo, float hi, qint32 lowestKey,
    qint32 highestKey, qint32 display, const QString &allowedValues, qint32 beepOrStartDigit,
    qint32 detectorPeriod, qint32 autoOff)
{
    calls << voteCall(QStringLiteral("StartGroupVote"),
        baseIds,
        lo,
        hi,
        lowestKey,
        highestKey,
        display,
        allowedValues,
        beepOrStartDigit,
        detectorPeriod,
        autoOff);
    // One call is recorded for the group, but each base reports for itself: "1, 2,,4" starts bases
    // 1, 2 and 4, and if 2 is gone it raises status 1 while the others start. Text that is not a
    // number is read as id 0.
    for (const QString &id : baseIds.split(QLatin1Char(','), Qt::SkipEmptyParts))
        startOn(id.trimmed().toInt(), lo, hi, lowestKey, highestKey, allowedValues);
}

void OrbitKeyV4Control::SetPresenterSession(qint32 baseId, qint32 on, qint32 session)
{
    calls << QStringLiteral("SetPresenterSession(%1,%2,%3)").arg(baseId).arg(on).arg(session);
    // The session number is only recorded, and neither outcome raises an event.
    if (SimBase *b = m_simulator.base(baseId))
        b->presenterSession = on != 0;
}

void OrbitKeyV4Control::EndBaseVote(qint32 baseId)
{
    calls << QStringLiteral("EndBaseVote(%1)").arg(baseId);
    for (auto &[id, b] : m_simulator.m_bases) {
        // An id of -1 ends the vote on every base. Bases that are not voting are passed over, so a
        // second call raises no further "Vote Ended".
        if ((baseId != -1 && id != baseId) || !b.voting)
            continue;
        b.voting = false;
        // The id is copied under its own name because a structured binding cannot be captured
        // directly in C++17.
        post([this, id = id] {
            if (BaseFeedback)
                BaseFeedback(id, QStringLiteral("Vote Ended"));
        });
    }
}

void OrbitKeyV4Control::RequestBaseSettings(qint32 baseId)
{
    calls << QStringLiteral("RequestBaseSettings(%1)").arg(baseId);
    reportSettings(baseId);
}

void OrbitKeyV4Control::reportSettings(qint32 baseId)
{
    const SimBase *b = m_simulator.base(baseId);
    // An unknown base gives no event, unlike a keypad request, which reports a failure.
    if (!b)
        return;
    // The copy fixes the values at the time of the request, so a posted event stays valid if the
    // base is changed or removed before it runs.
    const SimBase copy = *b;
    post([this, baseId, copy] {
        if (BaseSettings)
            BaseSettings(baseId,
                copy.session,
                copy.radioChannel,
                copy.dataRate,
                copy.groupSize,
                copy.errorBeep,
                copy.majorFw,
                copy.minorFw);
    });
}

void OrbitKeyV4Control::reportKeypad(qint32 baseId, const SimKeypad *keypad)
{
    // A null keypad stands for no answer: the handler gets zeros and a final true. Callers can
    // thus pass on the result of a lookup without testing it.
    if (!keypad) {
        post([this, baseId] {
            if (KeypadInfo)
                KeypadInfo(baseId, 0, 0, 0, 0, QString(), 0, 0, 0, true);
        });
        return;
    }
    const SimKeypad k = *keypad;
    post([this, baseId, k] {
        if (KeypadInfo)
            KeypadInfo(baseId,
                k.serial,
                k.alias,
                k.session,
                k.group,
                QString(),
                k.battery,
                k.majorFw,
                k.minorFw,
                false);
    });
}

void OrbitKeyV4Control::RequestKeypadInfo(
    qint32 baseId, qint32 softNumber, qint32 hardNumber, bool allKeypads)
{
    calls << (allKeypads ? QStringLiteral("RequestKeypadInfo(%1,%2,%3,True)")
                         : QStringLiteral("RequestKeypadInfo(%1,%2,%3)"))
                 .arg(baseId)
                 .arg(softNumber)
                 .arg(hardNumber);
    SimBase *b = m_simulator.base(baseId);
    if (!b) {
        reportKeypad(baseId, nullptr);
        return;
    }
    if (allKeypads) {
        // Raises one KeypadInfo for each keypad found and none when there are none, whereas a
        // request for a single keypad always leads to one event.
        for (const SimKeypad *k : b->inRange(0, INT_MAX))
            reportKeypad(baseId, k);
        return;
    }
    reportKeypad(baseId, b->answering(softNumber, hardNumber));
}

void OrbitKeyV4Control::ScanBases()
{
    calls << QStringLiteral("ScanBases");
    QStringList ids;
    for (qint32 id : m_simulator.baseIds())
        ids << QString::number(id);
    // The list is taken now and delivered later. Bases 1 and 4 arrive as the count 2 and the text
    // "1,4"; with no bases the count is 0 and the text empty.
    post([this, ids] {
        if (BaseList)
            BaseList(qint32(ids.size()), ids.join(QLatin1Char(',')));
    });
}

void OrbitKeyV4Control::ConfigureBase(qint32 baseId, float lo, float hi, qint32 universe, qint32 reserved1,
    qint32 radioChannel, qint32 session, qint32 reserved2, bool errorBeep, bool applyToBase)
{
    calls << QStringLiteral("ConfigureBase(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                 .arg(baseId)
                 .arg(lo)
                 .arg(hi)
                 .arg(universe)
                 .arg(reserved1)
                 .arg(radioChannel)
                 .arg(session)
                 .arg(reserved2)
                 .arg(yesNo(errorBeep), yesNo(applyToBase));
    SimBase *b = m_simulator.base(baseId);
    if (!b)
        return;
    // The flag picks one target: either the base takes the settings and reports them, or the
    // keypads in the range do. Setting the base leaves its keypads on their old channel and
    // session.
    if (applyToBase) {
        b->radioChannel = radioChannel;
        b->session = session;
        // Group size and data rate are set to fixed values whatever the arguments say.
        b->groupSize = 32;
        b->dataRate = 0;
        b->errorBeep = errorBeep ? 1 : 0;
        reportSettings(baseId);
        return;
    }
    // The range arrives as floats and loses any fraction here, so 10.9 counts as 10.
    const QList<SimKeypad *> keypads = b->inRange(qint32(lo), qint32(hi));
    for (SimKeypad *k : keypads) {
        // Channel 0 leaves the keypad's radio settings alone (a universe-only change).
        if (radioChannel > 0) {
            k->radioChannel = radioChannel;
            k->session = session;
        }
    }
    const QString entries = reportEntries(keypads);
    // With no keypad in the range nothing is raised, not even a time-out, so the caller has to
    // notice the silence itself.
    if (entries.isEmpty())
        return;
    post([this, baseId, entries] {
        if (KeypadResponses)
            KeypadResponses(baseId, entries);
    });
}

void OrbitKeyV4Control::ProgramKeypad(qint32 baseId, qint32 hardNumber, qint32 softNumber)
{
    calls << QStringLiteral("ProgramKeypad(%1,%2,%3)").arg(baseId).arg(hardNumber).arg(softNumber);
    SimBase *b = m_simulator.base(baseId);
    SimKeypad *k = b ? b->bySerial(hardNumber) : nullptr;
    // A keypad that is known but does not answer keeps its old number and is reported as a
    // failure, just like an unknown serial. On success the report already carries the new number.
    if (k && k->answers)
        k->alias = softNumber;
    else
        k = nullptr;
    reportKeypad(baseId, k);
}

void OrbitKeyV4Control::ScanChannels(qint32 baseId, qint32 fromChannel, qint32 toChannel, qint32 start)
{
    calls
        << QStringLiteral("ScanChannels(%1,%2,%3,%4)").arg(baseId).arg(fromChannel).arg(toChannel).arg(start);
    SimBase *b = m_simulator.base(baseId);
    // A start value of 0 is recorded but begins no scan and raises no event.
    if (!b || start == 0)
        return;
    const SimBase at = *b;
    // Reports the base's settings with the scanned channel in place of its own; the base itself
    // stays on the channel it had.
    auto reportAt = [this, baseId, at](qint32 channel) {
        post([this, baseId, at, channel] {
            if (BaseSettings)
                BaseSettings(baseId,
                    at.session,
                    channel,
                    at.dataRate,
                    at.groupSize,
                    at.errorBeep,
                    at.majorFw,
                    at.minorFw);
        });
    };
    // The lowest channel with an answering keypad wins and ends the scan. Scanning 1 to 10 with
    // keypads on 4 and 7 reports channel 4 and then the first answering keypad there.
    for (qint32 channel = fromChannel; channel <= toChannel; ++channel) {
        for (const SimKeypad &k : std::as_const(b->keypads)) {
            if (k.answers && k.radioChannel == channel) {
                reportAt(channel);
                reportKeypad(baseId, &k);
                return;
            }
        }
    }
    // Nothing was found: the last channel is reported without any KeypadInfo, which is how the
    // handler can tell the two results apart.
    reportAt(toChannel);
}

void OrbitKeyV4Control::SetUserCharacterSet(
    qint32 baseId, const QString &characterSet, qint32 kpadLo, qint32 kpadHi)
{
    calls << QStringLiteral("SetUserCharacterSet(%1,%2,%3,%4)")
                 .arg(baseId)
                 .arg(characterSet)
                 .arg(kpadLo)
                 .arg(kpadHi);
    SimBase *b = m_simulator.base(baseId);
    if (!b)
        return;
    const QList<SimKeypad *> keypads = b->inRange(kpadLo, kpadHi);
    for (SimKeypad *k : keypads)
        k->characterSet = characterSet;
    const QString entries = reportEntries(keypads);
    // Compares the keypads found with the size of the range: 1 to 10 with 8 found gives 8 < 10, so
    // some are missing. The 64-bit type keeps the subtraction from overflowing on a very wide
    // range.
    const bool missing = keypads.size() < qint64(kpadHi) - kpadLo + 1;
    // Both reports share one posted event, so the keypads that took the set are always reported
    // before the time-out.
    post([this, baseId, entries, missing] {
        if (!entries.isEmpty() && KeypadResponses)
            KeypadResponses(baseId, entries);
        if (missing && BaseFeedback)
            BaseFeedback(baseId, QStringLiteral("Character Set Time Out"));
    });
}

}  // namespace tallix::controller::drivers

#pragma once

#include "controller/drivers/OrbitKeySimBase.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>

namespace tallix::controller::drivers {

class OrbitKeyV4Control;

// Stands in for the base stations of type "ORBITKEY BASE V3" attached to the PC: tests and
// the demo script which base identifiers exist (with their settings and keypads), and raise
// key responses, presenter keys, status codes and feedback on the control.
class OrbitKeyV4Simulator
{
public:
    SimBase &addBase(qint32 baseId);
    void removeBase(qint32 baseId);
    SimBase *base(qint32 baseId);
    QList<qint32> baseIds() const;
    // Outcomes of the control's operations are raised at once rather than posted.
    void setImmediate(bool immediate) { m_immediate = immediate; }
    bool immediate() const { return m_immediate; }
    OrbitKeyV4Control *control() const { return m_control; }

    // Raise an event on the control; false when no control is attached.
    // Key responses: entries "keypad,value" separated by ";".
    bool responses(qint32 baseId, const QString &entries);
    bool vote(qint32 baseId, qint32 keypad, const QString &value);
    // Presenter keypad: entries "keypad,key" separated by ";".
    bool presenterKeys(const QString &entries);
    bool status(qint32 baseId, qint32 code);
    bool feedback(qint32 baseId, const QString &text);
    // The keypad presses its report key: it answers the next request for any keypad.
    void report(qint32 baseId, qint32 serial);

private:
    friend class OrbitKeyV4Control;
    template<typename Handler, typename... Args>
    bool raise(Handler OrbitKeyV4Control::*event, Args &&...args);

    std::map<qint32, SimBase> m_bases;
    OrbitKeyV4Control *m_control = nullptr;
    bool m_immediate = false;
};

// The maker's v4 base-station control (one for every "ORBITKEY BASE V3" base), simulated.
// Bases are addressed by their identifier. Every operation returns at once; its outcome
// arrives later as an event. Calls are recorded ("EndBaseVote(-1)") for tests.
//
// The advanced settings window names some operations differently; those names are kept
// below as the same operations: RequestBaseConfig = RequestBaseSettings, SetSessionConfig =
// ConfigureBase, StopOperation = EndBaseVote, RequestKeypadConfig = RequestKeypadInfo,
// StartKeypadVote = StartBaseVote.
class OrbitKeyV4Control
{
public:
    explicit OrbitKeyV4Control(OrbitKeyV4Simulator &simulator);
    ~OrbitKeyV4Control();
    OrbitKeyV4Control(const OrbitKeyV4Control &) = delete;
    OrbitKeyV4Control &operator=(const OrbitKeyV4Control &) = delete;

    void StartBaseVote(qint32 baseId, float lo, float hi, qint32 lowestKey, qint32 highestKey,
        qint32 display = 0, const QString &allowedValues = {}, qint32 beepOrStartDigit = 0,
        qint32 detectorPeriod = 0, qint32 autoOff = 0);
    // Base identifiers joined by ",".
    void StartGroupVote(const QString &baseIds, float lo, float hi, qint32 lowestKey, qint32 highestKey,
        qint32 display, const QString &allowedValues, qint32 beepOrStartDigit, qint32 detectorPeriod,
        qint32 autoOff);
    void SetPresenterSession(qint32 baseId, qint32 on, qint32 session);
    // -1 ends the vote on every base.
    void EndBaseVote(qint32 baseId);
    void RequestBaseSettings(qint32 baseId);
    // Soft and hard number 0 ask any keypad; allKeypads asks every keypad of the base in turn.
    void RequestKeypadInfo(qint32 baseId, qint32 softNumber, qint32 hardNumber, bool allKeypads = false);
    // BaseList(count, identifiers).
    void ScanBases();
    void ConfigureBase(qint32 baseId, float lo, float hi, qint32 universe, qint32 reserved1,
        qint32 radioChannel, qint32 session, qint32 reserved2, bool errorBeep, bool applyToBase);
    // The keypad with the hard number takes the soft number, and reports itself.
    void ProgramKeypad(qint32 baseId, qint32 hardNumber, qint32 softNumber);
    // 1 starts, 0 stops a search of the channels for keypads.
    void ScanChannels(qint32 baseId, qint32 fromChannel, qint32 toChannel, qint32 start);
    void SetUserCharacterSet(qint32 baseId, const QString &characterSet, qint32 kpadLo, qint32 kpadHi);

    void RequestBaseConfig(qint32 baseId) { RequestBaseSettings(baseId); }
    void SetSessionConfig(qint32 baseId, float lo, float hi, qint32 universe, qint32 reserved1,
        qint32 radioChannel, qint32 session, qint32 reserved2, bool errorBeep, bool applyToBase)
    {
        ConfigureBase(
            baseId, lo, hi, universe, reserved1, radioChannel, session, reserved2, errorBeep, applyToBase);
    }
    void StopOperation(qint32 baseId) { EndBaseVote(baseId); }
    void RequestKeypadConfig(qint32 baseId, qint32 alias, qint32 serial, bool allKeypads = false)
    {
        RequestKeypadInfo(baseId, alias, serial, allKeypads);
    }
    void StartKeypadVote(
        qint32 baseId, float lo, float hi, qint32 lowestKey, qint32 highestKey, qint32 display)
    {
        StartBaseVote(baseId, lo, hi, lowestKey, highestKey, display);
    }

    // Events.
    std::function<void(qint32 unused, const QString &entries)> PresenterKeys;
    std::function<void(qint32 baseId, qint32 status, const QString &unused)> BaseStatus;
    std::function<void(qint32 baseId, const QString &feedback)> BaseFeedback;
    std::function<void(qint32 baseId, qint32 hardNumber, qint32 softNumber, qint32 session, qint32 group,
        const QString &unused, qint32 battery, qint32 majorFw, qint32 minorFw, bool noResponse)>
        KeypadInfo;
    std::function<void(qint32 count, const QString &baseIds)> BaseList;
    std::function<void(qint32 baseId, qint32 session, qint32 radioChannel, qint32 dataRate, qint32 groupSize,
        qint32 errorBeep, qint32 majorFw, qint32 minorFw)>
        BaseSettings;
    std::function<void(qint32 baseId, const QString &entries)> KeypadResponses;

    QStringList calls;

private:
    friend class OrbitKeyV4Simulator;
    void post(std::function<void()> event);
    void startOn(
        qint32 baseId, float lo, float hi, qint32 lowestKey, qint32 highestKey, const QString &allowedValues);
    void reportKeypad(qint32 baseId, const SimKeypad *keypad);
    void reportSettings(qint32 baseId);

    OrbitKeyV4Simulator &m_simulator;
    // Posted events die with the control.
    QObject m_context;
};

template<typename Handler, typename... Args>
bool OrbitKeyV4Simulator::raise(Handler OrbitKeyV4Control::*event, Args &&...args)
{
    if (!m_control)
        return false;
    if (m_control->*event)
        (m_control->*event)(std::forward<Args>(args)...);
    return true;
}

}  // namespace tallix::controller::drivers

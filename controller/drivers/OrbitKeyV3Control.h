#pragma once

#include "controller/drivers/OrbitKeySimBase.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace tallix::controller::drivers {

class OrbitKeyV3Control;

// Stands in for the bases of type "ORBITKEY" on the serial ports: tests and the demo script
// which COM numbers hold a base (and its keypads), which ports are taken by another program,
// and raise key presses, status changes and feedback on the control that has the port open.
class OrbitKeyV3Simulator
{
public:
    SimBase &addBase(qint16 comNumber);
    // The base is unplugged: a control that has its port open sees the port close.
    void removeBase(qint16 comNumber);
    // ConnectBase on this COM number reports status 1 (in use by another program).
    void setPortInUse(qint16 comNumber, bool inUse);
    SimBase *base(qint16 comNumber);
    // Outcomes of the control's operations are raised at once rather than posted to the
    // event loop (events the script raises below are always raised at once).
    void setImmediate(bool immediate) { m_immediate = immediate; }
    bool immediate() const { return m_immediate; }

    // The control with the port open and the base index it gave it (-1 when none is open).
    OrbitKeyV3Control *controlOn(qint16 comNumber) const;
    qint16 baseIndexOn(qint16 comNumber) const;

    // Raise an event on the control that has the port open; false when none has.
    // A key press, as the base reports it: KeypadVote(base, sid, key).
    bool vote(qint16 comNumber, const QString &sid, const QString &key);
    bool comStatus(qint16 comNumber, qint16 status);
    bool feedback(qint16 comNumber, const QString &text);
    bool trace(qint16 comNumber, const QString &text);
    // The keypad presses its report key: it answers the next request for any keypad.
    void report(qint16 comNumber, qint32 serial);

private:
    friend class OrbitKeyV3Control;
    struct Port
    {
        OrbitKeyV3Control *control = nullptr;
        qint16 baseIndex = -1;
    };
    bool raise(qint16 comNumber, const std::function<void(OrbitKeyV3Control &, qint16 base)> &event);

    std::map<qint16, SimBase> m_bases;
    QHash<qint16, bool> m_inUse;
    QHash<qint16, Port> m_open;
    bool m_immediate = false;
};

// The maker's v3 base-station control (one for every "ORBITKEY" base), simulated: the
// operations the driver and the set-up windows call, and the events they handle. Bases are
// addressed by base index (their position among the "ORBITKEY" ports). Every operation returns
// at once; its outcome arrives later as an event. Calls are recorded ("StopOperation(0)") for
// tests.
class OrbitKeyV3Control
{
public:
    explicit OrbitKeyV3Control(OrbitKeyV3Simulator &simulator);
    ~OrbitKeyV3Control();
    OrbitKeyV3Control(const OrbitKeyV3Control &) = delete;
    OrbitKeyV3Control &operator=(const OrbitKeyV3Control &) = delete;

    void ShowAbout();
    void ShowBaseInfo();
    // Opens the base's port: PortOpenChange(base, 1), or ComStatus(base, 1 or 2).
    void ConnectBase(qint16 base, qint16 comNumber, bool newBase = false);
    void StartKeypadVote(qint16 base, float gridLo, float gridHi, qint16 lowestKey, qint16 highestKey,
        qint16 display, const QString &allowedValues, qint16 reserved, qint16 detectorSeconds,
        qint16 scanMode);
    void StopOperation(qint16 base);
    // One keypad's details arrive in KeypadInfo; alias 0 and serial "0" ask any keypad.
    void RequestKeypadConfig(qint16 base, qint16 alias, const QString &serial);
    void SetSessionConfig(qint16 base, float lo, float hi, qint16 groupSize, qint16 channel, qint16 session,
        qint16 dataSpeed, bool beepError, bool applyToBase);
    void SetUserCharacterSet(qint16 base, const QStringList &characters, qint16 kpadLo, qint16 kpadHi);
    void RequestBaseConfig(qint16 base);
    void ScanChannels(qint16 base, qint32 fromChannel, qint32 toChannel, qint32 start);
    void SetBatteryCounter(qint16 base, const QString &serial, qint16 alias, qint16 level);
    // The Programme Keypads window's operations; a port index is the base index.
    void RequestPortKeypadInfo(qint16 portIndex, qint16 alias, const QString &serial);
    void ProgramPortKeypad(qint16 portIndex, const QString &serial, const QString &alias);
    void StartPortVote(qint16 portIndex, float lo, float hi, qint16 lowestKey, qint16 highestKey);
    void EndPortVote(qint16 portIndex);
    // Closes every base's port (the core's shutdown of the control).
    void CloseAll();

    // Events.
    std::function<void(qint16 base, const QString &sid, QString &theVote)> KeypadVote;
    std::function<void(qint16 base, qint16 status)> ComStatus;
    std::function<void(qint16 base, const QString &hid, const QString &sid, const QString &session,
        const QString &group, const QString &unused, const QString &battery, qint16 majorFw, qint16 minorFw,
        qint16 failed)>
        KeypadInfo;
    std::function<void(const QString &unused, const QString &session, const QString &channel,
        const QString &dataRate, const QString &groupSize, const QString &errorBeep)>
        BaseConfigReport;
    std::function<void(qint16 base, qint16 open)> PortOpenChange;
    std::function<void(qint16 base, const QString &feedback)> BaseFeedback;
    std::function<void(const QString &text)> BaseTrace;

    QStringList calls;
    // The COM number base index is open on (0 when it is not open).
    qint16 comOf(qint16 base) const { return m_com.value(base); }

private:
    friend class OrbitKeyV3Simulator;
    SimBase *baseOf(qint16 base);
    void post(std::function<void()> event);
    void reportKeypad(qint16 base, qint32 alias, qint32 serial);
    void reportBase(const SimBase &b);
    // The answering keypads of lo..hi take a change and report back with "A"; when some
    // keypad of the range did not answer, the base reports the time-out text.
    void applyToKeypads(qint16 base, qint32 lo, qint32 hi, const QString &timeOut,
        const std::function<void(SimKeypad &)> &change);
    void detach(qint16 base);

    OrbitKeyV3Simulator &m_simulator;
    QHash<qint16, qint16> m_com;  // base index -> COM number
    // Posted events die with the control.
    QObject m_context;
};

}  // namespace tallix::controller::drivers

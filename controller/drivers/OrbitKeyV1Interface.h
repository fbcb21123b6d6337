#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace tallix::controller::drivers {

class OrbitKeyV1Interface;

// Stands in for the keypad maker's first-generation bases: tests and the demo script which
// COM numbers hold a base, and raise the interface's events (votes, errors, feedback).
class OrbitKeyV1Simulator
{
public:
    void addBase(qint16 comNumber) { m_bases.insert(comNumber); }
    void removeBase(qint16 comNumber);
    // The interface whose port is open on the COM number (nullptr when none is).
    OrbitKeyV1Interface *interfaceOn(qint16 comNumber) const { return m_open.value(comNumber); }
    // Raises VoteReceived on the base's interface; false when no interface has its port open.
    bool vote(qint16 comNumber, const QString &serial, const QString &key, const QString &battery);
    bool error(qint16 comNumber, const QString &message);
    bool feedback(qint16 comNumber, const QString &text);

private:
    friend class OrbitKeyV1Interface;
    bool raise(qint16 comNumber, const std::function<void(OrbitKeyV1Interface &)> &event);

    QSet<qint16> m_bases;
    QHash<qint16, OrbitKeyV1Interface *> m_open;
};

// The first-generation voting interface, simulated: the operations and events the driver uses.
// Calls are recorded (as "BeginVoting(1,50,0,4,0,1;2;3)" and the like) for tests.
class OrbitKeyV1Interface
{
public:
    explicit OrbitKeyV1Interface(OrbitKeyV1Simulator &simulator);
    ~OrbitKeyV1Interface();
    OrbitKeyV1Interface(const OrbitKeyV1Interface &) = delete;
    OrbitKeyV1Interface &operator=(const OrbitKeyV1Interface &) = delete;

    void BeginVoting(float lo, float hi, qint16 startFrom, qint16 range, qint16 display,
        const QString &allowed, QString &reply);
    void EndVoting();
    void OpenComPort(qint16 comNumber);
    void Seek(qint32 a, qint32 b);
    void StandbyOn();
    void StandbyOff();
    void ShowDebugView(const QString &access);

    std::function<void(qint16 comOpen)> ComPortChange;
    std::function<void(const QString &message)> ErrorMessage;
    std::function<void(const QString &text)> Feedback;
    std::function<void(const QString &serial, const QString &info, const QString &battery)> KeypadInit;
    std::function<void(const QString &serial, const QString &key, const QString &battery)> VoteReceived;

    QStringList calls;
    bool voting() const { return m_voting; }

private:
    friend class OrbitKeyV1Simulator;
    void detach();

    OrbitKeyV1Simulator &m_simulator;
    qint16 m_com = 0;
    bool m_voting = false;
};

}  // namespace tallix::controller::drivers

#pragma once

#include "controller/drivers/OrbitKeyShared.h"

#include <QString>
#include <QStringList>

namespace tallix::controller::drivers {

// The operations the ORBITKEY windows call on the maker's base-station controls, in one place:
// v3 bases (type "ORBITKEY") by their index among the "ORBITKEY" ports through the v3 driver's
// control, v4 bases (type "ORBITKEY BASE V3") by their identifier through the v4 driver's
// control. A call for a driver that is not loaded goes nowhere, as a call on an unloaded
// control would.
class OrbitBaseCalls
{
public:
    explicit OrbitBaseCalls(OrbitKeyShared &shared)
        : m_shared(shared)
    { }

    // lbl_ComLive of the v3 driver: whether that base's port is open.
    bool v3Live(qint32 baseIndex) const;
    void v3InitialiseBase(qint32 baseIndex, float lo, float hi, qint16 groupSize, qint16 channel,
        qint16 session, qint16 dataSpeed, bool beepError, bool applyToBase);
    void v3RequestBaseConfig(qint32 baseIndex);
    void v3RequestKeypadConfig(qint32 baseIndex, qint16 alias, const QString &serial);
    void v3ScanChannels(qint32 baseIndex, qint32 from, qint32 to, qint32 start);
    void v3SetBatteryCounter(qint32 baseIndex, const QString &serial, qint16 alias, qint16 level);
    void v3RequestPortKeypadInfo(qint32 portIndex, const QString &serial);
    void v3ProgramPortKeypad(qint32 portIndex, const QString &serial, const QString &alias);
    void v3StartPortVote(qint32 portIndex, float lo, float hi);
    void v3EndPortVote(qint32 portIndex);

    void v4RequestBaseConfig(qint32 baseId);
    void v4SetSessionConfig(qint32 baseId, float lo, float hi, qint32 universe, qint32 channel,
        qint32 session, bool errorBeep, bool applyToBase);
    void v4StopOperation(qint32 baseId);
    void v4SetPresenterSession(qint32 baseId, qint32 on);
    void v4RequestKeypadConfig(qint32 baseId, qint32 alias, qint32 serial, bool allKeypads = false);
    void v4ScanChannels(qint32 baseId, qint32 from, qint32 to, qint32 start);
    void v4SetUserCharacterSet(qint32 baseId, const QString &characterSet, qint32 lo, qint32 hi);
    void v4StartKeypadVote(qint32 baseId, float lo, float hi);
    void v4ProgramKeypad(qint32 baseId, qint32 hard, qint32 soft);
    void v4StartBaseVote(qint32 baseId, float lo, float hi);
    void v4EndBaseVote(qint32 baseId);

private:
    OrbitKeyShared &m_shared;
};

}  // namespace tallix::controller::drivers

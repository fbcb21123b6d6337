/*
 * Passes the windows' requests on to the v3 and v4 drivers held in the shared state. The driver
 * pointer is looked up on each call, so a driver may come or go between calls without this object
 * being told, but the shared state must outlive it. Requests return nothing, so a caller cannot
 * tell a dropped one from one that was passed on; v3Live() is the one call that answers. Base and
 * port indexes are cut to 16 bits for the v3 requests, while v4 identifiers pass at full width.
 */
#include "controller/drivers/forms/OrbitBaseCalls.h"

#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Driver.h"

namespace tallix::controller::drivers {

namespace {
// The keys a test vote of the programming windows accepts.
constexpr qint32 kLowestKey = 0;
// Both ends of the key range go to the port, keypad and base votes alike, so a change here reaches
// v3 and v4 test votes together.
constexpr qint32 kHighestKey = 11;
// The display code of the character-set test vote.
constexpr qint32 kCharSetTestDisplay = 3;
constexpr qint32 kPresenterSession = 255;
}  // namespace

// Without a v3 driver the answer is false, the same as for a base that is not live.
bool OrbitBaseCalls::v3Live(qint32 baseIndex) const
{
    return m_shared.v3Driver && m_shared.v3Driver->comLive(baseIndex);
}

// This request goes to the driver object itself, while the other v3 requests below go through its
// vpanel().
void OrbitBaseCalls::v3InitialiseBase(qint32 baseIndex, float lo, float hi, qint16 groupSize, qint16 channel,
    qint16 session, qint16 dataSpeed, bool beepError, bool applyToBase)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->InitialiseBase(
            qint16(baseIndex), lo, hi, groupSize, channel, session, dataSpeed, beepError, applyToBase);
}

void OrbitBaseCalls::v3RequestBaseConfig(qint32 baseIndex)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().RequestBaseConfig(qint16(baseIndex));
}

void OrbitBaseCalls::v3RequestKeypadConfig(qint32 baseIndex, qint16 alias, const QString &serial)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().RequestKeypadConfig(qint16(baseIndex), alias, serial);
}

void OrbitBaseCalls::v3ScanChannels(qint32 baseIndex, qint32 from, qint32 to, qint32 start)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().ScanChannels(qint16(baseIndex), from, to, start);
}

void OrbitBaseCalls::v3SetBatteryCounter(qint32 baseIndex, const QString &serial, qint16 alias, qint16 level)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().SetBatteryCounter(qint16(baseIndex), serial, alias, level);
}

// The alias argument is fixed at 0, so the serial is what the caller supplies to name the keypad.
void OrbitBaseCalls::v3RequestPortKeypadInfo(qint32 portIndex, const QString &serial)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().RequestPortKeypadInfo(qint16(portIndex), 0, serial);
}

// The alias travels as text here, unlike the 16-bit number that v3RequestKeypadConfig() and
// v3SetBatteryCounter() take.
void OrbitBaseCalls::v3ProgramPortKeypad(qint32 portIndex, const QString &serial, const QString &alias)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().ProgramPortKeypad(qint16(portIndex), serial, alias);
}

void OrbitBaseCalls::v3StartPortVote(qint32 portIndex, float lo, float hi)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().StartPortVote(qint16(portIndex), lo, hi, kLowestKey, kHighestKey);
}

void OrbitBaseCalls::v3EndPortVote(qint32 portIndex)
{
    if (m_shared.v3Driver)
        m_shared.v3Driver->vpanel().EndPortVote(qint16(portIndex));
}

void OrbitBaseCalls::v4RequestBaseConfig(qint32 baseId)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().RequestBaseConfig(baseId);
}

// Two arguments of the control are not offered to callers and are fixed at 0: the one between
// universe and channel, and the one after session. Keep the order when editing, since neighbouring
// integers would swap without a compile error.
void OrbitBaseCalls::v4SetSessionConfig(qint32 baseId, float lo, float hi, qint32 universe, qint32 channel,
    qint32 session, bool errorBeep, bool applyToBase)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().SetSessionConfig(
            baseId, lo, hi, universe, 0, channel, session, 0, errorBeep, applyToBase);
}

void OrbitBaseCalls::v4StopOperation(qint32 baseId)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().StopOperation(baseId);
}

// The session number sent is the same whether `on` switches the mode on or off.
void OrbitBaseCalls::v4SetPresenterSession(qint32 baseId, qint32 on)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().SetPresenterSession(baseId, on, kPresenterSession);
}

void OrbitBaseCalls::v4RequestKeypadConfig(qint32 baseId, qint32 alias, qint32 serial, bool allKeypads)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().RequestKeypadConfig(baseId, alias, serial, allKeypads);
}

void OrbitBaseCalls::v4ScanChannels(qint32 baseId, qint32 from, qint32 to, qint32 start)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().ScanChannels(baseId, from, to, start);
}

void OrbitBaseCalls::v4SetUserCharacterSet(qint32 baseId, const QString &characterSet, qint32 lo, qint32 hi)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().SetUserCharacterSet(baseId, characterSet, lo, hi);
}

// Differs from v4StartBaseVote() in the control method called and in the extra display code, which
// is fixed here so that callers choose just the keypad range.
void OrbitBaseCalls::v4StartKeypadVote(qint32 baseId, float lo, float hi)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().StartKeypadVote(
            baseId, lo, hi, kLowestKey, kHighestKey, kCharSetTestDisplay);
}

void OrbitBaseCalls::v4ProgramKeypad(qint32 baseId, qint32 hard, qint32 soft)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().ProgramKeypad(baseId, hard, soft);
}

void OrbitBaseCalls::v4StartBaseVote(qint32 baseId, float lo, float hi)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().StartBaseVote(baseId, lo, hi, kLowestKey, kHighestKey);
}

void OrbitBaseCalls::v4EndBaseVote(qint32 baseId)
{
    if (m_shared.v4Driver)
        m_shared.v4Driver->vpanel().EndBaseVote(baseId);
}

}  // namespace tallix::controller::drivers

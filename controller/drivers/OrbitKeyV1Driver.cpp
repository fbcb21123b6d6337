/*
 * Runs votes on one first-generation base: calls go out through m_vpanel, and its callbacks bring
 * back port state, errors, log text and key presses. ComPortChange sets m_comLive, which decides
 * whether a vote, standby or seek is sent. Key presses go through voteReceived, which filters
 * them, adds the record's offset to the keypad number and stores the value. The COM number, grid
 * range and offset all depend on m_port, so WhichPortCumulative has to select the record before a
 * vote starts.
 */
#include "controller/drivers/OrbitKeyV1Driver.h"

#include "common/Val.h"

#include <QTime>

namespace tallix::controller::drivers {

namespace {
constexpr double kHighestKeypad = 32767;
}

OrbitKeyV1Driver::OrbitKeyV1Driver(
    DriverContext context, OrbitKeyV1Simulator &simulator, OrbitKeyV1Hooks hooks)
    : m_ctx(std::move(context))
    , m_hooks(std::move(hooks))
    , m_vpanel(simulator)
{
    m_vpanel.ComPortChange = [this](qint16 open) {
        m_comLive = open != 0;
    };
    m_vpanel.ErrorMessage = [this](const QString &text) {
        if (m_hooks.message)
            m_hooks.message(text, QStringLiteral("OrbitKey Error"));
    };
    m_vpanel.Feedback = [this](const QString &text) {
        m_baseInfo.prepend(QStringLiteral("[%1] - %2\r\n")
                               .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), text));
    };
    m_vpanel.VoteReceived = [this](const QString &serial, const QString &key, const QString &battery) {
        voteReceived(serial, key, battery);
    };
}

OrbitKeyV1Driver::~OrbitKeyV1Driver()
{
    m_vpanel.EndVoting();
}

qint16 OrbitKeyV1Driver::comNumber() const
{
    const PortSettings &p = m_ctx.state->ports;
    // A record index outside the list gives COM 0.
    return m_port >= 0 && m_port < p.portNumber.size() ? qint16(p.portNumber[m_port]) : 0;
}

void OrbitKeyV1Driver::SetCom(qint16 comNumber)
{
    m_vpanel.OpenComPort(comNumber);
    m_caption += QStringLiteral(": Com%1").arg(comNumber);
}

// Commas become semicolons and one trailing separator is dropped: "1,2,3," turns into "1;2;3".
QString OrbitKeyV1Driver::allowedValuesText(const QString &list)
{
    QString text = list;
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

void OrbitKeyV1Driver::StartVoting(float lo, float hi, qint16 startFrom, qint16 range, qint16 display)
{
    const QString allowed = allowedValuesText(m_ctx.state->vote.pcaOptions);
    // OpenComPort raises ComPortChange before it returns, so m_comLive is already up to date when
    // the next vote starts.
    if (m_comLive) {
        QString reply;
        m_vpanel.BeginVoting(lo, hi, startFrom, range, display, allowed, reply);
    } else {
        // This base joins from the next vote on.
        m_vpanel.OpenComPort(comNumber());
    }
}

void OrbitKeyV1Driver::startVote(const VoteRunOptions &options)
{
    const ControllerState &s = *m_ctx.state;
    const PortSettings &p = s.ports;
    // A record beyond the end of the grid lists votes with the range 0 to 0.
    const float lo = m_port < p.gridLo.size() ? float(p.gridLo[m_port]) : 0.0f;
    const float hi = m_port < p.gridHi.size() ? float(p.gridHi[m_port]) : 0.0f;
    // Allowing abstention lowers the first key to 0, whatever startFrom holds.
    StartVoting(lo, hi, s.allowAbstain ? 0 : options.startFrom, options.options, options.orbitKeyDisplay);
}

void OrbitKeyV1Driver::standBy(qint16 io)
{
    if (!m_comLive)
        return;
    if (io != 0)
        m_vpanel.StandbyOn();
    else
        m_vpanel.StandbyOff();
}

void OrbitKeyV1Driver::StartSeek()
{
    if (m_comLive)
        m_vpanel.Seek(0, 0);
}

void OrbitKeyV1Driver::cmd_setcom_Click()
{
    m_vpanel.OpenComPort(comNumber());
}

void OrbitKeyV1Driver::voteReceived(const QString &serial, const QString &key, const QString &battery)
{
    const double keypad = val(serial);
    // Keypad 0 (or no number) would land on the keypad before this base's range.
    if (val(battery) == 0 || keypad > kHighestKeypad || keypad < 1)
        return;
    if (key == QLatin1String("+") || key == QLatin1String("-"))
        return;
    const double value = key == QLatin1String("*") ? double(KeyValue::Star) : val(key);
    const qint32 offset = m_ctx.offsetOf(m_port);
    // Both hooks are tested before the call because calling an empty std::function throws. The
    // display is an extra: the key press is still stored below.
    if (m_hooks.batteryTestRunning && m_hooks.showBatteryLevel && m_hooks.batteryTestRunning())
        m_hooks.showBatteryLevel(qint32(offset + keypad - 1), qint32(val(battery)));
    // Keypad numbers count from 1 and indexes from 0: with offset 100, keypad 5 is stored at 104.
    QVector<float> keypads{float(keypad - 1 + offset)};
    QVector<float> values{float(value)};
    m_ctx.store(keypads, values, m_port);
}

}  // namespace tallix::controller::drivers

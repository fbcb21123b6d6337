/*
 * Turns made-up votes into stored responses. startVote keeps the run's options and opens voting,
 * and simulateVotes uses them to build one press per keypad. The batch goes to press, which
 * converts receiver ids to keypad indexes and stores them under this record.
 */
#include "controller/SimulatedReceiver.h"

#include "controller/ControllerCore.h"

#include <QRandomGenerator>

namespace tallix::controller {

SimulatedReceiver::SimulatedReceiver(ControllerCore &core, int record)
    : m_core(core)
    , m_record(record)
{ }

QString SimulatedReceiver::baseType() const
{
    return QStringLiteral("SIMULATED");
}

void SimulatedReceiver::startVote(const VoteRunOptions &options)
{
    m_options = options;
    m_voting = true;
    ++m_starts;
}

void SimulatedReceiver::endVote()
{
    m_voting = false;
}

void SimulatedReceiver::close()
{
    m_voting = false;
}

void SimulatedReceiver::press(const QVector<std::pair<int, int>> &idAndValue)
{
    const PortSettings &ports = m_core.state().ports;
    const qint32 offset = m_record < ports.offset.size() ? ports.offset[m_record] : 0;
    QVector<float> keypads;
    QVector<float> values;
    keypads.reserve(idAndValue.size());
    values.reserve(idAndValue.size());
    for (const auto &[id, value] : idAndValue) {
        // Ids count from 1 and stored keypads from 0: with offset 20, id 1 is stored as keypad 20.
        keypads.append(float(id - 1 + offset));
        values.append(float(value));
    }
    m_core.responses().storeResponses(keypads, values, m_record);
}

void SimulatedReceiver::simulateVotes(int flag, int a, int b)
{
    if (flag != 1 || !m_voting)
        return;
    const PortSettings &ports = m_core.state().ports;
    // The fallback bounds 1 and 0 form an empty range, so a record without grid settings presses
    // nothing.
    const qint32 lo = m_record < ports.gridLo.size() ? ports.gridLo[m_record] : 1;
    const qint32 hi = m_record < ports.gridHi.size() ? ports.gridHi[m_record] : 0;
    // With lo 11, hi 40 and a 5, the last id is 15.
    const qint32 last = a < 0 ? hi : std::min<qint32>(hi, lo + a - 1);
    const int options = std::max<int>(1, m_options.options);
    QVector<std::pair<int, int>> presses;
    for (qint32 id = lo; id <= last; ++id) {
        // startFrom 1 with 4 options gives a random key from 1 to 4.
        const int value
            = b >= 0 ? b : m_options.startFrom + int(QRandomGenerator::global()->bounded(options));
        presses.append({id, value});
    }
    press(presses);
}

}  // namespace tallix::controller

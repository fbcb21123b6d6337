// The probes of Keypad Setup: modems, Fleetwood bases and the listed v3 bases.
#include "controller/setup/SetupProbes.h"

#include "common/Val.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/SerialPortMap.h"
#include "platform/system/Wait.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace tallix::controller::setup {

namespace {

bool storedReceiverPort(const PortSettings &saved, qint32 port)
{
    for (int r = 0; r < saved.portCount && r < saved.portNumber.size(); ++r) {
        const QString type = saved.baseType.value(r).toUpper();
        if (saved.portNumber[r] == port && !type.isEmpty() && type != QLatin1String("KBOARD")
            && type != QLatin1String("ORBITKEY BASE V3"))
            return true;
    }
    return false;
}

}  // namespace

QVector<qint32> serialPortNumbers(const QVector<CommPort> &ports)
{
    QVector<qint32> found;
    for (const CommPort &entry : ports) {
        const qint32 number = qint32(roundHalfEven(double(entry.number)));
        if (number <= 0 || found.contains(number))
            continue;
        found.append(number);
    }
    return found;
}

bool allModems(const QVector<qint32> &ports, const QMap<qint32, bool> &isModem)
{
    bool all = true;
    for (const qint32 port : ports)
        all = all && isModem.value(port);
    return all;
}

ModemProbe probeModems(const drivers::SerialLineFactory &lines,
    const QVector<qint32> &ports,
    const PortSettings &saved,
    int listenMs,
    const std::function<void()> &meanwhile)
{
    ModemProbe result;
    QElapsedTimer clock;
    clock.start();
    struct Probe
    {
        qint32 port;
        std::unique_ptr<drivers::SerialLine> line;
        QByteArray reply;
    };
    std::vector<Probe> probes;
    for (const qint32 port : ports) {
        if (storedReceiverPort(saved, port))
            continue;
        std::unique_ptr<drivers::SerialLine> line = lines();
        if (!line)
            continue;
        if (!line->open(port, drivers::LineSettings{9600})) {
            // A port without a device is an invalid port; one that is in use is passed over.
            if (drivers::SerialPortMap::devicePath(port).isEmpty())
                result.invalid[port] = true;
            continue;
        }
        line->write(QByteArrayLiteral("ati\r"));
        probes.push_back({port, std::move(line), {}});
    }
    meanwhile();
    if (probes.empty())
        return result;
    const auto answered = [&probes] {
        bool all = true;
        for (Probe &p : probes) {
            p.reply += p.line->readAll();
            if (!p.reply.toUpper().contains("OK"))
                all = false;
        }
        return all;
    };
    waitUntil(answered, qMax<int>(0, listenMs - int(clock.elapsed())), 20);
    for (Probe &p : probes) {
        p.reply += p.line->readAll();
        p.line->close();
        if (p.reply.toUpper().contains("OK"))
            result.isModem[p.port] = true;
    }
    return result;
}

bool listenForFleetwood(const drivers::SerialLineFactory &lines, qint32 port, int listenMs)
{
    std::unique_ptr<drivers::SerialLine> line = lines();
    if (!line || !line->open(port, drivers::LineSettings{9600}))
        return false;
    QByteArray buffer;
    // Listens only.
    const bool found = waitUntil(
        [&] {
            buffer += line->readAll();
            return buffer.contains("REPLY") || buffer.contains("YZZ");
        },
        listenMs,
        20);
    line->close();
    return found;
}

QVector<V3Base> listV3Bases(
    const std::function<bool()> &searchBases, const drivers::OrbitKeyShared *orbitKey, bool &answered)
{
    QVector<V3Base> bases;
    answered = searchBases ? searchBases() : true;
    if (!answered || !orbitKey)
        return bases;
    const drivers::BaseStationList &list = orbitKey->baseStations;
    for (int b = 0; b < list.count && b < list.bases.size(); ++b) {
        const drivers::BaseStationRecord &rec = list.bases[b];
        if (rec.baseId <= 0)
            continue;
        V3Base base;
        base.serialNumber = rec.baseId;
        base.radioChannel = rec.radioChannel;
        base.session = rec.session;
        bases.append(base);
    }
    return bases;
}

}  // namespace tallix::controller::setup

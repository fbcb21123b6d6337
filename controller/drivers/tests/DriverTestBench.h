#pragma once

#include "controller/drivers/DriverContext.h"
#include "controller/drivers/MemorySerialLine.h"

#include <QList>
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace tallix::controller::drivers::testing {

// One key press as the store received it: keypad index, value and record.
struct Press
{
    int keypad = 0;
    int value = 0;
    int port = 0;
    bool operator==(const Press &) const = default;
};

inline void PrintTo(const Press &p, std::ostream *os)
{
    *os << "{keypad " << p.keypad << ", value " << p.value << ", port " << p.port << "}";
}

// Controller state, a recording store and memory lines for a driver under test.
class DriverBench
{
public:
    DriverBench()
    {
        PortSettings &p = state.ports;
        p.portCount = 0;
        state.vote.voteRunning = true;
        state.vote.options = 11;
    }

    // Adds record i with the given base type, COM number, grid range and keypad offset.
    void addRecord(const QString &type, qint32 port, qint32 lo, qint32 hi, qint32 offset)
    {
        PortSettings &p = state.ports;
        p.baseType.append(type);
        p.portNumber.append(port);
        p.gridLo.append(lo);
        p.gridHi.append(hi);
        p.offset.append(offset);
        p.duplicate.append(false);
        p.blockCount.append(qint16(hi > 0 ? (hi + 49) / 50 : 0));
        p.portCount = qint16(p.baseType.size());
    }

    DriverContext context()
    {
        DriverContext ctx;
        ctx.state = &state;
        ctx.store = [this](QVector<float> &keypads, QVector<float> &values, int port) {
            ++storeCalls;
            for (qsizetype i = 0; i < keypads.size(); ++i)
                presses.append({int(keypads[i]), int(values[i]), port});
        };
        ctx.logEvent = [this](const QString &text) {
            events.append(text);
        };
        ctx.monotonicMs = [this] {
            return nowMs;
        };
        return ctx;
    }

    SerialLineFactory factory() { return MemorySerialLine::factory(&ports); }
    MemorySerialLine &line(int i) { return *ports.lines.at(i); }

    ControllerState state;
    MemoryPortBench ports;
    QList<Press> presses;
    int storeCalls = 0;
    QStringList events;
    qint64 nowMs = 1000;
};

}  // namespace tallix::controller::drivers::testing

#include "controller/ControllerState.h"

#include <limits>

namespace tallix::controller {

PortSettings PortSettings::defaultRecord(qint32 firstSerialPort)
{
    PortSettings p;
    p.baseType = {QStringLiteral("KBOARD")};
    p.portNumber = {firstSerialPort > 0 ? firstSerialPort : 0};
    p.gridLo = {1};
    p.gridHi = {50};
    p.blockCount = {0};
    p.duplicate = {false};
    p.offset = {0};
    p.keypadCount = 50;
    p.keypadLo = 1;
    p.keypadHi = 50;
    p.lowestKeypad = 1;
    p.highestKeypad = 50;
    p.closePercent = 100;
    p.closeVotingMode = 0;
    p.popUpHowMany = 10;
    p.popUpOn = false;
    p.popUpWhenDownTo = 0;
    return p;
}

void PortSettings::assignOffsets(const QVector<qint64> &linkGroup)
{
    const int n = portCount;
    const auto dup = [&](int i) { return duplicate.value(i); };
    offset.fill(0, n + 1);
    // Two ranges overlap when they share more than a touching keypad number (1-50 and 50-80 do not).
    useOffsets = false;
    for (int a = 0; a < n && !useOffsets; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!dup(a) && !dup(b) && gridLo.value(a) < gridHi.value(b) && gridLo.value(b) < gridHi.value(a)) {
                useOffsets = true;
                break;
            }
        }
    }
    if (!useOffsets)
        return;
    qint64 total = 0;
    for (int i = 0; i < n; ++i) {
        if (!dup(i)) {
            // The next receiver of its own starts after this one's blocks.
            total += blockCount.value(i);
            for (int j = i + 1; j < n; ++j) {
                if (!dup(j)) {
                    offset[j] = qint32(qMin<qint64>(total * 50, std::numeric_limits<qint32>::max()));
                    break;
                }
            }
            continue;
        }
        // A duplicate shares the numbers of the first receiver of its type (and link group).
        const qint64 group = baseType.value(i).compare(QLatin1String("OrbitKey Base v3"), Qt::CaseInsensitive) == 0
            ? linkGroup.value(i) : 0;
        for (int j = 0; j <= i; ++j) {
            if (baseType.value(j).compare(baseType.value(i), Qt::CaseInsensitive) != 0)
                continue;
            if (group != 0 && linkGroup.value(j) != group)
                continue;
            offset[i] = offset[j];
            break;
        }
    }
}

}  // namespace tallix::controller

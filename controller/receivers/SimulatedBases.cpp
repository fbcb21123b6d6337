/*
 * Turns environment variables into a list of simulated bases and registers them with the simulator
 * of their kind. simulatedBases does the checking, and addSimulatedBases relies on it.
 */
#include "controller/receivers/SimulatedBases.h"

#include "controller/drivers/OrbitKeyV1Interface.h"
#include "controller/drivers/OrbitKeyV3Control.h"
#include "controller/drivers/OrbitKeyV4Control.h"

#include <algorithm>
#include <limits>

namespace tallix::controller::receivers {

namespace {
const QString kPrefix = QStringLiteral("TALLIX_ORBITKEY_");
}  // namespace

QString simulatedBaseKey(qint32 number)
{
    return kPrefix + QString::number(number);
}

QList<SimulatedBase> simulatedBases(const QProcessEnvironment &environment)
{
    QList<SimulatedBase> bases;
    const QStringList keys = environment.keys();
    for (const QString &key : keys) {
        if (!key.startsWith(kPrefix))
            continue;
        bool ok = false;
        // Parsing to 64 bits lets a number too large for qint32 be rejected by the range check
        // instead of wrapping. A key with nothing or letters after the prefix fails the parse.
        const qint64 number = key.mid(kPrefix.size()).toLongLong(&ok);
        if (!ok || number < 1 || number > std::numeric_limits<qint32>::max())
            continue;
        const QString kind = environment.value(key).trimmed().toLower();
        SimulatedBase base;
        base.number = qint32(number);
        if (kind == QLatin1String("grey"))
            base.kind = SimulatedBase::Kind::Grey;
        else if (kind == QLatin1String("black"))
            base.kind = SimulatedBase::Kind::Black;
        else if (kind == QLatin1String("v3"))
            base.kind = SimulatedBase::Kind::Newest;
        else
            continue;
        // COM numbers of the serial kinds are 16-bit.
        if (base.kind != SimulatedBase::Kind::Newest && number > std::numeric_limits<qint16>::max())
            continue;
        // Number 40000 is dropped for "grey" and "black" but kept for "v3".
        bases.append(base);
    }
    // The keys come in no numeric order, and as text 10 would sort before 9, so the numbers are
    // compared.
    std::sort(bases.begin(), bases.end(), [](const SimulatedBase &a, const SimulatedBase &b) {
        return a.number < b.number;
    });
    return bases;
}

void addSimulatedBases(const QList<SimulatedBase> &bases, drivers::OrbitKeyV1Simulator &grey,
    drivers::OrbitKeyV3Simulator &black, drivers::OrbitKeyV4Simulator &newest)
{
    for (const SimulatedBase &base : bases) {
        switch (base.kind) {
        case SimulatedBase::Kind::Grey:
            // The narrowing to 16 bits keeps the value because simulatedBases left out larger
            // numbers for the serial kinds; a list built elsewhere must keep to that too.
            grey.addBase(qint16(base.number));
            break;
        case SimulatedBase::Kind::Black:
            black.addBase(qint16(base.number));
            break;
        case SimulatedBase::Kind::Newest:
            newest.addBase(base.number);
            break;
        }
    }
}

}  // namespace tallix::controller::receivers

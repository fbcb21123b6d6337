/*
 * Lists the bases the set-up windows can work on by walking the port settings in order and asking
 * the shared driver state which ORBITKEY bases are live.
 */
#include "controller/drivers/forms/OrbitFormsContext.h"

#include "controller/drivers/forms/OrbitBaseCalls.h"

#include <QLatin1String>
#include <QStringList>

namespace tallix::controller::drivers {

QStringList orbitBaseEntries(const OrbitFormsContext &context)
{
    QStringList entries;
    if (!context.state || !context.shared)
        return entries;
    // ports() dereferences `state`, so the null check must come first.
    const PortSettings &ports = context.ports();
    OrbitBaseCalls bases(*context.shared);
    int v3Index = 0;
    for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
        const QString type = ports.baseType.at(p).toUpper();
        const qint32 number = ports.portNumber.value(p);
        if (type == QLatin1String("ORBITKEY BASE V3")) {
            entries << QStringLiteral("Base %1").arg(number);
        } else if (type == QLatin1String("ORBITKEY")) {
            if (bases.v3Live(v3Index))
                entries << QStringLiteral("Com Port %1").arg(number);
            // Advances for a closed base too: v3Live takes the position among the ORBITKEY ports,
            // not the port index.
            ++v3Index;
        }
    }
    return entries;
}

}  // namespace tallix::controller::drivers

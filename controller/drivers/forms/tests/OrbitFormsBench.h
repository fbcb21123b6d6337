#pragma once

#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Driver.h"
#include "controller/drivers/forms/OrbitFormsContext.h"
#include "controller/drivers/tests/DriverTestBench.h"
#include "platform/system/Wait.h"

#include <QWidget>

#include <memory>

namespace tallix::controller::drivers::testing {

// Padhost as the ORBITKEY windows see it: port records, the shared state, both base drivers
// over their simulators, and a stand-in Keypad Setup window.
class OrbitFormsBench
{
public:
    OrbitFormsBench()
    {
        bench.state.vote.voteRunning = false;
        v4sim.setImmediate(false);
        v3sim.setImmediate(false);
    }

    // Loads both drivers over the records added so far; v3 bases are opened in record order.
    void loadDrivers()
    {
        DriverContext ctx = bench.context();
        ctx.monotonicMs = {};  // a real clock: the drivers' retry windows must pass
        v4 = std::make_unique<OrbitKeyV4Driver>(ctx, shared, v4sim);
        v3 = std::make_unique<OrbitKeyV3Driver>(ctx, shared, v3sim);
        qint16 base = 0;
        const PortSettings &p = bench.state.ports;
        for (int r = 0; r < p.portCount; ++r) {
            if (p.baseType.at(r).toUpper() != QLatin1String("ORBITKEY"))
                continue;
            v3->SetCom(base, float(p.portNumber.at(r)));
            v3->setLblCom(base, QString::number(r));
            const qint16 opened = base;
            if (v3sim.base(qint16(p.portNumber.at(r))))
                waitUntil([&] { return v3->comLive(opened); }, 5000);
            ++base;
        }
    }

    OrbitFormsContext context()
    {
        OrbitFormsContext c;
        c.state = &bench.state;
        c.shared = &shared;
        c.keypadSetup = &keypadSetup;
        c.refreshPorts = [this] {
            ++refreshes;
        };
        c.unloadAllDrivers = [this] {
            ++unloads;
        };
        return c;
    }

    // Lets posted simulator events run.
    static void settle() { pumpFor(50); }

    DriverBench bench;
    OrbitKeyShared shared;
    OrbitKeyV4Simulator v4sim;
    OrbitKeyV3Simulator v3sim;
    std::unique_ptr<OrbitKeyV4Driver> v4;
    std::unique_ptr<OrbitKeyV3Driver> v3;
    QWidget keypadSetup;
    int refreshes = 0;
    int unloads = 0;
};

}  // namespace tallix::controller::drivers::testing

/*
 * Binds a driver's context to a live controller core and answers the small lookups drivers make
 * through it. The callbacks capture the core by reference and the state is a plain pointer, so a
 * context must not outlive its core. The lookups also work on a context filled by hand, with
 * defaults for an empty clock, a null state or an unknown record.
 */
#include "controller/drivers/DriverContext.h"

#include "controller/ControllerCore.h"

#include <QElapsedTimer>

namespace tallix::controller::drivers {

DriverContext DriverContext::forCore(ControllerCore &core)
{
    DriverContext ctx;
    ctx.state = &core.state();
    ctx.store = core.keypressSink();
    ctx.logEvent = [&core](const QString &text) {
        core.logEvent(text);
    };
    ctx.monotonicMs = [&core] {
        return core.clock().monotonicMs();
    };
    ctx.showSetupMessage = [&core](const QString &text, const QString &caption, bool withCancel) {
        core.host().showSetupMessage(text, caption, withCancel);
    };
    // Not the core's StartVoteAllBases: that empties the vote data that the client has not
    // acknowledged yet.
    ctx.restartVote = [&core] {
        // The driver list and the vote are read when the restart is called, not when the context
        // is made.
        for (const auto &driver : core.drivers())
            driver->startVote(core.state().vote);
    };
    return ctx;
}

qint64 DriverContext::nowMs() const
{
    if (monotonicMs)
        return monotonicMs();
    // Starts at the first call and is shared by all contexts, so only differences between readings
    // mean anything.
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

qint32 DriverContext::offsetOf(int record) const
{
    if (!state || record < 0 || record >= state->ports.offset.size())
        return 0;
    return state->ports.offset[record];
}

QString DriverContext::baseTypeOf(int record) const
{
    if (!state || record < 0 || record >= state->ports.baseType.size())
        return {};
    return state->ports.baseType[record].toUpper();
}

}  // namespace tallix::controller::drivers

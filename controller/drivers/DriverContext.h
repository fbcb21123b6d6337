#pragma once

#include "controller/ControllerState.h"
#include "controller/ReceiverDriver.h"

#include <QString>

#include <functional>

namespace tallix::controller {
class ControllerCore;
}

namespace tallix::controller::drivers {

// What a driver reads and calls of the controller: its state (port settings, the running vote,
// the abstain option), the response store and the event log. Tests and benchmarks fill it
// without a whole controller.
struct DriverContext
{
    ControllerState *state = nullptr;
    KeypressSink store;
    std::function<void(const QString &)> logEvent;
    // Milliseconds on a monotonic clock; a steady default when left empty.
    std::function<qint64()> monotonicMs;
    // ShowSetupMessage: a receiver problem told without stopping (text, caption, with Cancel).
    std::function<void(const QString &, const QString &, bool)> showSetupMessage;
    // Starts the running vote again on every receiver, keeping the responses not yet sent.
    std::function<void()> restartVote;

    static DriverContext forCore(ControllerCore &core);

    qint64 nowMs() const;
    void log(const QString &text) const
    {
        if (logEvent)
            logEvent(text);
    }
    // The keypad offset of record i (0 for a record the settings do not hold).
    qint32 offsetOf(int record) const;
    // The upper-cased base type of record i ("" for a record the settings do not hold).
    QString baseTypeOf(int record) const;
};

}  // namespace tallix::controller::drivers

#pragma once

// A presenter's key, click or command given again until what it does has happened.

#include "platform/system/Wait.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <functional>

namespace tallix::testing {

// Does the action, then waits up to everyMs for done; again, until done holds or timeoutMs have
// passed. Whether done holds is looked at after every pass of events, but the action comes at
// most once every everyMs: a wait whose condition presses a key would press it at every event,
// thousands of times a second, and a program that restarts a timer at each key would never get
// to act on it. Returns whether done held. sliceMs: the longest time done goes unlooked at
// without events (a costly look, such as a window's picture, wants a longer one).
inline bool repeatUntil(const std::function<void()> &action, const std::function<bool()> &done, int timeoutMs,
    int everyMs, int sliceMs = 20)
{
    if (done())
        return true;
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    while (!deadline.hasExpired()) {
        action();
        const int left = int(std::max<qint64>(deadline.remainingTime(), 0));
        if (waitUntil(done, std::min(std::max(everyMs, 1), left), sliceMs))
            return true;
    }
    return done();
}

}  // namespace tallix::testing

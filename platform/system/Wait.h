#pragma once

#include <functional>

namespace tallix {

// Keeps the event loop running (timers, sockets and window events go on, nested inside the
// wait) until the condition holds or timeoutMs have passed on a monotonic clock. The condition
// is tested first, then after each pass of events and at least every sliceMs. Returns whether
// it held. A timeout of 0 or less tests the condition once after one pass of pending events.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int sliceMs = 10);

// Keeps the event loop running for ms milliseconds.
void pumpFor(int ms);

}  // namespace tallix

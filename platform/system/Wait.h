#pragma once

#include <functional>

namespace tallix {

// What a wait does with the user's input from the window system (keys, clicks, pointer moves,
// a window's close box).
enum class UserInput {
    Delivered,  // handled inside the wait, as every other event
    Held,  // left waiting until the wait ends, then handled by the next ordinary pass of events
};

// Keeps the event loop running (timers, sockets and window events go on, nested inside the
// wait) until the condition holds or timeoutMs have passed on a monotonic clock. The condition
// is tested first, then after each pass of events and at least every sliceMs. Returns whether
// it held. A timeout of 0 or less tests the condition once after one pass of pending events.
// With UserInput::Held the user's input does not enter the program while it waits; a box whose
// own event loop runs inside the wait takes its input as usual.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int sliceMs = 10,
    UserInput input = UserInput::Delivered);

// Keeps the event loop running for ms milliseconds.
void pumpFor(int ms);

}  // namespace tallix

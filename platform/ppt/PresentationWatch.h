#pragma once

#include <functional>

namespace tallix::ppt {

// Calls `gone` once, from the event loop, when the running presentation program ends however it
// ends (quit or killed): a link of its own is held open to it and its closing is the sign. False
// (and nothing is watched) when none runs. A later call replaces the watch.
bool watchPresentationProgram(std::function<void()> gone, int timeoutMs = 2000);

}  // namespace tallix::ppt

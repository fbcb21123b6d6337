#pragma once

#include <functional>

namespace tallix {

// Signals reach the event loop through a pipe: the handler itself only writes a byte, and the
// routine runs where it may talk to the desk, write files and end the program its own way.

// Runs `end` from the event loop when SIGTERM, SIGINT or SIGHUP arrives: the program's own way
// out (what it holds given back, its markers removed, its end word written), which ends the
// process, at once or from the event loop. The routine is run once: later signals wait for it.
// Without a routine the event loop is left with 128 plus the signal's number. A later call
// replaces the routine. Call once the QCoreApplication exists.
void onEndSignal(std::function<void(int signal)> end);

// A step every end signal runs first, before the program's routine, however the program ends:
// the prompts answer the questions they have open. Steps run in the order they were added.
void addEndSignalStep(std::function<void()> step);

// Runs `handler` from the event loop each time the signal arrives (SIGCHLD for a program that
// reaps the programs it starts). A later call for the same signal replaces the handler.
void onSignal(int signal, std::function<void()> handler);

}  // namespace tallix

#pragma once

#include <functional>
#include <string>

namespace tallix::testing {

// Work timed the first time a process does it (fonts, caches and code still cold). The benchmark
// `name` starts the benchmark program again seven times, with --first-run=<name>: each process
// runs `prepare`, then times `work` once and reports it. The time is the median of the seven,
// with the best, the worst and the median processor time (all threads) as counters. The
// processes' own start is not counted. Call at static initialisation, as BENCHMARK does.
int registerFirstRun(const std::string &name, std::function<void()> prepare, std::function<void()> work);

// In the program started for one first run: runs it, reports it and ends the process; returns
// false when the arguments ask for no first run.
bool runFirstRunFromArguments(int argc, char **argv);

}  // namespace tallix::testing

#pragma once

#include <functional>
#include <string>

namespace tallix::testing {

// Work timed the first time a process does it (fonts, caches and code still cold). The benchmark
// "<group>/first/<name>" starts the benchmark program again for each iteration, with
// --first-run=<name>: that process runs `prepare`, then times `work` once and reports it. The
// process's own start is not counted. Call at static initialisation, as BENCHMARK does.
int registerFirstRun(const std::string &group, const std::string &name, std::function<void()> prepare,
    std::function<void()> work);

// In the program started for one first run: runs it, reports it and ends the process; returns
// false when the arguments ask for no first run.
bool runFirstRunFromArguments(int argc, char **argv);

}  // namespace tallix::testing

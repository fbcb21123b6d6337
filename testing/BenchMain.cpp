/*
 * Runs the registered benchmarks inside a Qt application, unless the arguments ask for a first
 * run, which ends the program before the benchmark library starts.
 */
#include "testing/FirstRun.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    tallix::testing::TestEnv env;
    QApplication app(argc, argv);
    if (tallix::testing::runFirstRunFromArguments(argc, argv))
        return 0;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

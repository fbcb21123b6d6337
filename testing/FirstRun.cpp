/*
 * Times cold work by letting one executable play two parts, which share the map of registered
 * entries and a line of text. As the parent, a benchmark starts its own executable with an entry's
 * name and reads two numbers from the child's standard output. As the child, the executable finds
 * that name in its own map, runs the entry, prints the numbers and exits without returning to its
 * caller. The registrations must be done before the arguments are looked at.
 */
#include "testing/FirstRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace tallix::testing {

namespace {

constexpr const char *kOption = "--first-run=";
constexpr int kRunTimeoutMs = 60000;
constexpr int kRuns = 7;  // processes per benchmark; the time is their median

struct Entry
{
    std::function<void()> prepare;
    std::function<void()> work;
};

std::map<std::string, Entry> &entries()
{
    // A static inside the function exists as soon as the first registration asks for it, in
    // whatever order source files are initialised.
    static std::map<std::string, Entry> all;
    return all;
}

qint64 processCpuNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs the first run `name` in a new process; its wall and processor times in ns, or false.
bool runChild(const std::string &name, double &wallNs, double &cpuNs, std::string &error)
{
    QProcess child;
    // Messages on standard error stay out of the numbers parsed below and serve as the error text.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kOption) + QString::fromStdString(name)});
    if (!child.waitForFinished(kRunTimeoutMs) || child.exitCode() != 0) {
        child.kill();
        error = "the first run did not finish: " + child.readAllStandardError().toStdString();
        return false;
    }
    // The line "1500000 900000" gives two fields, 1.5 ms wall and 0.9 ms processor time, in the
    // child's printing order.
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2) {
        error = "the first run reported nothing";
        return false;
    }
    wallNs = fields.at(0).toDouble();
    cpuNs = fields.at(1).toDouble();
    return true;
}

}  // namespace

int registerFirstRun(const std::string &name, std::function<void()> prepare, std::function<void()> work)
{
    // A function cannot be handed to another process, so the benchmark captures the name and the
    // child looks the work up again.
    entries()[name] = Entry{std::move(prepare), std::move(work)};
    benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &state) {
        for (auto _ : state) {
            std::vector<double> wall;
            std::vector<double> cpu;
            for (int run = 0; run < kRuns; ++run) {
                double wallNs = 0;
                double cpuNs = 0;
                std::string error;
                if (!runChild(name, wallNs, cpuNs, error)) {
                    state.SkipWithError(error.c_str());
                    return;
                }
                wall.push_back(wallNs / 1e6);
                cpu.push_back(cpuNs / 1e6);
            }
            std::sort(wall.begin(), wall.end());
            // Each list is sorted by itself, so the two medians (index 3 of 7) may come from
            // different processes.
            std::sort(cpu.begin(), cpu.end());
            // The median of the processes; the machine is shared, so the spread is shown too.
            state.SetIterationTime(wall[kRuns / 2] / 1000.0);
            state.counters["best_ms"] = wall.front();
            state.counters["worst_ms"] = wall.back();
            state.counters["process_cpu_ms"] = cpu[kRuns / 2];
        }
    })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return 0;
}

bool runFirstRunFromArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) != 0)
            continue;
        const auto it = entries().find(argv[i] + std::strlen(kOption));
        if (it == entries().end()) {
            std::fprintf(stderr, "no first run named %s\n", argv[i] + std::strlen(kOption));
            std::exit(2);
        }
        if (it->second.prepare)
            it->second.prepare();
        const qint64 cpuBefore = processCpuNs();
        QElapsedTimer clock;
        clock.start();
        it->second.work();
        const qint64 wall = clock.nsecsElapsed();
        const qint64 cpu = processCpuNs() - cpuBefore;
        std::printf("%lld %lld\n", static_cast<long long>(wall), static_cast<long long>(cpu));
        // _Exit flushes no stdio buffers; without this the parent would find its pipe empty.
        std::fflush(stdout);
        // What the run made may hold windows: the process ends without tearing anything down.
        std::_Exit(0);
    }
    return false;
}

}  // namespace tallix::testing

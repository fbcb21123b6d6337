// The main job end to end, in real processes: the V key in the slide show to the vote's
// votes-cast window, and the receiver's last key press to the result chart on screen, for an
// audience of 50 and of 650 keypads (one Fleetwood base on a pseudo-terminal). Offscreen. Each
// vote starts from a fresh copy of the sample presentation.
// Counters: v_to_votes_cast_ms and last_key_to_chart_ms averaged over the votes, and the median
// of last_key_to_chart_ms; the time is the sum of the two. The median time of each stage from
// the last key press to the chart is printed after each audience.

#include "demo/DemoSession.h"
#include "platform/system/Folders.h"
#include "testing/TestEnv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void BM_VoteFromVToChart(benchmark::State &bench)
{
    tallix::demo::DemoOptions options;
    options.keypads = int(bench.range(0));
    options.programFolder = tallix::testing::programFolder();
    options.sampleFolder = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo");
    options.installFolder = tallix::installFolder();
    options.showGeometry = QRect(0, 0, 1024, 768);  // the sample's 4:3 slides fill it
    options.waves = 1;  // every keypad in one burst: the last key press is the burst's end
    tallix::demo::DemoSession session(options);
    if (!session.start()) {
        bench.SkipWithError(session.error().toStdString().c_str());
        return;
    }
    double vToVotesCast = 0;
    double lastKeyToChart = 0;
    std::vector<double> lastKeyTimes;
    QList<tallix::demo::VoteOutcome> votes;
    for (auto _ : bench) {
        tallix::demo::VoteOutcome vote = session.runVote();
        if (!vote.ok()) {
            bench.SkipWithError(vote.error.toStdString().c_str());
            return;
        }
        vToVotesCast += double(vote.vToVotesCastMs);
        lastKeyToChart += double(vote.lastKeyToChartMs);
        lastKeyTimes.push_back(double(vote.lastKeyToChartMs));
        bench.SetIterationTime(double(vote.vToVotesCastMs + vote.lastKeyToChartMs) / 1000.0);
        vote.picture = {};
        vote.slide = {};
        votes.append(vote);
        if (!session.endVote()) {
            bench.SkipWithError("the vote did not end from its chart");
            return;
        }
    }
    std::sort(lastKeyTimes.begin(), lastKeyTimes.end());
    bench.counters["v_to_votes_cast_ms"]
        = benchmark::Counter(vToVotesCast, benchmark::Counter::kAvgIterations);
    bench.counters["last_key_to_chart_ms"]
        = benchmark::Counter(lastKeyToChart, benchmark::Counter::kAvgIterations);
    if (!lastKeyTimes.empty())
        bench.counters["last_key_to_chart_median_ms"] = lastKeyTimes[lastKeyTimes.size() / 2];
    session.stop();
    const QString table = tallix::demo::stageTable(tallix::demo::medianStages(votes), int(votes.size()));
    std::fprintf(stderr, "%d keypads. %s\n", options.keypads, table.toLocal8Bit().constData());
}

BENCHMARK(BM_VoteFromVToChart)
    ->Arg(50)
    ->Arg(650)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

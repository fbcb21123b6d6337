// A batch of 2,000 keypads through the controller link's handler. Aim: under 5 ms.

#include "rirare/voterun/ControllerLink.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::rirare;

// Builds one batch text of a vote per keypad, closed by an empty line, and times ApplyVoteBatch on
// it.
constexpr int kKeypads = 2000;

void BM_VoteBatch2000Keypads(benchmark::State &bench)
{
    QString batch;
    for (int k = 1; k <= kKeypads; ++k)
        batch += QStringLiteral("[%1;%2]\r\n").arg(k).arg(k % 9 + 1);
    batch += QStringLiteral("\r\n");
    VoteData state;
    state.keypadCount = kKeypads;
    for (auto _ : bench) {
        // The votes and the count are cleared each time, so no iteration finds its keypads already
        // counted; the check after the loop sees the last iteration's count.
        state.liveVotes.clear();
        state.votedKeypadCount = 0;
        state.SizeKeypadArrays();
        benchmark::DoNotOptimize(ApplyVoteBatch(batch, state));
    }
    if (state.votedKeypadCount != kKeypads)
        bench.SkipWithError("not every keypad was counted");
}
BENCHMARK(BM_VoteBatch2000Keypads)->Unit(benchmark::kMillisecond);

}  // namespace

// The vote runner's side of a burst of key presses: one batch of "[keypad;value]" lines applied
// to the per-keypad tables and acknowledged, and the results line written from them.

#include "formats/VoteDefinition.h"
#include "vote/IncomingVoteData.h"
#include "vote/ResultsLines.h"
#include "vote/VoteRunState.h"

#include <benchmark/benchmark.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// The answer is 1 + k % 4, so keypads 1 to 5 send 2, 3, 4, 1, 2. It stays within 1 to 4, matching
// the AnswerCount set in setUp. An empty line closes the batch.
QString batchOf(int keypads)
{
    QString text;
    for (int k = 1; k <= keypads; ++k)
        text += QStringLiteral("[%1;%2]\r\n").arg(k).arg(1 + k % 4);
    return text + QStringLiteral("\r\n");
}

void setUp(VoteRunState &state, formats::VoteDefinition &def, int keypads)
{
    state.baseType = QStringLiteral("FWSR");
    state.keypadsLo = 1;
    state.keypadsHi = keypads;
    // The keypad range has to be in the state before this call, which sizes the arrays from it.
    SizeKeypadArrays(state, false, 0);
    def.AnswerCount = 4;
    def.StartFrom = 1;
}

void BM_ParseBatch(benchmark::State &bench)
{
    const int keypads = static_cast<int>(bench.range(0));
    VoteRunState state;
    formats::VoteDefinition def;
    setUp(state, def, keypads);
    const QString batch = batchOf(keypads);
    int lost = 0;
    for (auto _ : bench) {
        // Clears the previous pass's answers, so every pass stores into empty tables. The clearing
        // is part of the measured time.
        ResetKeypadValues(state);
        // Zeroed in each pass, so the counter reported at the end is one batch's votes and not the
        // sum of all passes.
        state.votesCast = 0;
        const IncomingOutcome outcome = HandleIncomingText(batch, state, def);
        // Adds up over all passes and stays 0 only if each batch is stored whole; 1,998 items
        // stored of 2,000 would add 2.
        lost += keypads - outcome.itemsStored;
        benchmark::DoNotOptimize(outcome.reply.size());
    }
    bench.counters["lost"] = lost;
    bench.counters["votesCast"] = state.votesCast;
}
BENCHMARK(BM_ParseBatch)->Arg(650)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_EncodeResultsField(benchmark::State &bench)
{
    const int keypads = static_cast<int>(bench.range(0));
    VoteRunState state;
    formats::VoteDefinition def;
    setUp(state, def, keypads);
    // The tables are filled once, before timing, through the same path as live key presses; the
    // loop then encodes the same values each time.
    HandleIncomingText(batchOf(keypads), state, def);
    for (auto _ : bench)
        benchmark::DoNotOptimize(EncodeEntries(state.keypadValues, state.keypadsHi, EntryEncoding::Standard));
}
BENCHMARK(BM_EncodeResultsField)->Arg(650)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

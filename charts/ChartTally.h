#pragma once

#include "charts/ChartState.h"

#include <functional>

namespace tallix::charts {

// A source of uniform random fractions in [0, 1) for the sample counts of a preview.
using RandomFraction = std::function<double()>;
void setRandomSource(RandomFraction source);  // an empty function restores the default
// The next fraction of that source.
double sampleFraction();

// Counts the responses per answer position into Counts (AnswerCount + 1 slots, the last spare)
// and TotalCounted; in preview fills sample counts instead; with keepCounts changes nothing.
void TallyVoteResults(ChartData data, bool keepKeypadSelection, bool preview, bool keepCounts);

// The sequence-vote tally: IterationCounts per iteration and answer, and Counts as the weighted
// sum over the iterations, rounded (half to even) once at the end.
void TallyMultiSeriesResults(ChartData data, bool keepKeypadSelection, bool preview);

}  // namespace tallix::charts

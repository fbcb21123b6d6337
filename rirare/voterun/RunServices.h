#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

// How many of the values are set (not -1).
int CountSetValues(const qint16 *values, int count);
// How many of the ten assessments are active.
int CountEnabledAssessments(const RirareProcess &process);
// With fewer than two plot-pair entries set among the first eight, the pairs become the active
// assessments (1-based) that are no circle of influence, in order; the rest -1.
void EnsureVotingOrder(RirareProcess &process);

}  // namespace tallix::rirare

#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"

#include <QStringList>

namespace tallix::rirare {

// How many of the values are set (not -1).
int CountSetValues(const qint16 *values, int count);
// How many of the ten assessments are active.
int CountEnabledAssessments(const RirareProcess &process);
// With fewer than two plot-pair entries set among the first eight, the pairs become the active
// assessments (1-based) that are no circle of influence, in order; the rest -1.
void EnsureVotingOrder(RirareProcess &process);
// The lines "Go to..." offers in a balance vote: one per pair voted so far, its number (from 1),
// ": ", the first item's text cut and padded to 40, "  :  " and the second's cut to 40.
// pairIndexes receives each line's pair.
QStringList votedPairLines(const RirareProcess &process, const QList<BalancePair> &pairs, QList<int> &pairIndexes);

}  // namespace tallix::rirare

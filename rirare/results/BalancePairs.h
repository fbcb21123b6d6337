#pragma once

#include "rirare/results/Workshop.h"

#include <functional>

namespace tallix::rirare {

// The pairs of items a balance vote goes through: every pair of qualifying items once, grouped
// by the later item, each shown either way round at random. Fewer than two items leave one
// cleared pair and a count of 1. random gives numbers in [0, 1); empty: the global generator.
void buildBalancePairs(Workshop &workshop, bool includeAll, const std::function<double()> &random = {});

}  // namespace tallix::rirare

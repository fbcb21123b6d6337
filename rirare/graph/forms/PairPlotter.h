#pragma once

#include "rirare/graph/forms/GraphState.h"

// The items of one pair on the matrix graph: labels, shadows, benchmark markers, circles of
// influence and the pair lines from the pair before.
namespace tallix::rirare {

// The cell sizes of skew plotting (0 in regular plotting).
struct PlotSteps
{
    double x = 0;
    double y = 0;
};

// The size of the pair lines' end marks and of fixed circles: 8 pixels more than the width of
// "W³" in the item-label font, grown with a graph of heightTwips where it is too small.
QSizeF markSize(const RirareProcess &process, double heightTwips = 0);

// Pair p (0..3) of pairs drawn, its titles extended and its menu entry ticked.
void plotPair(PlotContext &ctx, const PlotPairs &pairs, int p, const PlotSteps &steps);

}  // namespace tallix::rirare

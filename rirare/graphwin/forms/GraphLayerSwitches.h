#pragma once

#include "rirare/graph/forms/GraphState.h"

class QAction;

// The display menu's switches of the plot's layers: each shows or hides its elements and keeps its
// menu check and the process's switch.
namespace tallix::rirare {

// The lines and end marks between neighbouring pairs that are both shown, or none.
void switchPairLines(PlotContext &ctx);
// Circle set 1 or 2; a set whose pair is not shown stays off.
void switchCircleSet(PlotContext &ctx, int set);
void switchBothCircleSets(PlotContext &ctx);
// The background picture (the overlays go), or the overlays in use (the picture goes).
void switchBackgroundPicture(PlotContext &ctx);
void switchOverlays(PlotContext &ctx);
void switchBoundaries(PlotContext &ctx);
// The placed benchmark marks; true when they were switched on.
bool switchBenchmarks(PlotContext &ctx);
// Short names beside the visible item labels, numbered from 1, or none; menu holds the check.
void switchShortNames(PlotContext &ctx, QAction *menu);
// "Diversity Graph" at the top left corner in front of everything, or no such title.
void showDiversityTitle(PlotContext &ctx, bool on);

}  // namespace tallix::rirare

#pragma once

#include "rirare/graph/forms/GraphState.h"

#include <QStringList>

// The element families of the matrix graph, their removal, stacking and visibility, the overlay
// grid and boundaries, shadows, the background picture and the overlap markers.
namespace tallix::rirare {

// The families with their templates as the window lays them out.
void createGraphTemplates(GraphScene &scene, const RirareProcess &process);

// Every run-time element unloaded; the first overlap marker moved off the graph.
void removeExistingControls(GraphScene &scene);

// The layers from the bottom up: pair lines and end marks, circles (widest lowest), each pair's
// shadows and labels, overlap markers, benchmark markers, short names.
void setZorder(PlotContext &ctx);

// Pair round (1..4) shown or hidden with its labels, circles and pair lines.
void toggleRoundVisibility(PlotContext &ctx, int round);
void setBoundaryVisibility(PlotContext &ctx);
void setCofIVisibility(PlotContext &ctx);

// The shadow of a label: its caption and font one pixel right and down, in the inverse colour.
void setShadow(GraphElement &shadow, const GraphElement &label);
// Every shadow hidden, those of the overlap markers too.
void HideShadows(GraphScene &scene);

// The overlay cells of a grid of rows x columns and the boundary bars on their edges.
void drawOverlays(PlotContext &ctx, int rows, int columns);

// The process's picture fitted into the axis box.
void setGraphBgnd(PlotContext &ctx);

// The labels of the four pairs as the grouping reads them.
PairLabels pairLabelBoxes(const GraphScene &scene);
// One marker per overlap list at its members' place; the legend lines.
QStringList printoverlaplists(PlotContext &ctx);
// The labels, shadows and circles of grouped items hidden; the layers stacked again.
void Remove_Overlap_CoI(PlotContext &ctx);

// The item elements on screen now (labels, shadows, pair lines and ends, circles, benchmarks),
// for showing a pair, a circle set or one item again.
void storeVisibleGraphObjects(PlotContext &ctx);

}  // namespace tallix::rirare

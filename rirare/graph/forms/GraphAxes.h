#pragma once

#include "rirare/graph/forms/GraphState.h"

#include <functional>

// The scales of the matrix graph and the vertical axis title.
namespace tallix::rirare {

// The scale texts and grid lines of both axes inside the axis box. False, after the message and
// with ShuttingDown set, when an axis has no voting points; closeWindow is then called.
bool AxisLabels(PlotContext &ctx, const PlotPairs &pairs, bool isSkew, const std::function<void()> &closeWindow);

// The title painted turned upwards, in columns of at most 8000 twips, centred between y1 (the
// horizontal axis) and y2 (the top grid line), the first column at x.
void printAxisLabelAll(PlotContext &ctx, const QString &text, int criteria, double y1, double y2, double x);

}  // namespace tallix::rirare

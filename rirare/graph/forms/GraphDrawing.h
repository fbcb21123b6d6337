#pragma once

#include "rirare/graph/forms/GraphState.h"

#include <QStringList>

// The drawing of the whole matrix graph: the set-up, up to four pairs and the finish.
namespace tallix::rirare {

// What the drawing asks of the window it draws on.
class GraphSurface
{
public:
    virtual ~GraphSurface() = default;
    // The window closes itself (ShuttingDown is already set).
    virtual void closeWindow() = 0;
    // Buttons and titles laid out for the window's size.
    virtual void Form_Resize() = 0;
    // The overlap legend's lines shown (or the legend hidden when there are none).
    virtual void setOverlapLegend(const QStringList &lines) = 0;
};

// The matrix filter dialog is loaded (it stays, hidden, between its uses).
bool graphFilterLoaded();

// Draws the graph of four pairs (vertical, horizontal; -1 none), or closes the window when fewer
// than two numbers are given.
void drawGraph(PlotContext &ctx, GraphSurface &surface, const PlotPairs &pairs);

}  // namespace tallix::rirare

#pragma once

#include "rirare/results/PresenterWait.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// Holding a run while the presenter works a graph window.
namespace tallix::rirare {

// Runs the events until the window is closed, hidden or gone, or the program is closing: a
// nested event loop, not a busy wait. Returns at once for a window not shown.
void waitUntilWindowClosed(QWidget *window);

// What the waits do around the graph windows.
struct GraphWaitHooks
{
    QPointer<QWidget> blankForm;  // the cover behind the graphs
    std::function<void()> releaseCursor;
};

// Hides the cover and waits while the average graph is open.
void waitForAverageGraph(QWidget *averageGraph, const GraphWaitHooks &hooks);
// Shows the distribution graph (when there is one), hides the cover and waits.
void showDistributionGraphAndWait(QWidget *distributionGraph, const GraphWaitHooks &hooks);
// Shows the matrix graph (when there is one), hides the cover, waits, then shows the cover again.
void showRirareGraphAndWait(QWidget *rirareGraph, const GraphWaitHooks &hooks);

}  // namespace tallix::rirare

#pragma once

#include "rirare/graph/forms/xyVoteGraph.h"
#include "rirare/results/forms/GraphWaits.h"

#include <array>
#include <memory>

// Where the rest of the program opens the matrix graph: the item list's graph command and the
// end of a run.
namespace tallix::rirare {

class RirareGraphOpener
{
public:
    RirareGraphOpener(Workshop &workshop, GraphHooks hooks);
    ~RirareGraphOpener();

    // The window, made on first use.
    xyVoteGraph *window();

    // Shows the graph full screen over the show and draws the run's pairs, or the chosen pairs
    // when the process uses those or the run's hold no complete pair.
    void openRirareGraph(const std::array<qint16, 9> &runPlotPairs);
    // The same, then waits until the presenter closes it.
    void showRirareGraphAndWait(const std::array<qint16, 9> &runPlotPairs, const GraphWaitHooks &waits);

private:
    Workshop &m_workshop;
    GraphHooks m_hooks;
    std::unique_ptr<xyVoteGraph> m_window;
};

}  // namespace tallix::rirare

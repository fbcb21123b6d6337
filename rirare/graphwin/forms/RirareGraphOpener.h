#pragma once

#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/forms/GraphWaits.h"

#include <array>
#include <functional>
#include <memory>

// Where the rest of the program opens the matrix graph: the item list's graph command and the
// end of a run.
namespace tallix::rirare {

class RirareGraphOpener
{
public:
    RirareGraphOpener(Workshop &workshop, GraphHooks hooks, GraphWindowHooks windowHooks = {},
        GraphSession *session = nullptr);
    ~RirareGraphOpener();

    // The window, made on first use.
    xyVoteGraph *window();

    // A fresh graph over the show: an open one is closed first; the draw timer draws
    // the chosen pairs, or the run's (votingOrderPairs) as the process says.
    void openRirareGraph(const std::array<qint16, 9> &votingOrderPairs);
    // The same, then waits until the presenter closes it.
    void showRirareGraphAndWait(const std::array<qint16, 9> &votingOrderPairs, const GraphWaitHooks &waits);

    // Puts a window over the slide-show window; false when no show runs (the graph then takes
    // the whole screen).
    std::function<bool(QWidget *)> placeOverShow;

private:
    Workshop &m_workshop;
    GraphHooks m_hooks;
    GraphWindowHooks m_windowHooks;
    GraphSession *m_session;
    std::unique_ptr<xyVoteGraph> m_window;
};

}  // namespace tallix::rirare

/*
 * Keeps a single graph window, made on first use and shown again at later openings.
 */
#include "rirare/graph/forms/RirareGraphOpener.h"

namespace tallix::rirare {

RirareGraphOpener::RirareGraphOpener(Workshop &workshop, GraphHooks hooks)
    : m_workshop(workshop)
    , m_hooks(std::move(hooks))
{
}

RirareGraphOpener::~RirareGraphOpener() = default;

xyVoteGraph *RirareGraphOpener::window()
{
    if (!m_window)
        m_window = std::make_unique<xyVoteGraph>(m_workshop, m_hooks);
    return m_window.get();
}

void RirareGraphOpener::openRirareGraph(const std::array<qint16, 9> &runPlotPairs)
{
    xyVoteGraph *graph = window();
    // The window is reused, so a flag left from its last closing has to go before the wait below
    // reads it.
    graph->setShuttingDown(false);
    graph->showFullScreen();
    PlotPairs pairs{};
    // Copies the first eight of the nine entries.
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = runPlotPairs[i];
    graph->InitGraph(pairs);
}

void RirareGraphOpener::showRirareGraphAndWait(const std::array<qint16, 9> &runPlotPairs, const GraphWaitHooks &waits)
{
    openRirareGraph(runPlotPairs);
    // A window already shutting down is not waited for.
    if (!window()->ShuttingDown())
        rirare::showRirareGraphAndWait(window(), waits);
}

}  // namespace tallix::rirare

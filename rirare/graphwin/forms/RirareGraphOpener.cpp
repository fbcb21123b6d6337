#include "rirare/graphwin/forms/RirareGraphOpener.h"

namespace tallix::rirare {

RirareGraphOpener::RirareGraphOpener(
    Workshop &workshop, GraphHooks hooks, GraphWindowHooks windowHooks, GraphSession *session)
    : m_workshop(workshop)
    , m_hooks(std::move(hooks))
    , m_windowHooks(std::move(windowHooks))
    , m_session(session)
{
}

RirareGraphOpener::~RirareGraphOpener() = default;

xyVoteGraph *RirareGraphOpener::window()
{
    if (!m_window)
        m_window = std::make_unique<xyVoteGraph>(m_workshop, m_hooks, m_windowHooks, m_session);
    return m_window.get();
}

void RirareGraphOpener::openRirareGraph(const std::array<qint16, 9> &votingOrderPairs)
{
    // Every opening is a full reset: nothing of the last drawing survives.
    // The old window may be the caller: it goes once the events come round again.
    if (m_window) {
        m_window->hide();
        m_window.release()->deleteLater();
    }
    xyVoteGraph *graph = window();
    PlotPairs pairs{};
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = votingOrderPairs[i];
    graph->setVotingOrderPairs(pairs);
    graph->setShuttingDown(false);
    // Over the slide-show window alone, as the run and revote windows stand; the whole screen
    // where no show runs.
    if (placeOverShow && placeOverShow(graph))
        graph->show();
    else
        graph->showFullScreen();
    graph->Form_Load();
}

void RirareGraphOpener::showRirareGraphAndWait(const std::array<qint16, 9> &votingOrderPairs, const GraphWaitHooks &waits)
{
    openRirareGraph(votingOrderPairs);
    if (!window()->ShuttingDown())
        rirare::showRirareGraphAndWait(window(), waits);
}

}  // namespace tallix::rirare

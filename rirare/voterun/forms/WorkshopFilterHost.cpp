/*
 * Gives the filter's dialogs direct access to the workshop's state. The shown pairs and the hidden
 * bands are handed out as pointers, so a change made through them lands in the run or in the
 * average graph's window itself, and reopenMatrixGraph() then draws from those same pairs. Windows
 * are looked up anew at each call.
 */
#include "rirare/voterun/forms/WorkshopFilterHost.h"

#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/WorkshopWindows.h"

namespace tallix::rirare {

WorkshopFilterHost::WorkshopFilterHost(WorkshopWindows &windows)
    : m_windows(windows)
{ }

std::array<qint16, 9> *WorkshopFilterHost::shownPairs()
{
    return &m_windows.m_run.runPlotPairs;
}

bool WorkshopFilterHost::reopenMatrixGraph()
{
    if (m_windows.m_graphs)
        m_windows.m_graphs->openRirareGraph(m_windows.m_run.runPlotPairs);
    // The answer is true even without a graph opener, so it does not tell whether a graph was
    // drawn.
    return true;
}

void WorkshopFilterHost::showCover(bool shown)
{
    if (blankForm *cover = m_windows.cover())
        cover->setVisible(shown);
}

std::array<qint16, 5> *WorkshopFilterHost::averageAreaHidden()
{
    xyVoteAverageGraph *w = m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr;
    return w ? &w->hiddenColourBands() : nullptr;
}

QListWidget *WorkshopFilterHost::averageGraphList()
{
    xyVoteAverageGraph *w = m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr;
    return w ? w->sideList()->List1() : nullptr;
}

QString WorkshopFilterHost::installFolder() const
{
    return m_windows.m_program.installFolder();
}

}  // namespace tallix::rirare

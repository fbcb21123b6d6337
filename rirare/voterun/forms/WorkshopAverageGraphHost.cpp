/*
 * Serves the average graph from the workshop's windows: the matrix graph's host is handed to the
 * base class and also kept here for the way back to the matrix graph, while new items go to the
 * program and messages to the information strip, if there is one.
 */
#include "rirare/voterun/forms/WorkshopAverageGraphHost.h"

#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/WorkshopGraphHost.h"
#include "rirare/voterun/forms/WorkshopWindows.h"

namespace tallix::rirare {

WorkshopAverageGraphHost::WorkshopAverageGraphHost(
    WorkshopWindows &windows, const GraphHooks &graph, WorkshopGraphHost &matrix)
    : MatrixBackedAverageGraphHost(windows.m_workshop, graph, matrix)
    , m_windows(windows)
    , m_graphHost(matrix)
{ }

// "Vote New" keeps the progress log, as every road but the matrix graph's does.
QWidget *WorkshopAverageGraphHost::showNewItems()
{
    // The average graph's window goes along, or null while there is none.
    m_windows.m_program.voteNewItems(false, m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr);
    return nullptr;
}

void WorkshopAverageGraphHost::showInfo(const QString &text)
{
    if (infoForm *info = m_windows.info())
        info->showInfoMessage(text);
}

void WorkshopAverageGraphHost::returnToMatrixGraph()
{
    m_graphHost.returnToMatrixGraph();
}

}  // namespace tallix::rirare

/*
 * Turns what the matrix and scatter graphs ask for into calls on the program and its windows. The
 * only state is the reference to WorkshopWindows, so each call finds the window it needs at that
 * moment. Where the cover, the strip, the run window or the item list is missing, the call does
 * nothing or answers with zero, false or empty text. One object serves both kinds of graph, so
 * they see the same list, grid and run.
 */
#include "rirare/voterun/forms/WorkshopGraphHost.h"

#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/WorkshopWindows.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <utility>

namespace tallix::rirare {

WorkshopGraphHost::WorkshopGraphHost(WorkshopWindows &windows)
    : m_windows(windows)
{ }

void WorkshopGraphHost::showCover(bool shown)
{
    if (blankForm *cover = m_windows.cover())
        cover->setVisible(shown);
}

void WorkshopGraphHost::hideInfo()
{
    if (infoForm *info = m_windows.info())
        info->hide();
}

void WorkshopGraphHost::saveProcess()
{
    m_windows.m_program.SaveProcess();
}

void WorkshopGraphHost::saveProcessAs()
{
    m_windows.m_program.SaveProcessAs();
}

QString WorkshopGraphHost::installFolder() const
{
    return m_windows.m_program.installFolder();
}

bool WorkshopGraphHost::runtimeLoaded()
{
    // Loaded means visible here: a run window that exists but is hidden counts as not loaded.
    return voteRunInProgress();
}

void WorkshopGraphHost::showRuntime()
{
    if (xyVoteRuntime *runtime = m_windows.runtime())
        runtime->show();
}

void WorkshopGraphHost::showItemList(bool fullScreen)
{
    xyVote *list = m_windows.list();
    // Leaving before the exchange below keeps the graph's mark in the session when there is no
    // list to take it. Once taken, the mark is reset to -1, so a later opening from elsewhere does
    // not lead back to this graph.
    if (!list)
        return;
    // Closing the list brings back the graph window it was opened from.
    list->session().openedFromGraph = std::exchange(m_windows.m_program.graphSession().listOpenedFrom, -1);
    list->ShowFullScreen(fullScreen);
    list->show();
}

bool WorkshopGraphHost::insertItem(QWidget *graph)
{
    return insertItemOver(graph, m_windows.m_process);
}

QWidget *WorkshopGraphHost::showNewItems()
{
    return voteNewItemsFrom(0);
}

QWidget *WorkshopGraphHost::voteNewItemsFrom(int assessment)
{
    // The last argument sets this road apart from the average graph's "Vote New", which leaves it
    // to its default.
    m_windows.m_program.voteNewItems(
        false, m_windows.m_graphs ? m_windows.m_graphs->window() : nullptr, assessment, true);
    return nullptr;
}

// An open scatter graph is left standing.
void WorkshopGraphHost::closeDistributionGraph() { }

bool WorkshopGraphHost::revoteAssessment(const QString &line, int assessment)
{
    return m_windows.m_program.revoteListItem(line, assessment, assessment);
}

void WorkshopGraphHost::spellCheck(QWidget *)
{
    m_windows.m_program.spellCheck();
}

void WorkshopGraphHost::returnToMatrixGraph()
{
    if (!m_windows.m_graphs)
        return;
    m_windows.m_graphs->window()->ReturnFromDistribution();
    m_windows.m_graphs->window()->show();
}

int WorkshopGraphHost::gridRows()
{
    // A missing list reads as an empty grid, so a loop over its rows ends at once.
    return m_windows.list() ? m_windows.list()->Grid_Items()->rows() : 0;
}

int WorkshopGraphHost::gridRow()
{
    return m_windows.list() ? m_windows.list()->Grid_Items()->row() : 0;
}

void WorkshopGraphHost::setGridRow(int row)
{
    if (xyVote *list = m_windows.list())
        list->Grid_Items()->setRow(row);
}

QString WorkshopGraphHost::gridText(int row)
{
    // The text is taken from column 2 whatever cell is current, and reading it does not move the
    // grid's row.
    return m_windows.list() ? m_windows.list()->Grid_Items()->textMatrix(row, 2) : QString();
}

QSize WorkshopGraphHost::areaTwips()
{
    return m_windows.m_program.areaTwips();
}

bool WorkshopGraphHost::placeOverShow(QWidget *window)
{
    return m_windows.m_program.PlaceRelativeToSlideShow(window, 0, 0, 1, 1);
}

QList<QWidget *> WorkshopGraphHost::windowsBehind()
{
    return Rirare::graphWindows();
}

std::optional<PlotPairs> WorkshopGraphHost::votingOrderPairs()
{
    PlotPairs pairs{};
    // Copied value by value, so a later change to the run's pairs does not reach the answer
    // already given. The length of PlotPairs sets how many of the run's nine entries are taken.
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = m_windows.m_run.runPlotPairs[i];
    // The optional is filled in every case here, even when all the pairs are zero.
    return pairs;
}

bool WorkshopGraphHost::voteRunInProgress()
{
    // The pointer is tested first, as the run window need not exist.
    const xyVoteRuntime *runtime = m_windows.runtime();
    return runtime && runtime->isVisible();
}

}  // namespace tallix::rirare

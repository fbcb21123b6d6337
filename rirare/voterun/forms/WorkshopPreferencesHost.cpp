/*
 * Does for the Preferences window what it needs from the rest of the workshop: redrawing the list
 * and the graphs, showing or hiding the cover and the strip, opening dialogs through the form
 * registry and loading a vote. Several redraws read the shared process settings or the run's
 * pairs, so new values have to be stored there before the call; others take theirs as arguments. A
 * list, graph, cover or strip that is missing is passed over. A few requests have no effect here
 * and are answered by an empty body, null or false.
 */
#include "rirare/voterun/forms/WorkshopPreferencesHost.h"

#include "rirare/filter/forms/FilterForms.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/DistributionGraphOpener.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/WorkshopWindows.h"

#include <QPointer>
#include <QTimer>

namespace tallix::rirare {

WorkshopPreferencesHost::WorkshopPreferencesHost(WorkshopWindows &windows)
    : m_windows(windows)
{ }

void WorkshopPreferencesHost::redrawItemList()
{
    // The redraw goes through the list's own reorder handler, so it does whatever that command
    // does to the list.
    if (xyVote *list = m_windows.list())
        list->listReorderAlpha_Click();
}

void WorkshopPreferencesHost::rebuildMatrixGraph()
{
    // Works from the run's pairs, the same array that the filter's dialogs change through
    // WorkshopFilterHost.
    if (m_windows.m_graphs)
        m_windows.m_graphs->openRirareGraph(m_windows.m_run.runPlotPairs);
}

// The matrix graph keeps its item list and its picked item.
void WorkshopPreferencesHost::hideMatrixGraphList() { }

void WorkshopPreferencesHost::resetGraphPickedItem() { }

void WorkshopPreferencesHost::redrawDistributionGraph(const std::array<qint16, 9> &pairs, bool)
{
    // An open scatter graph is drawn again with the pairs the Preferences leave.
    xyVoteDistributionGraph *w = m_windows.m_distributionGraphs ? m_windows.m_distributionGraphs->window() : nullptr;
    // A scatter window that exists but is hidden is left as it is, whereas the average graph's
    // redraws ask only whether there is a window.
    if (!w || !w->isVisible())
        return;
    PlotPairs shown{};
    // PlotPairs sets the number of entries copied from the nine given.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = pairs[i];
    w->drawGraphDistribution(shown);
}

AverageGraphState WorkshopPreferencesHost::averageGraphState()
{
    AverageGraphState state;
    // Without an average graph both flags keep the defaults of AverageGraphState; the list start
    // is filled in either way, as it comes from the process.
    if (const xyVoteAverageGraph *w = m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr) {
        state.showingCumulative = w->cumulativeShown();
        state.showingWeightedCumulative = w->weightedCumulativeShown();
    }
    state.listStart = m_windows.m_process.averageGraphStart;
    return state;
}

void WorkshopPreferencesHost::applyAverageDisplayOrder()
{
    // The namespace is needed: inside this method the plain name would find the method itself,
    // which hides the free function of the same name.
    rirare::applyAverageDisplayOrder(m_windows.m_workshop, m_windows.m_process.averageOrder,
        m_windows.m_program.graphSession().currentAssessment);
}

void WorkshopPreferencesHost::redrawAverageCumulative(qint16 start, bool weighted)
{
    xyVoteAverageGraph *w = m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr;
    if (!w)
        return;
    // The start comes from the caller here, while redrawAverageChart() takes it from the process
    // settings.
    if (weighted)
        w->drawGraphCategoriesWeightedCumulative(start);
    else
        w->drawGraphCategoriesCumulative(start);
}

void WorkshopPreferencesHost::redrawAverageChart()
{
    // Draws the assessment that the window itself is showing, whereas applyAverageDisplayOrder()
    // goes by the graph session's current one.
    if (xyVoteAverageGraph *w = m_windows.m_averageGraphs ? m_windows.m_averageGraphs->window() : nullptr)
        w->drawGraphCategories(w->currentAssessment(), m_windows.m_process.averageGraphStart);
}

// The Preferences keep the pairs they show themselves.
std::array<qint16, 9> *WorkshopPreferencesHost::activePairs()
{
    // Null tells the caller that there is no array to change from here, unlike
    // WorkshopFilterHost::shownPairs(), which hands out the run's own.
    return nullptr;
}

void WorkshopPreferencesHost::showBackground()
{
    if (blankForm *cover = m_windows.cover())
        cover->show();
}

void WorkshopPreferencesHost::hideBackground()
{
    if (blankForm *cover = m_windows.cover(); cover && cover->isVisible())
        cover->hide();
}

void WorkshopPreferencesHost::hideInfo()
{
    if (infoForm *info = m_windows.info(); info && info->isVisible())
        info->hide();
}

void WorkshopPreferencesHost::openWeightings(QWidget *parent)
{
    formRegistry().open(Form::Weightings, parent);
}

void WorkshopPreferencesHost::openMultiplot(QWidget *parent)
{
    formRegistry().open(Form::Multiplot, parent);
}

void WorkshopPreferencesHost::openNextWorkshop(QWidget *parent, const QStringList &assessments)
{
    // The list travels under the name "assessments", so the opened form has to look it up by
    // exactly that name.
    formRegistry().open(Form::SetWorkshop, parent, {{QStringLiteral("assessments"), assessments}});
}

// "Set" on a one-point assessment: the screen designer on it, as the list's menu opens it.
void WorkshopPreferencesHost::activateAssessment(int assessment)
{
    // The item list is the parent, not the window that asked, and it may be null.
    formRegistry().open(Form::ScreenDesigner, m_windows.list(), {{QStringLiteral("assessment"), assessment}});
}

void WorkshopPreferencesHost::openPairPlotting(QWidget *parent)
{
    openPresetPairsFromPreferences(formRegistry(), parent);
}

void WorkshopPreferencesHost::openMatrixGraphDisplay(QWidget *parent)
{
    openMatrixDisplayFromPreferences(formRegistry(), parent);
}

void WorkshopPreferencesHost::openBackground(QWidget *parent)
{
    formRegistry().open(Form::GraphBackground, parent);
}

bool WorkshopPreferencesHost::openOverlays(QWidget *)
{
    // False tells the caller that no overlays window was opened.
    return false;
}

QString WorkshopPreferencesHost::installFolder() const
{
    return m_windows.m_program.installFolder();
}

void WorkshopPreferencesHost::repaintBackground()
{
    if (blankForm *cover = m_windows.cover())
        cover->DoBackground(false, false);
}

void WorkshopPreferencesHost::clearBackgroundPicture()
{
    if (blankForm *cover = m_windows.cover())
        cover->clearPicture();
}

void WorkshopPreferencesHost::repaintItemListBackground()
{
    // Soon, once the background window has stored its choice.
    const QPointer<xyVote> list(m_windows.list());
    // The zero delay puts the repaint into the event loop's next round, after the caller's present
    // work is done. The list is the timer's context, which is why it must not be null here and why
    // the repaint is dropped if the list is destroyed first.
    if (list)
        QTimer::singleShot(0, list.data(), [list] {
            // The guarded pointer is captured by value, so it follows the list's lifetime after
            // this method has returned.
            if (list)
                list->Timer1_Timer();
        });
}

int WorkshopPreferencesHost::loadVote(const QString &voteName)
{
    const bool found = loadVoteResult(m_windows.m_workshop, voteName);
    // The postal votes are loaded even when no result was found, and found concerns the first load
    // alone.
    loadPostalVotes(m_windows.m_workshop, voteName);
    // The option count is read only after the loads. A vote found with 5 options gives 5, and one
    // not found gives -1, which keeps it apart from a vote with no options.
    return found ? int(m_windows.m_process.optionCount) : -1;
}

ReferenceSize WorkshopPreferencesHost::referenceSize()
{
    return m_windows.m_program.showReferenceSize();
}

}  // namespace tallix::rirare

/*
 * Answers the run window's requests by passing them on to the Rirare program object: window
 * lookups, the item list, saving, graphs, balance votes and shutdown. It keeps no state of its own
 * beyond the reference to the program, so each call sees the windows and run data as they stand at
 * that moment. Where the list, the notice or a graph opener may not exist yet, it is tested first,
 * and the call then does nothing or gives an empty or stored value. The balance and scatter calls
 * write the assessment or item into shared program state before they open their window.
 */
#include "rirare/voterun/forms/WorkshopRuntimeHost.h"

#include "common/Prompt.h"
#include "common/forms/CellGrid.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/ShowControl.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QLabel>

#include <optional>

namespace tallix::rirare {

WorkshopRuntimeHost::WorkshopRuntimeHost(Rirare &program)
    : m_program(program)
{ }

QString WorkshopRuntimeHost::installFolder() const
{
    return m_program.m_installFolder;
}

// Trimmed and upper-cased here, so that callers can compare the mode without regard to case or
// blanks: " abc " comes back as "ABC".
QString WorkshopRuntimeHost::mode() const
{
    return m_program.m_cmd.cmdMode.trimmed().toUpper();
}

// The program keeps ownership; the pointer is null while no link has been made.
comms *WorkshopRuntimeHost::link() const
{
    return m_program.m_comms.get();
}

QWidget *WorkshopRuntimeHost::cover() const
{
    return m_program.m_blank.get();
}

void WorkshopRuntimeHost::info(const QString &text)
{
    if (m_program.m_info)
        m_program.m_info->setCaption(text);
}

void WorkshopRuntimeHost::closeProgram()
{
    m_program.CloseRirare(false, false, false);
}

// The contents and the full-screen state are set before the window is shown and raised. Without a
// list window nothing happens.
void WorkshopRuntimeHost::backToList()
{
    xyVote *list = m_program.m_list.get();
    if (!list)
        return;
    list->showRiskList();
    list->ShowFullScreen(false);
    list->show();
    list->raise();
}

// The list is sorted again by its stored order and refilled, its first item current. The run's
// places follow their items, so that the progress log and a later start find the same items.
void WorkshopRuntimeHost::applyListOrder()
{
    // All three are references into the program: the two places are corrected where they are
    // stored, and items shows the new order once the sort has run.
    const QList<RiskItem> &items = m_program.m_process.items;
    qint16 &current = m_program.m_process.run.currentItem;
    qint16 &lastVoted = m_program.m_run.lastVotedItem;
    // A place outside the list, such as -1, has no identifier; follow() then leaves that place as
    // it is.
    const auto identifierAt = [&](qint16 index) {
        return index >= 0 && index < items.size() ? std::optional(items[index].identifierIndex)
                                                  : std::nullopt;
    };
    // The identifiers are read before the sort, because afterwards the same index names another
    // item. With identifiers 7, 3, 5 and current 0, the identifier 7 is kept; if the sort gives 3,
    // 5, 7, follow() sets current to 2.
    const std::optional<qint16> currentId = identifierAt(current);
    const std::optional<qint16> lastVotedId = identifierAt(lastVoted);
    restoreListOrder(m_program.m_workshop);
    const auto follow = [&](qint16 &index, std::optional<qint16> identifier) {
        if (identifier)
            index = qint16(indexOfIdentifier(items, *identifier, index));
    };
    follow(current, currentId);
    follow(lastVoted, lastVotedId);
    if (xyVote *list = m_program.m_list.get())
        list->Grid_Items()->setRow(1);
}

bool WorkshopRuntimeHost::placeOverShow(QWidget *window, double top, double left, double height, double width)
{
    return m_program.PlaceRelativeToSlideShow(window, top, left, height, width);
}

QSize WorkshopRuntimeHost::areaTwips() const
{
    return m_program.areaTwips();
}

bool WorkshopRuntimeHost::saveProcess()
{
    return m_program.saveWhereItIs();
}

QString WorkshopRuntimeHost::askProcessFileName(const QString &suggested)
{
    return m_program.askProcessFileName(suggested);
}

void WorkshopRuntimeHost::insertVoteIntoSlide(const QString &file)
{
    m_program.InsertVoteIntoSlide(file, m_program.m_runtime.get());
}

QString WorkshopRuntimeHost::listCaption() const
{
    return m_program.m_list ? m_program.m_list->windowTitle() : QString();
}

// The title on the list window has precedence; the stored one is used only while there is no such
// window.
QString WorkshopRuntimeHost::listTitle(const QString &stored) const
{
    return m_program.m_list ? m_program.m_list->xyVoteTitle()->text() : stored;
}

// The window passed must be an xyVoteRuntime: the cast is unchecked and its chart is used at once.
// The result is nullopt when DrawVoteResultChart reports that it did not draw, otherwise the tally
// it filled in through the last argument.
std::optional<OptionTally> WorkshopRuntimeHost::drawResultChart(QWidget *window, int assessment)
{
    auto *run = static_cast<xyVoteRuntime *>(window);
    // A sifter or revote vote shows its chart on its own window.
    VoteChartHost sifterHost;
    // Each of the two hosts stays default-constructed when its window is not there.
    if (sifter *sifting = m_program.m_specialVoteWindows.chartSifter())
        sifterHost = {sifting, sifting->img_chart()};
    VoteChartHost revoteHost;
    if (xyVoteRevote *revote = m_program.m_specialVoteWindows.chartRevote())
        revoteHost = {revote, revote->img_chart()};
    OptionTally tally;
    if (!DrawVoteResultChart(m_program.m_workshop, {run, run->img_chart()}, sifterHost, revoteHost, assessment,
            m_program.m_run.startFrom,
            [](const QString &text) { prompt().msgBox(text, Msg::OkOnly | Msg::Exclamation, kMatrixTitle); }, &tally))
        return std::nullopt;
    return tally;
}

// The cover is handed over as the first wait hook and the second is left empty. Before the
// workshop's windows are installed there is no opener, and the run goes on without a graph.
void WorkshopRuntimeHost::showMatrixGraphAndWait()
{
    if (RirareGraphOpener *graphs = m_program.m_workshopWindows.graphs())
        graphs->showRirareGraphAndWait(m_program.m_run.runPlotPairs, GraphWaitHooks{m_program.m_blank.get(), {}});
}

void WorkshopRuntimeHost::showAverageGraphAndWait(int assessment)
{
    if (AverageGraphOpener *averageGraphs = m_program.m_workshopWindows.averageGraphs())
        averageGraphs->open(assessment, m_program.m_runtime.get(), {{QStringLiteral("wait"), true}});
}

void WorkshopRuntimeHost::applyAverageDisplayOrder()
{
    RirareProcess &process = m_program.m_process;
    // The namespace is needed: unqualified, the name would find this member function, which takes
    // no arguments.
    rirare::applyAverageDisplayOrder(m_program.m_workshop, process.averageOrder, process.graphAssessment);
}

void WorkshopRuntimeHost::showScatterGraphAndWait(const std::array<qint16, 8> &pairs)
{
    // The scatter graph of the item just voted, waited on until the presenter closes it.
    m_program.m_graphSession.selectedItem = m_program.m_run.voteItem;
    // The registry takes its options as variants, so the eight pairs are widened to int and packed
    // into a variant list.
    QVariantList shown;
    for (const qint16 a : pairs)
        shown.append(int(a));
    formRegistry().open(Form::DistributionGraph, m_program.m_runtime.get(),
        {{QStringLiteral("pairs"), shown}, {QStringLiteral("wait"), true}});
}

void WorkshopRuntimeHost::openItemEditor(qsizetype item)
{
    m_program.openZoomEditor(item);
}

void WorkshopRuntimeHost::editListItem(qsizetype item, bool insert)
{
    m_program.editListItem(item, insert);
}

void WorkshopRuntimeHost::spellCheck()
{
    m_program.spellCheck();
}

void WorkshopRuntimeHost::endProgramNow()
{
    m_program.endNow(0);
}

// Refused once the program is closing or has ended, so that no list window is opened during
// shutdown. Otherwise the present list is hidden before OpenListWindow() runs.
void WorkshopRuntimeHost::restartRun()
{
    if (m_program.m_closing || m_program.m_ended)
        return;
    if (m_program.m_list)
        m_program.m_list->hide();
    m_program.OpenListWindow();
}

bool WorkshopRuntimeHost::watchShow()
{
    return ShowControl::watchShow(m_program.m_startSlide);
}

// Differs from closeProgram() in the second flag, and tells the caller that the closing was taken
// care of here.
bool WorkshopRuntimeHost::autoClose()
{
    m_program.CloseRirare(false, true, false);
    return true;
}

// The index counts from 0 while graphAssessment counts from 1: index 2 is stored as 3, and
// WorkshopWindows::showGraph() takes the 1 off again to reach screens[2]. It is stored before the
// vote runs, so that a graph asked for later finds this assessment.
bool WorkshopRuntimeHost::runBalance(int assessmentIndex, qint16 position)
{
    m_program.m_process.graphAssessment = qint16(assessmentIndex + 1);
    return runBalanceAssessment(m_program.m_workshop, m_program.balanceHost(), assessmentIndex, position,
        m_program.m_runtime.get());
}

void WorkshopRuntimeHost::showBalanceResultsAndWait(int assessmentIndex)
{
    // A balance assessment's results at the end of the run, waited on until the presenter
    // leaves them.
    m_program.m_process.graphAssessment = qint16(assessmentIndex + 1);
    rirare::showBalanceResultsAndWait(m_program.m_workshop, m_program.balanceHost(), assessmentIndex,
        m_program.m_runtime.get());
}

}  // namespace tallix::rirare

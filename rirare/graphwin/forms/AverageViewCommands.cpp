/*
 * Carries out the commands that change what the average graph shows. Most follow one path: change
 * a setting in the process or a mode of the window, put the items in display order, then draw from
 * averageGraphStart. The ordering comes before the drawing, so the bars are drawn from the
 * reordered items. The two arguments of setModes are the cumulative and the weighted cumulative
 * view, and the commands pass the present value for a view they mean to leave alone. Choosing a
 * balance assessment leaves this path and replaces the window.
 */
#include "rirare/graphwin/forms/AverageViewCommands.h"

#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageGraphHost.h"
#include "rirare/graphwin/forms/AverageGraphMenus.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace tallix::rirare {

AverageViewCommands::AverageViewCommands(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_host(host)
{
}

void AverageViewCommands::menuDisplayOrder_Click(int index)
{
    RirareProcess &process = m_workshop.process;
    // The new order is in place while the graph is drawn. In the plain view the old one is put
    // back afterwards: with 0 stored, choosing 2 draws alphabetically and leaves 0 stored. In
    // either cumulative view the 2 stays.
    const qint16 remembered = process.averageOrder;
    process.averageOrder = qint16(index);
    applyAverageDisplayOrder(m_workshop, index, m_window.currentAssessment());
    if (m_window.cumulativeShown()) {
        m_window.drawGraphCategoriesCumulative(process.averageGraphStart);
    } else if (m_window.weightedCumulativeShown()) {
        m_window.drawGraphCategoriesWeightedCumulative(process.averageGraphStart);
    } else {
        m_window.drawGraphCategories(m_window.currentAssessment(), process.averageGraphStart);
        process.averageOrder = remembered;
    }
}

void AverageViewCommands::menuDisplayDiversity_Click()
{
    RirareProcess &process = m_workshop.process;
    QAction *check = m_window.action(QStringLiteral("menuDisplayDiversity"));
    check->setChecked(!check->isChecked());
    // The process's list order decides which way to switch, not the check. Going back passes the
    // stored averageOrder, so the saving and restoring in menuDisplayOrder_Click changes nothing
    // here.
    if (process.listOrder == kOrderDiversityAscending || process.listOrder == kOrderDiversityDescending) {
        menuDisplayOrder_Click(process.averageOrder);
        return;
    }
    // Low to high becomes ascending diversity; any other order, the alphabetical one included,
    // becomes descending.
    process.listOrder = process.averageOrder == kLowToHigh ? kOrderDiversityAscending : kOrderDiversityDescending;
    orderByDiversity(process.items, m_window.currentAssessment(), process.listOrder == kOrderDiversityDescending);
    m_window.chart17().hide();
    m_window.drawGraphCategories(m_window.currentAssessment(), process.averageGraphStart);
}

void AverageViewCommands::cumulativeOn()
{
    // Drops the weighted view and passes the cumulative mode on as it stands.
    m_window.setModes(m_window.cumulativeShown(), false);
    m_window.drawGraphCategoriesCumulative(m_workshop.process.averageGraphStart);
    m_window.hideBenchMarks();
}

void AverageViewCommands::cumulativeOff()
{
    // The weighted mode is passed on unchanged, while the items are ordered and drawn for the
    // current assessment.
    m_window.setModes(false, m_window.weightedCumulativeShown());
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, m_window.currentAssessment());
    m_window.drawGraphCategories(m_window.currentAssessment(), m_workshop.process.averageGraphStart);
    m_window.checkOnOff(QStringLiteral("menuDisplayShowCumulative"), false);
}

void AverageViewCommands::weightedOn()
{
    // The drawing can fail. The benchmarks and the modes are touched only after it succeeds, so a
    // failure leaves them as they were.
    if (!m_window.drawGraphCategoriesWeightedCumulative(m_workshop.process.averageGraphStart))
        return;
    m_window.hideBenchMarks();
    m_window.setModes(false, true);
}

void AverageViewCommands::weightedOff()
{
    m_window.checkOnOff(QStringLiteral("menuDisplayShowWeightedCumulative"), false);
    m_window.setModes(m_window.cumulativeShown(), false);
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, m_window.currentAssessment());
    m_window.drawGraphCategories(m_window.currentAssessment(), m_workshop.process.averageGraphStart);
}

void AverageViewCommands::categoriesOn()
{
    if (m_window.dialogAccepted(Form::SelectCategories, false))
        m_window.redrawCurrentMode();
}

void AverageViewCommands::categoriesOff()
{
    RirareProcess &process = m_workshop.process;
    // The categories' own flags and the process's filter flag are reset together, so that the two
    // agree.
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
    m_window.redrawCurrentMode();
}

void AverageViewCommands::demographicsOn()
{
    // A cancelled dialog changes neither the order nor the drawing.
    if (!m_window.dialogAccepted(Form::Demographics))
        return;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, m_window.currentAssessment());
    m_window.redrawCurrentMode(true);
}

void AverageViewCommands::demographicsOff()
{
    // The filter is spread over a flag and the names in the process, a text in the vote and the
    // label in the window. All four are reset before the items are ordered and drawn again.
    m_workshop.process.demographicFilterOn = false;
    m_workshop.vote.demographicFilterText.clear();
    m_workshop.process.demographicFilterNames.clear();
    m_window.labelFilter()->hide();
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, m_window.currentAssessment());
    m_window.redrawCurrentMode(true);
}

void AverageViewCommands::Command1_Click()
{
    // The captions are written just before the menu appears, so they show the present names and
    // active assessments.
    m_window.menus().prepareAssessment(m_workshop.process);
    m_window.assessmentPopup()->popup(QCursor::pos());
}

void AverageViewCommands::popUpMenuAssess_Click(int index)
{
    // The menu counts from 0 and the window from 1: entry 2 is assessment 3, and entry 9 is the
    // multiplot, 10.
    m_window.setCurrentAssessment(index + 1);
    // The multiplot is tested first, so screens is not read at index 9. A new assessment starts
    // with no hidden colour bands, no diversity tick and the cumulative view off.
    if (index == 9 || m_workshop.process.screens[size_t(index)].voteKind != VoteKind::Balance) {
        m_window.hiddenColourBands() = {};
        m_window.action(QStringLiteral("menuDisplayDiversity"))->setChecked(false);
        m_window.setModes(false, m_window.weightedCumulativeShown());
        applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, m_window.currentAssessment());
        m_window.drawGraphCategories(m_window.currentAssessment(), m_workshop.process.averageGraphStart);
        m_host.hideInfo();
        return;
    }
    // A balance assessment: its results window in place of this one.
    formRegistry().open(Form::Balance, &m_window, {{QStringLiteral("assessmentIndex"), index}});
    m_window.close();
}

void AverageViewCommands::matrixGraphSelection(bool fromMenu)
{
    RirareProcess &process = m_workshop.process;
    // The shown settings are set from their automatic values before the dialog opens, so earlier
    // choices do not carry over into it.
    process.overlaysShown = process.overlaysAuto;
    process.cofIShown[0] = process.cofIAuto[0];
    process.boundariesShown = process.boundariesAuto;
    // From the menu, confirming the selection closes this window.
    formRegistry().open(Form::ShownPairs, &m_window,
        {{QStringLiteral("modal"), true}, {QStringLiteral("centred"), true}, {QStringLiteral("setForm"), fromMenu}});
    // The answer of the dialog is not looked at: once open returns, the category filter is lifted
    // either way, and nothing is redrawn here.
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
}

}  // namespace tallix::rirare

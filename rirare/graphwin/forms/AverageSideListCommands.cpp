/*
 * Handles clicks, keys and the item menu of the average graph's side list. A click turns the
 * selected line into an identifier, finds its row and its item, stores the item in the session and
 * moves the chart to the row's page; the editor commands later open the item stored there, not the
 * current row. Commands that change items draw the graph again and, where the line matters, select
 * it afresh. m_revoting is up while a revote runs, and clicks, the item menu and a second revote
 * are turned away until it drops.
 */
#include "rirare/graphwin/forms/AverageSideListCommands.h"

#include "common/Prompt.h"
#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/AverageButtonRow.h"
#include "rirare/graphwin/forms/AverageGraphHost.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace tallix::rirare {

namespace {

void refuseCumulativeReshow()
{
    prompt().msgBox(QStringLiteral("Cannot reshow for cumulative averages."), Msg::OkOnly | Msg::Information, kMatrixTitle);
}

// Index and row are the same in the result, so an index found in it can go straight to
// setCurrentRow.
QStringList listLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

}  // namespace

AverageSideListCommands::AverageSideListCommands(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_host(host)
{
}

void AverageSideListCommands::List1_Click()
{
    // setCurrentRow below changes the selection, and m_listClicking turns away a nested call
    // should that change lead back here.
    if (m_window.building() || m_listClicking || m_revoting)
        return;
    m_listClicking = true;
    GraphSession &session = m_window.session();
    QListWidget *list = m_window.sideList()->List1();
    const QStringList lines = listLines(list);
    const QString selected = list->currentItem() ? lineIdentifier(list->currentItem()->text()) : QString();
    const QString wanted = reselectedIdentifier(selected, m_window.takeZazudeJustClosed(), m_identifierSuffix);
    const int found = lineOfIdentifier(lines, wanted);
    // When no line matches, the current row stays and the session keeps its earlier item. The item
    // is looked up by identifier, because a row number is a place in the list and not an index
    // into the items.
    if (found >= 0) {
        list->setCurrentRow(found);
        const qsizetype item = itemByIdentifier(m_workshop.process, wanted);
        if (item >= 0) {
            session.selectedItem = int(item);
            session.editItemIndex = int(item);
        }
    }
    const int row = list->currentRow();
    if (row >= 0) {
        chart::TChart &chart = m_window.chart17();
        AverageButtonRow &buttons = m_window.buttonRow();
        chart::ChartPage &page = chart.Page();
        page.setCurrent(pageOfLine(row, m_workshop.process.averageGraphBarCount));
        // Both arrows are enabled first, since an earlier click may have disabled one. Pages count
        // from 1: of three pages, page 3 disables the next arrow, page 1 the previous one, and
        // page 2 neither.
        for (QPushButton *arrow : {buttons.page(0), buttons.page(1)})
            arrow->setEnabled(true);
        if (page.Current() == page.Count())
            buttons.page(1)->setEnabled(false);
        else if (page.Current() == 1)
            buttons.page(0)->setEnabled(false);
        chart.Repaint();
        // Tool 1 is the second tool, so it exists only when there are at least two.
        if (chart.Tools().Count() > 1) {
            chart.Tools().Items(1).setActive(true);
            m_window.positionCutter(0, row);
        }
    }
    m_listClicking = false;
}

void AverageSideListCommands::List1_DblClick()
{
    // The row is read before the editor and the redraw, either of which may change the selection.
    // The editor opens the item stored by the last accepted click.
    const int remembered = m_window.sideList()->List1()->currentRow();
    openItemEditor(&m_window, m_window.session().editItemIndex);
    m_window.redrawCurrentMode();
    selectLine(remembered);
}

void AverageSideListCommands::List1_KeyPress(int key)
{
    // 13 is the carriage return that Enter sends.
    if (key != 13 || !m_window.sideList()->List1()->currentItem())
        return;
    if (m_window.cumulativeShown()) {
        refuseCumulativeReshow();
        return;
    }
    QLabel *label = m_window.labelAverageScore();
    // The average label's text is kept across the reshow and put back, and the label is then
    // placed again for that text.
    const QString caption = label->text();
    m_window.zazudeVote();
    label->setText(caption);
    m_window.placeIndicator(label);
}

bool AverageSideListCommands::showListPopup(bool prepare, const QPoint &at)
{
    if (m_revoting || !m_window.sideList()->List1()->currentItem())
        return false;
    if (prepare) {
        // Assessment 10 is the multiplot, which offers neither the reshow nor the revote. Without
        // prepare, both entries keep their earlier state.
        const bool assessment = m_window.currentAssessment() != 10;
        m_window.action(QStringLiteral("listPopupMenuZazude"))->setEnabled(assessment);
        m_window.action(QStringLiteral("listPopupMenuRevote"))->setEnabled(assessment);
    }
    // popup returns at once, so true means that the menu was shown, not that an entry was chosen.
    m_window.listPopupMenu()->popup(at);
    return true;
}

void AverageSideListCommands::listPopupMenuZazude_Click()
{
    if (m_window.cumulativeShown()) {
        refuseCumulativeReshow();
        return;
    }
    m_window.zazudeVote();
}

void AverageSideListCommands::listPopupMenuInsert_Click()
{
    // Cleared first, so that a cancel left by an earlier dialog does not count for this one.
    m_window.session().dialogCancelled = false;
    if (!m_host.insertItem(&m_window))
        return;
    m_window.redrawCurrentMode();
}

void AverageSideListCommands::listPopupMenuEdit_Click()
{
    openItemEditor(&m_window, m_window.session().editItemIndex);
    m_window.redrawCurrentMode();
}

void AverageSideListCommands::listPopupMenuSpellCheck_Click()
{
    m_host.spellCheck();
}

void AverageSideListCommands::listPopupMenuForeColour_Click()
{
    chooseListColour(m_workshop.process, *m_window.sideList(), true, &m_window);
}

void AverageSideListCommands::listPopupMenuBgndColour_Click()
{
    chooseListColour(m_workshop.process, *m_window.sideList(), false, &m_window);
}

void AverageSideListCommands::listPopupMenuFont_Click()
{
    chooseListFont(m_workshop.process, *m_window.sideList(), true);
}

void AverageSideListCommands::listPopupMenuRevote_Click()
{
    if (m_revoting)
        return;
    QListWidget *list = m_window.sideList()->List1();
    // The line is remembered by its text, because the new vote and the ordering can move it to
    // another row.
    const QString remembered = list->currentItem() ? list->currentItem()->text() : QString();
    const int a = m_window.currentAssessment();
    m_revoting = true;
    revoteLine(m_window.session(), m_workshop.process,
        [this](const QString &line, int assessment) { return m_host.revoteAssessment(line, assessment); }, remembered, a,
        a, false);
    // The flag must drop before the redraw, since the graph refuses to draw while a revote is
    // under way.
    m_revoting = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, a);
    m_window.redrawCurrentMode();
    const QList<QListWidgetItem *> same = list->findItems(remembered, Qt::MatchExactly);
    // The whole line has to match. The first of several equal lines is taken, and row 0 when the
    // text is no longer in the list.
    list->setCurrentRow(same.isEmpty() ? 0 : list->row(same.first()));
}

void AverageSideListCommands::identifierSearch(QChar letter)
{
    QListWidget *list = m_window.sideList()->List1();
    const int row = lineOfIdentifier(listLines(list), typedIdentifier(letter, m_identifierSuffix));
    if (row < 0)
        return;
    // The line is selected before the view is checked, so it stays selected even when the reshow
    // is refused.
    list->setCurrentRow(row);
    if (m_window.cumulativeShown()) {
        refuseCumulativeReshow();
    } else if (m_window.currentAssessment() == 10) {
        m_host.showInfo(QStringLiteral("Can not zoom during Multiplot"));
    } else {
        m_window.zazudeVote();
    }
}

void AverageSideListCommands::selectLine(int row)
{
    QListWidget *list = m_window.sideList()->List1();
    // A row of -1, or one past the end of a list that has become shorter, leaves the selection
    // alone.
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

}  // namespace tallix::rirare

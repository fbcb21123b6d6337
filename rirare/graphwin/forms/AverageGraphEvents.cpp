// The average graph's menus, keys, chart events and the mouse on its side-list frame.
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"

#include "common/Prompt.h"
#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageButtonRow.h"
#include "rirare/graphwin/forms/AverageGraphMenus.h"
#include "rirare/graphwin/forms/AverageGraphKeyMap.h"
#include "rirare/graphwin/forms/SideListFrameSizer.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace tallix::rirare {

namespace {

// Twips per pixel at 96 dots per inch: 1440 / 96 = 15.
constexpr double kTwips = 15;

void info(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

// The key's code; a digit typed with Shift is the digit, also where the layout gives its sign.
int keyCodeOf(const QKeyEvent *event)
{
    // A sign's position in the string is its digit: '!' is at 1 and gives 48 + 1 = 49, the code of
    // '1'; ')' is at 0 and gives 48. The 0x80 bound keeps Qt's large codes for special keys out of
    // the QChar conversion.
    static const QString kShifted = QStringLiteral(")!@#$%^&*(");
    const int key = event->key();
    if ((event->modifiers() & Qt::ShiftModifier) && key < 0x80 && kShifted.contains(QChar(key)))
        return 48 + int(kShifted.indexOf(QChar(key)));
    return chart::chartKeyCode(event);
}

}  // namespace

QAction *xyVoteAverageGraph::action(const QString &name) const
{
    // Gives null when no action has that object name. The handlers here use the result unchecked,
    // so a renamed action must be renamed in these calls too.
    return findChild<QAction *>(name);
}

// ---- the side list's items

void xyVoteAverageGraph::List1_Click()
{
    if (m_building || m_listClicking || m_revoting)
        return;
    // Blocks re-entry while this method changes the current row itself. The flag is cleared on the
    // last line, so a return added in between would leave the list deaf to clicks.
    m_listClicking = true;
    QListWidget *list = m_frame->List1();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    const QString selected = list->currentItem() ? lineIdentifier(list->currentItem()->text()) : QString();
    // The line to select need not be the clicked one: a reshow that has just closed and the typed
    // suffix also have a say. That is why the identifier is looked up in the list again.
    const QString wanted = reselectedIdentifier(selected, m_zazudeJustClosed, m_identifierSuffix);
    const int found = lineOfIdentifier(lines, wanted);
    if (found >= 0) {
        list->setCurrentRow(found);
        // A list row and an item index are different numbers, as the list follows the display
        // order. The session gets the item index, which the item editor later opens; when no item
        // matches, the earlier index stays.
        const qsizetype item = itemByIdentifier(m_workshop.process, wanted);
        if (item >= 0) {
            m_session->selectedItem = int(item);
            m_session->editItemIndex = int(item);
        }
    }
    const int row = list->currentRow();
    if (row >= 0) {
        chart::ChartPage &page = m_chart->Page();
        page.setCurrent(pageOfLine(row, m_workshop.process.averageGraphBarCount));
        // Both arrows are enabled first because the previous page may have disabled either. Then
        // the last page switches off "next", page(1), and the first page switches off "previous",
        // page(0). Pages count from 1.
        for (QPushButton *arrow : {m_buttons->page(0), m_buttons->page(1)})
            arrow->setEnabled(true);
        if (page.Current() == page.Count())
            m_buttons->page(1)->setEnabled(false);
        else if (page.Current() == 1)
            m_buttons->page(0)->setEnabled(false);
        m_chart->Repaint();
        if (m_chart->Tools().Count() > 1) {
            m_chart->Tools().Items(1).setActive(true);
            positionCutter(0, row);
        }
    }
    // Valid for one click only: the next one is judged by the clicked line again.
    m_zazudeJustClosed = false;
    m_listClicking = false;
}

void xyVoteAverageGraph::List1_DblClick()
{
    QListWidget *list = m_frame->List1();
    // The redraw may change the selection, so the row number is kept and selected afterwards;
    // selectLine() ignores it if the list has become shorter. The item edited is the one
    // List1_Click stored in the session, not one worked out from this row.
    const int remembered = list->currentRow();
    openItemEditor(this, m_session->editItemIndex);
    redrawCurrentMode();
    selectLine(remembered);
}

void xyVoteAverageGraph::List1_KeyPress(int key)
{
    if (key != 13 || !m_frame->List1()->currentItem())
        return;
    if (m_cumulativeShown) {
        info(QStringLiteral("Cannot reshow for cumulative averages."));
        return;
    }
    // The reshow may change the label's text, so the caption is saved before it and put back
    // after. The label is then placed anew to suit the restored text.
    const QString caption = m_averageLabel->text();
    zazudeVote();
    m_averageLabel->setText(caption);
    placeIndicator(m_averageLabel);
}

bool xyVoteAverageGraph::showListPopup(bool prepare, const QPoint &at)
{
    if (m_revoting || !m_frame->List1()->currentItem())
        return false;
    // Assessment 10 is the computed one (see Form_KeyDown), so reshow and revote are disabled for
    // it. Without prepare, both entries keep the state of the last prepared opening. The result
    // tells whether the menu was opened.
    if (prepare) {
        const bool assessment = currentAssessment() != 10;
        action(QStringLiteral("listPopupMenuZazude"))->setEnabled(assessment);
        action(QStringLiteral("listPopupMenuRevote"))->setEnabled(assessment);
    }
    m_listPopup->popup(at);
    return true;
}

void xyVoteAverageGraph::listPopupMenuZazude_Click()
{
    if (m_cumulativeShown) {
        info(QStringLiteral("Cannot reshow for cumulative averages."));
        return;
    }
    zazudeVote();
}

void xyVoteAverageGraph::listPopupMenuInsert_Click()
{
    m_session->dialogCancelled = false;
    // A false result means there is nothing new to show, and the graph stays as it is.
    if (!insertItemOver(this, m_workshop.process, m_hooks.insertItem))
        return;
    redrawCurrentMode();
}

void xyVoteAverageGraph::listPopupMenuEdit_Click()
{
    openItemEditor(this, m_session->editItemIndex);
    redrawCurrentMode();
}

void xyVoteAverageGraph::listPopupMenuSpellCheck_Click()
{
    if (m_hooks.spellCheck)
        m_hooks.spellCheck();
}

void xyVoteAverageGraph::listPopupMenuForeColour_Click()
{
    chooseListColour(m_workshop.process, *m_frame, true, this);
}

void xyVoteAverageGraph::listPopupMenuBgndColour_Click()
{
    chooseListColour(m_workshop.process, *m_frame, false, this);
}

void xyVoteAverageGraph::listPopupMenuFont_Click()
{
    chooseListFont(m_workshop.process, *m_frame, true);
}

void xyVoteAverageGraph::listPopupMenuRevote_Click()
{
    if (m_revoting)
        return;
    QListWidget *list = m_frame->List1();
    // Remembered by its text and not by its row, since the new votes can move the line to another
    // place in the order.
    const QString remembered = list->currentItem() ? list->currentItem()->text() : QString();
    const int a = currentAssessment();
    // While this is set, list clicks, the item menu, chart presses and the window's keys do
    // nothing, so the item and the assessment cannot change under the running revote. It falls
    // before the reordering and redraw.
    m_revoting = true;
    revoteLine(*m_session, m_workshop.process, m_hooks.revoteAssessment, remembered, a, a, false);
    m_revoting = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, a);
    redrawCurrentMode();
    const QList<QListWidgetItem *> same = list->findItems(remembered, Qt::MatchExactly);
    // Falls back to the first line when the text is no longer in the list; of several equal lines
    // the first found is taken.
    list->setCurrentRow(same.isEmpty() ? 0 : list->row(same.first()));
}

// ---- menu handlers

void xyVoteAverageGraph::menuDisplayOrder_Click(int index)
{
    RirareProcess &process = m_workshop.process;
    // In the plain view the chosen order serves this drawing and averageOrder then returns to its
    // former value, which later handlers use for their reordering. The cumulative and weighted
    // views keep the new value.
    const qint16 remembered = process.averageOrder;
    process.averageOrder = qint16(index);
    applyAverageDisplayOrder(m_workshop, index, currentAssessment());
    if (m_cumulativeShown) {
        drawGraphCategoriesCumulative(process.averageGraphStart);
    } else if (m_weightedShown) {
        drawGraphCategoriesWeightedCumulative(process.averageGraphStart);
    } else {
        drawGraphCategories(currentAssessment(), process.averageGraphStart);
        process.averageOrder = remembered;
    }
}

void xyVoteAverageGraph::menuDisplayDiversity_Click()
{
    RirareProcess &process = m_workshop.process;
    QAction *check = action(QStringLiteral("menuDisplayDiversity"));
    check->setChecked(!check->isChecked());
    // listOrder tells whether diversity order is on. If it is, this call switches back to the
    // order by average; passing averageOrder itself means the order handler has nothing different
    // to restore.
    if (process.listOrder == kOrderDiversityAscending || process.listOrder == kOrderDiversityDescending) {
        menuDisplayOrder_Click(process.averageOrder);
        return;
    }
    // The direction follows the average order: kLowToHigh gives ascending diversity, any other
    // value descending.
    process.listOrder = process.averageOrder == kLowToHigh ? kOrderDiversityAscending : kOrderDiversityDescending;
    orderByDiversity(process.items, currentAssessment(), process.listOrder == kOrderDiversityDescending);
    m_chart->hide();
    drawGraphCategories(currentAssessment(), process.averageGraphStart);
}

void xyVoteAverageGraph::cumulativeOn()
{
    m_weightedShown = false;
    drawGraphCategoriesCumulative(m_workshop.process.averageGraphStart);
    hideBenchMarks();
}

void xyVoteAverageGraph::cumulativeOff()
{
    // The flag falls before the drawing, and the items are put back in average order first,
    // because the plain graph is drawn from the reordered items.
    m_cumulativeShown = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    drawGraphCategories(currentAssessment(), m_workshop.process.averageGraphStart);
    checkOnOff(QStringLiteral("menuDisplayShowCumulative"), false);
}

void xyVoteAverageGraph::weightedOn()
{
    // The flags and benchmarks change only after the drawing has succeeded; on failure the view
    // that was on stays recorded as it was.
    if (!drawGraphCategoriesWeightedCumulative(m_workshop.process.averageGraphStart))
        return;
    hideBenchMarks();
    m_cumulativeShown = false;
    m_weightedShown = true;
}

void xyVoteAverageGraph::weightedOff()
{
    checkOnOff(QStringLiteral("menuDisplayShowWeightedCumulative"), false);
    m_weightedShown = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    drawGraphCategories(currentAssessment(), m_workshop.process.averageGraphStart);
}

void xyVoteAverageGraph::categoriesOn()
{
    if (dialogAccepted(Form::SelectCategories, false))
        redrawCurrentMode();
}

void xyVoteAverageGraph::categoriesOff()
{
    RirareProcess &process = m_workshop.process;
    // The filter consists of the marks on the categories and of the flag, so both are reset before
    // the redraw.
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
    redrawCurrentMode();
}

void xyVoteAverageGraph::demographicsOn()
{
    // A cancelled dialog leaves order and graph alone. Unlike the category handlers, the
    // demographic ones reorder the items before redrawing.
    if (!dialogAccepted(Form::Demographics))
        return;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    redrawCurrentMode(true);
}

void xyVoteAverageGraph::demographicsOff()
{
    // The filter is held in three places, the flag, the vote's text and the process's names. They
    // are set together for a group key in runKeyStep() and must be cleared together here.
    m_workshop.process.demographicFilterOn = false;
    m_workshop.vote.demographicFilterText.clear();
    m_workshop.process.demographicFilterNames.clear();
    m_filterLabel->hide();
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    redrawCurrentMode(true);
}

void xyVoteAverageGraph::Command1_Click()
{
    // The entries are prepared before the menu opens, as popup() does not wait for a choice.
    m_menus->prepareAssessment(m_workshop.process);
    m_assessMenu->popup(QCursor::pos());
}

void xyVoteAverageGraph::popUpMenuAssess_Click(int index)
{
    // Menu indexes count from 0 and assessments from 1, so index 9 selects assessment 10. The test
    // for 9 stands first so that screens[9] is not read for the computed assessment.
    setCurrentAssessment(index + 1);
    if (index == 9 || m_workshop.process.screens[size_t(index)].voteKind != VoteKind::Balance) {
        m_hiddenBands = {};
        action(QStringLiteral("menuDisplayDiversity"))->setChecked(false);
        m_cumulativeShown = false;
        applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
        drawGraphCategories(currentAssessment(), m_workshop.process.averageGraphStart);
        if (m_hooks.hideInfo)
            m_hooks.hideInfo();
        return;
    }
    // A balance assessment: its results window in place of this one.
    formRegistry().open(Form::Balance, this, {{QStringLiteral("assessmentIndex"), index}});
    unload();
}

void xyVoteAverageGraph::matrixGraphSelection(bool fromMenu)
{
    RirareProcess &process = m_workshop.process;
    // The automatic settings become the shown ones before the selection window opens, so it starts
    // from them and not from what an earlier graph left.
    process.overlaysShown = process.overlaysAuto;
    process.cofIShown[0] = process.cofIAuto[0];
    process.boundariesShown = process.boundariesAuto;
    // From the menu, confirming the selection closes this window.
    formRegistry().open(Form::ShownPairs, this,
        {{QStringLiteral("modal"), true}, {QStringLiteral("centred"), true}, {QStringLiteral("setForm"), fromMenu}});
    // Drops the category filter as categoriesOff() does, but without redrawing this graph.
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
}

// ---- chart events

void xyVoteAverageGraph::chartMouseDown(int button, int x, int y)
{
    // Follows the same steps as AverageChartEvents::chartMouseDown, but with this window's own
    // flag and its optional hooks in place of the host. The entries are set before the menu opens.
    if (m_revoting)
        return;
    const RirareProcess &process = m_workshop.process;
    action(QStringLiteral("menuDisplayCategoriesSelect"))->setEnabled(!process.categories.isEmpty());
    if (m_frame->List1()->count() == 0)
        m_listReductionDisabled = true;
    action(QStringLiteral("menuCutter"))->setEnabled(!m_listReductionDisabled);
    QMenu *benchmarks = findChild<QMenu *>(QStringLiteral("menuBenchmarks"));
    if (!process.benchmarkText.isEmpty())
        benchmarks->setTitle(process.benchmarkText);
    if (button == 2) {
        const bool plain = currentAssessment() != 10;
        // These three are submenus, so it is the action that stands for each in the parent menu
        // that gets disabled.
        for (const QString &name : {QStringLiteral("menuBenchmarks"), QStringLiteral("menuDisplayShowCumulative"),
                 QStringLiteral("menuDisplayShowWeightedCumulative")})
            findChild<QMenu *>(name)->menuAction()->setEnabled(plain);
        action(QStringLiteral("menuDisplayDiversity"))->setEnabled(plain);
        m_menu->popup(m_chart->mapToGlobal(QPoint(x, y)));
    }
    if (!m_keepBackground && m_hooks.showCover)
        m_hooks.showCover(false);
    if (m_hooks.hideInfo)
        m_hooks.hideInfo();
}

void xyVoteAverageGraph::chartClickSeries(int valueIndex)
{
    // The arrow is the chart's second tool; a chart with fewer tools has nothing to place.
    if (m_chart->Tools().Count() < 2)
        return;
    chart::ChartTool &arrow = m_chart->Tools().Items(1);
    if (!arrow.Active()) {
        positionCutter(17, valueIndex);
        arrow.setActive(true);
    }
    positionCutter(17, valueIndex);
    m_frame->raise();
}

void xyVoteAverageGraph::chartMouseMove(int x, int y)
{
    m_chart->unsetCursor();
    // The added 500 twips make the buttons appear about 33 pixels (500 / 15) before the pointer
    // reaches the height of Command1. During a reshow they are hidden wherever the pointer is.
    const QPoint at(int(std::lround(x * kTwips)), int(std::lround(y * kTwips + 500)));
    if (at.x() == m_lastPointer.x() || at.y() == m_lastPointer.y())
        return;
    if (at.y() >= button(QStringLiteral("Command1"))->y() * kTwips && !m_zazudeActive)
        showButtons();
    else
        hideButtons();
    m_lastPointer = at;
}

// ---- keys

void xyVoteAverageGraph::keyPressEvent(QKeyEvent *event)
{
    if (!Form_KeyDown(keyCodeOf(event), event->modifiers()))
        QWidget::keyPressEvent(event);
}

void xyVoteAverageGraph::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_picture->isVisible())
        closeZazudeVote();
}

void xyVoteAverageGraph::selectLine(int row)
{
    QListWidget *list = m_frame->List1();
    // Out-of-range rows are ignored, which includes the -1 of a list without a current line;
    // passed on, -1 would clear the selection.
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

bool xyVoteAverageGraph::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The graph waits for a revote: its keys wait too.
    if (m_revoting)
        return true;
    const QListWidget *list = m_frame->List1();
    // The key map decides from this snapshot alone and changes nothing; the step it returns is
    // carried out by runKeyStep(). No step means the key is not ours: false lets the caller pass
    // it on.
    AverageKeyState state;
    state.reshow = reshowShown();
    state.reshowActive = m_zazudeActive;
    state.listShown = m_frame->isVisible();
    state.displayMode = isDisplayMode(m_session->runMode);
    state.computed = currentAssessment() == 10;
    state.row = list->currentRow();
    state.lines = list->count();
    const std::optional<AverageKeyStep> step = AverageGraphKeyMap::lookUp(key, modifiers, state);
    if (!step)
        return false;
    runKeyStep(*step);
    return true;
}

void xyVoteAverageGraph::runKeyStep(const AverageKeyStep &step)
{
    using C = AverageKeyCommand;
    RirareProcess &process = m_workshop.process;
    // What step.number means depends on the command: a group number, a page direction, a list row
    // or a character code.
    switch (step.command) {
    case C::Nothing:
        return;
    case C::DemographicGroup: {
        // The hook, when set, takes precedence over the vote's own groups. An empty name means
        // there is no such group, and the filter in force stays untouched.
        const QString group = m_hooks.demographicGroup ? m_hooks.demographicGroup(step.number)
                                                        : m_workshop.vote.demographicGroups.value(step.number);
        if (group.isEmpty())
            return;
        process.demographicFilterOn = true;
        // The name is stored between colons: a group "North" becomes ":North:".
        m_workshop.vote.demographicFilterText = QLatin1Char(':') + group + QLatin1Char(':');
        process.demographicFilterNames = m_workshop.vote.demographicFilterText;
        applyAverageDisplayOrder(m_workshop, process.averageOrder, currentAssessment());
        redrawCurrentMode(true);
        return;
    }
    case C::DemographicsOffIfOn:
        if (process.demographicFilterOn)
            demographicsOff();
        return;
    case C::ToggleStatisticsBox:
        m_averageLabel->setVisible(!m_averageLabel->isVisible());
        // Recorded in the process, unlike the plain label toggle below, which changes the label
        // alone.
        process.statsBoxOn = m_averageLabel->isVisible() ? 1 : 0;
        return;
    case C::ToggleAverageLabel:
        m_averageLabel->setVisible(!m_averageLabel->isVisible());
        return;
    case C::InsertItem:
        insertItemOver(this, process, m_hooks.insertItem);
        // The button depends on whether there are new voting items, which the insertion may have
        // changed.
        m_frame->Command6()->setVisible(hasNewVotingItems(process));
        return;
    case C::CloseReshow:
        m_picture->hide();
        closeZazudeVote();
        return;
    case C::Close:
        return Command3_Click();
    case C::WayOn:
        return showWayOn(this, kAverageWayOn);
    case C::Diversity:
        return menuDisplayDiversity_Click();
    case C::ShowButtons:
        return showButtons();
    case C::HideButtons:
        return hideButtons();
    case C::Page:
        return Command4_Click(step.number);
    case C::ReshowLine:
        selectLine(step.number);
        zazudeVote();
        return;
    case C::SpellCheck:
        if (m_hooks.spellCheck)
            m_hooks.spellCheck();
        return;
    case C::Cumulative:
        return drawGraphCategoriesCumulative(process.averageGraphStart);
    case C::Store:
        return Command6_Click();
    case C::ListButton:
        return listButton_Click();
    case C::InfoButton:
        // click() works on a hidden button too, so this test is what keeps the key without effect
        // while "i" is hidden.
        if (m_buttons->info()->isVisible())
            m_buttons->info()->click();
        return;
    case C::Subgroup:
        if (dialogAccepted(Form::Subgroup, false))
            redrawCurrentMode();
        return;
    case C::DemographicsOn:
        return demographicsOn();
    case C::ListReduction:
        dialogAccepted(Form::ListReduction);
        return;
    case C::Menu:
        m_menu->popup(QCursor::pos());
        return;
    case C::IdentifierSuffix:
        // The suffix stays for later letters and clicks. '2' stores "2", which is then combined
        // with each typed letter; '1' stores nothing, so the letter stands without a suffix.
        m_identifierSuffix = step.number == '1' ? QString() : QString(QChar(step.number));
        return;
    case C::IdentifierSearch:
        return identifierSearch(QChar(step.number));
    }
}

void xyVoteAverageGraph::identifierSearch(QChar letter)
{
    QListWidget *list = m_frame->List1();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    // An identifier that is not in the list changes nothing. One that is found becomes the current
    // line even when the reshow is then refused.
    const int row = lineOfIdentifier(lines, typedIdentifier(letter, m_identifierSuffix));
    if (row < 0)
        return;
    list->setCurrentRow(row);
    if (m_cumulativeShown) {
        info(QStringLiteral("Cannot reshow for cumulative averages."));
    } else if (currentAssessment() == 10) {
        if (m_hooks.showInfo)
            m_hooks.showInfo(QStringLiteral("Can not zoom during Multiplot"));
    } else {
        zazudeVote();
    }
}

// ---- the side-list frame and the window's own clicks

bool xyVoteAverageGraph::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = m_frame->List1();
    if (watched == list && event->type() == QEvent::FocusIn)
        m_frame->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
    if (watched == list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Reduced to the three real modifiers, so that a flag such as the keypad's does not spoil
        // the exact comparison with Shift.
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int code = keyCodeOf(key);
        if ((code == 121 && held == Qt::ShiftModifier) || code == 92 || key->key() == Qt::Key_Menu) {
            showListPopup(false, list->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is consumed during a revote as well, so it reaches neither the list nor the
            // window's keys.
            if (!m_revoting)
                List1_KeyPress(13);
            return true;
        }
    }
    // A Qt list receives its mouse events through its viewport, so these are watched there and not
    // on the list itself.
    if (watched == list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // The line under the pointer becomes current first, so the menu opens for that
                // line. Below the last line there is no item and the current one stays.
                if (QListWidgetItem *line = list->itemAt(mouse->position().toPoint()))
                    list->setCurrentItem(line);
                showListPopup(true, mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // By the release the list has handled the press and its current line is the clicked
            // one. The false below lets the list process the event as well.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                List1_Click();
        } else if (event->type() == QEvent::MouseMove && !m_frameSizer->resizing()) {
            // Left alone while the frame is being resized, so the cursor does not change in
            // mid-drag.
            list->viewport()->unsetCursor();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && (watched == list || watched == m_keyTarget)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCodeOf(key);
        // The window sees every other key first.
        if (Form_KeyDown(code, key->modifiers()))
            return true;
    }
    // The sizer just looks on: the event continues to the tests below and to the base class.
    if (watched == m_frame)
        m_frameSizer->mouse(event);
    // With a reshow open, a press on its picture or on a label closes it, as mousePressEvent()
    // does for the window's own area. The press is consumed and has no second effect. The frame is
    // left out because its presses belong to the sizer.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_picture || watched == m_averageLabel || watched == m_filterLabel
            || qobject_cast<QLabel *>(watched))
        && watched != m_frame && m_picture->isVisible()) {
        closeZazudeVote();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::rirare

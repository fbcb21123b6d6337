// The average graph's menus, keys, chart events and the mouse on its side-list frame.
#include "rirare/graphwin/xyVoteAverageGraph.h"

#include "common/Prompt.h"
#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/GraphPanels.h"
#include "rirare/graphwin/GraphWinLogic.h"
#include "rirare/graphwin/SideListCommands.h"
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

// Twips in one pixel. Widget geometry is in pixels while the limits in this code are in twips, so
// a value is multiplied before a comparison and divided before it goes back to a widget.
constexpr double kTwips = 15;

void info(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly | Msg::Information, kMatrixTitle);
}

// The object name is how action() and findChild reach the entry later, so a name changed here must
// be changed at every lookup too. The menu owns the action it returns.
QAction *entry(QMenu *menu, const QString &name, const QString &caption, bool checkable = false)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

// The assessment's name shortened while wider than 3000 twips in a small font, never below 10
// characters.
QString fitTextToLabel(QString text)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    const QFontMetricsF metrics(font);
    bool cut = false;
    // The limit of 3000 twips is 200 pixels. The dots are added after the measuring, so a
    // shortened text can end up a little wider than that, and the shortest result is 10 characters
    // plus the dots.
    while (text.size() > 10 && metrics.horizontalAdvance(text) * kTwips > 3000) {
        text.chop(1);
        cut = true;
    }
    return cut ? text + QStringLiteral("...") : text;
}

// The key's code; a digit typed with Shift is the digit, also where the layout gives its sign.
int keyCodeOf(const QKeyEvent *event)
{
    // The index of each sign is its digit: '!' stands at 1 and gives 49, ')' at 0 gives 48. Left
    // as it is, '!' would be 33, which Form_KeyDown takes as a step back, and Shift with a digit
    // could not set the identifier suffix.
    static const QString kShifted = QStringLiteral(")!@#$%^&*(");
    const int key = event->key();
    if ((event->modifiers() & Qt::ShiftModifier) && key < 0x80 && kShifted.contains(QChar(key)))
        return 48 + int(kShifted.indexOf(QChar(key)));
    return chart::chartKeyCode(event);
}

}  // namespace

// The search goes down through the submenus. An unknown name gives null, and the callers use the
// result without a test, so they rely on createMenus having made the entry.
QAction *xyVoteAverageGraph::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void xyVoteAverageGraph::createMenus()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuAverage"));
    QMenu *order = m_menu->addMenu(QStringLiteral("Display order"));
    order->setObjectName(QStringLiteral("menuDisplayOrderH"));
    const QStringList orders{QStringLiteral("High to low"), QStringLiteral("Low to high"), QStringLiteral("Alphabetically")};
    // The position in the list is the number that menuDisplayOrder_Click stores as the average
    // order, so the captions cannot be rearranged without changing what a stored order means.
    for (int i = 0; i < 3; ++i)
        connect(entry(order, QStringLiteral("menuDisplayOrder%1").arg(i), orders[i]), &QAction::triggered, this,
            [this, i] { menuDisplayOrder_Click(i); });
    connect(entry(m_menu, QStringLiteral("menuCutter"), QStringLiteral("List Reduction")), &QAction::triggered, this,
        [this] { dialogAccepted(Form::ListReduction); });
    m_menu->addSeparator();

    // Builds a submenu with two entries whose object names are the submenu's name plus the given
    // endings, for example menuDisplayCategories and Select. The two handlers are separate, since
    // switching on and switching off take different steps.
    const auto onOff = [this](const QString &name, const QString &caption, const QString &on, const QString &off,
                           std::function<void()> onClick, std::function<void()> offClick) {
        QMenu *sub = m_menu->addMenu(caption);
        sub->setObjectName(name);
        QAction *a = entry(sub, name + on, QStringLiteral("On"), true);
        QAction *b = entry(sub, name + off, QStringLiteral("Off"), true);
        // The checks follow the state the handlers keep.
        connect(a, &QAction::triggered, this, [a, onClick](bool now) {
            // Qt has already flipped a checkable action when triggered arrives. The flip is undone
            // first, so that the mark changes only if the handler really changes the state; a draw
            // that is refused then leaves the marks as they were. setChecked does not send
            // triggered, so this does not call itself.
            a->setChecked(!now);
            onClick();
        });
        connect(b, &QAction::triggered, this, [b, offClick](bool now) {
            b->setChecked(!now);
            offClick();
        });
        return sub;
    };
    QMenu *categories = onOff(QStringLiteral("menuDisplayCategories"), QStringLiteral("Categories"),
        QStringLiteral("Select"), QStringLiteral("DeSelect"), [this] { categoriesOn(); }, [this] { categoriesOff(); });
    // These two run a dialog or a reset and keep no on or off mark, so the checkable state given
    // by onOff is taken away again. The same goes for the demographics pair below.
    findChild<QAction *>(QStringLiteral("menuDisplayCategoriesSelect"))->setCheckable(false);
    findChild<QAction *>(QStringLiteral("menuDisplayCategoriesDeSelect"))->setCheckable(false);
    connect(entry(categories, QStringLiteral("menuDisplayCategoriesModify"), QStringLiteral("Modify")),
        &QAction::triggered, this, [this] {
            dialogAccepted(Form::Categories);
            redrawCurrentMode();
        });
    onOff(QStringLiteral("menuDemographics"), QStringLiteral("Demographics"), QStringLiteral("On"), QStringLiteral("Off"),
        [this] { demographicsOn(); }, [this] { demographicsOff(); });
    findChild<QAction *>(QStringLiteral("menuDemographicsOn"))->setCheckable(false);
    findChild<QAction *>(QStringLiteral("menuDemographicsOff"))->setCheckable(false);
    m_menu->addSeparator();
    onOff(QStringLiteral("menuDisplayShowCumulative"), QStringLiteral("Cumulative averages"), QStringLiteral("On"),
        QStringLiteral("Off"), [this] { cumulativeOn(); }, [this] { cumulativeOff(); });
    onOff(QStringLiteral("menuDisplayShowWeightedCumulative"), QStringLiteral("Cumulative weighted averages"),
        QStringLiteral("On"), QStringLiteral("Off"), [this] { weightedOn(); }, [this] { weightedOff(); });
    onOff(QStringLiteral("menuBenchmarks"), QStringLiteral("Benchmark data"), QStringLiteral("On"), QStringLiteral("Off"),
        [this] {
            // Benchmarks belong to the plain averages: cumulativeOn and weightedOn hide them, so
            // they cannot be brought back while one of those views is up.
            if (!m_cumulativeShown && !m_weightedShown)
                showBenchMarks();
        },
        [this] { hideBenchMarks(); });
    QAction *diversity = entry(m_menu, QStringLiteral("menuDisplayDiversity"), QStringLiteral("Diversity\tF3"), true);
    // The click handler flips the mark itself, because F3 calls it without any menu click. Without
    // undoing Qt's own flip here, a click in the menu would flip the mark twice and leave it
    // unchanged.
    connect(diversity, &QAction::triggered, this, [this, diversity](bool now) {
        diversity->setChecked(!now);
        menuDisplayDiversity_Click();
    });
    m_menu->addSeparator();

    QMenu *menu = m_menu->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("menuMenu"));
    QMenu *file = menu->addMenu(QStringLiteral("File"));
    connect(entry(file, QStringLiteral("saveMenu"), QStringLiteral("&Save")), &QAction::triggered, this,
        [this] { m_commands->Save(); });
    connect(entry(file, QStringLiteral("saveasMenu"), QStringLiteral("Save &as")), &QAction::triggered, this,
        [this] { m_commands->SaveAs(); });
    QMenu *edit = menu->addMenu(QStringLiteral("Edit"));
    connect(entry(edit, QStringLiteral("copyMenu"), QStringLiteral("Copy to clipboard\tCtrl+C")), &QAction::triggered,
        this, [this] { m_commands->CopyToClipboard(); });
    connect(entry(edit, QStringLiteral("selectVotingItems"), QStringLiteral("Select voting items")), &QAction::triggered,
        this, [this] { m_commands->SelectVotingItems(); });
    QMenu *notepad = menu->addMenu(QStringLiteral("Notepad"));
    connect(entry(notepad, QStringLiteral("notepadMenu"), QStringLiteral("Open &Notepad\tCtrl+N")), &QAction::triggered,
        this, [this] { m_commands->OpenNotepad(); });
    connect(entry(menu, QStringLiteral("preferencesMenu"), QStringLiteral("Preferences")), &QAction::triggered, this,
        [this] { m_commands->Preferences(); });
    m_menu->addSeparator();
    connect(entry(m_menu, QStringLiteral("menuHelp"), QStringLiteral("Help")), &QAction::triggered, this,
        [this] { m_commands->Help(); });

    m_assessMenu = new QMenu(this);
    m_assessMenu->setObjectName(QStringLiteral("xyVoteGraphPopupMenu"));
    // Entries 0 to 8 are assessments 1 to 9 and entry 9 is the multiplot, which counts as
    // assessment 10 elsewhere. These captions are replaced each time Command1_Click opens the
    // menu.
    for (int i = 0; i < 10; ++i)
        connect(entry(m_assessMenu, QStringLiteral("popupMenuAssess%1").arg(i),
                    i == 9 ? QStringLiteral("multiplot") : QStringLiteral("Assessment %1").arg(i + 1)),
            &QAction::triggered, this, [this, i] { popUpMenuAssess_Click(i); });
    m_assessMenu->addSeparator();
    connect(entry(m_assessMenu, QStringLiteral("popUpMenuRirareGraph"), QStringLiteral("Rirare Graph")),
        &QAction::triggered, this, [this] { matrixGraphSelection(true); });
    createListPopup();
}

void xyVoteAverageGraph::createListPopup()
{
    m_listPopup = new QMenu(this);
    m_listPopup->setObjectName(QStringLiteral("listPopupMenu"));
    // Wraps each handler so that it does nothing during a revote. The test is made at the click,
    // not when the menu is built, so it also holds for a menu opened before the revote began.
    const auto command = [this](QAction *action, void (xyVoteAverageGraph::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] {
            if (!m_revoting)
                (this->*handler)();
        });
    };
    command(entry(m_listPopup, QStringLiteral("listPopupMenuZazude"), QStringLiteral("Zazude graph for this item")),
        &xyVoteAverageGraph::listPopupMenuZazude_Click);
    m_listPopup->addSeparator();
    command(entry(m_listPopup, QStringLiteral("listPopupMenuInsert"), QStringLiteral("Insert item")),
        &xyVoteAverageGraph::listPopupMenuInsert_Click);
    command(entry(m_listPopup, QStringLiteral("listPopupMenuEdit"), QStringLiteral("Edit this list item")),
        &xyVoteAverageGraph::listPopupMenuEdit_Click);
    command(entry(m_listPopup, QStringLiteral("listPopupMenuRevote"), QStringLiteral("Revote this list item")),
        &xyVoteAverageGraph::listPopupMenuRevote_Click);
    m_listPopup->addSeparator();
    const ListFormatEntries format = addListFormatEntries(m_listPopup);
    command(format.spellCheck, &xyVoteAverageGraph::listPopupMenuSpellCheck_Click);
    command(format.foreColour, &xyVoteAverageGraph::listPopupMenuForeColour_Click);
    command(format.bgndColour, &xyVoteAverageGraph::listPopupMenuBgndColour_Click);
    command(format.font, &xyVoteAverageGraph::listPopupMenuFont_Click);
}

// ---- the side list's items

void xyVoteAverageGraph::List1_Click()
{
    if (m_building || m_listClicking || m_revoting)
        return;
    // Keeps the handler from entering itself while it moves the current row and repaints. It is
    // cleared only on the last line, so a return added in between would have to clear it, or later
    // clicks would be ignored.
    m_listClicking = true;
    QListWidget *list = m_frame->List1();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    const QString selected = list->currentItem() ? lineIdentifier(list->currentItem()->text()) : QString();
    // The line to select need not be the one clicked: the suffix typed with Shift and a zazude
    // view that has just closed also have a say. If no line carries the wanted identifier, the
    // current row stays.
    const QString wanted = reselectedIdentifier(selected, m_zazudeJustClosed, m_identifierSuffix);
    const int found = lineOfIdentifier(lines, wanted);
    if (found >= 0) {
        list->setCurrentRow(found);
        // The line's row and the item's index can differ, so the item is looked up by identifier.
        // The editor commands later use editItemIndex, which keeps its old value when the lookup
        // fails.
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
        for (QPushButton *arrow : m_pages)
            arrow->setEnabled(true);
        if (page.Current() == page.Count())
            m_pages[1]->setEnabled(false);
        else if (page.Current() == 1)
            m_pages[0]->setEnabled(false);
        m_chart->Repaint();
        // The arrow is the tool at index 1, so at least two tools must exist before it is touched.
        if (m_chart->Tools().Count() > 1) {
            m_chart->Tools().Items(1).setActive(true);
            positionCutter(0, row);
        }
    }
    m_zazudeJustClosed = false;
    m_listClicking = false;
}

void xyVoteAverageGraph::List1_DblClick()
{
    QListWidget *list = m_frame->List1();
    // The row is taken before the editor and the redraw, as both may change the list. selectLine
    // ignores it if the list has become shorter.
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
    // The label's text is kept across zazudeVote and put back, and the label is then placed again
    // for that text.
    const QString caption = m_averageLabel->text();
    zazudeVote();
    m_averageLabel->setText(caption);
    placeIndicator(m_averageLabel);
}

// Opens the list's menu for the current line and tells whether it did. A right click passes
// prepare, which turns off the zazude and revote entries for the multiplot (10); opened by key,
// the menu keeps the entries as they were last set.
bool xyVoteAverageGraph::showListPopup(bool prepare, const QPoint &at)
{
    if (m_revoting || !m_frame->List1()->currentItem())
        return false;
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
    // Cleared before the dialog, so that an earlier cancel is not taken for one made now.
    m_session->dialogCancelled = false;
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
    const QString remembered = list->currentItem() ? list->currentItem()->text() : QString();
    const int a = currentAssessment();
    // While this is set, the graph ignores keys, list clicks, chart presses and the list's menu
    // commands, because the window can still receive events during revoteLine. It is cleared
    // before the reordering and redraw, which belong to normal work again.
    m_revoting = true;
    revoteLine(*m_session, m_workshop.process, m_hooks.revoteAssessment, remembered, a, a, false);
    m_revoting = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, a);
    redrawCurrentMode();
    // New votes can move the item to another row, so the line is found again by its text. With
    // equal texts the first is taken, and with none the list goes to its first row.
    const QList<QListWidgetItem *> same = list->findItems(remembered, Qt::MatchExactly);
    list->setCurrentRow(same.isEmpty() ? 0 : list->row(same.first()));
}

// ---- menu handlers

void xyVoteAverageGraph::menuDisplayOrder_Click(int index)
{
    RirareProcess &process = m_workshop.process;
    // In the plain view the choice stays in averageOrder only during the draw: choosing 1 while 0
    // is stored orders and draws by 1, then puts 0 back. The cumulative and weighted views leave
    // the new order stored.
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
    // The command is a switch: if the list is already in a diversity order, in either direction,
    // it goes back to the average order instead of sorting again.
    if (process.listOrder == kOrderDiversityAscending || process.listOrder == kOrderDiversityDescending) {
        menuDisplayOrder_Click(process.averageOrder);
        return;
    }
    // The direction follows the average order. Low to high gives ascending diversity; both other
    // orders, alphabetical included, give descending.
    process.listOrder = process.averageOrder == kLowToHigh ? kOrderDiversityAscending : kOrderDiversityDescending;
    orderByDiversity(process.items, currentAssessment(), process.listOrder == kOrderDiversityDescending);
    m_chart->hide();
    drawGraphCategories(currentAssessment(), process.averageGraphStart);
}

void xyVoteAverageGraph::cumulativeOn()
{
    // Dropped before drawing, so that the weighted and the cumulative view are not both marked as
    // shown.
    m_weightedShown = false;
    drawGraphCategoriesCumulative(m_workshop.process.averageGraphStart);
    hideBenchMarks();
}

void xyVoteAverageGraph::cumulativeOff()
{
    // The flag goes first and the items are put back in the order of the current assessment's
    // averages before the plain graph is drawn, as the bars follow the item order.
    m_cumulativeShown = false;
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    drawGraphCategories(currentAssessment(), m_workshop.process.averageGraphStart);
    checkOnOff(QStringLiteral("menuDisplayShowCumulative"), false);
}

void xyVoteAverageGraph::weightedOn()
{
    // The draw can refuse by returning false. Flags and benchmarks change only after it succeeds,
    // so a refusal leaves the view as it was.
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
    // Every category is marked as shown, besides turning the filter off, so an earlier selection
    // does not linger in the flags. matrixGraphSelection makes the same reset.
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
    redrawCurrentMode();
}

void xyVoteAverageGraph::demographicsOn()
{
    if (!dialogAccepted(Form::Demographics))
        return;
    // The filter changes whose votes count towards the averages, so the order has to be worked out
    // again before the redraw.
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    redrawCurrentMode(true);
}

void xyVoteAverageGraph::demographicsOff()
{
    // The filter is held in three places, a flag, a text with the vote and the names with the
    // process. The digit keys in Form_KeyDown set the same three, so they have to be changed
    // together.
    m_workshop.process.demographicFilterOn = false;
    m_workshop.vote.demographicFilterText.clear();
    m_workshop.process.demographicFilterNames.clear();
    m_filterLabel->hide();
    applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, currentAssessment());
    redrawCurrentMode(true);
}

void xyVoteAverageGraph::Command1_Click()
{
    const RirareProcess &process = m_workshop.process;
    int enabled = 0;
    for (int i = 0; i < 10; ++i) {
        QAction *a = action(QStringLiteral("popupMenuAssess%1").arg(i));
        // The short prefix counts towards the width, while the vote kind is added after the
        // shortening and so is never cut off. An assessment called "Impact" in first place starts
        // as "A1: Impact".
        QString caption = (i == 9 ? QStringLiteral("MP") : QStringLiteral("A%1").arg(i + 1)) + QStringLiteral(": ")
            + expandLookUps(process, process.assessmentNames[size_t(i)]);
        caption = fitTextToLabel(caption);
        caption += voteKindSuffix(process, i);
        a->setText(caption);
        a->setEnabled(process.assessments[size_t(i)].active);
        if (a->isEnabled())
            ++enabled;
    }
    // A Rirare graph plots assessments against each other, so it needs two. The count uses the
    // active flags, with entry 9 taken before its own rule further down replaces its state.
    action(QStringLiteral("popUpMenuRirareGraph"))->setEnabled(enabled >= 2);
    QAction *multiplot = action(QStringLiteral("popupMenuAssess9"));
    // This is exactly what the loop gives for an unnamed multiplot without a suffix, so only then
    // is the standard caption used.
    if (multiplot->text() == QLatin1String("MP: "))
        multiplot->setText(QStringLiteral("MP : MultiPlot"));
    multiplot->setEnabled(process.multiplotSettings.enabled);
    m_assessMenu->popup(QCursor::pos());
}

void xyVoteAverageGraph::popUpMenuAssess_Click(int index)
{
    setCurrentAssessment(index + 1);
    // Index 9 is tested first, so the multiplot never looks up a screen of its own. Any kind but
    // Balance stays in this window, which drops the hidden bands, the diversity mark and the
    // cumulative view before drawing.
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
    // Comes last, since the new window is opened with this one as an argument.
    unload();
}

void xyVoteAverageGraph::matrixGraphSelection(bool fromMenu)
{
    RirareProcess &process = m_workshop.process;
    // What is shown starts from the automatic settings before the selection dialog opens, so the
    // dialog begins with those and not with what an earlier graph left behind.
    process.overlaysShown = process.overlaysAuto;
    process.cofIShown[0] = process.cofIAuto[0];
    process.boundariesShown = process.boundariesAuto;
    // From the menu, confirming the selection closes this window.
    formRegistry().open(Form::ShownPairs, this,
        {{QStringLiteral("modal"), true}, {QStringLiteral("centred"), true}, {QStringLiteral("setForm"), fromMenu}});
    for (Category &category : process.categories)
        category.shown = true;
    process.categoryFilterActive = false;
}

// ---- chart events

void xyVoteAverageGraph::chartMouseDown(int button, int x, int y)
{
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
        // The multiplot has no benchmarks, cumulative views or diversity order. The first three
        // are submenus, so their menuAction is what gets disabled in the parent menu.
        const bool plain = currentAssessment() != 10;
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
    if (m_chart->Tools().Count() < 2)
        return;
    chart::ChartTool &arrow = m_chart->Tools().Items(1);
    if (!arrow.Active()) {
        // The arrow is placed before it is switched on, so that it does not first appear where it
        // last stood.
        positionCutter(17, valueIndex);
        arrow.setActive(true);
    }
    positionCutter(17, valueIndex);
    m_frame->raise();
}

void xyVoteAverageGraph::chartMouseMove(int x, int y)
{
    m_chart->unsetCursor();
    // The 500 twips added to y make the buttons appear early, about 33 pixels above them. With
    // Command1 at 600 pixels (9000 twips), a pointer at 567 gives 8505 + 500 = 9005 and shows
    // them; at 566 the sum is 8990 and they stay hidden.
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

// A row outside the list is ignored, so callers may pass -1, a remembered row or the last row of
// an empty list.
void xyVoteAverageGraph::selectLine(int row)
{
    QListWidget *list = m_frame->List1();
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

// Tries the keys from top to bottom and returns true once one is taken, even if it had nothing to
// do; false lets Qt handle the key. The order matters, because several codes appear more than once
// with different modifiers or views. Both keyPressEvent and eventFilter come here with codes from
// keyCodeOf.
bool xyVoteAverageGraph::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The graph waits for a revote: its keys wait too.
    if (m_revoting)
        return true;
    RirareProcess &process = m_workshop.process;
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = mods == Qt::NoModifier;
    const bool altOnly = mods == Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool reshow = reshowShown();
    QListWidget *list = m_frame->List1();
    const int row = list->currentRow();

    if (none && key >= 49 && key <= 57) {
        // Keys 1 to 9 are codes 49 to 57 and choose groups 0 to 8. The hook, if set, names the
        // group; otherwise it comes from the stored list, where an index past the end gives an
        // empty name and changes nothing.
        const QString group = m_hooks.demographicGroup ? m_hooks.demographicGroup(key - 49)
                                                        : m_workshop.vote.demographicGroups.value(key - 49);
        if (group.isEmpty())
            return true;
        process.demographicFilterOn = true;
        // The group is held between colons, so "North" is stored as ":North:".
        m_workshop.vote.demographicFilterText = QLatin1Char(':') + group + QLatin1Char(':');
        process.demographicFilterNames = m_workshop.vote.demographicFilterText;
        applyAverageDisplayOrder(m_workshop, process.averageOrder, currentAssessment());
        redrawCurrentMode(true);
        return true;
    }
    if (none && key == 48) {
        if (process.demographicFilterOn)
            demographicsOff();
        return true;
    }
    // Alt+D during a reshow also records the label's state in statsBoxOn; Ctrl+D further down
    // changes the label alone. This test must stay above the general Alt block, which takes every
    // remaining key held with Alt only.
    if (altOnly && key == 68 && reshow) {
        m_averageLabel->setVisible(!m_averageLabel->isVisible());
        process.statsBoxOn = m_averageLabel->isVisible() ? 1 : 0;
        return true;
    }
    if (key == 45 && m_frame->isVisible()) {
        insertItemOver(this, process, m_hooks.insertItem);
        m_frame->Command6()->setVisible(hasNewVotingItems(process));
        return true;
    }
    // Escape works in layers: it first closes an open zazude view, then acts as Command3 outside
    // display mode, and only otherwise shows the way on.
    if (key == 27 && m_zazudeActive) {
        m_picture->hide();
        closeZazudeVote();
        return true;
    }
    if (key == 27 && !isDisplayMode(m_session->runMode)) {
        Command3_Click();
        return true;
    }
    // Escape goes nowhere while a show runs: the way on is shown instead.
    if (key == 27) {
        showWayOn(this, kAverageWayOn);
        return true;
    }
    if (key == 114 && currentAssessment() != 10) {
        menuDisplayDiversity_Click();
        return true;
    }
    // Alt with Up or Down must be tested before the plain arrows, because those tests do not look
    // at modifiers and would turn the page instead.
    if (altOnly && key == 38) {
        showButtons();
        return true;
    }
    if (altOnly && key == 40) {
        hideButtons();
        return true;
    }
    // Outside a reshow these keys turn the page. During one they go to the line above and show
    // that item, and at the first line, or with none selected, they are taken without effect.
    if (key == 33 || key == 37 || key == 38) {
        if (!reshow)
            Command4_Click(0);
        else if (row >= 1) {
            selectLine(row - 1);
            zazudeVote();
        }
        return true;
    }
    // The mirror of the step back. With no current line the row is -1, so a reshow moves to the
    // first line if the list has one.
    if (key == 34 || key == 39 || key == 40) {
        if (!reshow)
            Command4_Click(1);
        else if (row < list->count() - 1) {
            selectLine(row + 1);
            zazudeVote();
        }
        return true;
    }
    if ((key == 36 || key == 35) && reshow) {
        selectLine(key == 36 ? 0 : list->count() - 1);
        zazudeVote();
        return true;
    }
    if (key == 118) {
        if (m_hooks.spellCheck)
            m_hooks.spellCheck();
        return true;
    }
    if (key == 117) {
        drawGraphCategoriesCumulative(process.averageGraphStart);
        return true;
    }
    // All other keys with Alt alone end here, known or not, so that an Alt letter does not fall
    // through to the identifier search below.
    if (altOnly) {
        if (key == 83)
            Command6_Click();
        else if (key == 76)
            listButton_Click();
        else if (key == 73 && m_info->isVisible())
            m_info->click();
        else if (key == 85) {
            if (dialogAccepted(Form::Subgroup, false))
                redrawCurrentMode();
        } else if (key == 71) {
            demographicsOn();
        }
        return true;
    }
    if (key == 82 && (mods & Qt::AltModifier) && (mods & (Qt::ShiftModifier | Qt::ControlModifier))
        && list->count() > 0) {
        dialogAccepted(Form::ListReduction);
        return true;
    }
    if ((key == 121 && mods == Qt::ShiftModifier) || key == 92) {
        m_menu->popup(QCursor::pos());
        return true;
    }
    // The suffix stays in force for later searches: Shift+2 and then C looks for C with suffix 2,
    // and Shift+1 goes back to letters without one.
    if (shift && key >= 49 && key <= 54) {
        m_identifierSuffix = key == 49 ? QString() : QString(QChar(key));
        return true;
    }
    if (key == 68 && (mods & Qt::ControlModifier)) {
        m_averageLabel->setVisible(!m_averageLabel->isVisible());
        return true;
    }
    if (key >= 65 && key <= 90) {
        identifierSearch(QChar(key));
        return true;
    }
    // Only keys that nothing above has taken get here, so stepping, Home, End and letters still
    // work during a reshow and any other plain key ends it.
    if (none && reshow && key != 32) {
        m_picture->hide();
        closeZazudeVote();
        return true;
    }
    if (none && key == 32 && !reshow) {
        Command3_Click();
        return true;
    }
    if (none && key == 32 && reshow) {
        m_picture->hide();
        closeZazudeVote();
        return true;
    }
    return false;
}

void xyVoteAverageGraph::identifierSearch(QChar letter)
{
    QListWidget *list = m_frame->List1();
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    // The line becomes current even when its votes cannot be shown; cumulative averages and the
    // multiplot then give a message instead of the zazude view.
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
    // The list's own keys are taken before Form_KeyDown sees them. Otherwise the menu key would
    // open the graph's menu, and Return would close a reshow instead of showing the current line.
    if (watched == list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int code = keyCodeOf(key);
        if ((code == 121 && held == Qt::ShiftModifier) || code == 92 || key->key() == Qt::Key_Menu) {
            showListPopup(false, list->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // During a revote Return does nothing but is still taken, so the list does not act on
            // it either.
            if (!m_revoting)
                List1_KeyPress(13);
            return true;
        }
    }
    // A list widget gets its mouse events on the viewport, so both are watched. A right press
    // first makes the line under the pointer current, since the popup's commands work on the
    // current line. Left releases are passed on to the list after List1_Click.
    if (watched == list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                if (QListWidgetItem *line = list->itemAt(mouse->position().toPoint()))
                    list->setCurrentItem(line);
                showListPopup(true, mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                List1_Click();
        } else if (event->type() == QEvent::MouseMove && !m_frameResizing) {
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
    // The frame's mouse events are only looked at here, not taken, so the frame still gets them.
    if (watched == m_frame)
        frameMouse(event);
    // While the zazude picture is up, a press on it or on any watched label closes it and goes no
    // further.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == m_picture || watched == m_averageLabel || watched == m_filterLabel
            || qobject_cast<QLabel *>(watched))
        && watched != m_frame && m_picture->isVisible()) {
        closeZazudeVote();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void xyVoteAverageGraph::placeFrameButtons(double threshold)
{
    QPushButton *editor = m_frame->cmd_showfulllist();
    QPushButton *voteNew = m_frame->Command6();
    const int gap = 16;
    const int closeLeft = m_frame->Image3()->x();
    // The buttons are laid out from the right, each 16 pixels from its neighbour, and move only if
    // the editor button stays beyond the threshold. With the close image at 300 and a button 100
    // wide, its place is 184 pixels or 2760 twips: enough for a threshold of 500, not for 3500.
    if ((closeLeft - editor->width() - gap) * kTwips > threshold) {
        editor->move(closeLeft - editor->width() - gap, editor->y());
        voteNew->move(editor->x() - voteNew->width() - gap, voteNew->y());
    }
}

// Moves or resizes the side-list frame. Moving without a button picks a cursor shape from the
// pointer's place, and a later drag reads that shape to know what to do, so the cursor holds the
// state between events. A press stores the grab point and a release lets the graph adapt.
void xyVoteAverageGraph::frameMouse(QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint p = mouse->position().toPoint();
    const QRect list = m_frame->List1()->geometry();
    if (type == QEvent::MouseButtonPress) {
        m_grab = p;
        return;
    }
    if (type == QEvent::MouseButtonRelease) {
        GrowShrinkGraph();
        return;
    }
    // Processing events during a resize can deliver further moves; these are dropped until the
    // current one is finished.
    if (m_frameResizing)
        return;
    const bool held = mouse->buttons() & Qt::LeftButton;
    if (!held) {
        // Above the list the frame is moved; from about 13 pixels above the list's lower edge its
        // height is changed, and right of the list its width, or both where the two meet. Left of
        // the list the arrow wins over all of these.
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (p.y() < list.top())
            shape = Qt::SizeAllCursor;
        else if (p.y() > list.bottom() - 200 / kTwips)
            shape = Qt::SizeVerCursor;
        else if (p.x() > list.right())
            shape = Qt::SizeHorCursor;
        if (p.x() > list.right() && shape == Qt::SizeVerCursor)
            shape = Qt::SizeFDiagCursor;
        if (p.x() < list.left())
            shape = Qt::ArrowCursor;
        m_frame->setCursor(shape);
        return;
    }
    const Qt::CursorShape shape = m_frame->cursor().shape();
    const double x = p.x() * kTwips;
    const double y = p.y() * kTwips;
    // The pointer must be past 2000 twips across or 1600 down, about 133 and 107 pixels, which
    // keeps the frame from being dragged too small. The corner needs only one of the two and then
    // checks each side separately.
    const bool corner = shape == Qt::SizeFDiagCursor && (x > 2000 || y > 1600);
    const bool bottom = shape == Qt::SizeVerCursor && y > 1600;
    const bool right = shape == Qt::SizeHorCursor && x > 2000;
    if (corner || bottom || right) {
        m_frameResizing = true;
        // The frame's geometry is in window coordinates, while p is relative to the frame, so the
        // pointer is mapped again for the new edges.
        const QPoint cursor = mapFromGlobal(mouse->globalPosition().toPoint());
        QRect frame = m_frame->geometry();
        if (bottom || (corner && y > 1600))
            frame.setHeight(cursor.y() - frame.top());
        // Dragging the corner changes the width only beyond 5355 twips (357 pixels); nearer than
        // that only the height follows.
        if (right || (corner && x > 5355))
            frame.setWidth(cursor.x() - frame.left());
        m_frame->place(frame);
        placeFrameButtons(right ? 3500 : 500);
        if (right)
            for (QPushButton *b : {m_frame->cmd_showfulllist(), m_frame->Command6()})
                b->setVisible(frame.width() - 200 / kTwips > b->x() + b->width()
                    && (b != m_frame->Command6() || hasNewVotingItems(m_workshop.process)));
        DoList1ScrollBar();
        // Lets the new size be painted during the drag; m_frameResizing is still set, so no second
        // resize starts inside this one.
        QCoreApplication::processEvents();
    } else if (shape == Qt::SizeAllCursor) {
        // p is relative to the frame, so its distance from the grab point is how far the frame
        // lags behind: grabbed at 40 and now at 55, it moves 15 pixels right. Only the top goes
        // through movedFrameTop, which works in twips and is given the window's height.
        const int left = m_frame->x() + p.x() - m_grab.x();
        const double top = movedFrameTop(m_frame->y() * kTwips, (p.y() - m_grab.y()) * kTwips, height() * kTwips);
        m_frame->move(left, int(std::lround(top / kTwips)));
    }
    m_frameResizing = false;
}

}  // namespace tallix::rirare

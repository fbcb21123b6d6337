/*
 * Fills and shows the list of items found on the graph and turns its selection and events into
 * session state and signals. Filling compares item identifiers with the captions of the scene and
 * the overlap groups, then writes the lines in list order; showing takes the place from the axes
 * and the colours and font from the process. A selected line is mapped back to its item through
 * its text, and the index goes into the shared session. Commands that change items must refill the
 * list, which drops the selection, so they select a row afterwards.
 */
#include "rirare/graphwin/forms/SideListController.h"

#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/GraphWindowOpener.h"
#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace tallix::rirare {

SideListController::SideListController(QWidget *window, Workshop &workshop, const GraphScene &scene,
    const GraphState &state, GraphSession &session, const GraphHooks &hooks, GraphWindowOpener &opener)
    : QObject(window)
    , m_window(window)
    , m_workshop(workshop)
    , m_scene(scene)
    , m_state(state)
    , m_session(session)
    , m_hooks(hooks)
    , m_opener(opener)
{
    m_panel = new SideList(window);
}

void SideListController::fill()
{
    const RirareProcess &process = m_workshop.process;
    QListWidget *list = m_panel->List1();
    list->clear();
    m_workshop.info(QStringLiteral("Making Item Listing"));
    // Holds positions in process.items, not item numbers; sideListOrder() then decides the order
    // of the lines.
    QList<qsizetype> onGraph;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        const QString &identifier = process.items[i].identifierLetter;
        bool found = false;
        // The break leaves only the element loop; the !found test ends the walk over the four pair
        // families.
        for (int p = 0; p < 4 && !found; ++p)
            for (const GraphElement &e : m_scene.elements(pairFamilies(p).label))
                if (e.visible && withoutPairMarks(e.caption) == identifier) {
                    found = true;
                    break;
                }
        // An item named in an overlap group counts as on the graph even when it has no visible
        // label of its own.
        for (const QStringList &group : m_state.overlaps.lists())
            for (const QString &caption : group)
                found = found || withoutPairMarks(caption) == identifier;
        if (found)
            onGraph.append(i);
    }
    for (qsizetype i : sideListOrder(process, onGraph)) {
        auto *line = new QListWidgetItem(sideListLine(process, i), list);
        // The item number is kept with the line as data, apart from the text shown.
        line->setData(Qt::UserRole, int(process.items[i].itemNumber));
    }
    m_panel->DoList1ScrollBar();
}

QRect SideListController::show()
{
    const RirareProcess &process = m_workshop.process;
    const GraphElement &x = m_scene.at(kHorizontalLine);
    const GraphElement &y = m_scene.at(kVerticalLine);
    const double panelWidth = x.x2 - x.x1;
    const double panelHeight = 1600;
    // Any position other than 0 puts the panel at the window's top; 0 puts it at the end of the
    // vertical line.
    const double panelTop = process.listPopupPosition != 0 ? 0 : y.y2;
    QListWidget *list = m_panel->List1();
    QPalette palette = list->palette();
    // With the high bit set the stored value is a system colour, and the list keeps the base
    // colour it has.
    if ((process.sideListBackColour & 0x80000000) == 0)
        palette.setColor(QPalette::Base, processColour(process.sideListBackColour));
    palette.setColor(QPalette::Text, processColour(process.sideListForeColour));
    list->setPalette(palette);
    list->setFont(sideListFont(process));
    // A panel too low for the window's bottom edge is lifted to end on it.
    QRect panel(pixelsOf(x.x1), pixelsOf(panelTop), pixelsOf(panelWidth), pixelsOf(panelHeight));
    // The panel keeps its size when lifted: in a window 700 high, a panel from 650 with height 100
    // ends at 749, so its bottom goes to 699 and its top to 600. The caller gets this final place.
    if (panel.bottom() > m_window->height())
        panel.moveBottom(m_window->height() - 1);
    m_panel->place(panel);
    m_panel->show();
    m_panel->raise();
    list->show();
    // An empty list has no row to select, and a closed graph must not draw the keyboard focus to
    // its list.
    if (list->count() > 0 && !process.rirareGraphClosed) {
        list->setCurrentRow(0);
        list->setFocus();
    }
    updateVoteNew();
    return panel;
}

void SideListController::hide()
{
    m_panel->hide();
}

bool SideListController::isVisible() const
{
    return m_panel->isVisible();
}

void SideListController::updateVoteNew()
{
    m_panel->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
}

QString SideListController::selectedLine() const
{
    const QListWidgetItem *line = m_panel->List1()->currentItem();
    return line ? line->text() : QString();
}

bool SideListController::selectIdentifier(const QString &identifier)
{
    QListWidget *list = m_panel->List1();
    // The first matching line wins if an identifier stands there twice, and the selection stays as
    // it was when none matches.
    for (int i = 0; i < list->count(); ++i)
        if (lineIdentifier(list->item(i)->text()) == identifier) {
            list->setCurrentRow(i);
            return true;
        }
    return false;
}

void SideListController::takeSelectedItem()
{
    const QString line = selectedLine();
    if (line.isEmpty())
        return;
    // A negative index means that the line names no item; the session then keeps its former
    // values.
    const qsizetype item = lineItem(m_workshop.process, line);
    if (item < 0)
        return;
    m_session.selectedItem = int(item);
    m_session.editItemIndex = int(item);
}

void SideListController::takeSelectedIdentifier()
{
    const RirareProcess &process = m_workshop.process;
    const QListWidget *list = m_panel->List1();
    // Look-ups are expanded before the identifier is cut out, unlike in takeSelectedItem(). An
    // empty identifier keeps the loop from running, so items without a letter are not matched by
    // mistake.
    const QString line
        = list->currentItem() ? expandLookUps(process, list->currentItem()->text()) : QString();
    const QString identifier = lineIdentifier(line);
    for (qsizetype i = 0; i < process.items.size() && !identifier.isEmpty(); ++i)
        if (process.items[i].identifierLetter == identifier) {
            m_session.selectedItem = int(i);
            m_session.selectedListIndex = list->currentRow();
            return;
        }
}

void SideListController::editSelectedItem(bool fromDoubleClick)
{
    QListWidget *list = m_panel->List1();
    // Read before the editor opens, because fill() clears the list and its current row with it.
    const int remembered = list->currentRow();
    const qsizetype item = lineItem(m_workshop.process, selectedLine());
    if (item >= 0)
        m_session.editItemIndex = int(item);
    openItemEditor(m_window, m_session.editItemIndex);
    if (fromDoubleClick) {
        // The order must be restored before fill(), which builds the lines from the items as they
        // then stand.
        restoreListOrder(m_workshop);
        if (m_hooks.showRiskList)
            m_hooks.showRiskList();
    }
    fill();
    // The row is remembered by number, not by item. If row 7 was selected and 5 lines are left,
    // the first line is taken.
    if (fromDoubleClick)
        list->setCurrentRow(remembered >= 0 && remembered < list->count() ? remembered : 0);
}

void SideListController::insertItem()
{
    m_opener.insertItem();
    updateVoteNew();
    fill();
    QListWidget *list = m_panel->List1();
    // An empty list gives row -1, which Qt takes as no selection.
    list->setCurrentRow(list->count() - 1);
}

void SideListController::chooseColour(bool text)
{
    chooseListColour(m_workshop.process, *m_panel, text, m_window);
}

void SideListController::chooseFont()
{
    chooseListFont(m_workshop.process, *m_panel, false);
}

SideListController::Route SideListController::filter(QObject *watched, QEvent *event)
{
    QListWidget *list = m_panel->List1();
    // This only refreshes the button; the event runs on to the viewport test below and comes back
    // as NotMine.
    if (watched == list && event->type() == QEvent::FocusIn)
        updateVoteNew();
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Other modifiers, such as the keypad's, are masked out so that the comparison with Shift
        // alone still holds.
        const Qt::KeyboardModifiers held
            = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_F10 && held == Qt::ShiftModifier) || key->key() == Qt::Key_Menu) {
            // A key press has no pointer position, so the menu is asked for at the list's top left
            // corner.
            emit popupRequested(list->mapToGlobal(QPoint(0, 0)), false);
            return Route::Consumed;
        }
        // The arrow and page keys move through the lines, as in any list; the window takes the rest.
        static const QList<int> kLineKeys{
            Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        // Shift is let through with the line keys; with Ctrl or Alt held they go to the window
        // instead.
        if (!(held & (Qt::AltModifier | Qt::ControlModifier)) && kLineKeys.contains(key->key()))
            return Route::ToList;
    }
    // Qt delivers a list's mouse events to its viewport, while key and focus events arrive at the
    // list itself.
    if (watched != list->viewport())
        return Route::NotMine;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The line under the pointer is selected first, as the list does it.
        if (QListWidgetItem *line = list->itemAt(mouse->position().toPoint()))
            list->setCurrentItem(line);
        const Qt::MouseButton button = mouse->button();
        emit pressed(button);
        // A right press is kept from the list once the signal is out; the other buttons still get
        // the list's own handling.
        return button == Qt::RightButton ? Route::Consumed : Route::ToList;
    }
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (at.x() != m_lastMouse.x() && at.y() != m_lastMouse.y()) {
            m_lastMouse = at;
            // The height is mapped from the viewport to the window, the coordinates the signal
            // promises.
            emit pointerAt(list->viewport()->mapTo(m_window, at).y());
        }
    }
    return Route::ToList;
}

}  // namespace tallix::rirare

/*
 * Turns the key presses and mouse events of the average graph's parts into actions of the window.
 * Events arrive in filter, which deals with the side list's own keys and clicks first and passes
 * other keys to keyDown. There the window's state is gathered and looked up in the key table, and
 * runKeyStep carries out the command found. A true result means the event is used up; false lets
 * the widget handle it as usual.
 */
#include "rirare/graphwin/forms/AverageGraphInput.h"

#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageButtonRow.h"
#include "rirare/graphwin/forms/AverageChartEvents.h"
#include "rirare/graphwin/forms/AverageGraphHost.h"
#include "rirare/graphwin/forms/AverageGraphKeyMap.h"
#include "rirare/graphwin/forms/AverageSideListCommands.h"
#include "rirare/graphwin/forms/AverageViewCommands.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/GraphWinLogic.h"
#include "rirare/graphwin/forms/SideListFrameSizer.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/itemlist/ItemGrid.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace tallix::rirare {

// Only references are kept, so the window, workshop and host must outlive this object.
AverageGraphInput::AverageGraphInput(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_host(host)
{
}

int AverageGraphInput::keyCodeOf(const QKeyEvent *event)
{
    static const QString kShifted = QStringLiteral(")!@#$%^&*(");
    const int key = event->key();
    // The place of the sign in the string is its digit: '%' stands at 5 and gives 53, the code of
    // '5'. The bound of 0x80 keeps Qt's large codes for special keys away from the QChar
    // conversion.
    if ((event->modifiers() & Qt::ShiftModifier) && key < 0x80 && kShifted.contains(QChar(key)))
        return 48 + int(kShifted.indexOf(QChar(key)));
    return chart::chartKeyCode(event);
}

bool AverageGraphInput::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The graph waits for a revote: its keys wait too.
    if (m_window.revoting())
        return true;
    const SideList *frame = m_window.sideList();
    const QListWidget *list = frame->List1();
    // The table sees only this snapshot, never the widgets, so whatever a key's meaning depends on
    // has to be filled in here.
    AverageKeyState state;
    state.reshow = m_window.reshowShown();
    state.reshowActive = m_window.zazudeActive();
    state.listShown = frame->isVisible();
    state.displayMode = isDisplayMode(m_window.session().runMode);
    state.computed = m_window.currentAssessment() == 10;
    state.row = list->currentRow();
    state.lines = list->count();
    const std::optional<AverageKeyStep> step = AverageGraphKeyMap::lookUp(key, modifiers, state);
    if (!step)
        return false;
    // A step of Nothing also ends in true: the key is swallowed, so the list does not act on it
    // either.
    runKeyStep(*step);
    return true;
}

void AverageGraphInput::runKeyStep(const AverageKeyStep &step)
{
    using C = AverageKeyCommand;
    RirareProcess &process = m_workshop.process;
    AverageSideListCommands &lines = m_window.listCommands();
    AverageViewCommands &view = m_window.viewCommands();
    QLabel *averageLabel = m_window.labelAverageScore();
    switch (step.command) {
    case C::Nothing:
        return;
    case C::DemographicGroup: {
        // The number counts from 0, so key 3 asks for group 2. A group without a name leaves the
        // present filter untouched.
        const QString group = m_host.demographicGroup(step.number);
        if (group.isEmpty())
            return;
        process.demographicFilterOn = true;
        // The name is enclosed in colons, "North" becoming ":North:". The filter must be set
        // before the order is applied, and the order before the redraw.
        m_workshop.vote.demographicFilterText = QLatin1Char(':') + group + QLatin1Char(':');
        process.demographicFilterNames = m_workshop.vote.demographicFilterText;
        applyAverageDisplayOrder(m_workshop, process.averageOrder, m_window.currentAssessment());
        m_window.redrawCurrentMode(true);
        return;
    }
    case C::DemographicsOffIfOn:
        if (process.demographicFilterOn)
            view.demographicsOff();
        return;
    case C::ToggleStatisticsBox:
        averageLabel->setVisible(!averageLabel->isVisible());
        // Read back after the switch, so the stored flag follows what is really visible.
        // ToggleAverageLabel switches the same label but leaves this flag alone.
        process.statsBoxOn = averageLabel->isVisible() ? 1 : 0;
        return;
    case C::ToggleAverageLabel:
        averageLabel->setVisible(!averageLabel->isVisible());
        return;
    case C::InsertItem:
        m_host.insertItem(&m_window);
        // Worked out again whether or not an item was added, as the result of insertItem is not
        // used.
        m_window.sideList()->Command6()->setVisible(hasNewVotingItems(process));
        return;
    case C::CloseReshow:
        m_window.img_chart()->hide();
        m_window.closeZazudeVote();
        return;
    case C::Close:
        return m_window.Command3_Click();
    case C::WayOn:
        return showWayOn(&m_window, kAverageWayOn);
    case C::Diversity:
        return view.menuDisplayDiversity_Click();
    case C::ShowButtons:
        return m_window.showButtons();
    case C::HideButtons:
        return m_window.hideButtons();
    case C::Page:
        return m_window.Command4_Click(step.number);
    case C::ReshowLine:
        // zazudeVote takes no line number, so the line has to be selected before it.
        lines.selectLine(step.number);
        m_window.zazudeVote();
        return;
    case C::SpellCheck:
        m_host.spellCheck();
        return;
    case C::Cumulative:
        return m_window.drawGraphCategoriesCumulative(process.averageGraphStart);
    case C::Store:
        return m_window.Command6_Click();
    case C::ListButton:
        return m_window.listButton_Click();
    case C::InfoButton:
        // Qt's click() works on a hidden button too, so the visibility test keeps the key from
        // doing what the button does not offer.
        if (m_window.buttonRow().info()->isVisible())
            m_window.buttonRow().info()->click();
        return;
    case C::Subgroup:
        // The graph is redrawn only when the dialog was accepted.
        if (m_window.dialogAccepted(Form::Subgroup, false))
            m_window.redrawCurrentMode();
        return;
    case C::DemographicsOn:
        return view.demographicsOn();
    case C::ListReduction:
        m_window.dialogAccepted(Form::ListReduction);
        return;
    case C::Menu:
        // popup returns at once, so the key event ends while the menu is still open.
        m_window.menuAverage()->popup(QCursor::pos());
        return;
    case C::IdentifierSuffix:
        // The number is the key's character code: 49 ('1') clears the suffix, 51 sets it to "3".
        lines.setIdentifierSuffix(step.number == '1' ? QString() : QString(QChar(step.number)));
        return;
    case C::IdentifierSearch:
        return lines.identifierSearch(QChar(step.number));
    }
}

bool AverageGraphInput::filter(QObject *watched, QEvent *event)
{
    SideList *frame = m_window.sideList();
    QListWidget *list = frame->List1();
    AverageSideListCommands &lines = m_window.listCommands();
    // Getting the focus only refreshes the button; the event itself goes on to the list.
    if (watched == list && event->type() == QEvent::FocusIn)
        frame->Command6()->setVisible(hasNewVotingItems(m_workshop.process));
    if (watched == list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int code = keyCodeOf(key);
        // The key table gives Shift+F10 (121) and 92 to the window's menu. Caught here first, they
        // open the item menu while the list has the focus, at the list's corner because there is
        // no mouse position.
        if ((code == 121 && held == Qt::ShiftModifier) || code == 92 || key->key() == Qt::Key_Menu) {
            lines.showListPopup(false, list->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        // Enter is used up during a revote as well, but then does nothing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!m_window.revoting())
                lines.List1_KeyPress(13);
            return true;
        }
    }
    // Qt delivers a scroll area's mouse events to its viewport, not to the list itself.
    if (watched == list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                // The line under the pointer becomes current before the menu opens; a click on
                // empty space leaves the current line as it was.
                if (QListWidgetItem *line = list->itemAt(mouse->position().toPoint()))
                    list->setCurrentItem(line);
                lines.showListPopup(true, mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Handled on release because the press, which is passed on, has by then let the list
            // move its selection.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                lines.List1_Click();
        } else if (event->type() == QEvent::MouseMove && !m_window.frameSizer().resizing()) {
            list->viewport()->unsetCursor();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && (watched == list || watched == m_window.keyTarget())) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The window sees every other key first.
        if (keyDown(keyCodeOf(key), key->modifiers()))
            return true;
    }
    // The sizer only looks on; the frame still gets its events.
    if (watched == frame)
        m_window.frameSizer().mouse(event);
    QLabel *picture = m_window.img_chart();
    // Any watched label closes the reshow, but only while the picture is visible; otherwise the
    // press goes on to the label.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == picture || watched == m_window.labelAverageScore() || watched == m_window.labelFilter()
            || qobject_cast<QLabel *>(watched))
        && watched != frame && picture->isVisible()) {
        m_window.closeZazudeVote();
        return true;
    }
    return false;
}

}  // namespace tallix::rirare

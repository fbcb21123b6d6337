/*
 * Lets the operator choose an assessment and a start item, runs a vote over the new items and then
 * puts the workshop's resume position back. VoteNewItems creates the first dialog and blocks in a
 * nested event loop until it is destroyed; the run itself happens inside that loop, started by a
 * queued call. The second dialog hands its answer back by writing into a variable of
 * cmd_VoteNew_Click, where -1 means that nothing is to run. Both dialogs delete themselves on
 * closing, so code that goes on after a nested loop checks a QPointer before it touches them. The
 * cursor is confined to whichever window has the turn and goes back to the item list when a dialog
 * closes.
 */
#include "rirare/specialvotes/forms/newItemsForm.h"

#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/system/Wait.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/store/RunPosition.h"
#include "rirare/store/MatrixTitle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {
using forms::kTwipsPerPixel;

QWidget *loadedWindow(const QString &name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() == name)
            return *it;
    return nullptr;
}

// Runs the events until the window is gone (closed and deleted): a nested loop, not a poll. At
// the bound it is closed as its close box closes it.
void waitUntilGone(QWidget *window)
{
    QPointer<QWidget> watched(window);
    if (!watched)
        return;
    NestedWait wait(kPresenterWindowMs);
    // Leaving the loop hangs on destruction, not on hiding: newItemsForm hides itself during its
    // run and still has to be waited for.
    QObject::connect(window, &QObject::destroyed, &wait, &NestedWait::finish);
    if (!wait.run() && watched)
        watched->close();
}
// The matrix graph, average graph and balance windows unloaded before a new-item run.
void closeResultWindows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QString name = (*it)->objectName();
        if (name == QLatin1String("xyVoteGraph") || name == QLatin1String("xyVoteAverageGraph")
            || name == QLatin1String("xyVoteBalance"))
            (*it)->close();
    }
}
}  // namespace

void ConfineCursorToItemList()
{
    if (QWidget *list = loadedWindow(QStringLiteral("xyVote")))
        forms::ConfineCursorToForm(list);
}

// The assessment counts from 1 and the options from 0, so assessment 3 starts option 2. One that
// is out of range or not enabled falls back to showing the window. startOn only queues the run,
// which then begins inside waitUntilGone; form must not be used after that wait, since it is
// deleted by then.
void VoteNewItems(RirareProcess &process, VoteData &vote, NewItemsHost &host, bool modal, QWidget *over,
    int assessment)
{
    auto *form = new newItemsForm(process, vote, host, over);
    form->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (assessment >= 1 && assessment <= 9 && form->Option1(assessment - 1)->isEnabled())
        form->startOn(assessment - 1);
    else
        form->show();
    waitUntilGone(form);
}

newItemsForm::newItemsForm(RirareProcess &process, VoteData &vote, NewItemsHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_vote(vote)
    , m_host(host)
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("newItemsForm"));
    setWindowTitle(QStringLiteral("Vote new items from..."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QButtonGroup(this);
    const std::array<NewItemsOption, 9> options = newItemsOptions(process);
    for (int k = 0; k < 9; ++k) {
        QString caption = options.at(size_t(k)).caption;
        // A single ampersand in a button text marks a shortcut key and is not drawn, so it is
        // doubled: "R&D" is passed as "R&&D" and shows as "R&D".
        auto *option = new QRadioButton(caption.replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(k));
        option->setEnabled(options.at(size_t(k)).enabled);
        option->setMinimumWidth(4900 / kTwipsPerPixel);
        group->addButton(option, k);
        layout->addWidget(option);
        m_options[size_t(k)] = option;
    }
    // One option is checked from the start, so OK has an assessment to run without a further
    // click.
    m_options[size_t(firstEnabledOption(options))]->setChecked(true);
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmd_VoteNew_%1").arg(i));
        connect(button, &QPushButton::clicked, this, &newItemsForm::startSoon);
        buttons->addWidget(button);
        m_voteNew[size_t(i)] = button;
    }
    m_voteNew[0]->setText(QStringLiteral("&OK"));
    m_voteNew[0]->setDefault(true);
    m_voteNew[1]->setText(QStringLiteral("Vote New then OLD"));
    m_voteNew[1]->hide();
    m_cancel->setObjectName(QStringLiteral("Command2"));
    connect(m_cancel, &QPushButton::clicked, this, &newItemsForm::Command2_Click);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool newItemsForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        forms::ConfineCursorToForm(this);
    return QDialog::event(event);
}

void newItemsForm::closeEvent(QCloseEvent *event)
{
    // The cursor goes back to the item list before the window disappears; otherwise it would stay
    // confined to the place of a closed window.
    ConfineCursorToItemList();
    QDialog::closeEvent(event);
}

void newItemsForm::Command2_Click()
{
    close();
}

void newItemsForm::startSoon()
{
    // The run waits for the votes: it starts once the click or key that asked for it is over, so
    // that nothing waits on that handler meanwhile. A second press before then asks nothing more.
    if (m_startQueued)
        return;
    m_startQueued = true;
    // Tells a window cancelled before the queued call from one that was not shown at all. startOn
    // through VoteNewItems leaves it hidden, and that run must still go ahead.
    const bool shown = isVisible();
    QTimer::singleShot(0, this, [this, shown] {
        // Closed or cancelled meanwhile: nothing runs.
        if (shown && !isVisible()) {
            m_startQueued = false;
            return;
        }
        // The call below closes the form and runs nested event loops, so the form may be deleted
        // when it returns; the flag is touched only if it still exists.
        QPointer<newItemsForm> self(this);
        cmd_VoteNew_Click();
        if (self)
            m_startQueued = false;
    });
}

void newItemsForm::startOn(int k)
{
    if (k < 0 || k >= 9 || !m_options.at(size_t(k))->isEnabled())
        return;
    m_options.at(size_t(k))->setChecked(true);
    startSoon();
}

// Keeps one order: note the return point, ask for the start item, clear the log, run, restore the
// return point. A start item of -1, from Cancel or from a log that could not be removed, skips the
// run but still passes through resumeAfterNewItems and close.
void newItemsForm::cmd_VoteNew_Click()
{
    // Taken before anything below changes the process, because preparing and running the new items
    // overwrites the position the workshop has to return to.
    const NewItemsReturn back = newItemsReturnPoint(m_process);
    int k = -1;
    for (int i = 0; i < 9 && k < 0; ++i)
        if (m_options.at(size_t(i))->isChecked())
            k = i;
    if (k < 0) {
        prompt().msgBox(QStringLiteral("Please select an assessment."), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return;
    }
    QPointer<newItemsForm> self(this);
    hide();
    // A balance assessment asks for no start item: the start item stays as it is.
    qint16 startItem = m_process.run.startItem;
    if (m_process.screens.at(size_t(k)).voteKind != VoteKind::Balance) {
        // The dialog keeps a reference to startItem, a local variable, so this method must not
        // leave before the dialog has been closed.
        auto *startFrom = new newItemsStartFrom(m_process, startItem);
        m_host.centreOverShow(startFrom);
        startFrom->show();
        waitUntilGone(startFrom);
    }
    if (!self)
        return;
    const QString logToDelete = m_host.logToDelete();
    if (startItem != -1 && !logToDelete.isEmpty()) {
        // A log that cannot go would bring the old position back: the run does not start.
        const FileResult removed = resetRunPositionAndLog(m_process, logToDelete);
        if (!removed) {
            prompt().msgBox(removed.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
            startItem = -1;
        }
    }
    if (startItem != -1) {
        m_host.showBackground();
        prepareNewItemsRun(m_process, k);
        closeResultWindows();
        m_host.startProcess(NewItemsStart{k, startItem});
    }
    // Must follow startProcess, which returns when the run is over; called sooner, the run would
    // overwrite the restored position.
    resumeAfterNewItems(m_process, m_vote, back);
    if (self)
        close();
}

// Holds a reference to the caller's start item and writes to it on every way of closing except an
// OK whose line cannot be matched to an item; the caller's value then stays.
newItemsStartFrom::newItemsStartFrom(const RirareProcess &process, qint16 &startItem, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_process(process)
    , m_startItem(startItem)
    , m_list(new QListWidget(this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("newItemsStartFrom"));
    setWindowTitle(QStringLiteral("Which item would you like to start from?"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("lst_items"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->addItems(newItemsStartLines(process));
    // Selecting the first row gives OK something to read, and so does the automatic answer for a
    // single item in showEvent.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setMinimumSize(7500 / kTwipsPerPixel, 1600 / kTwipsPerPixel);
    m_ok->setObjectName(QStringLiteral("cmd_continue"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &newItemsStartFrom::cmd_continue_Click);
    connect(m_cancel, &QPushButton::clicked, this, &newItemsStartFrom::cmd_Cancel_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &newItemsStartFrom::cmd_continue_Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

void newItemsStartFrom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QPointer<newItemsStartFrom> self(this);
    // Queued so that the window has finished showing before a lone item closes it again.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        if (self->m_list->count() == 1)
            self->cmd_continue_Click();
        else
            forms::ConfineCursorToForm(self);
    });
}

void newItemsStartFrom::cmd_continue_Click()
{
    ConfineCursorToItemList();
    const QList<QListWidgetItem *> chosen = m_list->selectedItems();
    if (chosen.isEmpty()) {
        // Nothing to start from: as Cancel.
        m_startItem = -1;
    } else if (const std::optional<qint16> id = startIdentifierOfLine(m_process, chosen.first()->text())) {
        m_startItem = *id;
    }
    // Set before close(), because closeEvent takes an unanswered window as cancelled and would put
    // -1 over the choice.
    m_answered = true;
    close();
}

void newItemsStartFrom::cmd_Cancel_Click()
{
    m_startItem = -1;
    m_answered = true;
    close();
}

// Escape arrives here; without the override the dialog would go without storing -1.
void newItemsStartFrom::reject()
{
    cmd_Cancel_Click();
}

void newItemsStartFrom::closeEvent(QCloseEvent *event)
{
    // Closed without an answer: as Cancel.
    if (!m_answered)
        m_startItem = -1;
    m_answered = true;
    ConfineCursorToItemList();
    // The base class is left out on purpose: QDialog::closeEvent calls reject() on a visible
    // dialog, which here runs the Cancel path and would replace an OK answer by -1.
    event->accept();
}

}  // namespace tallix::rirare

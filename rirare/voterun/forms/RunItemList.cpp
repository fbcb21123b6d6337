/*
 * Shows the process's items as a tickable list inside the run window and lets the presenter edit
 * them and choose which are voted on. The process holds the data: fill rebuilds the entries from
 * it, and a tick is written back through the itemChanged handler. Row numbers serve as item
 * indexes, so the list must be filled again whenever items are added, removed or reordered.
 * Editing, saving and dialog placement go through the host, which also decides which menu entries
 * appear.
 */
#include "rirare/voterun/forms/RunItemList.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/RuntimeHost.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace tallix::rirare {

RunItemList::RunItemList(RirareProcess &process, VoteRun &run, RuntimeHost &host, QWidget *window)
    : m_process(process)
    , m_run(run)
    , m_host(host)
    , m_window(window)
    , m_list(new QListWidget(window))
{
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setToolTip(QStringLiteral("Click the item, then right click to edit. Double click to select/deselect for voting"));
    m_list->hide();
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *entry) {
        const int row = m_list->row(entry);
        // While voteItem is -1 a tick is not carried into the items. The range test guards the
        // row, which is used directly as an index.
        if (m_run.voteItem == -1 || row < 0 || row >= m_process.items.size())
            return;
        RiskItem &item = m_process.items[row];
        const bool ticked = entry->checkState() == Qt::Checked;
        // itemChanged also comes for changes other than the tick. Leaving here keeps the item's
        // choices for single assessments, which the fill below would overwrite.
        if (ticked == item.selectedForVoting)
            return;
        item.selectedForVoting = ticked;
        item.voteOnAssessment.fill(ticked);
    });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { showMenu(m_list->viewport()->mapToGlobal(at)); });
    m_list->installEventFilter(this);
}

// Rebuilds the list from the process and moves the current row by one for "UP" or "DOWN", in any
// case of letters. Other text, such as the empty string, keeps the row.
void RunItemList::fill(const QString &direction)
{
    m_list->hide();
    int b = m_list->currentRow();
    if (direction.toUpper() == QLatin1String("UP"))
        b = qMax(0, b - 1);
    else if (direction.toUpper() == QLatin1String("DOWN"))
        b = b + 1;
    // Setting the check states would otherwise run the itemChanged handler for entries still being
    // built.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QFont font(m_process.listGridFont.name.isEmpty() ? QStringLiteral("Arial") : m_process.listGridFont.name);
    font.setPointSizeF((m_process.listGridFont.size > 0 ? m_process.listGridFont.size : 8.25)
        * RirareProcess::zoomFactor(m_process.textZoom[3]));
    font.setBold(m_process.listGridFont.bold);
    font.setItalic(m_process.listGridFont.italic);
    m_list->setFont(font);
    for (qsizetype i = 0; i < m_process.items.size(); ++i) {
        const RiskItem &item = m_process.items[i];
        QString text = m_process.showItemIdentifier ? getItemIdentifier(m_process, i) : item.text;
        // The star marks an item with notes or with text in one of boxes 3 to 6.
        if (!item.notes.isEmpty() || !item.box3Text.isEmpty() || !item.box4Text.isEmpty() || !item.box5Text.isEmpty()
            || !item.box6Text.isEmpty())
            text += QLatin1Char('*');
        text = expandLookUps(m_process, text);
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        auto *entry = new QListWidgetItem(text, m_list);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(item.selectedForVoting ? Qt::Checked : Qt::Unchecked);
    }
    // Keeps the row inside the new list: with 5 entries, "DOWN" from row 4 asks for 5 and stays on
    // 4.
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, b, m_list->count() - 1));
    m_list->show();
    Q_EMIT filled();
    m_list->setFocus();
}

// Builds a new menu on each call, from what the host allows and which forms are registered at that
// moment. The caller has to delete it; showMenu does so through a unique_ptr.
QMenu *RunItemList::menu()
{
    auto *menu = new QMenu(m_window);
    menu->setObjectName(QStringLiteral("listEditMenu"));
    if (m_host.canEditListItems()) {
        QAction *edit = menu->addAction(QStringLiteral("&Edit list Item"), this, &RunItemList::editEntry);
        edit->setEnabled(m_list->currentRow() >= 0);
        menu->addAction(QStringLiteral("&Insert item"), this, [this] {
            m_host.editListItem(m_list->currentRow(), true);
            fill(QString());
            m_list->setCurrentRow(m_list->count() - 1);
        });
    }
    QMenu *selecting = menu->addMenu(QStringLiteral("Select &voting items"));
    selecting->setObjectName(QStringLiteral("listSelectVoting"));
    selecting->addAction(QStringLiteral("Select &All"), this, [this] { tickAll(true); });
    selecting->addAction(QStringLiteral("&Delect All"), this, [this] { tickAll(false); });
    selecting->addSeparator();
    selecting->addAction(QStringLiteral("&Choose items..."), this, [this] {
        xyVoteListCheck dialog(m_process, m_window);
        m_host.placeOverShow(&dialog, -2, -2, 0, 0);
        // exec blocks, so the notice to the host is queued beforehand and runs inside the dialog's
        // event loop.
        QTimer::singleShot(0, &dialog, [this, &dialog] { m_host.dialogOpened(&dialog); });
        dialog.exec();
        fill(QString());
    });
    if (m_host.canSpellCheck()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("S&pell check"), this, [this] {
            m_host.spellCheck();
            fill(QString());
        });
    }
    if (formRegistry().has(Form::Preferences)) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("P&references"), this, &RunItemList::preferencesAsked);
    }
    if (formRegistry().has(Form::Categories)) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Modify categories"), this, [this] {
            formRegistry().open(Form::Categories, m_window, {{QStringLiteral("modal"), true}});
        });
    }
    if (m_host.canSaveProcess()) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Save"), this, [this] { m_host.saveProcess(); });
    }
    return menu;
}

void RunItemList::showMenu(const QPoint &at)
{
    const std::unique_ptr<QMenu> shown(menu());
    // Queued before exec for the same reason. Holding shown by reference works because exec keeps
    // this method, and so the pointer, alive.
    QTimer::singleShot(0, shown.get(), [this, &shown] { m_host.menuOpened(shown.get()); });
    shown->exec(at);
}

void RunItemList::editEntry()
{
    if (!m_host.canEditListItems())
        return;
    const int row = m_list->currentRow();
    m_run.editItemIndex = qint16(row);
    m_host.editListItem(row, false);
    fill(QString());
    // fill may leave fewer entries than before, so the row is limited to the last one.
    m_list->setCurrentRow(qMin(row, m_list->count() - 1));
}

bool RunItemList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Every key names the entry the item editors work on.
        m_run.editItemIndex = qint16(m_list->currentRow());
        const bool menuKey = key->key() == Qt::Key_Menu
            || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (menuKey) {
            const QListWidgetItem *current = m_list->currentItem();
            const QRect at = current ? m_list->visualItemRect(current) : QRect();
            // From the keyboard there is no mouse position, so the menu opens at the centre of the
            // current entry, or at the list's top left corner when there is none.
            showMenu(m_list->viewport()->mapToGlobal(current ? at.center() : QPoint(0, 0)));
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_list->currentRow() >= 0
            && m_list->count() > 0 && m_host.canEditListItems()) {
            editEntry();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Ticks or clears the entries one at a time with signals on, since the itemChanged handler is what
// writes the choice to the items. The list is hidden meanwhile and ends on its first row.
void RunItemList::tickAll(bool ticked)
{
    m_list->hide();
    for (int row = 0; row < m_list->count(); ++row) {
        m_list->setCurrentRow(row);
        m_list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->show();
}

}  // namespace tallix::rirare

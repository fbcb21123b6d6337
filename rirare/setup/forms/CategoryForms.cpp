/*
 * Two modal dialogs over the process's categories: one edits the groups and their items, the other
 * picks which groups are shown. In the editor m_editor decides on a change and applies it to the
 * shared process, and the lists are then rebuilt, since their rows are only copies. Rows stand for
 * indexes into categories and items, so the category list and the full item list may not be sorted
 * or filtered. The editor's ticks wait in the widgets until Close, which also saves.
 */
#include "rirare/setup/forms/CategoryForms.h"

#include "common/Prompt.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// Replaces the window flags whole, so no help button appears in the title bar. It is called early
// in the constructors because setWindowFlags hides a window that is already shown.
void dialogFlags(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

// Buttons in a QDialog are auto-default unless told otherwise; with that off, Enter presses a
// button only where one is made the default explicitly.
QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

void tell(const QString &text, Msg icon)
{
    prompt().msgBox(text, Msg::OkOnly | icon, kMatrixTitle);
}

bool ask(const QString &text)
{
    return prompt().msgBox(text, Msg::YesNo | Msg::Question, kMatrixTitle) == MsgResult::Yes;
}

// Walks the list from the top, so the rows come back in ascending order however the user picked
// them. Command3_Click relies on that.
QList<qsizetype> selectedRows(const QListWidget *list)
{
    QList<qsizetype> rows;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected())
            rows.append(r);
    return rows;
}

}  // namespace

xyVoteCategories::xyVoteCategories(RirareProcess &process, const ReferenceSize &size, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_size(size)
    , m_editor(process)
{
    setObjectName(QStringLiteral("xyVoteCategories"));
    dialogFlags(this);
    setWindowTitle(QStringLiteral("Categories"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Defined categories"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Items in category"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Full item list"), this), 0, 2);
    List2 = new QListWidget(this);
    List3 = new QListWidget(this);
    List1 = new QListWidget(this);
    List3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(List2, 1, 0);
    layout->addWidget(List3, 1, 1);
    layout->addWidget(List1, 1, 2);

    auto *left = new QVBoxLayout;
    Command1 = button(QStringLiteral("&Add category"), this);
    Command2 = button(QStringLiteral("&Delete category"), this);
    auto *moves = new QHBoxLayout;
    CommandUp = button(QStringLiteral("Up"), this);
    CommandDown = button(QStringLiteral("Down"), this);
    moves->addWidget(CommandUp);
    moves->addWidget(CommandDown);
    left->addWidget(Command1);
    left->addWidget(Command2);
    left->addLayout(moves);
    layout->addLayout(left, 2, 0);
    Command3 = button(QStringLiteral("&Remove from category"), this);
    layout->addWidget(Command3, 2, 1, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    Command4 = button(QStringLiteral("&Insert in category"), this);
    auto *frame = new QGroupBox(QStringLiteral("Item allocation"), this);
    auto *fl = new QHBoxLayout(frame);
    Option1Exclusive = new QRadioButton(QStringLiteral("Exclusive"), frame);
    Option1NonExclusive = new QRadioButton(QStringLiteral("Non-exclusive"), frame);
    fl->addWidget(Option1Exclusive);
    fl->addWidget(Option1NonExclusive);
    right->addWidget(Command4);
    right->addWidget(frame);
    layout->addLayout(right, 2, 2);
    auto *bottom = new QHBoxLayout;
    Cmd_Reset = button(QStringLiteral("&Clear Categories"), this);
    Command5 = button(QStringLiteral("&Close"), this);
    bottom->addWidget(Cmd_Reset);
    bottom->addStretch(1);
    bottom->addWidget(Command5);
    layout->addLayout(bottom, 3, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, &xyVoteCategories::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &xyVoteCategories::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &xyVoteCategories::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &xyVoteCategories::Command4_Click);
    connect(CommandUp, &QPushButton::clicked, this, [this] { Command7_Click(0); });
    connect(CommandDown, &QPushButton::clicked, this, [this] { Command7_Click(1); });
    connect(Cmd_Reset, &QPushButton::clicked, this, &xyVoteCategories::Cmd_Reset_Click);
    connect(Command5, &QPushButton::clicked, this, &xyVoteCategories::Command5_Click);
    // Both signals are needed: a click on the tick box of the current row changes no row, and
    // moving by keyboard gives no click. The rules on ticks run only after a click.
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { showItemsInCategory(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command4_Click(); });
    connect(List3, &QListWidget::itemDoubleClicked, this, [this] { Command3_Click(); });
    // Connected to clicked, which setChecked does not emit, so neither the initial choice below
    // nor the change back in optionClicked runs the handler.
    connect(Option1Exclusive, &QRadioButton::clicked, this, [this] { optionClicked(true); });
    connect(Option1NonExclusive, &QRadioButton::clicked, this, [this] { optionClicked(false); });
    Option1Exclusive->setChecked(true);
    load();
}

// The full list shows the text of getItemIdentifier, the category list a letter, a colon and the
// text: letter B with "Fire" reads "B: Fire" when expandLookUps leaves the text as it is. The
// index must be a valid position in items.
QString xyVoteCategories::rowText(qsizetype index, bool fromList1) const
{
    const RiskItem &item = m_process.items[index];
    if (fromList1)
        return expandLookUps(m_process, getItemIdentifier(m_process, index));
    return item.identifierLetter + QStringLiteral(": ") + expandLookUps(m_process, item.text);
}

// showCategories may reset corrupt categories, so the members are read after it. The last step
// ticks the first category whenever it has members, whatever its stored selected flag says.
void xyVoteCategories::load()
{
    showItemList();
    showCategories();
    showItemsInCategory();
    if (!m_process.categories.isEmpty() && !m_process.categories[0].members.isEmpty() && List2->count() > 0)
        List2->item(0)->setCheckState(Qt::Checked);
}

// One row per item in process order, because Command4_Click hands the selected row numbers to the
// editor as item indexes.
void xyVoteCategories::showItemList()
{
    List1->setUpdatesEnabled(false);
    List1->clear();
    QStringList rows;
    rows.reserve(m_process.items.size());
    for (qsizetype i = 0; i < m_process.items.size(); ++i)
        rows.append(rowText(i, true));
    List1->addItems(rows);
    List1->setUpdatesEnabled(true);
}

void xyVoteCategories::showCategories()
{
    // After a repair load() refills all three lists and calls this method again, so this call must
    // return without adding rows of its own.
    if (m_editor.repairCategories()) {
        tell(QStringLiteral("Your categories are corrupt and will be reset"), Msg::Critical);
        load();
        return;
    }
    const int row = List2->currentRow();
    // clear() can move the current row and emit currentRowChanged; the flag keeps
    // showItemsInCategory from working on a half-built list. List3 is therefore not refreshed
    // here, and callers that change its content do it themselves.
    m_loading = true;
    List2->clear();
    for (const Category &c : m_process.categories) {
        auto *item = new QListWidgetItem(c.name, List2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.selected ? Qt::Checked : Qt::Unchecked);
    }
    // A deletion can leave the old row past the end: with three categories and row 2 deleted, two
    // rows remain, 2 < 2 fails and no row is made current. showItemsInCategory then leaves List3
    // empty.
    if (row >= 0 && row < List2->count())
        List2->setCurrentRow(row);
    m_loading = false;
}

void xyVoteCategories::showItemsInCategory()
{
    if (m_loading)
        return;
    List3->clear();
    const int row = List2->currentRow();
    if (row < 0 || m_process.categories.isEmpty())
        return;
    for (qsizetype index : m_editor.itemsInCategory(row))
        List3->addItem(rowText(index, false));
}

// Corrects the first category's tick in two opposite cases: with members it may not be off while
// the others are all off, and without members it may not be on if the process has items.
// setCheckState emits no itemClicked, so a correction does not call this method again.
void xyVoteCategories::List2_Click()
{
    showItemsInCategory();
    if (List2->count() == 0)
        return;
    QListWidgetItem *first = List2->item(0);
    const bool unallocatedHasMembers = !m_process.categories[0].members.isEmpty();
    bool anyOther = false;
    for (int r = 1; r < List2->count(); ++r)
        anyOther = anyOther || List2->item(r)->checkState() == Qt::Checked;
    // With two members in the first category, its tick just removed and no other row ticked, the
    // message appears and the tick returns. With row 3 ticked, the removal stands.
    if (isVisible() && unallocatedHasMembers && first->checkState() != Qt::Checked && !anyOther) {
        tell(QStringLiteral("You must have at least one active category"), Msg::Information);
        first->setCheckState(Qt::Checked);
    }
    if (!unallocatedHasMembers && !m_process.items.isEmpty() && first->checkState() == Qt::Checked)
        first->setCheckState(Qt::Unchecked);
}

void xyVoteCategories::Command1_Click()
{
    const QString name
        = prompt().inputBox(QStringLiteral("Please enter a new category name"), kMatrixTitle).value_or(QString());
    if (m_editor.addCategory(name))
        showCategories();
}

void xyVoteCategories::List2_DblClick()
{
    const int row = List2->currentRow();
    if (row < 0)
        return;
    if (m_process.categories[row].name == kUnallocated) {
        tell(QStringLiteral("You may not rename this category."), Msg::Exclamation);
        return;
    }
    const QString name = prompt()
                             .inputBox(QStringLiteral("Please enter a new name for this category."), kMatrixTitle,
                                 m_process.categories[row].name)
                             .value_or(QString());
    m_editor.renameCategory(row, name);
    showCategories();
}

void xyVoteCategories::Command2_Click()
{
    const int row = List2->currentRow();
    if (row >= 0) {
        const QString refusal = m_editor.deleteRefusal(row);
        if (!refusal.isEmpty())
            tell(refusal, Msg::Exclamation);
        else if (ask(QStringLiteral("Delete category: ") + m_process.categories[row].name + QStringLiteral("?")))
            m_editor.deleteCategory(row);
    }
    // Runs after a refusal or a No as well. showCategories holds back the row signal, so the items
    // of whichever category now has this row need the second call.
    showCategories();
    showItemsInCategory();
}

void xyVoteCategories::Command3_Click()
{
    const int row = List2->currentRow();
    if (row < 0)
        return;
    const QString refusal = m_editor.removeRefusal(row);
    if (!refusal.isEmpty()) {
        tell(refusal, Msg::Exclamation);
        return;
    }
    const QList<qsizetype> rows = selectedRows(List3);
    // From last to first, since a removal shifts the members behind it: with rows 1 and 4 chosen,
    // removing 4 leaves 1 in place, while removing 1 first would turn 4 into 3. List3 is refilled
    // only after the loop, so its rows keep their texts meanwhile.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const QString text = List3->item(int(rows[i]))->text();
        if (ask(QStringLiteral("Delete: ") + text + QStringLiteral(" from category: ") + m_process.categories[row].name
                + QStringLiteral("?")))
            m_editor.removeMember(row, rows[i]);
    }
    showItemsInCategory();
    showCategories();
}

void xyVoteCategories::Command4_Click()
{
    const int row = List2->currentRow();
    if (row < 0)
        return;
    const QString refusal = m_editor.insertItems(row, selectedRows(List1));
    if (!refusal.isEmpty())
        tell(refusal, Msg::Information);
    showItemsInCategory();
    showCategories();
    List2->setCurrentRow(row);
}

void xyVoteCategories::Command7_Click(int index)
{
    const int row = List2->currentRow();
    if (row < 0)
        return;
    // The editor returns the row where the category now stands. Selecting it after the rebuild
    // keeps the selection on the moved category, so repeated clicks carry it further.
    const qsizetype now = m_editor.moveCategory(row, index == 0 ? -1 : +1);
    showCategories();
    List2->setCurrentRow(int(now));
}

void xyVoteCategories::optionClicked(bool exclusive)
{
    const QString refusal = m_editor.setExclusive(exclusive);
    // The radio button has already changed when this runs, so after a refusal the choice is put
    // back by hand.
    if (!refusal.isEmpty()) {
        tell(refusal, Msg::Information);
        Option1NonExclusive->setChecked(true);
    }
}

void xyVoteCategories::Cmd_Reset_Click()
{
    // No does not cancel: clearCategories runs with either answer and receives it as its argument.
    m_editor.clearCategories(ask(QStringLiteral("Would you like to delete the categories?")));
    load();
}

void xyVoteCategories::Command5_Click()
{
    // Collected in row order, so tick r belongs to category r, and applied before the save so that
    // the file is written from the updated process.
    QList<bool> ticks;
    for (int r = 0; r < List2->count(); ++r)
        ticks.append(List2->item(r)->checkState() == Qt::Checked);
    if (m_editor.applyTicks(ticks))
        tell(QStringLiteral("WARNING:  Any categories not switched on will NOT be voted on"), Msg::Information);
    // An untitled process is given a name rather than a scratch file.
    if (m_process.isUntitled()) {
        m_saved = !askProcessFileName(m_process, m_process.resultsFolder, m_size).isEmpty();
    } else {
        const FileResult result = saveProcessFile(m_process, m_process.processPath, m_size);
        if (!result)
            tell(QStringLiteral("The process could not be saved: ") + result.error, Msg::Exclamation);
        m_saved = bool(result);
    }
    // Reached after a failed or cancelled save too, so Accepted says nothing about the file;
    // callers ask saved() instead.
    accept();
}

void xyVoteCategories::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F7) {
        // The callback may be unset, and calling an empty std::function throws. List1 holds copies
        // of the texts, so it is refilled to show corrected words.
        if (spellCheck)
            spellCheck();
        showItemList();
        return;
    }
    QDialog::keyPressEvent(event);
}

selectCategories::selectCategories(RirareProcess &process, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
{
    setObjectName(QStringLiteral("selectCategories"));
    dialogFlags(this);
    setWindowTitle(QStringLiteral("Select categories"));
    auto *layout = new QHBoxLayout(this);
    List1 = new QListWidget(this);
    layout->addWidget(List1, 1);
    auto *buttons = new QVBoxLayout;
    Command2 = button(QStringLiteral("&Select all"), this);
    Command4 = button(QStringLiteral("&Deselect all"), this);
    Command5 = button(QStringLiteral("&Modify Categories"), this);
    Command3 = button(QStringLiteral("&OK"), this);
    Command1 = button(QStringLiteral("&Cancel"), this);
    // Enter in this dialog therefore means Cancel.
    Command1->setDefault(true);
    for (QPushButton *b : {Command2, Command4, Command5, Command3, Command1})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    const auto tickAll = [this](Qt::CheckState state) {
        for (int r = 0; r < List1->count(); ++r)
            List1->item(r)->setCheckState(state);
    };
    connect(Command2, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Checked); });
    connect(Command4, &QPushButton::clicked, this, [tickAll] { tickAll(Qt::Unchecked); });
    connect(Command5, &QPushButton::clicked, this, [this] {
        if (modifyCategories)
            modifyCategories(this);
        // The editor may have added, removed or moved categories, and OK matches rows to
        // categories by index, so the list is rebuilt.
        showCategories();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        m_process.categoryFilterActive = true;
        // m_cancelled starts as true and only this handler clears it, so closing from the title
        // bar counts as a cancel.
        m_cancelled = false;
        for (int r = 0; r < List1->count() && r < m_process.categories.size(); ++r)
            m_process.categories[r].shown = List1->item(r)->checkState() == Qt::Checked;
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        reject();
    });
    showCategories();
}

// Ticks follow membership, not the stored flag: a category with three members starts ticked, an
// empty one unticked. The process is written to as well, since shown becomes true for a category
// with members.
void selectCategories::showCategories()
{
    List1->clear();
    for (Category &c : m_process.categories) {
        auto *item = new QListWidgetItem(expandLookUps(m_process, c.name), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        if (!c.members.isEmpty())
            c.shown = true;
        item->setCheckState(c.members.isEmpty() ? Qt::Unchecked : Qt::Checked);
    }
}

}  // namespace tallix::rirare

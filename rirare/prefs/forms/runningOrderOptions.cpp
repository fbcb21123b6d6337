// The Preferences window's vocabularies (owner types and owners, sublists and members), look-ups,
// the hidden tab and its access gate, and the upper subgroup filter.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Prompt.h"
#include "platform/system/Folders.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/setup/passwords/AccessCode.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/store/MtxCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace tallix::rirare {

namespace {

// Upper case because typed letters are raised before comparing, and three characters long because
// typedOnInnerTabs tests for that length.
const QString kReveal = QStringLiteral("JVN");

// An input box's answer; empty for Cancel or nothing typed.
QString ask(const QString &question, const QString &defaultText = {})
{
    // Callers take an empty answer as no change, so a name or text cannot be blanked through this
    // box.
    return prompt().inputBox(question, kMatrixTitle, defaultText).value_or(QString());
}

// Signals are held back so that emptying the list does not run the selection step. The list is
// left without a current row, so a later setCurrentRow is a real change and does signal.
void refill(QListWidget *list, const QStringList &texts)
{
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(texts);
}

}  // namespace

// The owner types and the sublists share one set of methods. The flag picks the record whose
// member pointers lead to the right widgets and process fields.
runningOrderFrm::Vocabulary &runningOrderFrm::vocabulary(bool sublists)
{
    return m_vocabularies[sublists ? 1 : 0];
}

void runningOrderFrm::connectVocabularies()
{
    PreferenceTabs &t = m_tabs;
    // Each record gives the widget of list names, the widget of entries, then the process members
    // for the lists, the current list and the allocated list. Note the widget numbers: names are
    // in List2 and List3, entries in List1 and List4.
    m_vocabularies[0] = {t.List2, t.List1, &RirareProcess::ownerTypes, &RirareProcess::selectedOwnerList,
        &RirareProcess::assignedOwnerType};
    m_vocabularies[1] = {t.List3, t.List4, &RirareProcess::rootCauseTypes, &RirareProcess::selectedSublist,
        &RirareProcess::assignedRootCauseType};
    for (bool sublists : {false, true}) {
        // In each group of three the buttons are add, delete and edit, in that order.
        const std::array<QPushButton *, 3> &lists = sublists ? t.sublistButtons : t.ownerTypeButtons;
        const std::array<QPushButton *, 3> &entries = sublists ? t.memberButtons : t.ownerButtons;
        connect(lists[0], &QPushButton::clicked, this, [this, sublists] { addList(sublists); });
        connect(lists[1], &QPushButton::clicked, this, [this, sublists] { deleteList(sublists); });
        connect(lists[2], &QPushButton::clicked, this, [this, sublists] { editList(sublists); });
        connect(entries[0], &QPushButton::clicked, this, [this, sublists] { addEntry(sublists); });
        connect(entries[1], &QPushButton::clicked, this, [this, sublists] { deleteEntry(sublists); });
        connect(entries[2], &QPushButton::clicked, this, [this, sublists] { editEntry(sublists); });
        const Vocabulary &v = vocabulary(sublists);
        // Row -1 means that the list has lost its current row, which is not a choice by the user.
        connect(v.names, &QListWidget::currentRowChanged, this, [this, sublists](int row) {
            if (row >= 0)
                listSelected(sublists);
        });
        connect(v.entries, &QListWidget::itemDoubleClicked, this, [this, sublists] { editEntry(sublists); });
    }
    connect(t.List2, &QListWidget::itemDoubleClicked, this, [this] { editList(false); });
    connect(t.Command27, &QPushButton::clicked, this, &runningOrderFrm::populateOwners);

    // The two boxes drive each other to keep a name and its text on the same index. This does not
    // loop, since a box set to the index it already has sends no signal.
    connect(t.comboLookUpName, &QComboBox::currentIndexChanged, t.comboLookUpText, &QComboBox::setCurrentIndex);
    connect(t.comboLookUpText, &QComboBox::currentIndexChanged, t.comboLookUpName, &QComboBox::setCurrentIndex);
    connect(t.Command33, &QPushButton::clicked, this, &runningOrderFrm::addLookUp);
    connect(t.Command34, &QPushButton::clicked, this, &runningOrderFrm::deleteLookUp);
    connect(t.Command35, &QPushButton::clicked, this, [this] { editLookUp(false); });
    connect(t.Command36, &QPushButton::clicked, this, [this] { editLookUp(true); });

    // A click on the inner strip gives it the keyboard: the reveal counts the keys typed there.
    t.SSTab2->tabBar()->setFocusPolicy(Qt::StrongFocus);
    t.SSTab2->tabBar()->installEventFilter(this);
    connect(t.SSTab2, &QTabWidget::currentChanged, this, &runningOrderFrm::innerTabChanged);
    // The clicked group is shown as the check box's caption and kept in m_filterGroup; the process
    // is not changed here.
    connect(t.lst_SubgroupFilter, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_tabs.CheckFilter->setText(item->text());
        m_filterGroup = item->text();
    });
    connect(t.CheckFilter, &QCheckBox::toggled, this, &runningOrderFrm::filterTicked);
}

// Rebuilds the names, then selects the current one, and that selection fills the entries through
// listSelected. Outside a load it can therefore also bring up the question about allocations.
void runningOrderFrm::showLists(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const QList<NamedList> &lists = m_process.*v.lists;
    QStringList names;
    for (const NamedList &l : lists)
        names.append(l.name);
    refill(v.names, names);
    qint16 &current = m_process.*v.current;
    // With no owner type left the current one stays as it was; with no sublist it is -1.
    if (!lists.isEmpty() || sublists) {
        // With current at 2 and only two lists left it becomes 1. With no sublists left, any index
        // from 0 up becomes -1, and the entries are cleared below.
        if (current >= lists.size())
            current = qint16(lists.size() - 1);
    }
    if (current >= 0 && current < lists.size())
        v.names->setCurrentRow(current);
    else
        v.entries->clear();
}

void runningOrderFrm::showEntries(bool sublists, int list)
{
    Vocabulary &v = vocabulary(sublists);
    const QList<NamedList> &lists = m_process.*v.lists;
    // An index outside the lists shows an empty box instead of reading past the end.
    refill(v.entries, list >= 0 && list < lists.size() ? lists[list].entries : QStringList());
}

void runningOrderFrm::listSelected(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    if (!m_loading) {
        // The flag doubles as a guard: putting the old row back below calls this method again, and
        // that inner call must not repeat the question.
        m_loading = true;
        if (m_process.*v.allocation != -1) {
            MsgResult answer;
            {
                const TopMostLift lift(this);
                answer = prompt().msgBox(QStringLiteral("Allocations already made - clear them to proceed?"),
                    Msg::YesNo | Msg::Critical, kMatrixTitle);
            }
            if (answer == MsgResult::No) {
                // Suppose row 1 was current and the user picks row 3 but answers No. Selecting row
                // 1 again makes the inner call store 1 and show its entries, and the outer call
                // then leaves without storing 3.
                if (v.previous >= 0 && v.previous < v.names->count())
                    v.names->setCurrentRow(v.previous);
                m_loading = false;
                return;
            }
            clearItemAssignments(m_process);
        }
        m_loading = false;
    }
    const int row = v.names->currentRow();
    if (row < 0)
        return;
    m_process.*v.current = qint16(row);
    showEntries(sublists, row);
    // Remembered as the row to return to if the next change is refused.
    v.previous = row;
}

void runningOrderFrm::addList(bool sublists)
{
    const TopMostLift lift(this);
    const QString name
        = ask(sublists ? QStringLiteral("Enter a new sublist name:") : QStringLiteral("Enter a new owner type:"));
    if (name.isEmpty())
        return;
    Vocabulary &v = vocabulary(sublists);
    (m_process.*v.lists).append({name, {}});
    // The names must be rebuilt before the new row can be selected. The new list is last, so with
    // three lists before it gets row 3, and selecting it makes it current like a click would.
    showLists(sublists);
    v.names->setCurrentRow(int((m_process.*v.lists).size() - 1));
}

void runningOrderFrm::deleteList(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int row = v.names->currentRow();
    if (row < 0 || row >= (m_process.*v.lists).size())
        return;
    (m_process.*v.lists).removeAt(row);
    // Assignments belong to the allocated list by its place: a list removed before it moves it up.
    qint16 &allocation = m_process.*v.allocation;
    // With allocation 3 and list 1 removed the value becomes 2, the same list at its new place.
    // The -1 for no allocation is never above a row, so it is left alone.
    if (allocation > row)
        --allocation;
    showLists(sublists);
}

void runningOrderFrm::editList(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int row = v.names->currentRow();
    if (row < 0 || row >= (m_process.*v.lists).size())
        return;
    const TopMostLift lift(this);
    // The present name is offered as the default. Renaming keeps the list's place and entries, so
    // indexes held elsewhere in the process still fit.
    const QString name = ask(sublists ? QStringLiteral("Enter a new description for this sublist:")
                                      : QStringLiteral("Enter a new description for this owner type:"),
        (m_process.*v.lists)[row].name);
    if (name.isEmpty())
        return;
    (m_process.*v.lists)[row].name = name;
    showLists(sublists);
}

void runningOrderFrm::addEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    if (list < 0 || list >= (m_process.*v.lists).size())
        return;
    const TopMostLift lift(this);
    // A reference into the process's own lists is held while the input box is open, so nothing may
    // add or remove lists during that time.
    NamedList &named = (m_process.*v.lists)[list];
    const QString entry = ask(QStringLiteral("Enter a new ") + named.name + QLatin1Char(':'));
    if (entry.isEmpty())
        return;
    // No comparison with existing entries is made; a repeated text becomes an entry of its own.
    named.entries.append(entry);
    showEntries(sublists, list);
}

void runningOrderFrm::deleteEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    const int row = v.entries->currentRow();
    if (list < 0 || list >= (m_process.*v.lists).size() || row < 0)
        return;
    QStringList &entries = (m_process.*v.lists)[list].entries;
    // Checked against the stored entries as well as the widget, since the removal works on the
    // stored ones.
    if (row >= entries.size())
        return;
    entries.removeAt(row);
    showEntries(sublists, list);
    // Selects the owner that moved into the gap, or the new last one: of four owners, removing row
    // 3 selects row 2, while removing row 1 keeps row 1. Members are left with no selection.
    if (!sublists && !entries.isEmpty())
        v.entries->setCurrentRow(std::min(row, int(entries.size() - 1)));
}

// Serves both the edit button and a double click. Rebuilding the entries afterwards leaves none of
// them selected.
void runningOrderFrm::editEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    const int row = v.entries->currentRow();
    if (list < 0 || list >= (m_process.*v.lists).size() || row < 0)
        return;
    NamedList &named = (m_process.*v.lists)[list];
    if (row >= named.entries.size())
        return;
    const TopMostLift lift(this);
    const QString question = sublists ? QStringLiteral("Enter a new description for this ") + named.name + QLatin1Char(':')
                                      : QStringLiteral("Enter a new description for this owner:");
    const QString entry = ask(question, named.entries[row]);
    if (entry.isEmpty())
        return;
    named.entries[row] = entry;
    showEntries(sublists, list);
}

// The owners now shown replace the entries of every owner type, so owners a type had of its own
// are lost. If none are shown, all types are emptied.
void runningOrderFrm::populateOwners()
{
    MsgResult answer;
    {
        const TopMostLift lift(this);
        answer = prompt().msgBox(QStringLiteral("Copy list to all types?"), Msg::YesNo | Msg::Exclamation, kMatrixTitle);
    }
    if (answer != MsgResult::Yes)
        return;
    QStringList owners;
    for (int i = 0; i < m_tabs.List1->count(); ++i)
        owners.append(m_tabs.List1->item(i)->text());
    for (NamedList &type : m_process.ownerTypes)
        type.entries = owners;
}

void runningOrderFrm::setLookUpList()
{
    QStringList lines;
    // Pairs are made by index, so the shorter box sets the limit.
    const int n = std::min(m_tabs.comboLookUpName->count(), m_tabs.comboLookUpText->count());
    for (int i = 0; i < n; ++i)
        lines.append(m_tabs.comboLookUpName->itemText(i) + QStringLiteral(": ") + m_tabs.comboLookUpText->itemText(i));
    // Only the displayed lines are sorted, so a row here does not give the index in the combo
    // boxes. Lines equal but for case keep their combo order.
    std::stable_sort(lines.begin(), lines.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    refill(m_tabs.listLookup, lines);
}

void runningOrderFrm::addLookUp()
{
    QComboBox *names = m_tabs.comboLookUpName;
    const TopMostLift lift(this);
    const QString name = ask(QStringLiteral("Please enter a new look up name"));
    // The comparison is case-sensitive, so "Abc" and "abc" can both exist. An empty name is left
    // to the test below and not reported as a duplicate.
    if (names->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0 && !name.isEmpty()) {
        prompt().msgBox(QStringLiteral("You already have a look up with this name."), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return;
    }
    if (name.isEmpty())
        return;
    // Nothing has been added yet, so giving up at this question leaves no name without a text.
    const QString text = ask(QStringLiteral("Please enter the text for the new look up"));
    if (text.isEmpty())
        return;
    names->addItem(name);
    m_tabs.comboLookUpText->addItem(text);
    // Selecting the name also moves the text box through their linked signals, so the text must
    // already have been added.
    names->setCurrentIndex(names->count() - 1);
    setLookUpList();
}

void runningOrderFrm::deleteLookUp()
{
    QComboBox *names = m_tabs.comboLookUpName;
    QComboBox *texts = m_tabs.comboLookUpText;
    const int index = names->currentIndex();
    if (index < 0)
        return;
    MsgResult answer;
    {
        const TopMostLift lift(this);
        answer = prompt().msgBox(QStringLiteral("Are you sure you want to delete: ") + names->itemText(index)
                + QStringLiteral(" - ") + texts->itemText(index),
            Msg::YesNo | Msg::Question, kMatrixTitle);
    }
    if (answer == MsgResult::Yes) {
        // Both removals use the index saved at the start, because the first can change the current
        // index of both boxes.
        names->removeItem(index);
        texts->removeItem(index);
    }
    if (names->count() > 0) {
        names->setCurrentIndex(0);
        // Moves to the neighbour above: deleting index 3 of five leaves four items and selects 2.
        // After deleting index 0, the first item stays selected.
        if (index > 0)
            names->setCurrentIndex(std::min(index - 1, names->count() - 1));
    }
    setLookUpList();
}

void runningOrderFrm::editLookUp(bool text)
{
    QComboBox *box = text ? m_tabs.comboLookUpText : m_tabs.comboLookUpName;
    const int index = box->currentIndex();
    if (index < 0)
        return;
    const TopMostLift lift(this);
    const QString answer = ask(text ? QStringLiteral("Please enter the new text for this look up")
                                    : QStringLiteral("Please enter the new look up name"),
        box->itemText(index));
    if (answer.isEmpty())
        return;
    // Replaced in place, so the name and its text stay paired by index.
    box->setItemText(index, answer);
    setLookUpList();
}

// Collects keys in m_typedTabKeys and compares them with kReveal as they come. One or two keys
// must match its beginning, or the collection starts over; the key that broke the match is
// dropped, not counted as a new first key.
void runningOrderFrm::typedOnInnerTabs(const QString &typed)
{
    for (const QChar c : typed) {
        m_typedTabKeys += c.toUpper();
        const qsizetype n = m_typedTabKeys.size();
        if (n <= 2 && m_typedTabKeys != kReveal.left(n)) {
            m_typedTabKeys.clear();
        } else if (n == 3) {
            // On a full match the keys are kept until the next one arrives, which clears them
            // through the branch for four; the tab stays visible.
            if (m_typedTabKeys == kReveal)
                m_tabs.SSTab2->setTabVisible(kCustomTab, true);
            else
                m_typedTabKeys.clear();
        } else if (n >= 4) {
            m_typedTabKeys.clear();
        }
    }
}

void runningOrderFrm::innerTabChanged(int tab)
{
    // Going back to the earlier tab fires this handler again. That inner call must neither ask
    // again nor record the tab.
    if (m_returningInnerTab)
        return;
    const int previous = m_innerTab;
    m_innerTab = tab;
    if (tab != kCustomTab)
        return;
    // The gate: the password window checks the access code in place of the process password.
    const QString kept = m_process.processPassword;
    m_process.processPassword = accessCodeHash(installFolder());
    bool accepted = false;
    {
        // The scope destroys the password window before the process's own password is put back, so
        // the window only ever meets the substituted value.
        const TopMostLift lift(this);
        password gate(m_process.processPassword, m_process.processPassword, this);
        accepted = gate.exec() == QDialog::Accepted;
    }
    // Restored before the answer is looked at, so both outcomes leave the process with its own
    // password.
    m_process.processPassword = kept;
    if (!accepted) {
        m_returningInnerTab = true;
        m_tabs.SSTab2->setCurrentIndex(previous);
        m_returningInnerTab = false;
        m_innerTab = previous;
    }
}

// Ticking the box asks for the subgroup password; unticking it, or a tick set while loading, does
// not.
void runningOrderFrm::filterTicked(bool on)
{
    if (!on || m_loading)
        return;
    bool accepted = false;
    {
        const TopMostLift lift(this);
        passwordSubgroup window(m_process.subgroupPassword, this);
        accepted = window.exec() == QDialog::Accepted;
    }
    if (!accepted)
        m_tabs.CheckFilter->setChecked(false);
}

}  // namespace tallix::rirare

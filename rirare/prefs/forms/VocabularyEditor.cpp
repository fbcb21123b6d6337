/*
 * Edits two vocabularies, owner types with their owners and sublists with their entries, through
 * one set of methods. connect() pairs each vocabulary's list widgets with the process members
 * behind them, and the sublists flag picks the pair. Edits go to the process first, and
 * showLists() or showEntries() then refills the widgets from it. Row changes lead to
 * listSelected(), which records the current list and asks before existing allocations are cleared.
 * connect() must come first, since everything else uses the pointers it stores.
 */
#include "rirare/prefs/forms/VocabularyEditor.h"

#include "common/Prompt.h"
#include "rirare/prefs/forms/OptionsTab.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MatrixTitle.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace tallix::rirare {

using namespace prefparts;

void VocabularyEditor::connect(OptionsTab &t, RirareProcess &process, QWidget *window, bool &loading)
{
    m_process = &process;
    m_window = window;
    // The flag is shared with the caller, not copied: either side can set it to keep
    // listSelected() from asking, so it must outlive this object's use.
    m_loading = &loading;
    // Each entry gives the widget of list names, the widget of entries, then pointers to the
    // process members for the lists, the current list and the allocated list.
    m_vocabularies[0] = {t.List2, t.List1, &RirareProcess::ownerTypes, &RirareProcess::selectedOwnerList,
        &RirareProcess::assignedOwnerType};
    m_vocabularies[1] = {t.List3, t.List4, &RirareProcess::rootCauseTypes, &RirareProcess::selectedSublist,
        &RirareProcess::assignedRootCauseType};
    for (bool sublists : {false, true}) {
        const std::array<QPushButton *, 3> &lists = sublists ? t.sublistButtons : t.ownerTypeButtons;
        const std::array<QPushButton *, 3> &entries = sublists ? t.memberButtons : t.ownerButtons;
        // The flag is captured by value because the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(lists[0], &QPushButton::clicked, window, [this, sublists] { addList(sublists); });
        QObject::connect(lists[1], &QPushButton::clicked, window, [this, sublists] { deleteList(sublists); });
        QObject::connect(lists[2], &QPushButton::clicked, window, [this, sublists] { editList(sublists); });
        QObject::connect(entries[0], &QPushButton::clicked, window, [this, sublists] { addEntry(sublists); });
        QObject::connect(entries[1], &QPushButton::clicked, window, [this, sublists] { deleteEntry(sublists); });
        QObject::connect(entries[2], &QPushButton::clicked, window, [this, sublists] { editEntry(sublists); });
        const Vocabulary &v = vocabulary(sublists);
        QObject::connect(v.names, &QListWidget::currentRowChanged, window, [this, sublists](int row) {
            // Row -1 means nothing is selected, for instance in an emptied list.
            if (row >= 0)
                listSelected(sublists);
        });
        QObject::connect(v.entries, &QListWidget::itemDoubleClicked, window, [this, sublists] { editEntry(sublists); });
    }
    QObject::connect(t.List2, &QListWidget::itemDoubleClicked, window, [this] { editList(false); });
    QObject::connect(t.Command27, &QPushButton::clicked, window, [this] { populateOwners(); });
}

void VocabularyEditor::showLists(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const QList<NamedList> &lists = m_process->*v.lists;
    QStringList names;
    for (const NamedList &l : lists)
        names.append(l.name);
    refill(v.names, names);
    qint16 &current = m_process->*v.current;
    // With no owner type left the current one stays as it was; with no sublist it is -1.
    if (!lists.isEmpty() || sublists) {
        // Pulls a current index past the end back to the last list: with index 2 and two lists
        // left it becomes 1.
        if (current >= lists.size())
            current = qint16(lists.size() - 1);
    }
    // The row change reaches listSelected(), which fills the entries. Without a valid row nothing
    // would refill them, so they are cleared here.
    if (current >= 0 && current < lists.size())
        v.names->setCurrentRow(current);
    else
        v.entries->clear();
}

void VocabularyEditor::showEntries(bool sublists, int list)
{
    Vocabulary &v = vocabulary(sublists);
    const QList<NamedList> &lists = m_process->*v.lists;
    // An index outside the lists shows an empty entry list.
    refill(v.entries, list >= 0 && list < lists.size() ? lists[list].entries : QStringList());
}

void VocabularyEditor::listSelected(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    // The flag is held while the question is open and the selection is put back, so a nested row
    // change does not ask again.
    if (!*m_loading) {
        *m_loading = true;
        // An allocation of -1 means no list is allocated, so there is nothing to ask about.
        if (m_process->*v.allocation != -1) {
            MsgResult answer;
            {
                // The inner block limits the lift to the time the message box is up.
                const TopMostLift lift(m_window);
                answer = prompt().msgBox(QStringLiteral("Allocations already made - clear them to proceed?"),
                    Msg::YesNo | Msg::Critical, kMatrixTitle);
            }
            if (answer == MsgResult::No) {
                // This re-enters listSelected() with the flag set, which skips the question and
                // makes the previous list current again. The refused row is never recorded.
                if (v.previous >= 0 && v.previous < v.names->count())
                    v.names->setCurrentRow(v.previous);
                *m_loading = false;
                return;
            }
            clearItemAssignments(*m_process);
        }
        *m_loading = false;
    }
    const int row = v.names->currentRow();
    if (row < 0)
        return;
    m_process->*v.current = qint16(row);
    showEntries(sublists, row);
    // Stored last, so it names the last accepted row, the one a later refusal returns to.
    v.previous = row;
}

void VocabularyEditor::addList(bool sublists)
{
    const TopMostLift lift(m_window);
    const QString name
        = ask(sublists ? QStringLiteral("Enter a new sublist name:") : QStringLiteral("Enter a new owner type:"));
    // An empty answer leaves the lists unchanged.
    if (name.isEmpty())
        return;
    Vocabulary &v = vocabulary(sublists);
    (m_process->*v.lists).append({name, {}});
    showLists(sublists);
    // The new list is the last row, so with four lists row 3 is selected. This can raise the
    // allocation question; answering No returns to the earlier row but keeps the new list.
    v.names->setCurrentRow(int((m_process->*v.lists).size() - 1));
}

void VocabularyEditor::deleteList(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int row = v.names->currentRow();
    if (row < 0 || row >= (m_process->*v.lists).size())
        return;
    (m_process->*v.lists).removeAt(row);
    // Assignments belong to the allocated list by its place: a list removed before it moves it up.
    qint16 &allocation = m_process->*v.allocation;
    // With allocation 3, removing row 1 makes it 2. The value -1 is never above a row, so it stays
    // -1.
    if (allocation > row)
        --allocation;
    showLists(sublists);
}

void VocabularyEditor::editList(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int row = v.names->currentRow();
    // The row comes from the widget, so it is checked against the process's lists before it is
    // used as an index.
    if (row < 0 || row >= (m_process->*v.lists).size())
        return;
    const TopMostLift lift(m_window);
    const QString name = ask(sublists ? QStringLiteral("Enter a new description for this sublist:")
                                      : QStringLiteral("Enter a new description for this owner type:"),
        (m_process->*v.lists)[row].name);
    if (name.isEmpty())
        return;
    (m_process->*v.lists)[row].name = name;
    showLists(sublists);
}

void VocabularyEditor::addEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    if (list < 0 || list >= (m_process->*v.lists).size())
        return;
    const TopMostLift lift(m_window);
    // A reference into the process, so the append below changes the stored list and not a copy.
    NamedList &named = (m_process->*v.lists)[list];
    const QString entry = ask(QStringLiteral("Enter a new ") + named.name + QLatin1Char(':'));
    if (entry.isEmpty())
        return;
    named.entries.append(entry);
    showEntries(sublists, list);
}

void VocabularyEditor::deleteEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    const int row = v.entries->currentRow();
    // The list index must be checked before the entries can be reached; the row is then checked
    // against that list's own size.
    if (list < 0 || list >= (m_process->*v.lists).size() || row < 0)
        return;
    QStringList &entries = (m_process->*v.lists)[list].entries;
    if (row >= entries.size())
        return;
    entries.removeAt(row);
    showEntries(sublists, list);
    // Keeps an owner selected near the removed one: removing row 2 of three leaves two, and min(2,
    // 1) selects row 1.
    if (!sublists && !entries.isEmpty())
        v.entries->setCurrentRow(std::min(row, int(entries.size() - 1)));
}

void VocabularyEditor::editEntry(bool sublists)
{
    Vocabulary &v = vocabulary(sublists);
    const int list = v.names->currentRow();
    const int row = v.entries->currentRow();
    if (list < 0 || list >= (m_process->*v.lists).size() || row < 0)
        return;
    NamedList &named = (m_process->*v.lists)[list];
    if (row >= named.entries.size())
        return;
    const TopMostLift lift(m_window);
    const QString question = sublists ? QStringLiteral("Enter a new description for this ") + named.name + QLatin1Char(':')
                                      : QStringLiteral("Enter a new description for this owner:");
    // The present text goes along with the question, and an empty answer keeps it.
    const QString entry = ask(question, named.entries[row]);
    if (entry.isEmpty())
        return;
    named.entries[row] = entry;
    showEntries(sublists, list);
}

void VocabularyEditor::populateOwners()
{
    MsgResult answer;
    {
        const TopMostLift lift(m_window);
        answer = prompt().msgBox(QStringLiteral("Copy list to all types?"), Msg::YesNo | Msg::Exclamation, kMatrixTitle);
    }
    // Only a clear Yes goes on, since the copy replaces the owners of every type.
    if (answer != MsgResult::Yes)
        return;
    // The owners are taken from the widget, so the list on show is the one copied. If it is empty,
    // every type ends up empty.
    QStringList owners;
    for (int i = 0; i < m_vocabularies[0].entries->count(); ++i)
        owners.append(m_vocabularies[0].entries->item(i)->text());
    for (NamedList &type : m_process->ownerTypes)
        type.entries = owners;
}

}  // namespace tallix::rirare

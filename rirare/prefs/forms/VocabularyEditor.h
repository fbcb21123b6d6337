#pragma once

#include "rirare/store/RirareProcess.h"

#include <array>

class QListWidget;
class QWidget;

namespace tallix::rirare {

struct OptionsTab;

// The owner types with their owners and the sublists with their members, on the Preferences
// window's "Options" tab: one set of handlers for both, each change stored in the process at once.
class VocabularyEditor
{
public:
    // Wires the tab's lists and buttons; boxes show over window. While loading is set, a change
    // of list asks nothing.
    void connect(OptionsTab &tab, RirareProcess &process, QWidget *window, bool &loading);

    // The names of the owner types (sublists) listed anew, the current one selected, which runs
    // the selection step; its entries listed.
    void showLists(bool sublists);
    void showEntries(bool sublists, int list);
    void addList(bool sublists);

    QListWidget *names(bool sublists) const { return m_vocabularies[sublists ? 1 : 0].names; }
    QListWidget *entries(bool sublists) const { return m_vocabularies[sublists ? 1 : 0].entries; }
    QList<NamedList> &lists(bool sublists) { return m_process->*m_vocabularies[sublists ? 1 : 0].lists; }

private:
    struct Vocabulary
    {
        QListWidget *names = nullptr;
        QListWidget *entries = nullptr;
        QList<NamedList> RirareProcess::*lists = nullptr;
        qint16 RirareProcess::*current = nullptr;
        qint16 RirareProcess::*allocation = nullptr;
        int previous = 0;  // the row selected when the last selection step finished
    };
    Vocabulary &vocabulary(bool sublists) { return m_vocabularies[sublists ? 1 : 0]; }
    void listSelected(bool sublists);
    void deleteList(bool sublists);
    void editList(bool sublists);
    void addEntry(bool sublists);
    void deleteEntry(bool sublists);
    void editEntry(bool sublists);
    void populateOwners();

    std::array<Vocabulary, 2> m_vocabularies;
    RirareProcess *m_process = nullptr;
    QWidget *m_window = nullptr;
    bool *m_loading = nullptr;
};

}  // namespace tallix::rirare

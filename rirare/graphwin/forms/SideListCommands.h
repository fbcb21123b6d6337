#pragma once

#include "rirare/graphwin/forms/GraphSession.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// What the matrix graph and the average graph do alike with the items of their side lists: the
// item menu's last entries, the list's colours and font, the item editors and the revote of the
// selected line's item.
namespace tallix::rirare {

class SideList;

// "Spell check" (F7) and "Format" with "Text colour", "Background colour" and "Font", added at
// the end of an item menu.
struct ListFormatEntries
{
    QAction *spellCheck = nullptr;
    QAction *foreColour = nullptr;
    QAction *bgndColour = nullptr;
    QAction *font = nullptr;
};
ListFormatEntries addListFormatEntries(QMenu *popup);

// The list's text colour (text) or back colour chosen with the current one preselected, kept
// for every item list of the process and given to the list; false when cancelled.
bool chooseListColour(RirareProcess &process, SideList &panel, bool text, QWidget *owner);
// The list's font chosen and kept for every item list of the process. asReturned gives the list
// the dialog's font as it is; otherwise an empty name or a size of 0 leaves the list's own.
bool chooseListFont(RirareProcess &process, SideList &panel, bool asReturned);

// The item editor on an item, modal over a window.
void openItemEditor(QWidget *over, int item);
// The editor of a new item, modal over a window (through hook when one is set); true when an
// item was added.
bool insertItemOver(QWidget *over, const RirareProcess &process, const std::function<bool()> &hook);

// Revotes the item a side-list line names on one assessment (1..9) and returns once the revote
// window has closed; true when the presenter asked to stop.
using RevoteHook = std::function<bool(const QString &line, int assessment)>;

// The line's item revoted on each assessment in use from first to last, in turn; the session
// says meanwhile that a revote runs and whose list it takes (fromMatrixGraph), and its
// assessment follows the loop (also over assessments not in use). A stop ends the range early;
// returns whether one came.
bool revoteLine(GraphSession &session, const RirareProcess &process, const RevoteHook &hook,
    const QString &line, int first, int last, bool fromMatrixGraph);

}  // namespace tallix::rirare

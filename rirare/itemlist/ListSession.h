#pragma once

#include <QtGlobal>

// The item list's state that its windows and their openers share (not in the process file).
namespace tallix::rirare {

struct ListSession
{
    qsizetype currentListIndex = -1;  // item of the selected grid row; -1 none
    qsizetype clickedItemIndex = -1;  // item last clicked in the grid
    qsizetype editItemIndex = -1;  // item the editor edits; set by its opener; negative none
    bool dialogCancelled = false;  // set by Cancel of the insert editor
    qint16 lastListOrder = 0;  // the last non-zero list order a fill saw
    int openedFromGraph = -1;  // -1 none, 0 average graph, 1 matrix graph, 3 another window
    bool closingRirare = false;
    bool passwordAccepted = false;  // set by the process password dialog
};

}  // namespace tallix::rirare

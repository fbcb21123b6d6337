#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

class xyVote;

// The list's clipboard commands: items pasted from text, the list copied as text the way the
// grid shows it, and the window as a picture. While an item editor is open the items hold
// still, so paste and copy wait until it goes.
class ItemListClipboard
{
public:
    ItemListClipboard(xyVote &list, RirareProcess &process);

    void paste();
    // Only the ticked items when selectedOnly; identifiers and the shown score as the options say.
    void copyList(bool selectedOnly, bool withIdentifier, bool withScore);
    void copyScreen();

private:
    xyVote &m_list;
    RirareProcess &m_process;
};

}  // namespace tallix::rirare

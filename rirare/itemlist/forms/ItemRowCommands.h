#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

class xyVote;
struct ListSession;

// The list's commands on the item of a grid row: remove it (after two questions), remove every
// unticked item, move it up or down. Once voting has started items are not removed: one can be
// deselected instead, and moves are refused.
class ItemRowCommands
{
public:
    ItemRowCommands(xyVote &list, RirareProcess &process, ListSession &session);

    // This process has results: its own results file, or votes.rec naming it.
    bool votingStarted() const;
    // Removes the item of the grid's current row, no questions asked.
    void removeCurrent();
    // Remove: the questions, then the removal.
    void remove();
    void removeUnticked();
    // The current item one place up (-1) or down (1).
    void move(int direction);

private:
    xyVote &m_list;
    RirareProcess &m_process;
    ListSession &m_session;
};

}  // namespace tallix::rirare

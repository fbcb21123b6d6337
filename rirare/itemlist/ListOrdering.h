#pragma once

#include "rirare/itemlist/ListSession.h"
#include "rirare/results/Workshop.h"

// The item list's own orders and voting selection, and what every fill of the list settles.
namespace tallix::rirare {

// Sorts every record by the key with the list's exchange rule: each position against every later
// one, exchanged when the later key belongs strictly before; equal keys stay, but the order is
// not stable.
template<typename Key> void exchangeSortItems(QList<RiskItem> &items, Key key, bool descending)
{
    const qsizetype n = items.size();
    for (qsizetype p = 0; p < n; ++p) {
        for (qsizetype q = p + 1; q < n; ++q) {
            const float kp = key(items[p]);
            const float kq = key(items[q]);
            if (descending ? kp < kq : kp > kq)
                std::swap(items[p], items[q]);
        }
    }
}

// The list window's weighted cumulative order: every assessment 1 to 9 recomputed in turn, then
// each item's score the sum of all nine results times their weighting over the total weighting
// of the ticked assessments. With nothing ticked: the message, false, and the list left ordered
// by assessment 9.
bool reorderWeightedCumulativeList(Workshop &workshop, bool descending);

// The list in item-number order, as a load of balance scores leaves it (stable).
void putInItemNumberOrder(RirareProcess &process);

enum class VotingSelection { All, None, Invert };
void setVotingSelection(RirareProcess &process, VotingSelection selection);

// What a fill of the grid settles besides the cells: the last non-zero order kept, new items
// with a result no longer new, the current item inside the list (0 when it is not). Returns the
// grid row to select, 0 for none.
int settleAfterFill(RirareProcess &process, ListSession &session);

}  // namespace tallix::rirare

/*
 * Puts the items into the list's own orders, sets their voting ticks and settles the shared list
 * state after a fill. The weighted order depends on its sequence: the nine assessments are
 * recomputed first, the weighted scores are worked out from those results, and the sort then reads
 * the stored scores. The session keeps the current item and the last order in use from one fill to
 * the next.
 */
#include "rirare/itemlist/ListOrdering.h"

#include "common/Prompt.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MatrixTitle.h"

#include <algorithm>

namespace tallix::rirare {

bool reorderWeightedCumulativeList(Workshop &workshop, bool descending)
{
    RirareProcess &process = workshop.process;
    workshop.info(descending ? QStringLiteral("Reordering list: weighted cumulative descending")
                             : QStringLiteral("Reordering list: weighted cumulative ascending"));
    // Each pass also reorders the items, so the list leaves this loop in the order of assessment
    // 9, even when the function then stops for want of weightings.
    for (int a = 1; a <= 9; ++a)
        reorderByAssessment(workshop, a, false);
    workshop.vote.missingDataText.clear();
    qint16 total = 0;
    for (int a = 0; a < 9; ++a) {
        if (process.assessments[size_t(a)].inWeightedCumulative)
            total = qint16(total + process.assessments[size_t(a)].weighting);
    }
    // Returns before the division by the total below, with the weighted scores and the list order
    // code not yet touched here.
    if (total == 0) {
        prompt().msgBox(QStringLiteral("No weightings have been selected"), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        return false;
    }
    for (RiskItem &item : process.items) {
        double score = 0;
        // With ticked weightings 1 and 3, averages 8 and 4, and the other weightings 0, the total
        // is 4 and the score 8 * 1 / 4 + 4 * 3 / 4 = 5. The average is widened to double first, so
        // the division keeps its fraction.
        for (int a = 0; a < 9; ++a)
            score += double(item.savedAverage[size_t(a)]) * process.assessments[size_t(a)].weighting / total;
        item.weightedScore = float(score);
    }
    exchangeSortItems(process.items, [](const RiskItem &item) { return item.weightedScore; }, descending);
    // Recorded before the refresh, so that the list is redrawn under its new order.
    process.listOrder = descending ? kOrderWeightedDescending : kOrderWeightedAscending;
    workshop.hideDialogs();
    workshop.refreshList();
    return true;
}

void putInItemNumberOrder(RirareProcess &process)
{
    std::stable_sort(process.items.begin(), process.items.end(),
        [](const RiskItem &a, const RiskItem &b) { return a.itemNumber < b.itemNumber; });
}

void setVotingSelection(RirareProcess &process, VotingSelection selection)
{
    for (RiskItem &item : process.items) {
        switch (selection) {
        case VotingSelection::All:
            item.selectedForVoting = true;
            break;
        case VotingSelection::None:
            item.selectedForVoting = false;
            break;
        case VotingSelection::Invert:
            item.selectedForVoting = !item.selectedForVoting;
            break;
        }
    }
}

int settleAfterFill(RirareProcess &process, ListSession &session)
{
    // An order of 0 leaves the remembered one alone.
    if (process.listOrder != 0)
        session.lastListOrder = process.listOrder;
    for (RiskItem &item : process.items) {
        if (!item.isNew)
            continue;
        for (int a = 0; a < 9; ++a) {
            // A single assessment with a vote is enough to end the new state; an item without one
            // stays new for the next fill.
            if (item.votedOnAssessment[size_t(a)]) {
                item.isNew = false;
                break;
            }
        }
    }
    if (process.items.isEmpty())
        return 0;
    // The -1 for no selection is caught here too, so a list with items has a current one after
    // each fill.
    if (session.currentListIndex < 0 || session.currentListIndex >= process.items.size())
        session.currentListIndex = 0;
    // Grid row 0 holds the headings, so item 0 is row 1; this also leaves 0 free to mean no row.
    return int(session.currentListIndex) + 1;
}

}  // namespace tallix::rirare

#pragma once

#include "rirare/results/Workshop.h"

// The orders of the item list and the recomputation of all averages.
namespace tallix::rirare {

// List order codes: 0 item number; 2a-1 / 2a assessment a ascending / descending; then these.
enum ListOrderCode : qint16 {
    kOrderCumulativeAscending = 19,
    kOrderCumulativeDescending = 20,
    kOrderWeightedAscending = 21,
    kOrderWeightedDescending = 22,
    kOrderComputedAscending = 23,
    kOrderComputedDescending = 24,
};

// Recomputes every active assessment in turn; the list ends sorted low first by the last.
void updateAllAverages(Workshop &workshop);

// Sorts by assessment a, shows the information button when items lack data, refreshes the list
// unless skipRefresh, and hides the dialog windows.
void reorderAndShow(Workshop &workshop, int assessment, bool descending, bool skipRefresh = false);

void reorderAlphabetical(Workshop &workshop);
void reorderCumulativeAscending(Workshop &workshop);
void reorderCumulativeDescending(Workshop &workshop);
void reorderWeightedAscending(Workshop &workshop);
void reorderWeightedDescending(Workshop &workshop);
void reorderComputedAscending(Workshop &workshop);
void reorderComputedDescending(Workshop &workshop);

// Sorts again by the stored order, then refreshes the list.
void restoreListOrder(Workshop &workshop);

// The mean of an item's averages of assessments 1..9 above 0; 0 when none.
float cumulativeScoreOf(const RiskItem &item);

}  // namespace tallix::rirare

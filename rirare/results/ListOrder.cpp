/*
 * Reorders the items of a process by item number, by assessment or by one of three scores, and
 * records the order as a code in listOrder. The score orders share one path: recomputeAll
 * refreshes the averages of the active assessments, the items get their score, exchangeSort
 * arranges them, and the new code is stored. restoreListOrder goes the other way and turns a
 * stored code back into the matching call. The recomputation reorders the list itself, so sorting
 * and storing the code must come after it.
 */
#include "rirare/results/ListOrder.h"

#include "common/Prompt.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/store/MatrixTitle.h"

namespace tallix::rirare {

namespace {

const QString kMissingPrefix = QStringLiteral("Data not found for these items: ");

// The exchange sort of the score orders: i over the list, j from i, whole records swapped when
// out of order; equal keys are never swapped.
template<typename Key> void exchangeSort(QList<RiskItem> &items, Key key, bool descending)
{
    // Ties can still change places, because a swap may carry an item past its equal: 2a, 2b, 1 in
    // ascending order ends as 1, 2b, 2a. A stable sort put in here would therefore order equal
    // scores differently.
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j) {
            const float ki = key(items[i]);
            const float kj = key(items[j]);
            if (descending ? ki < kj : ki > kj)
                std::swap(items[i], items[j]);
        }
}

void recomputeAll(Workshop &workshop)
{
    workshop.vote.recalculating = true;
    updateAllAverages(workshop);
    workshop.vote.recalculating = false;
}

void cumulative(Workshop &workshop, bool descending)
{
    workshop.info(descending ? QStringLiteral("Reordering list: cumulative descending")
                             : QStringLiteral("Reordering list: cumulative ascending"));
    recomputeAll(workshop);
    for (RiskItem &item : workshop.process.items)
        item.cumulativeScore = cumulativeScoreOf(item);
    exchangeSort(workshop.process.items, [](const RiskItem &item) { return item.cumulativeScore; }, descending);
    workshop.vote.missingDataText.clear();
    workshop.process.listOrder = descending ? kOrderCumulativeDescending : kOrderCumulativeAscending;
    if (!descending)
        workshop.hideDialogs();
}

void weighted(Workshop &workshop, bool descending)
{
    RirareProcess &process = workshop.process;
    workshop.info(descending ? QStringLiteral("Reordering list: weighted cumulative descending")
                             : QStringLiteral("Reordering list: weighted cumulative ascending"));
    // The stored order is put back first: the recomputation leaves the list by its last assessment.
    const qint16 stored = process.listOrder;
    recomputeAll(workshop);
    process.listOrder = stored;
    // The starting order matters for ties, since where exchangeSort leaves equal scores depends on
    // where they stood.
    restoreListOrder(workshop);
    workshop.vote.missingDataText.clear();
    double total = 0;
    for (int a = 0; a < 9; ++a)
        if (process.assessments[size_t(a)].inWeightedCumulative)
            total += process.assessments[size_t(a)].weighting;
    // Caught before total serves as a divisor; no score is written and the list is not sorted by
    // weight.
    if (total == 0) {
        prompt().msgBox(QStringLiteral("No weightings have been selected"), Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        workshop.vote.noWeightings = true;
        workshop.hideDialogs();
        return;
    }
    for (RiskItem &item : process.items) {
        double score = 0;
        for (int a = 0; a < 9; ++a) {
            const AssessmentDef &def = process.assessments[size_t(a)];
            // Weightings are scaled to a sum of 1: 3 and 1 with averages 4 and 2 give 0.75 * 4 +
            // 0.25 * 2 = 3.5.
            if (def.inWeightedCumulative)
                score += def.weighting / total * item.savedAverage[size_t(a)];
        }
        item.weightedScore = float(score);
    }
    exchangeSort(process.items, [](const RiskItem &item) { return item.weightedScore; }, descending);
    process.listOrder = descending ? kOrderWeightedDescending : kOrderWeightedAscending;
    workshop.hideDialogs();
}

void computed(Workshop &workshop, bool descending)
{
    RirareProcess &process = workshop.process;
    workshop.info(QStringLiteral("Reordering list: ") + expandLookUps(process, process.assessmentNames[9])
        + (descending ? QStringLiteral(" decending") : QStringLiteral(" ascending")));
    recomputeAll(workshop);
    assignComputedValues(workshop);
    exchangeSort(process.items, [](const RiskItem &item) { return item.computedValue; }, descending);
    process.listOrder = descending ? kOrderComputedDescending : kOrderComputedAscending;
    workshop.hideDialogs();
}

}  // namespace

float cumulativeScoreOf(const RiskItem &item)
{
    float sum = 0;
    int count = 0;
    // An average of 0 or below counts as no result and is left out of the divisor too: 4, 0 and 2
    // give 6 / 2 = 3. With no average above 0 the score is 0 and nothing is divided.
    for (int a = 0; a < 9; ++a)
        if (item.savedAverage[size_t(a)] > 0) {
            sum += item.savedAverage[size_t(a)];
            ++count;
        }
    return count ? sum / float(count) : 0.0f;
}

void updateAllAverages(Workshop &workshop)
{
    // Assessments are numbered from 1 in the calls and from 0 in the array. The last argument
    // skips the list refresh, which would otherwise run once for every active assessment.
    for (int a = 1; a <= 9; ++a)
        if (workshop.process.assessments[size_t(a - 1)].active)
            reorderAndShow(workshop, a, false, true);
}

void reorderAndShow(Workshop &workshop, int assessment, bool descending, bool skipRefresh)
{
    reorderByAssessment(workshop, assessment, descending);
    if (workshop.vote.missingDataText != kMissingPrefix)
        workshop.program().showInfoButton();
    if (!skipRefresh)
        workshop.refreshList();
    workshop.hideDialogs();
}

void reorderAlphabetical(Workshop &workshop)
{
    workshop.info(QStringLiteral("Updating Values"));
    // This pass is run for its recomputed averages and scores; the order it leaves is replaced by
    // the sort below.
    if (workshop.windows.averageGraphClosed)
        reorderCumulativeAscending(workshop);
    workshop.info(QStringLiteral("Reordering list: Alphabetical"));
    QList<RiskItem> &items = workshop.process.items;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // The key is itemNumber, not the item's text. Neighbours swap only when strictly out of
        // order, so equal numbers keep their order and a pass without a swap ends the loop.
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            if (items[i + 1].itemNumber < items[i].itemNumber) {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
    }
    workshop.process.listOrder = 0;
}

void reorderCumulativeAscending(Workshop &workshop)
{
    cumulative(workshop, false);
}
void reorderCumulativeDescending(Workshop &workshop)
{
    cumulative(workshop, true);
}
void reorderWeightedAscending(Workshop &workshop)
{
    weighted(workshop, false);
}
void reorderWeightedDescending(Workshop &workshop)
{
    weighted(workshop, true);
}
void reorderComputedAscending(Workshop &workshop)
{
    computed(workshop, false);
}
void reorderComputedDescending(Workshop &workshop)
{
    computed(workshop, true);
}

void restoreListOrder(Workshop &workshop)
{
    // The weighted codes have no branch of their own. The weighted orders call this function while
    // such a code may still be stored, so a branch leading back to them would recurse without end.
    const qint16 code = workshop.process.listOrder;
    if (code == 0)
        reorderAlphabetical(workshop);
    else if (code >= 1 && code <= 18)
        reorderByAssessment(workshop, (code + 1) / 2, code % 2 == 0);
    else if (code == kOrderCumulativeAscending)
        reorderCumulativeAscending(workshop);
    else if (code == kOrderCumulativeDescending)
        reorderCumulativeDescending(workshop);
    else if (code == kOrderComputedAscending)
        reorderComputedAscending(workshop);
    else if (code == kOrderComputedDescending)
        reorderComputedDescending(workshop);
    workshop.refreshList();
}

}  // namespace tallix::rirare

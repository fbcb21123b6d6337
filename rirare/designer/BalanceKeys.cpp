/*
 * Applies the rule for one edited box and calls itself for each box it empties, keeping texts and
 * values in step.
 */
#include "rirare/designer/BalanceKeys.h"

#include "common/Val.h"

#include <algorithm>

namespace tallix::rirare {

void balanceBoxChanged(std::array<QString, 9> &texts, std::array<qint16, 9> &values, int k)
{
    if (k < 0 || k > 8)
        return;
    const double v = val(texts[size_t(k)]);
    if (v < 0 || v > 10) {
        texts[size_t(k)].clear();
        balanceBoxChanged(texts, values, k);
        return;
    }
    values[size_t(k)] = qint16(roundHalfEven(v));
    if (isBalanceWeightBox(k))
        return;
    // Each box emptied here stops being a candidate, so this ends.
    for (int j = 0; j < 9; ++j) {
        // An empty box reads as 0 too; without the isEmpty test two empty key boxes would call
        // each other forever.
        if (j == k || isBalanceWeightBox(j) || texts[size_t(j)].isEmpty() || val(texts[size_t(j)]) != v)
            continue;
        texts[size_t(j)].clear();
        balanceBoxChanged(texts, values, j);
    }
}

}  // namespace tallix::rirare

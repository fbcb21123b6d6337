/*
 * Builds the list of item pairs for a balance vote and stores it with its count in the workshop's
 * VoteData. In new-items mode each selected item without a vote in the current assessment is
 * paired with the selected items before it; otherwise qualifying items are collected and paired
 * with those collected so far. A pair holds identifier indexes, not list positions.
 */
#include "rirare/results/BalancePairs.h"

#include "rirare/results/ItemTexts.h"

#include <QRandomGenerator>

#include <cmath>

namespace tallix::rirare {

void buildBalancePairs(Workshop &workshop, bool includeAll, const std::function<double()> &random)
{
    const RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const auto draw = [&] { return random ? random() : QRandomGenerator::global()->generateDouble(); };
    // The later item x first when the draw rounds to an even hundredth.
    const auto pair = [&](qsizetype x, qsizetype y) {
        // Rounding gives 0 to 100, where the two end values cover half a step each, so even and
        // odd stay equally likely: 0.504 gives 50 and x first, 0.51 gives 51 and y first.
        const double r = std::nearbyint(draw() * 100);
        const float a = process.items[x].identifierIndex;
        const float b = process.items[y].identifierIndex;
        return std::fmod(r, 2.0) == 0 ? BalancePair{a, b, false} : BalancePair{b, a, false};
    };
    vote.balancePairs = {BalancePair{}};
    const qsizetype n = process.items.size();
    QList<BalancePair> pairs;
    if (process.newItemsMode) {
        const int assessment = process.run.currentAssessment - 1;
        for (qsizetype i = 0; i < n; ++i) {
            const RiskItem &item = process.items[i];
            const bool voted = assessment >= 0 && assessment < 10 && item.votedOnAssessment[size_t(assessment)];
            if (voted || !item.selectedForVoting)
                continue;
            for (qsizetype j = 0; j < i; ++j)
                if (process.items[j].selectedForVoting)
                    pairs.append(pair(i, j));
        }
    } else {
        QList<qsizetype> qualifying;
        for (qsizetype i = 0; i < n; ++i) {
            if (!includeAll && !(isItemCategoryShown(process, i) && process.items[i].selectedForVoting))
                continue;
            for (qsizetype j : std::as_const(qualifying))
                pairs.append(pair(i, j));
            qualifying.append(i);
        }
    }
    // The cleared pair gives way only to a non-empty list, so the count below is never 0.
    if (!pairs.isEmpty())
        vote.balancePairs = pairs;
    vote.balancePairCount = float(vote.balancePairs.size());
}

}  // namespace tallix::rirare

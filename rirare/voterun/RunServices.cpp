/*
 * Supplies stateless helpers around a matrix process: counts, a default voting order, and the list
 * of balance pairs already voted.
 */
#include "rirare/voterun/RunServices.h"

namespace tallix::rirare {

int CountSetValues(const qint16 *values, int count)
{
    int set = 0;
    for (int i = 0; i < count; ++i)
        if (values[i] != -1)
            ++set;
    return set;
}

int CountEnabledAssessments(const RirareProcess &process)
{
    int active = 0;
    for (const AssessmentDef &a : process.assessments)
        if (a.active)
            ++active;
    return active;
}

void EnsureVotingOrder(RirareProcess &process)
{
    // Two or more entries count as a chosen order and are left alone.
    if (CountSetValues(process.plotPairs.data(), 8) > 1)
        return;
    size_t next = 0;
    for (int i = 0; i <= 8 && next < process.plotPairs.size(); ++i) {
        // Indexes are 0-based here but stored 1-based: with 0, 2 and 3 active and 2 in
        // cofIAssessment, the pairs become 1, 4 and then -1.
        if (!process.assessments[size_t(i)].active || i == process.cofIAssessment[0] || i == process.cofIAssessment[1])
            continue;
        process.plotPairs[next++] = qint16(i + 1);
    }
    for (; next < process.plotPairs.size(); ++next)
        process.plotPairs[next] = -1;
}

QStringList votedPairLines(const RirareProcess &process, const QList<BalancePair> &pairs, QList<int> &pairIndexes)
{
    const auto itemText = [&process](float index) {
        const qsizetype i = qsizetype(index);
        return i >= 0 && i < process.items.size() ? process.items[i].text.left(40) : QString();
    };
    QStringList lines;
    pairIndexes.clear();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (!pairs[i].done)
            continue;
        // Pairs not done are skipped, so line and pair drift apart: with pairs 0 and 2 done, the
        // second line starts "3: " and its entry here is 2.
        pairIndexes << int(i);
        lines << QString::number(i + 1) + QStringLiteral(": ") + itemText(pairs[i].itemA).leftJustified(40, QLatin1Char(' '))
                + QStringLiteral("  :  ") + itemText(pairs[i].itemB);
    }
    return lines;
}

}  // namespace tallix::rirare

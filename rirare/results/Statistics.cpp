/*
 * Turns the answers held in the vote data into averages, deviations and distributions, and sorts
 * the items by them. In reorderByAssessment each item's votes are loaded, counted per option,
 * evaluated and stored on the item before the sort. While a SameAnswersScope is open, evaluations
 * are remembered by vote name and assessment, so later passes can skip the loading.
 * assignComputedValues combines the saved averages of the first nine assessments into the tenth,
 * so those have to be current before it runs.
 */
#include "rirare/results/Statistics.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <utility>

namespace tallix::rirare {

namespace {

// Entries 0..upper bound-1 of a list with a spare last entry.
template<typename F> void eachAnswer(const QList<qint16> &answers, F f)
{
    // A list of four entries gives three calls, an empty one none.
    for (qsizetype i = 0; i + 1 < answers.size(); ++i)
        f(answers[i]);
}

}  // namespace

// One pass finds the mean and a second the spread around it; zero and negative codes enter
// neither. Live answers 1, 3, 3, 5 on a five-point scale give an average of 3, a deviation of
// sqrt(8 / 4) = 1.41 and, with half the span being 2, a diversity of 0.71.
AnswerStatistics answerStatistics(const QList<qint16> &liveVotes, const QList<qint16> &postalVotes,
    qint16 voteSource, bool useZeroForAbstain, int pointCount)
{
    AnswerStatistics s;
    // Source 0 takes the live answers, 1 the postal ones and 2 both; any other value takes
    // neither. A postal list of one entry holds only the spare.
    const bool live = voteSource == 0 || voteSource == 2;
    const bool postal = (voteSource == 1 || voteSource == 2) && postalVotes.size() > 1;
    // Whole numbers, counted exactly: up to 2^24 single-precision sums of them are exact too.
    qint64 count = 0;
    qint64 total = 0;
    const auto add = [&](const QList<qint16> &answers) {
        const qint16 *v = answers.constData();
        const qsizetype upper = answers.size() - 1;
        for (qsizetype i = 0; i < upper; ++i) {
            const bool counts = v[i] > 0;
            count += counts;
            total += counts ? v[i] : 0;
        }
    };
    if (live)
        add(liveVotes);
    if (postal)
        add(postalVotes);
    float n = float(count);
    float sum = float(total);
    if (total > (qint64(1) << 24)) {
        // Past it the single-precision sums round as they go: added the same way.
        n = 0;
        sum = 0;
        const auto addRounded = [&](qint16 v) {
            if (v > 0) {
                n += 1;
                sum += v;
            }
        };
        // Once sums round, the order of adding can change the result, so live answers go before
        // postal ones as above.
        if (live)
            eachAnswer(liveVotes, addRounded);
        if (postal)
            eachAnswer(postalVotes, addRounded);
    }
    // Without an answer above 0 the test avoids a division by zero. The return then comes before
    // counted is set, which sends applyStatistics down its uncounted path.
    s.average = n > 0 ? sum / n : 0;
    if (s.average == 0)
        return s;
    s.counted = true;
    const float m = s.average;
    float q = 0;
    if (live)
        eachAnswer(liveVotes, [&](qint16 v) {
            // Abstentions, code -2, are counted among the live answers only and do not enter the
            // spread.
            if (v > 0)
                q += (v - m) * (v - m);
            else if (v == -2 && useZeroForAbstain)
                s.abstainCount += 1;
        });
    if (postal)
        eachAnswer(postalVotes, [&](qint16 v) {
            if (v > 0)
                q += (v - m) * (v - m);
        });
    // Divided by n and not n - 1: this is the spread of the answers held, not an estimate for a
    // larger group.
    s.deviation = std::sqrt(q / n);
    const int d = pointCount - 1;
    // Half the span is the largest deviation that answers within the scale can have, so diversity
    // runs from 0 to 1. On five points, half the answers at 1 and half at 5 deviate by 2, and 2 /
    // 2 = 1.
    const float h = float(std::abs(double(d)) / 2.0);
    // A one-point scale has no span: its answers cannot differ.
    s.diversity = h == 0 ? 0.0f : s.deviation / h;
    return s;
}

namespace {

// The figures of the answers held now on assessment k; none on a screen that is no scale.
std::optional<AnswerStatistics> statisticsOfHeld(const RirareProcess &process, const VoteData &vote, int k)
{
    if (process.screens[k].voteKind != VoteKind::Scale)
        return std::nullopt;
    return answerStatistics(vote.liveVotes, vote.postalVotes, process.voteSource, process.useZeroForAbstain,
        int(process.scaleTexts[k].size()));
}

// Only a counted result reaches savedAverage and the abstain count; the other two paths leave both
// as they were. reorderByAssessment sets savedAverage itself afterwards, from the distribution.
void applyStatistics(RiskItem &item, VoteData &vote, int k, const std::optional<AnswerStatistics> &s)
{
    if (!s) {
        item.deviation[k] = 0;
        item.diversity[k] = 0;
        item.average[k] = 0;
        return;
    }
    item.average[k] = s->average;
    if (!s->counted) {
        item.deviation[k] = 0;
        return;
    }
    vote.abstainCount = s->abstainCount;
    item.deviation[k] = s->deviation;
    item.diversity[k] = s->diversity;
    item.savedAverage[k] = s->average;
}

}  // namespace

// One vote's evaluation on one assessment, as reorderByAssessment left it.
struct AnswerMemo
{
    struct Entry
    {
        // Besides the figures, an entry keeps what loading sets on process and vote, so a hit can
        // restore it. The answers themselves are not kept.
        bool live = false;
        bool postal = false;
        qint16 optionCount = 0;
        bool voteLoaded = false;
        QList<qint16> distribution;
        std::optional<AnswerStatistics> statistics;
        float abstainCount = 0;
    };
    // Votes that were not found get an entry too, so they are not looked for again.
    QHash<std::pair<QString, int>, Entry> entries;
};

// Scopes nest: the one that finds no memo makes it, and only that one drops it, so inner scopes
// share its entries. The stored votes must not change while a scope is open, since a hit is used
// without looking at them.
SameAnswersScope::SameAnswersScope(VoteData &vote)
    : m_vote(vote)
    , m_outer(!vote.answerMemo)
{
    if (m_outer)
        m_vote.answerMemo = std::make_shared<AnswerMemo>();
}

SameAnswersScope::~SameAnswersScope()
{
    if (m_outer)
        m_vote.answerMemo.reset();
}

// Works on the answers already held, so the wanted vote has to be loaded before the call. Here k
// counts from 0, unlike the assessment number of reorderByAssessment; an index out of range does
// nothing.
void computeVoteStatistics(Workshop &workshop, qsizetype index, int k)
{
    RirareProcess &process = workshop.process;
    if (index < 0 || index >= process.items.size() || k < 0 || k > 9)
        return;
    applyStatistics(process.items[index], workshop.vote, k, statisticsOfHeld(process, workshop.vote, k));
}

// The assessment a counts from 1, so the arrays are read at a - 1. The figures of all items are
// complete before the sort starts, as it compares the saved averages.
void reorderByAssessment(Workshop &workshop, int a, bool descending)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const VotesPass pass(vote);
    const qint16 kept = process.graphAssessment;
    process.graphAssessment = qint16(a);
    workshop.info(QStringLiteral("Reordering list: Assessment ") + QString::number(a));
    vote.missingDataText = QStringLiteral("Data not found for these items: ");
    const qsizetype n = process.items.size();
    vote.itemPairData.resize(n + 1);

    // The last item is always read, so that the answers held afterwards are its own.
    AnswerMemo *memo = vote.answerMemo.get();
    QList<qint16> distribution;
    for (qsizetype i = 0; i < n; ++i) {
        const QString name = voteName(process, i, a);
        const AnswerMemo::Entry *known = nullptr;
        if (memo && i + 1 < n)
            if (const auto it = memo->entries.constFind({name, a}); it != memo->entries.constEnd())
                known = &*it;
        const bool remembered = known != nullptr;
        bool live = false;
        bool postal = false;
        if (remembered) {
            live = known->live;
            postal = known->postal;
            process.optionCount = known->optionCount;
            vote.voteLoaded = known->voteLoaded;
        } else if (process.mergedMeeting) {
            // In a merged meeting only live votes are read, and postal stays false.
            live = loadLiveVotes(workshop, name);
        } else {
            live = loadVoteResult(workshop, name);
            postal = loadPostalVotes(workshop, name);
        }
        // The arrays below are indexed by a - 1, so an a outside 1 to 9 goes no further.
        if (a < 1 || a > 9)
            return;
        // One place per option and a spare last one: five scale texts give six entries.
        distribution.resize(process.scaleTexts[a - 1].size() + 1, 0);
        RiskItem &item = process.items[i];
        if (live || postal) {
            if (live)
                item.votedOnAssessment[a - 1] = true;
            if (remembered) {
                distribution = known->distribution;
                vote.abstainCount = known->abstainCount;
                applyStatistics(item, vote, a - 1, known->statistics);
            } else {
                countVotesPerOption(process, vote, distribution);
                const std::optional<AnswerStatistics> s = statisticsOfHeld(process, vote, a - 1);
                applyStatistics(item, vote, a - 1, s);
                // Stored after applyStatistics, so that the abstain count is the one in force
                // after this vote.
                if (memo)
                    memo->entries.insert({name, a},
                        {live, postal, process.optionCount, vote.voteLoaded, distribution, s, vote.abstainCount});
            }
        } else {
            vote.missingDataText += QStringLiteral("\r\n") + expandLookUps(process, item.text)
                + QStringLiteral(", assessment ") + QString::number(a);
            initDistribution(vote, distribution);
            if (memo && !remembered)
                memo->entries.insert({name, a}, {false, false, process.optionCount, vote.voteLoaded, {}, {}, 0});
        }
        item.hasPostalVotes[a - 1] = postal;
        vote.itemPairData[i][a - 1] = distribution;
        // Replaces what applyStatistics stored, so the value sorted by is the mean of the
        // distribution, also on screens that are no scale.
        item.savedAverage[a - 1] = distributionMean(distribution);
    }

    // An exchange sort: place p is compared with each later one and is final after its pass.
    // Descending, 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2. Items of equal value can change their
    // order through swaps with others.
    for (qsizetype p = 0; p < n; ++p)
        for (qsizetype q = p; q < n; ++q) {
            const float vp = process.items[p].savedAverage[a - 1];
            const float vq = process.items[q].savedAverage[a - 1];
            if ((descending && vq > vp) || (!descending && vq < vp))
                std::swap(process.items[p], process.items[q]);
        }
    // Assessment 3 is stored as 5 ascending and 6 descending.
    process.listOrder = qint16(descending ? 2 * a : 2 * a - 1);
    process.graphAssessment = kept;
}

// The kind picks the combination: 0 sum, 1 largest, 2 smallest above 0, 3 product, 4 mean. Any
// other kind leaves 0 and an empty text.
void assignComputedValues(Workshop &workshop)
{
    RirareProcess &process = workshop.process;
    const MultiplotSettings &m = process.multiplotSettings;
    workshop.info(QStringLiteral("Assigning ") + expandLookUps(process, process.assessmentNames[9])
        + QStringLiteral(" values"));
    // Needed because kinds 1 and 2 set a text only when some value wins; otherwise the old one
    // would stay.
    for (RiskItem &item : process.items) {
        item.computedText.clear();
        item.computedValue = 0;
    }
    QList<int> included;
    for (int j = 0; j < 9; ++j)
        if (m.included[size_t(j)])
            included.append(j);
    // The names joined by a separator; nothing when none is included.
    const auto names = [&](const QString &separator) {
        QStringList list;
        for (int j : included)
            list.append(expandLookUps(process, process.assessmentNames[size_t(j)]));
        return list.join(separator);
    };
    for (RiskItem &item : process.items) {
        const auto x = [&](int j) { return item.savedAverage[size_t(j)]; };
        switch (m.kind) {
        case 0: {
            float sum = 0;
            for (int j : included)
                sum += x(j);
            item.computedValue = sum;
            item.computedText = names(QStringLiteral(" + "));
            break;
        }
        case 1: {
            float value = 0;
            // Strictly greater, so among equal values the first label stays.
            for (int j : included)
                if (x(j) > value) {
                    value = x(j);
                    item.computedText = m.labels[size_t(j)];
                }
            item.computedValue = value;
            break;
        }
        case 2: {
            // 20 stands for nothing found yet and becomes 0 below, so averages have to lie under
            // it. Zeros are passed over: 0, 4, 3 gives 3.
            float value = 20;
            for (int j : included)
                if (x(j) > 0 && x(j) < value) {
                    value = x(j);
                    item.computedText = m.labels[size_t(j)];
                }
            item.computedValue = value == 20 ? 0 : value;
            break;
        }
        case 3: {
            // -1 marks that no factor has been taken, so the first value starts the product. A
            // zero counts as a factor: 2, 3, 0 gives 0.
            float value = -1;
            for (int j : included)
                value = value == -1 ? x(j) : value * x(j);
            item.computedValue = value == -1 ? 0 : value;
            item.computedText = names(QStringLiteral(" x "));
            break;
        }
        case 4: {
            float sum = 0;
            for (int j : included)
                sum += x(j);
            // Divides by the number included, zeros too: 4, 2, 0 gives 2.
            item.computedValue = included.isEmpty() ? 0 : sum / float(included.size());
            item.computedText = included.isEmpty()
                ? QString()
                : QStringLiteral("( ") + names(QStringLiteral(" + ")) + QStringLiteral(" ) / ")
                    + QString::number(included.size());
            break;
        }
        default:
            break;
        }
        item.votedOnAssessment[9] = true;
    }
}

// An answer v is counted at index v - 1, and the last entry is left alone. Answers 1, 3, 3 on five
// options give 1, 0, 2, 0, 0. A mask of -1 leaves a keypad out, and values outside the options are
// dropped.
void buildDistribution(QList<qint16> &distribution, const QList<qint16> &answers, const QList<qint16> &mask)
{
    if (distribution.isEmpty())
        return;
    const qsizetype n = distribution.size() - 1;
    for (qsizetype k = 0; k < n; ++k)
        distribution[k] = 0;
    // The shorter list sets the reach, less its spare entry; an empty one gives -1 and no pass.
    const qsizetype reach = qMin(answers.size(), mask.size()) - 1;
    for (qsizetype i = 0; i < reach; ++i) {
        if (mask[i] == -1)
            continue;
        const qint16 v = answers[i];
        if (v > 0 && v <= n)
            ++distribution[v - 1];
    }
}

// The length follows the live vote list and not the number of options; earlier contents are lost.
void initDistribution(const VoteData &vote, QList<qint16> &distribution)
{
    distribution = QList<qint16>(vote.liveVotes.size(), 0);
}

// The result ends in one spare entry of 0, and each list used needs at least its own spare entry.
// For source 2 the postal answers follow the live ones: lists of 4 and 3 entries hold 3 and 2
// answers, so the target gets 3 + 2 + 1 = 6 entries.
void getVoteArray(const RirareProcess &process, const VoteData &vote, QList<qint16> &target)
{
    const qsizetype liveUpper = vote.liveVotes.size() - 1;
    const qsizetype postalUpper = vote.postalVotes.size() - 1;
    switch (process.voteSource) {
    case 0:
        target = QList<qint16>(liveUpper + 1, 0);
        for (qsizetype i = 0; i < liveUpper; ++i)
            target[i] = vote.liveVotes[i];
        break;
    case 1:
        target = QList<qint16>(postalUpper + 1, 0);
        for (qsizetype i = 0; i < postalUpper; ++i)
            target[i] = vote.postalVotes[i];
        break;
    case 2:
        target = QList<qint16>(liveUpper + postalUpper + 1, 0);
        for (qsizetype i = 0; i < liveUpper; ++i)
            target[i] = vote.liveVotes[i];
        for (qsizetype k = 0; k < postalUpper; ++k)
            target[k + liveUpper] = vote.postalVotes[k];
        break;
    default:
        // An unknown source keeps the target's length and clears all but its spare entry.
        for (qsizetype i = 0; i + 1 < target.size(); ++i)
            target[i] = 0;
        break;
    }
}

}  // namespace tallix::rirare

/*
 * Loads the votes of two assessments item by item and turns them into the distributions that the
 * graph's pairs and the two cofI sets draw from. For an item the path is fixed: size the
 * distribution, load the votes into the workshop's shared vote data, copy them into a response
 * list, then build. The two response lists and the found flags in GraphData are overwritten from
 * item to item, so after a pass they describe the last item visited. Items without votes are
 * gathered in one message.
 */
#include "rirare/graph/PairData.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteLoading.h"

namespace tallix::rirare {

namespace {

void sizeKeeping(QList<qint16> &list, qsizetype upper)
{
    // upper is the highest index, not the count: 10 points need 11 places, 0 to 10. Values already
    // within the new size are kept.
    list.resize(upper + 1, 0);
}

struct Found
{
    bool live = false;
    bool postal = false;
};

// The votes of one vote name, live (every meeting when merged) and postal as the process asks.
Found loadVotes(Workshop &workshop, const QString &name, bool postalBefore)
{
    Found found;
    if (workshop.process.mergedMeeting) {
        found.live = loadLiveVotes(workshop, name);
        // A merged meeting loads no postal votes here; the caller's flag is passed through
        // unchanged.
        found.postal = postalBefore;
    } else {
        found.live = loadVoteResult(workshop, name);
        // Postal votes are tried whether or not live ones were found, but only when the vote
        // source asks for them.
        found.postal = workshop.process.voteSource >= 1 && loadPostalVotes(workshop, name);
    }
    return found;
}

void noteMissing(RirareProcess &process, GraphData &data, qsizetype item, int assessment)
{
    // Starts with the line break, so entries can be appended one after another.
    data.notFoundMessage += QStringLiteral("\r\n") + getItemIdentifier(process, item) + QStringLiteral(", assessment ")
        + QString::number(assessment);
}

}  // namespace

void resetPairData(const RirareProcess &process, GraphData &data)
{
    data.itemPairData = QList<ItemPairData>(process.items.size());
}

void setRiskResponses(const RirareProcess &process, GraphData &data, qsizetype item, int slot, int assessment)
{
    // Slots count from 1 and lie one above their index in distributions. Anything out of range is
    // ignored, so callers need not check first.
    if (slot < 1 || slot > 9 || assessment < 1 || assessment > 10 || item < 0 || item >= data.itemPairData.size())
        return;
    // The computed assessment has no point scale to size by and gets a single place.
    const qsizetype upper = assessment == kComputedAssessment ? 0 : pointsOf(process, assessment);
    sizeKeeping(data.itemPairData[item].distributions[size_t(slot - 1)], upper);
}

void redimRiskResponses(const RirareProcess &process, GraphData &data, int set, qsizetype item, int assessment)
{
    if (assessment < 1 || assessment > 9 || item < 0 || item >= data.itemPairData.size())
        return;
    // Set 1 goes to the first distribution, any other number to the second. The computed
    // assessment is refused here, unlike in setRiskResponses.
    sizeKeeping(data.itemPairData[item].cofI[set == 1 ? 0 : 1], pointsOf(process, assessment));
}

void setValidResponseList(Workshop &workshop, GraphData &data, int list)
{
    workshop.info(QStringLiteral("Loading Results - ") + QString::number(list));
    // Reads whatever votes were loaded last, so it must follow its own load before another one
    // replaces them.
    getVoteArray(workshop.process, workshop.vote, list == 1 ? data.firstResponses : data.secondResponses);
}

void clearValidResponseList(const VoteData &vote, QList<qint16> &list)
{
    initVoteArray(vote, list);
}

bool takesPart(const RirareProcess &process, qsizetype item, int a, int b)
{
    if (a < 1 || a > 10 || b < 1 || b > 10)
        return false;
    const RiskItem &it = process.items[item];
    const bool filtered = process.categoryFilterActive || process.runByCategory == 1;
    // The category counts just while a filter or a run by category is on; otherwise hidden
    // categories do not keep an item out.
    const bool shown = !filtered || isItemCategoryShown(process, item);
    return it.votedOnAssessment[size_t(a - 1)] && it.selectedForVoting && shown
        && it.votedOnAssessment[size_t(b - 1)];
}

void GetPairData(Workshop &workshop, GraphData &data, int first, int second, int whichPair,
    const BalanceLoader &loadBalance)
{
    RirareProcess &process = workshop.process;
    const VotesPass pass(workshop.vote);
    data.firstLiveFound = data.firstPostalFound = data.secondLiveFound = data.secondPostalFound = false;
    // Balance scores come for the whole list at once and may reorder it: load them before the
    // items are visited, so that each item is visited once.
    const auto balanceLoaded = [&](int a) { return loadBalance ? loadBalance(a - 1) : false; };
    const bool firstBalance = isBalance(process, first - 1);
    const bool secondBalance = isBalance(process, second - 1);
    const bool firstBalanceFound = firstBalance && balanceLoaded(first);
    // The same balance assessment on both sides is loaded once and its result used twice.
    const bool secondBalanceFound =
        secondBalance && (second == first ? firstBalanceFound : balanceLoaded(second));
    // Resizing keeps the distributions that earlier calls built for other pairs; resetPairData is
    // the one that drops them.
    if (data.itemPairData.size() != process.items.size())
        data.itemPairData.resize(process.items.size());

    // Fills one side of the pair. responses and list must name the same side, because a missing
    // vote clears through the reference while a found one is stored by number.
    const auto loadSide = [&](qsizetype i, int a, bool balance, bool balanceFound, bool &live, bool &postal,
                              QList<qint16> &responses, int list) {
        if (balance) {
            clearValidResponseList(workshop.vote, responses);
            live = balanceFound;
            return;
        }
        const Found f = loadVotes(workshop, voteName(process, i, a), postal);
        live = f.live;
        postal = f.postal;
        if (!live && !postal) {
            // The computed assessment is left out of the message when it has no votes.
            if (a != kComputedAssessment)
                noteMissing(process, data, i, a);
            clearValidResponseList(workshop.vote, responses);
        } else {
            setValidResponseList(workshop, data, list);
        }
    };

    for (qsizetype i = 0; i < process.items.size(); ++i) {
        if (!takesPart(process, i, first, second))
            continue;
        // Pair 0 uses slots 1 and 2, pair 1 slots 3 and 4, which are distributions 2 and 3 by
        // index.
        setRiskResponses(process, data, i, 2 * whichPair + 1, first);
        loadSide(i, first, firstBalance, firstBalanceFound, data.firstLiveFound, data.firstPostalFound,
            data.firstResponses, 1);
        setRiskResponses(process, data, i, 2 * whichPair + 2, second);
        loadSide(i, second, secondBalance, secondBalanceFound, data.secondLiveFound, data.secondPostalFound,
            data.secondResponses, 2);
        // Outside pairs 0 to 3 the flags and response lists are still filled, but no distribution
        // is built.
        if (whichPair < 0 || whichPair > 3)
            continue;
        ItemPairData &pair = data.itemPairData[i];
        // Both sides are loaded before either is built, because a distribution is given the other
        // side's responses too. A computed or balance side is given its own list twice instead.
        if (data.firstLiveFound || data.firstPostalFound) {
            const bool alone = first == kComputedAssessment || firstBalance;
            buildDistribution(pair.distributions[size_t(2 * whichPair)], data.firstResponses,
                alone ? data.firstResponses : data.secondResponses);
        }
        if (data.secondLiveFound || data.secondPostalFound) {
            const bool alone = second == kComputedAssessment || secondBalance;
            buildDistribution(pair.distributions[size_t(2 * whichPair + 1)], data.secondResponses,
                alone ? data.secondResponses : data.firstResponses);
        }
    }
}

void loadCofIDistributions(Workshop &workshop, GraphData &data, int pair1First)
{
    RirareProcess &process = workshop.process;
    const VotesPass pass(workshop.vote);
    // Clamped before use as an index: 0 gives index 0, and 12 gives index 9.
    const size_t shown = size_t(qBound(1, int(process.graphAssessment), 10) - 1);
    if (data.itemPairData.size() != process.items.size())
        data.itemPairData.resize(process.items.size());
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        if (!process.items[i].voteOnAssessment[shown])
            continue;
        for (int s = 0; s < 2; ++s) {
            // A 9 in either setting leaves the set out for this item, so a below runs from 1 to 9
            // at most.
            if (process.cofIAssessment[size_t(s)] == 9 || process.cofIPair[size_t(s)] == 9)
                continue;
            const int a = process.cofIAssessment[size_t(s)] + 1;
            redimRiskResponses(process, data, s + 1, i, a);
            const Found f = loadVotes(workshop, voteName(process, i, a), false);
            const bool missing = process.mergedMeeting ? !f.live : !(f.live || f.postal);
            QList<qint16> &distribution = data.itemPairData[i].cofI[size_t(s)];
            if (missing) {
                // A missing first set goes unreported when pair 1 starts with the computed
                // assessment; the second set is always reported.
                if (s == 1 || pair1First != kComputedAssessment)
                    noteMissing(process, data, i, a);
                initDistribution(workshop.vote, distribution);
            } else {
                // Both lists take the same votes, so the distribution rests on this assessment
                // alone. This overwrites the responses left by GetPairData.
                setValidResponseList(workshop, data, 1);
                setValidResponseList(workshop, data, 2);
                buildDistribution(distribution, data.firstResponses, data.secondResponses);
            }
        }
    }
}

void SetmultiplotTitle(const RirareProcess &process, GraphData &data)
{
    data.multiplotMax = multiplotMaximum(process);
    // Index 9 is the tenth name, that of the computed assessment.
    data.multiplotTitle = expandLookUps(process, process.assessmentNames[9]);
}

}  // namespace tallix::rirare

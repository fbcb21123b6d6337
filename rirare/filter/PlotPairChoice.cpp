/*
 * Builds the opening state of the pair selectors and checks and stores what is chosen there.
 * initialPairSelection fills eight selectors from the voting order and the stored presets; two
 * selectors in a row, 2p and 2p + 1, make pair p. Both store functions run checkCommon before they
 * write, so a refusal by it leaves the stored pairs as they were. The result names the selector at
 * fault where there is one.
 */
#include "rirare/filter/PlotPairChoice.h"

#include "rirare/results/ItemTexts.h"

#include <algorithm>

namespace tallix::rirare {

QList<int> assessmentsInVotingOrder(const RirareProcess &process)
{
    QList<int> order;
    for (int position = 0; position < 9; ++position) {
        for (int a = 0; a < 9; ++a) {
            if (process.assessments[size_t(a)].votingPosition == position) {
                order.append(a + 1);
                // When two assessments hold the same position, the lower-numbered one takes it and
                // the other is not listed.
                break;
            }
        }
    }
    return order;
}

QList<PairEntry> pairEntries(const RirareProcess &process, int selector)
{
    QList<PairEntry> entries;
    for (const int a : assessmentsInVotingOrder(process))
        entries.append({a, expandLookUps(process, process.assessmentNames[size_t(a - 1)])});
    if (process.multiplotSettings.enabled && selector < 2)
        entries.append({kMultiplotAssessment, expandLookUps(process, process.assessmentNames[9])});
    return entries;
}

bool isCircleAssessment(int assessment, const CircleChoice &circles)
{
    // The upper bound matters: 10 would become index 9, which is the value a circle entry has when
    // it means none.
    if (assessment < 1 || assessment >= kMultiplotAssessment)
        return false;
    return assessment - 1 == circles[0] || assessment - 1 == circles[1];
}

int PairSelection::rowsShown() const
{
    return int(std::count(rowShown.begin(), rowShown.end(), true));
}

PairSelection initialPairSelection(RirareProcess &process, const CircleChoice &circles)
{
    PairSelection s;
    // averagePairs counts from 0, so a value of 1 means two pairs in use and selectors 0 to 3.
    const int lastSelector = 2 * std::clamp<int>(process.averagePairs, 0, 3) + 1;
    const QList<int> order = assessmentsInVotingOrder(process);
    qsizetype next = 0;
    for (int selector = 0; selector <= lastSelector; ++selector) {
        // The walk's place carries over from selector to selector, so it gives out an assessment
        // once at most. With the order 3, 1, 2 and assessment 1 a circle, the first two selectors
        // get 3 and 2 and the rest keep kNoChoice.
        while (next < order.size() && isCircleAssessment(order[next], circles))
            ++next;
        if (next >= order.size())
            break;
        s.choice[size_t(selector)] = order[next++];
    }
    for (int e = 0; e < 8; ++e) {
        qint16 &stored = process.plotPairs[size_t(e)];
        if (stored == kMultiplotAssessment && !process.multiplotSettings.enabled)
            stored = 1;
        if (stored < 1 || stored > kMultiplotAssessment)
            continue;
        const QList<PairEntry> entries = pairEntries(process, e);
        if (std::any_of(entries.begin(), entries.end(), [&](const PairEntry &x) { return x.assessment == stored; }))
            s.choice[size_t(e)] = stored;
    }
    for (int p = 0; p < 4; ++p) {
        bool shown = p <= process.averagePairs;
        // Nine assessments less two circles leave seven, which fill selectors 0 to 6. Selector 7
        // then stays empty unless a preset fills it, and the fourth row is not shown half filled.
        if (p == 3)
            shown = shown && s.choice[7] != kNoChoice;
        s.rowShown[size_t(p)] = shown;
        s.ticked[size_t(p)] = shown;
    }
    return s;
}

QString PairCheck::message() const
{
    switch (kind) {
    case Kind::CircleChosen:
        return circleChoiceMessage(false);
    case Kind::NothingSelected:
        return QStringLiteral("Nothing selected");
    case Kind::NoChoice:
        return QStringLiteral("Please select an assessment to plot");
    case Kind::Accepted:
        break;
    }
    return {};
}

QString circleChoiceMessage(bool displayDialog)
{
    return displayDialog ? QStringLiteral("Cannot plot assessments that are being used as circles of influence.")
                         : QStringLiteral("Cannot plot assessments that are being use as circles of influence.");
}

namespace {

PairCheck checkCommon(const PairSelection &selection, const CircleChoice &circles, bool tickedOnly)
{
    // Circles are looked for before ticks, so with both problems present the circle message is the
    // one given. An empty selector passes here, as kNoChoice is below 1.
    for (int e = 0; e < 8; ++e) {
        if (tickedOnly && !selection.ticked[size_t(e / 2)])
            continue;
        if (isCircleAssessment(selection.choice[size_t(e)], circles))
            return {PairCheck::Kind::CircleChosen, e};
    }
    if (std::none_of(selection.ticked.begin(), selection.ticked.end(), [](bool t) { return t; }))
        return {PairCheck::Kind::NothingSelected, -1};
    return {};
}

}  // namespace

PairCheck storePresetPairs(RirareProcess &process, const PairSelection &selection, const CircleChoice &circles)
{
    const PairCheck check = checkCommon(selection, circles, false);
    if (!check.accepted())
        return check;
    // The pairs left unticked stay at -1, which initialPairSelection passes over as outside the
    // range of a preset.
    process.plotPairs.fill(-1);
    for (int p = 0; p < 4; ++p) {
        if (!selection.ticked[size_t(p)])
            continue;
        process.plotPairs[size_t(2 * p)] = qint16(selection.choice[size_t(2 * p)]);
        process.plotPairs[size_t(2 * p + 1)] = qint16(selection.choice[size_t(2 * p + 1)]);
    }
    return check;
}

PairCheck storeShownPairs(std::array<qint16, 9> &shown, const PairSelection &selection, const CircleChoice &circles)
{
    const PairCheck check = checkCommon(selection, circles, true);
    if (!check.accepted())
        return check;
    // The ninth element is no part of the four pairs and keeps its value.
    std::fill(shown.begin(), shown.begin() + 8, qint16(-1));
    for (int e = 0; e < 8; ++e) {
        if (!selection.ticked[size_t(e / 2)])
            continue;
        // With pairs 1 and 2 ticked and selector 3 empty, elements 0 to 2 are written, 3 to 7 stay
        // at -1 and selector 3 is reported.
        if (selection.choice[size_t(e)] == kNoChoice)
            return {PairCheck::Kind::NoChoice, e};
        shown[size_t(e)] = qint16(selection.choice[size_t(e)]);
    }
    return check;
}

}  // namespace tallix::rirare

/*
 * Holds the decisions and sums of a running vote: which routine runs it, who has answered, when it
 * closes by itself, and what the count-down, prompts, keyboard and live chart show. The functions
 * start no vote and draw nothing; they return results for the caller to act on. ScanNotVoted is
 * the one that changes the run state, and LiveChartPass moves the chart values it is given.
 */
#include "vote/VoteKinds.h"

#include "common/Val.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QRandomGenerator>
#include <QSet>

#include <cmath>

namespace tallix::vote {

VoteRoutine VoteRoutineFor(int voteType, int voteKind, bool ratingResultShown)
{
    if (voteType < 0 || voteType > 14)
        return VoteRoutine::None;
    // Types 6 and 8 share the text routines, and kind 3 has a routine of its own here, whereas the
    // standard types below run it like kind 0.
    if (voteType == 6 || voteType == 8) {
        switch (voteKind) {
        case 0:
            return VoteRoutine::StartTextVote;
        case 1:
            return VoteRoutine::RunTextCountdownVote;
        case 2:
            return VoteRoutine::RunTextSequenceVote;
        case 3:
            return VoteRoutine::TextPoll;
        default:
            return VoteRoutine::None;
        }
    }
    if (voteType == 7) {
        // A rating result on display holds back only the plain rating vote; the count-down form
        // starts regardless.
        if (voteKind == 0)
            return ratingResultShown ? VoteRoutine::None : VoteRoutine::StartRatingItem;
        return voteKind == 1 ? VoteRoutine::RunRatingItemCountdown : VoteRoutine::None;
    }
    switch (voteKind) {
    case 0:
    case 3:
        return VoteRoutine::StartStandardVote;
    case 1:
        return VoteRoutine::RunCountdownVote;
    case 2:
        return VoteRoutine::RunSequenceVote;
    case 4:
        return VoteRoutine::RunDynamicVote;
    default:
        return VoteRoutine::None;
    }
}

int RecountSequenceVotes(const VoteRunState &state, int answerCount, int selection, int startFrom)
{
    // The comparison is case-sensitive. For these receivers the selection argument has no effect.
    const bool fromValues = state.baseType == QLatin1String("TALLIX")
        || state.baseType == QLatin1String("PRS") || state.baseType == QLatin1String("PDK");
    int count = 0;
    for (qint32 i = 0; i < state.keypadsHi; ++i) {
        // A keypad or selection outside the tables keeps this value, so it is treated as not
        // having answered.
        float v = keypad_value::NoAnswer;
        if (fromValues) {
            if (i < state.keypadValues.size())
                v = state.keypadValues.at(i);
        } else if (i < state.sequenceValues.size() && selection >= 0
            && selection < state.sequenceValues.at(i).size()) {
            v = state.sequenceValues.at(i).at(selection);
        }
        if (v == keypad_value::Abstain || (startFrom <= v && v <= answerCount))
            ++count;
    }
    return count;
}

bool HasEntries(const QStringList &list)
{
    // Needed because a list that was never set holds one empty entry, so its size alone does not
    // show whether keypads are listed.
    for (const QString &entry : list) {
        if (!entry.isEmpty())
            return true;
    }
    return false;
}

NotVotedScan ScanNotVoted(
    VoteRunState &state, const formats::VoteDefinition &def, bool forced, bool stripLoaded)
{
    NotVotedScan scan;
    const bool haveList = HasEntries(state.activeKeypads);
    // An unforced refresh is skipped while there is at most one list entry and the count of
    // missing votes equals the pop-up threshold.
    if (!forced && state.activeKeypads.size() <= 1 && state.notVotedCount == state.notVotedPopupOn)
        return scan;
    if (state.voteEnded)
        return scan;
    scan.scanned = true;

    QSet<qint32> active;
    // Entries that are not whole numbers are dropped, and the set keeps the lookup in the keypad
    // loop quick.
    for (const QString &entry : state.activeKeypads) {
        bool ok = false;
        const qint32 k = entry.toInt(&ok);
        if (ok)
            active.insert(k);
    }
    state.notVotedCount = 0;
    QStringList voted;
    // The table has a spare entry at index keypadsHi, which the scan leaves out: with keypadsHi
    // 650 it holds 651 entries, top is 650, and keypad 650 is still reached at index 649.
    const qint32 top = static_cast<qint32>(state.keypadValues.size()) - 1;
    for (qint32 k = state.keypadsLo; k <= state.keypadsHi && k - 1 < top; ++k) {
        if (k < 1)
            continue;
        const bool takesPart = !haveList || active.contains(k);
        if (!takesPart)
            continue;
        if (state.keypadValues.at(k - 1) == keypad_value::NoAnswer)
            ++state.notVotedCount;
        else
            voted.append(QString::number(k));
        if (state.notVotedCount > state.keypadsHi - state.votesCast)
            break;
    }
    state.votedKeypads = voted;

    // At least one answer is required, so a closing percentage of 0 cannot end a vote before
    // anybody has voted.
    if (!voted.isEmpty()) {
        const qint32 participants = haveList ? qint32(state.activeKeypads.size())
                                             : qMax<qint32>(state.keypadsHi - state.keypadsLo + 1, 0);
        // With 40 participants and 50 percent, the vote closes at the 20th answer.
        if (state.notVotedClose == 1
            && (voted.size() >= state.notVotedClosePercent / 100.0 * participants
                || voted.size() >= state.keypadsHi)) {
            state.voteEnded = true;
            // voteEnded is set in any case, but the caller is not asked to close a sequence vote,
            // a kind above 4, or a vote whose random answers are still pending.
            scan.closeVote = !(def.VoteKind == 2 || def.VoteKind > 4 || state.randomVotesPending);
            return scan;
        }
    }
    if (forced)
        return scan;
    // A forced scan has returned by now, so only ordinary refreshes raise the strip. notVotedShown
    // keeps it from being raised again on the next refresh.
    if (state.notVotedCount > 0 && state.notVotedCount <= state.notVotedPopupOn && !state.notVotedShown
        && !stripLoaded) {
        state.notVotedShown = true;
        scan.showNotVotedStrip = true;
    }
    return scan;
}

QString GenerateRandomVotes(
    const VoteRunState &state, const formats::VoteDefinition &def, const std::function<double()> &draw)
{
    QString text;
    const int answers = qMax<int>(def.AnswerCount, 1);
    for (qint32 k = qMax<qint32>(state.keypadsLo, 1); k <= state.keypadsHi; ++k) {
        if (k - 1 >= state.keypadValues.size() || state.keypadValues.at(k - 1) != keypad_value::NoAnswer)
            continue;
        const double fraction = draw ? draw() : QRandomGenerator::global()->generateDouble();
        // Scales the fraction to an answer and shifts it by StartFrom: with 4 answers from 1, 0.6
        // gives 2.4, cut to 2, and so value 3. The minimum holds a fraction of 1 to the last
        // answer.
        const int v = def.StartFrom + qMin(static_cast<int>(fraction * answers), answers - 1);
        text += QStringLiteral("[%1;%2],").arg(k).arg(v);
    }
    return text + QStringLiteral("\r\n");
}

int CountdownShownSeconds(int countdownSeconds, double elapsedSeconds)
{
    // With 30 seconds set and 29.2 gone, 0.8 is left and 1 is shown. The result is not held at 0,
    // so 31.5 seconds gives -1.
    return static_cast<int>(std::ceil(countdownSeconds - elapsedSeconds));
}

int CountdownBarWidth(const VoteRunState &state, const formats::VoteDefinition &def)
{
    if (state.keypadsHi - state.keypadsLo <= 0)
        return 0;
    int answered = 0;
    for (qint32 k = qMax<qint32>(state.keypadsLo, 1); k <= state.keypadsHi; ++k) {
        if (k - 1 >= state.keypadValues.size())
            break;
        const float v = state.keypadValues.at(k - 1);
        if ((v >= 1 && v <= def.AnswerCount) || (v == 0 && def.StartFrom == 0))
            ++answered;
    }
    // At least 1, so an empty list cannot cause a division by zero. Ten valid answers over 40
    // entries give 450 twips, and the width is capped at the full bar.
    const qsizetype entries = qMax<qsizetype>(state.activeKeypads.size(), 1);
    const double width = double(answered) / double(entries) * kVotesRemainingBarTwips;
    return static_cast<int>(qMin<double>(width, kVotesRemainingBarTwips));
}

QString SelectionOrdinal(int n)
{
    return n <= 11 ? ordinalText(n) : QString();
}

QString SelectionPrompt(int n)
{
    return QStringLiteral("Please make your\n") + SelectionOrdinal(n) + QStringLiteral(" selection now");
}

float KeyboardVoteValue(QChar c, bool allowAbstain)
{
    if (c == QLatin1Char('0'))
        return keypad_value::KeyZero;
    if (c == QLatin1Char('z') || c == QLatin1Char('Z'))
        return allowAbstain ? keypad_value::Abstain : 0;
    // "3" gives 3, while a letter such as "A" gives 17. Nothing is rejected here;
    // KeyboardValueTaken decides whether the value counts.
    return float(c.unicode()) - 48;
}

bool KeyboardValueTaken(float value, const formats::VoteDefinition &def)
{
    // Abstain is tested first because it need not lie in the answer range, which is 1 to 4 for
    // four answers from 1, and 0 to 3 from 0.
    if (value == keypad_value::Abstain && def.allowAbstain())
        return true;
    return def.StartFrom <= value && value <= def.AnswerCount + def.StartFrom - 1;
}

double LiveChartStep(const QList<double> &values, const QList<int> &totals)
{
    double gap = 0;
    // A point already above its total gives a negative gap, which the maximum ignores. A total of
    // 12 against 2.7 counts as 12 - 2 = 10, so the step is 1.
    for (qsizetype i = 0; i < totals.size() && i < values.size(); ++i)
        gap = qMax(gap, double(totals.at(i) - static_cast<qint64>(values.at(i))));
    return qMax(gap * 0.1, 0.1);
}

bool LiveChartPass(QList<double> &values, const QList<int> &totals, double step)
{
    bool moved = false;
    for (qsizetype i = 0; i < totals.size() && i < values.size(); ++i) {
        if (values.at(i) >= totals.at(i)) {
            values[i] = totals.at(i);
        } else {
            // The step may carry a point past its total; the next pass then sets it back to the
            // exact total. The animation has finished when a pass returns false.
            values[i] += step;
            moved = true;
        }
    }
    return moved;
}

}  // namespace tallix::vote

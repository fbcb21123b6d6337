/*
 * Works on the answers in VoteData::liveVotes, one place per keypad, where -1 means no answer and
 * -2 an abstention. Answers come in through the keyboard or as test answers, are counted, and the
 * count is weighed against the active keypads to decide whether the vote is over. The outcome is
 * left in voteFinished; nothing here waits or closes a window, so the caller has to look at that
 * flag.
 */
#include "rirare/voterun/VoteCapture.h"

#include "common/Val.h"

#include <QRandomGenerator>

namespace tallix::rirare {

void ClearKeypadVotes(VoteData &vote)
{
    vote.liveVotes.fill(-1);
}

int countVotes(const VoteData &vote, int startFrom, int maxValue, bool balance)
{
    if (startFrom == -1)
        startFrom = 1;
    int n = 0;
    // With startFrom 1 and maxValue 5, the answers 3, 0, -2 and -1 count as 2; in a balance vote
    // the 0 counts as well, giving 3.
    for (const qint16 v : vote.liveVotes) {
        if (v == -2 || (v >= 0 && (balance || (startFrom <= v && v <= maxValue))))
            ++n;
    }
    return n;
}

bool everyActiveKeypadCounted(const VoteData &vote, int counted)
{
    return vote.closeWhenAllVoted == 1 && counted >= vote.activeKeypads.size();
}

bool counterThresholdReached(const VoteData &vote, int counted)
{
    // Without the zero check, an empty active list or a share of 0 percent would be reached before
    // anyone answered.
    if (counted == 0 || vote.closeWhenAllVoted != 1)
        return false;
    // At 80 percent of 10 active keypads the vote closes from 8 answers on; keypadCount answers
    // close it whatever the share.
    return counted >= double(vote.closeAtPercent) / 100.0 * double(vote.activeKeypads.size())
        || counted >= vote.keypadCount;
}

bool CheckKeypadsNotVoted(VoteData &vote, VoteRun &run, bool force, bool notVotedShown)
{
    if (vote.voteFinished == 1)
        return false;
    if (!force && vote.activeKeypads.size() == 1 && run.notVotedCount == vote.notVotedPopupThreshold)
        return false;
    run.notVotedCount = 0;
    QStringList answered;
    for (const QString &s : vote.activeKeypads) {
        if (s.isEmpty())
            continue;
        bool ok = false;
        const int k = s.trimmed().toInt(&ok);
        if (!ok || k <= 0 || k > vote.liveVotes.size() - 1)
            continue;
        if (vote.liveVotes.at(k - 1) == -1)
            ++run.notVotedCount;
        else
            answered.append(s);
    }
    // When nobody has answered, the list holds one empty string rather than being empty.
    vote.votedActiveKeypads = answered.isEmpty() ? QStringList{QString()} : answered;
    const QString comma(QLatin1Char(','));
    // The answered entries keep the order of the active list, so the joined texts match only if
    // none was left out. An entry that is no usable keypad number never gets into answered and
    // keeps them different.
    if (comma + answered.join(comma) + comma == comma + vote.activeKeypads.join(comma) + comma
        && vote.closeWhenAllVoted == 1) {
        vote.voteFinished = 1;
        return false;
    }
    // With a threshold of 3 and 10 active keypads, the list is due once 7 have answered, unless it
    // is already shown or the call is forced.
    return !force && vote.notVotedPopupThreshold > 0 && run.notVotedCount <= vote.notVotedPopupThreshold
        && !notVotedShown;
}

bool keyboardAnswer(VoteData &vote, VoteRun &run, QChar key, qint16 optionCount, bool useZeroForAbstain,
    const QString &balanceScale)
{
    const QString comma(QLatin1Char(','));
    // The outer commas make every number a whole entry, so keypad 1 is not found inside 12.
    const QString active = comma + vote.activeKeypads.join(comma) + comma;
    if (vote.votedKeypadCount >= vote.keypadCount || active == comma + comma)
        return false;
    if (!active.contains(comma + QString::number(vote.votedKeypadCount + 1) + comma))
        return false;
    if (vote.votedKeypadCount < vote.lowestKeypad)
        vote.votedKeypadCount = vote.lowestKeypad - 1;
    // The digits 1 to 9 stand for themselves; 0 means option ten, so a real zero or an abstention
    // has to be typed as z.
    int answer = key.unicode() - 48;
    if (key == QLatin1Char('0'))
        answer = 10;
    else if (key == QLatin1Char('z'))
        answer = useZeroForAbstain ? -2 : 0;
    // The keypad in turn must have a place: an answer is never written past the answers.
    if (vote.votedKeypadCount < 0 || vote.votedKeypadCount >= vote.liveVotes.size())
        return false;
    bool taken = false;
    if (!balanceScale.isEmpty()) {
        taken = balanceScale.contains(QString::number(answer) + comma);
    } else {
        // Five options run from 1 to 5, or from 0 to 4 when the first valid answer is 0.
        const int from = run.startFrom == -1 ? 1 : run.startFrom;
        taken = (from <= answer && answer <= optionCount + from - 1) || (answer == -2 && useZeroForAbstain);
    }
    if (!taken)
        return false;
    // The turn moves on only after an accepted answer, so a refused key can be typed again for the
    // same keypad.
    vote.liveVotes[vote.votedKeypadCount] = qint16(answer);
    ++vote.votedKeypadCount;
    return true;
}

void randomAnswers(VoteData &vote, qint16 optionCount, int startFrom, QRandomGenerator &random,
    const QString &balanceScale, int fromKeypad)
{
    const qsizetype count = vote.liveVotes.size();
    if (!balanceScale.isEmpty()) {
        const QStringList scale = balanceScale.split(QLatin1Char(','));
        // The last element (after the final comma) is never picked.
        const int last = int(scale.size()) - 1;
        // Places below fromKeypad keep the answers they have. A scale "1,2,3," splits into four
        // elements, of which the first three are drawn.
        for (qsizetype i = qMax(0, fromKeypad); i < count; ++i)
            vote.liveVotes[i] = last > 0 ? qint16(val(scale.at(random.bounded(last)))) : 0;
    } else {
        const int span = qMax(1, optionCount + startFrom - 1);
        qsizetype i = 0;
        while (i < count) {
            // Each run covers 1 to count - 1 keypads, and the inner loop cuts the last one off at
            // the end of the answers.
            const qsizetype runLength = random.bounded(qMax<qsizetype>(1, count - 1)) + 1;
            int v = random.bounded(span);
            // With startFrom 1 and five options the draw is 0 to 4; the 0 becomes 5, which gives 1
            // to 5.
            if (v <= 0 && startFrom == 1)
                v = optionCount;
            for (qsizetype j = 0; j < runLength && i < count; ++j, ++i)
                vote.liveVotes[i] = qint16(v);
        }
    }
    vote.voteFinished = 1;
}

}  // namespace tallix::rirare

/*
 * Handles the end of a text vote or of a single rating item: stores the answers through the
 * results-line writers and tells the caller which step or chart comes next. Rating votes use
 * seriesRound as the index of the current item, which FinishRatingItemRecord moves on and
 * MoreRatingItems checks. The remaining functions pick the best-rated items and fill a column of
 * the sequence answers.
 */
#include "vote/TextRatingVotes.h"

#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <algorithm>

namespace tallix::vote {

TextVoteFinish FinishTextVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock)
{
    TextVoteFinish finish;
    if (def.VoteKind == qint16(VoteKind::Poll)) {
        finish.step = TextFinishStep::NextQuestion;
        return finish;
    }
    finish.record = AppendTextVoteRecord(state, def, clock);
    finish.recordWritten = true;
    // The step does not depend on whether the record was saved; the caller learns that from
    // record.
    finish.step = def.ShowGraphs ? TextFinishStep::DrawChart : TextFinishStep::EndProgram;
    return finish;
}

RatingItemFinish FinishRatingItemRecord(VoteRunState &state, const formats::VoteDefinition &def, Clock clock)
{
    RatingItemFinish finish;
    state.restarted = false;
    // Past the last item a further end would write an item that does not exist ("4of3").
    if (state.seriesRound >= def.RateItemCount || state.seriesRound < 0) {
        finish.skipped = true;
        return finish;
    }
    const bool poll = def.VoteKind == qint16(VoteKind::Poll);
    if (!poll && def.ShowGraphs) {
        finish.chart = def.RateDisplay != 0 ? RatingItemChart::BuildHidden : RatingItemChart::BuildAndShow;
        // Taken before seriesRound moves on, so that chart and line carry the same number: round 2
        // of 3 items gives chart 3 and ";3of3".
        finish.chartNumber = state.seriesRound + 1;
    }
    finish.record = AppendRatingRecord(state, def, state.seriesRound, clock);
    ++state.seriesRound;
    // Compared after the increment, so it holds only for the last item. A poll gets no chart, so
    // it ends here even with ShowGraphs set.
    finish.endProgram = state.seriesRound == def.RateItemCount && (poll || !def.ShowGraphs);
    return finish;
}

bool MoreRatingItems(const VoteRunState &state, const formats::VoteDefinition &def)
{
    return state.seriesRound < def.RateItemCount;
}

QList<int> RatingWinners(const QList<double> &scores, int itemCount)
{
    const int count = std::min<int>(itemCount, int(scores.size()));
    double best = 0;
    for (int i = 0; i < count; ++i)
        best = std::max(best, scores.at(i));
    QList<int> winners;
    for (int i = 0; i < count; ++i) {
        // Exact comparison works because best is a copy of one of the scores or the starting 0. If
        // all scores are negative, the list stays empty.
        if (scores.at(i) == best)
            winners.append(i);
    }
    return winners;
}

void CopySelectionValues(VoteRunState &state, int selection)
{
    if (selection < 0)
        return;
    // With no keypad values top is -1 and nothing is copied. Rows are not lengthened: one too
    // short for the selection is left as it is.
    const qsizetype top = std::min<qsizetype>(state.keypadsHi, state.keypadValues.size() - 1);
    for (qsizetype k = 0; k <= top && k < state.sequenceValues.size(); ++k) {
        QList<float> &row = state.sequenceValues[k];
        if (selection < row.size())
            row[selection] = state.keypadValues.at(k);
    }
}

bool SelectionFromKeypadValues(const QString &baseType)
{
    return baseType == QLatin1String("TALLIX") || baseType == QLatin1String("PRS")
        || baseType == QLatin1String("PDK");
}

}  // namespace tallix::vote

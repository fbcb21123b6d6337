#pragma once

#include "formats/VoteDefinition.h"

#include "vote/ResultsLines.h"

#include <QList>

namespace tallix::vote {
struct VoteRunState;

// What follows the saving part of the end of a text vote.
enum class TextFinishStep {
    EndProgram,  // "Vote finished" and the end of the program
    DrawChart,  // the text chart goes up and the program waits on it
    NextQuestion,  // a poll: nothing is kept, the next question follows
};

struct TextVoteFinish
{
    TextFinishStep step = TextFinishStep::EndProgram;
    RecordWriteResult record;  // not saved: show record.message to the presenter
    bool recordWritten = false;
};

// The saving part of the end of a text vote: its votes.rec line (not for a poll) and the step
// that follows.
TextVoteFinish FinishTextVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock = nullptr);

// The chart a finished rating item gets.
enum class RatingItemChart {
    None,
    BuildHidden,  // the bars come after the final item
    BuildAndShow,  // the bars come after each item: chart 0 goes, the item's chart shows
};

struct RatingItemFinish
{
    bool skipped = false;  // every item is done already: nothing is written
    RatingItemChart chart = RatingItemChart::None;
    int chartNumber = 0;  // the item's chart, from 1
    RecordWriteResult record;
    bool endProgram = false;  // the last item without a summary to show
};

// The end of one rating item: clears restarted, decides the item's chart, appends its line and
// moves seriesRound on to the next item.
RatingItemFinish FinishRatingItemRecord(
    VoteRunState &state, const formats::VoteDefinition &def, Clock clock = nullptr);

// True while rating items are left to vote.
bool MoreRatingItems(const VoteRunState &state, const formats::VoteDefinition &def);

// The items (from 0) with the best score among items 0 to itemCount - 1; ties all win. The
// search starts from 0, so with no score above 0 the items scoring exactly 0 win.
QList<int> RatingWinners(const QList<double> &scores, int itemCount);

// Copies keypadValues (indexes 0 to keypadsHi) into column `selection` of sequenceValues, for
// the receivers that do not keep the selections of a sequence apart.
void CopySelectionValues(VoteRunState &state, int selection);

// True when the receiver type keeps its sequence answers in keypadValues ("TALLIX", "PRS", "PDK").
bool SelectionFromKeypadValues(const QString &baseType);

}  // namespace tallix::vote

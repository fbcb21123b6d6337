#pragma once

#include "quiz/QuizSources.h"
#include "quiz/resultstable/ResultsGrid.h"
#include "quiz/resultstable/TableVote.h"

#include <functional>

namespace tallix::results {

// The tables of the results window: one row per keypad, one row per sub-vote, and the answers
// with their texts (group columns are appended to it later).
struct ResultsTables
{
    Grid keypads;  // grdKeypadResults
    Grid questions;  // grdQuestionResults
    Grid full;  // grdQuestionFull
    bool namesPlaced = false;
    QList<int> questionVote;  // per question row (from 1; entry 0 unused): its entry of the votes
};

enum class BuildOutcome {
    Ok,
    NoVotingSlides,  // no vote entry at all
    NoData,  // no response text for any vote
};

struct ResultsInput
{
    QList<TableVote> votes;
    quiz::NamesList names;
    // The responses field of a vote name ("q1.tlx" or "q1.tlx;2of3"), empty when none.
    std::function<QString(const QString &voteName)> responses;
    std::function<void(const QString &)> progress;
};

// The heading of sub-vote n (from 1) of a vote: the name with "   [Iteration n]" or "   [Item n]".
QString SubVoteHeader(const TableVote &vote, int n);

// Builds the keypad and question tables, then the text table.
BuildOutcome BuildResultsTables(const ResultsInput &input, ResultsTables &tables);

// The third table from the question table and the votes it was made from.
Grid CreateResultsWithText(const Grid &questions, const QList<int> &questionVote, const QList<TableVote> &votes);

// The answer lines of a slide body (line n answers the n-th valid value; line 0 is empty).
QStringList AnswerLines(QString body);

// The first column from 1 whose heading is the text, or the text followed by a sub-vote suffix
// (the first iteration or item of a vote); 0 when none.
int FindColumnByHeader(const Grid &grid, const QString &text);

// The value a keypad-table cell holds as an answer: its number, the weighting suffix aside;
// nothing for "-", "A", empty and any other text.
std::optional<int> AnswerValueOf(const QString &cell);

// The cells of a group column for the text table: row 0 the group name, then the member counts
// by answer row and the sums on the closing rows; "No members in group" when nobody belongs.
QStringList GroupColumn(const ResultsTables &tables, const QString &groupName, const QString &groupVote,
    int groupValue);

}  // namespace tallix::results

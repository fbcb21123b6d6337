#pragma once

#include "rirare/results/Workshop.h"

#include <QString>

// The subgroup filter: the keypads that gave chosen answers in earlier votes of the
// presentation, from its keypad group files.
namespace tallix::rirare {

// Every keypad counts (entries 0..keypadCount-1 set to 1).
void clearSubgroupFilter(VoteData &vote);

// Applies the upper subgroup filter and the demographic groups to the keypad filter.
void loadSubgroupFilter(Workshop &workshop);

// Field n (from 1) of a colon-separated list, with ".grp"; empty when that field is empty or
// missing.
QString filterNamePart(const QString &text, int n);

// Reads a group file of the presentation folder into the vote file and answer text; a missing
// file is reported and leaves them as they were. The placeholder "Subgroup filter" reads nothing.
void readSubgroupFile(Workshop &workshop, const QString &name, QString &voteFile, QString &answerText);

// Combines the keypads whose answer to that vote is among the answer characters into the filter.
void readSubgroupVotes(Workshop &workshop, const QString &voteFile, const QString &answerText);

}  // namespace tallix::rirare

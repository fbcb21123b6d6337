#pragma once

#include "quiz/QuizMarkers.h"
#include "quiz/QuizSources.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tallix::quiz {

// The printed results of an individual quiz: each keypad's count of quiz votes answered right,
// out of the quiz votes that have results. No weights, no times, keypad order.
struct QuizPrintout
{
    int possibleScore = 0;  // the counted votes
    QList<int> counts;  // index = keypad - 1; one printed row each
};

// Counts the quiz votes (names relative to the folder) from votes.rec of the folder. A vote
// counts when its file exists and it has answers; a right answer counts once per vote. The rows
// reach the most keypads of any counted vote.
QuizPrintout TallyQuizPrintout(const QString &presentationFolder, const QStringList &votes, const ValidKeypads &valid);

// The note printed under the heading when no quiz vote has results.
inline constexpr char kNoCountedVotesNote[] = "No quiz vote has results yet.";

// The printed lines: two heading lines, an empty line, then one line per keypad (its name or
// number, the percentage right and count/possible), or the note when nothing was counted.
QStringList QuizPrintoutLines(const QuizPrintout &printout, const NamesList &names);

}  // namespace tallix::quiz

#pragma once

// Where the quiz hands its ranked keypads to the leader board: over the running show (DISPLAY)
// or pasted into a slide (INSERT).

#include "quiz/QuizScoring.h"
#include "quiz/QuizSettings.h"
#include "quiz/leaderboard/BoardLayout.h"

#include <QString>

namespace tallix::quiz {

class Quiz;

// The leader board over the running show: the texts of the ranked places by the settings, the
// window placed with the settings' display area, faded in, the cursor held on it. The
// presenter's key ends the quiz (staying on the slide or moving on) or hands over to the quick
// question.
void ShowQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings);

// The leader board pasted into the slide of slideField ("tallix chart 1A"); the marker
// QuizInsertComplete.txt tells how it went. The quiz then ends where it is.
void InsertQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings, const QString &slideField);

// The board's view of the settings and of the board's texts.
leaderboard::BoardLayout QuizBoardLayout(const QuizSettings &settings);
QList<leaderboard::BoardRow> QuizBoardRows(const BoardTexts &texts);

}  // namespace tallix::quiz

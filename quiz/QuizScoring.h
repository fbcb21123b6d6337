#pragma once

#include "quiz/QuizSettings.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/QuizSources.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tallix::quiz {

// One keypad in the ranking.
struct KeypadResultRow
{
    int keypad = 0;
    double score = 0;
    double time = 0;  // seconds of the correct answers
    bool voted = false;  // answered at least one quiz vote with a correct answer
};

// The progress of a long scoring pass (keypads times votes above kProgressSteps).
struct ScoreProgress
{
    std::function<void(qint64 steps)> setUp;
    std::function<void()> increment;
    std::function<void()> finish;
};
inline constexpr qint64 kProgressSteps = 500;

// A quiz scored from the results files of its presentation folder.
struct QuizScore
{
    bool resultsFound = false;  // votes.rec was there; nothing else is filled without it
    QStringList CorrectAnswers;  // per quiz vote ("P" resolved for the older layout)
    int KeypadCount = 50;  // the most keypads of any vote with answers
    QList<double> KeypadScores;  // index = keypad - 1
    QList<double> KeypadTimes;
    QList<bool> KeypadVoted;
    double MaximumPossibleScore = 0;
    // Ranked rows when a vote of the "v;v;" layout was scored; otherwise KeypadCount empty rows.
    bool ranked = false;
    QList<KeypadResultRow> Ranking;
};

// Scores every keypad over the quiz votes of settings. KeypadsShown grows to the keypad count
// of a vote when the board counts maximum scorers.
QuizScore ScoreQuiz(const QString &presentationFolder, QuizSettings &settings, const ScoreProgress &progress = {});

// The answer values of a vote's answers field, keypad 1 first, as the scoring reads them in
// either layout ("v;v;" or one character per keypad): 1 to 10, and 0 for no answer, an
// abstention or anything else.
QList<int> AnswerValues(const QString &answers);
// How often the correct-answer text names the answer value: each time credits the keypad once.
int CorrectAnswerCount(const QString &correct, int value);
// Whether the answer value is one of the correct answers.
bool IsCorrectAnswer(const QString &correct, int value);

// Whether a ranks ahead of b: higher score, then a keypad that answered, then the smaller time,
// then the lower keypad number.
bool RanksAhead(const KeypadResultRow &a, const KeypadResultRow &b);

// The record the scoring appends to quiz.txt: the heading, one line per keypad in keypad order,
// and the closing line of 37 asterisks.
QString QuizResultsRecord(const QString &quizFile, const QuizScore &score);

// Appends the record to quiz.txt of the folder; the message for the presenter when it is not
// written (a read-only log, a failed write).
std::optional<QString> AppendQuizResults(const QString &presentationFolder, const QString &quizFile,
    const QuizScore &score);

// One place of the leader board: its two texts. A text left unset keeps the board's own.
struct BoardPlace
{
    std::optional<QString> label;
    std::optional<QString> score;
    bool labelActive = true;
    bool scoreActive = true;
};

// What the leader board shows of a scored quiz.
struct BoardTexts
{
    // The count of keypads with the maximum possible score, when the board counts them.
    std::optional<int> maxScorerCount;
    QList<BoardPlace> places;  // from the first place shown
};

// The board's texts by the settings (KeypadsStartFrom below 1 is stored back as 1).
BoardTexts QuizBoardTexts(const QuizScore &score, QuizSettings &settings, const NamesList &names);

}  // namespace tallix::quiz

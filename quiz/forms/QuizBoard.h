#pragma once

// Where the quiz hands its ranked keypads to the leader board. This build holds a plain stand-in
// window: it lists the places as the board would show them and ends the quiz on the presenter's
// key, so that the whole display road runs. The leader board (quiz/leaderboard) takes its place
// in ShowQuizBoard.

#include "quiz/QuizScoring.h"
#include "quiz/QuizSettings.h"

#include <QWidget>

#if __has_include("quiz/leaderboard/BoardLayout.h")
#include "quiz/leaderboard/BoardLayout.h"
#define TALLIX_QUIZ_HAS_LEADERBOARD 1
#endif

class QKeyEvent;
class QLabel;

namespace tallix::quiz {

class Quiz;

// The leader board over the running show: the texts of the ranked places by the settings, the
// window placed with the settings' display area, faded in, the cursor trapped in it.
void ShowQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings);

#ifdef TALLIX_QUIZ_HAS_LEADERBOARD
// The board's view of the settings and of the board's texts.
leaderboard::BoardLayout QuizBoardLayout(const QuizSettings &settings);
QList<leaderboard::BoardRow> QuizBoardRows(const BoardTexts &texts);
#endif

// The stand-in board: the places, one line each; any key or click ends the quiz.
class QuizBoardStandIn : public QWidget
{
    Q_OBJECT
public:
    QuizBoardStandIn(Quiz &quiz, const BoardTexts &texts);

    static QString placesText(const BoardTexts &texts);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Quiz &m_quiz;
    QLabel *m_places;
};

}  // namespace tallix::quiz

/*
 * Connects the scored quiz to the general leader board. Score, settings and names are turned into
 * board texts, these into rows, and the settings into a layout; the board is then either displayed
 * over the show or inserted into a slide. Inserting ends the quiz straight away, while a displayed
 * board ends it later through its hooks.
 */
#include "quiz/forms/QuizBoard.h"

#include "quiz/forms/Quiz.h"
#include "quiz/leaderboard/BoardShow.h"

namespace tallix::quiz {

namespace {

leaderboard::BoardRun boardRun(const Quiz &quiz)
{
    return leaderboard::BoardRun{leaderboard::RowKind::Keypads, quiz.state().ChartFade};
}

}  // namespace

void ShowQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings)
{
    const BoardTexts texts = QuizBoardTexts(score, settings, quiz.state().Names);
    leaderboard::BoardHooks hooks;
    // The hooks hold the quiz by reference, so it must live as long as the board can call them.
    // The flag chooses between ending on the current slide and the ordinary end.
    hooks.endQuiz = [&quiz](bool stayOnSlide) {
        if (stayOnSlide)
            quiz.EndQuizOnSlide();
        else
            quiz.EndQuiz();
    };
    hooks.handOverToFlashpoll = [&quiz] {
        quiz.HandOverToFlashpoll();
    };
    leaderboard::DisplayLeaderboard(QuizBoardLayout(settings), QuizBoardRows(texts), hooks, boardRun(quiz));
}

void InsertQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings, const QString &slideField)
{
    const BoardTexts texts = QuizBoardTexts(score, settings, quiz.state().Names);
    leaderboard::InsertLeaderboard(
        QuizBoardLayout(settings), QuizBoardRows(texts), slideField, quiz.state().BaseFolder, boardRun(quiz));
    quiz.EndQuizOnSlide();
}

leaderboard::BoardLayout QuizBoardLayout(const QuizSettings &settings)
{
    leaderboard::BoardLayout layout;
    layout.chartRows = settings.KeypadsShown;
    for (const RowTextPositions &row : settings.RowTextLayout)
        layout.rowTextLayout.append(
            leaderboard::RowTextPositions{{row.label.x, row.label.y}, {row.score.x, row.score.y}});
    layout.boardFontName = settings.BoardFontName;
    layout.boardFontBold = settings.BoardFontBold;
    layout.boardFontItalic = settings.BoardFontItalic;
    layout.boardFontSize = settings.BoardFontSize;
    layout.boardFontUnderline = settings.BoardFontUnderline;
    layout.boardFontStrikethrough = settings.BoardFontStrikethrough;
    // Red is in the lowest byte, then green, then blue, the reverse of the usual RRGGBB order:
    // 0xFF8000 gives red 0, green 128, blue 255.
    const qint32 c = settings.BoardTextColour;
    layout.boardTextColour = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    layout.showScores = settings.ShowScores;
    layout.textToAdd[0] = settings.TextToAdd[0];
    layout.textToAdd[1] = settings.TextToAdd[1];
    // The order is width, height, left, top; size comes before position, unlike in a QRect.
    layout.displayArea = {settings.Area.Width, settings.Area.Height, settings.Area.Left, settings.Area.Top};
    for (const RowSize &size : settings.RowChartSize)
        layout.rowChartSize.append(QSizeF(size.width, size.height));
    return layout;
}

QList<leaderboard::BoardRow> QuizBoardRows(const BoardTexts &texts)
{
    QList<leaderboard::BoardRow> rows;
    // When a count of top scorers is set, it replaces the places altogether: a count of 3 gives
    // one row named "3", with its other fields left at their defaults.
    if (texts.maxScorerCount) {
        leaderboard::BoardRow row;
        row.name = QString::number(*texts.maxScorerCount);
        rows.append(row);
        return rows;
    }
    // Rows keep the order of the places, so any ranking must be done before this point.
    for (const BoardPlace &place : texts.places) {
        leaderboard::BoardRow row;
        row.name = place.label;
        row.score = place.score;
        row.nameActive = place.labelActive;
        row.scoreActive = place.scoreActive;
        rows.append(row);
    }
    return rows;
}

}  // namespace tallix::quiz

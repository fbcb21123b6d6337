/*
 * Opens the leader board's layout editor on a layout built from the quiz settings and lets a
 * callback write the edited layout back into them.
 */
#include "quiz/forms/QuizLayoutEditor.h"

#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizBoard.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/leaderboard/LeaderboardChart.h"

namespace tallix::quiz {

void TakeBoardLayout(const leaderboard::BoardLayout &layout, QuizSettings &settings)
{
    // The reset has to come before TakeBoardLook; afterwards it would undo the layout just taken.
    ResetQuizLayoutArrays(settings);
    setupforms::TakeBoardLook(layout,
        {&settings.RowTextLayout, &settings.BoardFontName, &settings.BoardFontBold, &settings.BoardFontItalic,
            &settings.BoardFontSize, &settings.BoardFontUnderline, &settings.BoardFontStrikethrough,
            &settings.BoardTextColour, &settings.Area});
}

bool OpenQuizLayoutEditor(
    Quiz &quiz, QWidget *caller, const QString &callerName, int slideIndex, std::function<void()> closed)
{
    Q_UNUSED(callerName);  // the editor calls back the form that opened it
    QuizSettings &settings = quiz.state().Settings;
    // The callback keeps a reference to the settings, so the quiz has to outlive the open editor.
    return setupforms::OpenSetupLayoutEditor({caller, QuizBoardLayout(settings), leaderboard::RowKind::Keypads,
        quiz.state().ChartFade, slideIndex, QString::fromLatin1(kSetupTitle),
        [&settings](const leaderboard::BoardLayout &layout) { TakeBoardLayout(layout, settings); }, std::move(closed)});
}

}  // namespace tallix::quiz

#include "quiz/forms/QuizLayoutEditor.h"

#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizBoard.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/leaderboard/LeaderboardChart.h"

namespace tallix::quiz {

void TakeBoardLayout(const leaderboard::BoardLayout &layout, QuizSettings &settings)
{
    ResetQuizLayoutArrays(settings);
    for (qsizetype row = 0; row < settings.RowTextLayout.size(); ++row) {
        const leaderboard::TextPosition label = layout.position(0, int(row));
        const leaderboard::TextPosition score = layout.position(1, int(row));
        settings.RowTextLayout[row] = RowTextPositions{{label.x, label.y}, {score.x, score.y}};
    }
    settings.BoardFontName = layout.boardFontName;
    settings.BoardFontBold = layout.boardFontBold;
    settings.BoardFontItalic = layout.boardFontItalic;
    settings.BoardFontSize = qint16(layout.boardFontSize);
    settings.BoardFontUnderline = layout.boardFontUnderline;
    settings.BoardFontStrikethrough = layout.boardFontStrikethrough;
    settings.BoardTextColour = leaderboard::toOleColour(layout.boardTextColour);
    settings.Area = DisplayArea{
        layout.displayArea.width, layout.displayArea.height, layout.displayArea.left, layout.displayArea.top};
}

bool OpenQuizLayoutEditor(
    Quiz &quiz, QWidget *caller, const QString &callerName, int slideIndex, std::function<void()> closed)
{
    Q_UNUSED(callerName);  // the editor calls back the form that opened it
    QuizState &state = quiz.state();
    setupforms::LayoutEditorRun run;
    run.caller = caller;
    run.layout = QuizBoardLayout(state.Settings);
    run.rows = leaderboard::RowKind::Keypads;
    run.chartFade = state.ChartFade;
    run.slideIndex = slideIndex;
    run.title = QString::fromLatin1(kSetupTitle);
    run.layoutSaved = [&quiz](const leaderboard::BoardLayout &layout) {
        TakeBoardLayout(layout, quiz.state().Settings);
    };
    run.closed = std::move(closed);
    return setupforms::OpenSetupLayoutEditor(std::move(run));
}

}  // namespace tallix::quiz

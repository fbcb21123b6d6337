#include "quiz/forms/QuizLayoutEditor.h"

#include "common/Prompt.h"
#include "quiz/forms/Quiz.h"
#include "quiz/forms/QuizBoard.h"
#include "quiz/forms/QuizSetupSteps.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartSetup.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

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
    const QColor c = layout.boardTextColour;
    settings.BoardTextColour = qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
    settings.Area = DisplayArea{
        layout.displayArea.width, layout.displayArea.height, layout.displayArea.left, layout.displayArea.top};
}

bool OpenQuizLayoutEditor(
    Quiz &quiz, QWidget *caller, const QString &callerName, int slideIndex, std::function<void()> closed)
{
    Q_UNUSED(callerName);  // the editor calls back the form that opened it
    QuizState &state = quiz.state();
    leaderboard::BoardHooks hooks;
    hooks.layoutSaved = [&quiz](const leaderboard::BoardLayout &layout) {
        TakeBoardLayout(layout, quiz.state().Settings);
    };
    hooks.showOpener = closed;
    leaderboard::BoardRun run;
    run.rows = leaderboard::RowKind::Keypads;
    run.chartFade = state.ChartFade;

    std::unique_ptr<QWidget> notice(MakeShowNotice());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        notice->move(screen->availableGeometry().center() - notice->rect().center());
    notice->show();
    leaderboard::FrmTChartSetup *editor
        = leaderboard::OpenLayoutEditor(*caller, QuizBoardLayout(state.Settings), std::move(hooks), slideIndex, run);
    notice.reset();
    if (editor)
        return true;
    // A show that comes up late is ended with the edit.
    RunMacro(QStringLiteral("EndShowEdit"));
    prompt().msgBox(QStringLiteral("The slide show did not start, so the display cannot be set."),
        Msg::OkOnly | Msg::Information,
        QString::fromLatin1(kSetupTitle));
    if (closed)
        closed();
    return false;
}

}  // namespace tallix::quiz

#include "quiz/forms/QuizBoard.h"

#include "platform/desk/WindowFade.h"
#include "quiz/forms/Quiz.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tallix::quiz {

namespace {
// The stand-in's own size, kept when the settings leave the size to the window.
constexpr int kStandInWidth = 480;
constexpr int kStandInHeight = 320;

// The keys that leave the board without moving the show on.
bool staysOnSlide(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Q:
    case Qt::Key_P:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}
}  // namespace

void ShowQuizBoard(Quiz &quiz, const QuizScore &score, QuizSettings &settings)
{
    const BoardTexts texts = QuizBoardTexts(score, settings, quiz.state().Names);
    auto *board = new QuizBoardStandIn(quiz, texts);
    const DisplayArea &a = settings.Area;
    quiz.FitChartWindow(board, a.Top, a.Left, a.Height, a.Width);
    desk::FadeOptions fade;
    fade.showFirst = true;
    fade.removeLayered = true;
    fade.chartFade = quiz.state().ChartFade;
    desk::fadeWindow(board, 0, 255, fade);
    board->activateWindow();
    quiz.TrapCursorInForm(board);
}

#ifdef TALLIX_QUIZ_HAS_LEADERBOARD
leaderboard::BoardLayout QuizBoardLayout(const QuizSettings &settings)
{
    leaderboard::BoardLayout layout;
    layout.chartRows = settings.KeypadsShown;
    for (const RowTextPositions &row : settings.RowTextLayout)
        layout.rowTextLayout.append(leaderboard::RowTextPositions{{row.label.x, row.label.y}, {row.score.x, row.score.y}});
    layout.boardFontName = settings.BoardFontName;
    layout.boardFontBold = settings.BoardFontBold;
    layout.boardFontItalic = settings.BoardFontItalic;
    layout.boardFontSize = settings.BoardFontSize;
    layout.boardFontUnderline = settings.BoardFontUnderline;
    layout.boardFontStrikethrough = settings.BoardFontStrikethrough;
    const qint32 c = settings.BoardTextColour;
    layout.boardTextColour = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    layout.showScores = settings.ShowScores;
    layout.textToAdd[0] = settings.TextToAdd[0];
    layout.textToAdd[1] = settings.TextToAdd[1];
    layout.displayArea = {settings.Area.Width, settings.Area.Height, settings.Area.Left, settings.Area.Top};
    for (const RowSize &size : settings.RowChartSize)
        layout.rowChartSize.append(QSizeF(size.width, size.height));
    return layout;
}

QList<leaderboard::BoardRow> QuizBoardRows(const BoardTexts &texts)
{
    QList<leaderboard::BoardRow> rows;
    if (texts.maxScorerCount) {
        leaderboard::BoardRow row;
        row.name = QString::number(*texts.maxScorerCount);
        rows.append(row);
        return rows;
    }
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
#endif

QuizBoardStandIn::QuizBoardStandIn(Quiz &quiz, const BoardTexts &texts)
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_quiz(quiz)
    , m_places(new QLabel(this))
{
    setObjectName(QStringLiteral("QuizBoardStandIn"));
    setWindowTitle(QStringLiteral("tallix Quiz"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kStandInWidth, kStandInHeight);
    m_places->setObjectName(QStringLiteral("lbl_Places"));
    m_places->setAlignment(Qt::AlignCenter);
    m_places->setText(placesText(texts));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_places);
    setFocusPolicy(Qt::StrongFocus);
}

QString QuizBoardStandIn::placesText(const BoardTexts &texts)
{
    if (texts.maxScorerCount)
        return QString::number(*texts.maxScorerCount);
    QStringList lines;
    for (const BoardPlace &place : texts.places) {
        QStringList parts;
        if (place.labelActive && place.label)
            parts << place.label->trimmed();
        if (place.scoreActive && place.score)
            parts << *place.score;
        lines << parts.join(QStringLiteral("    "));
    }
    return lines.join(QLatin1Char('\n'));
}

void QuizBoardStandIn::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    if (event->key() == Qt::Key_Q && event->modifiers().testFlag(Qt::AltModifier)) {
        m_quiz.HandOverToFlashpoll();
        return;
    }
    if (staysOnSlide(event->key()))
        m_quiz.EndQuizOnSlide();
    else
        m_quiz.EndQuiz();
}

void QuizBoardStandIn::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_quiz.EndQuiz();
}

}  // namespace tallix::quiz

// The board window over the show: the presenter's keys and clicks leave it once, through the
// program's hooks; it claims the keyboard for its first ticks.
#include "common/Files.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

// What the hooks heard.
struct Heard
{
    int forward = 0;  // endQuiz, OnFinish kept
    int stay = 0;  // endQuiz, OnFinish 0
    int flashpoll = 0;
    // Lets a test show in one comparison that one counter rose and the other two did not.
    int total() const { return forward + stay + flashpoll; }

    // The hooks capture this, so a Heard must outlive the window that holds them and must not be
    // copied or moved after the call.
    BoardHooks hooks()
    {
        BoardHooks h;
        // The conditional yields a reference to one of the two counters and the increment acts on
        // it: true counts in stay, false in forward.
        h.endQuiz = [this](bool stayOnSlide) { ++(stayOnSlide ? stay : forward); };
        h.handOverToFlashpoll = [this] { ++flashpoll; };
        return h;
    }
};

class BoardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w = std::make_unique<FrmTChartDisplay>(heard.hooks(), true);
        w->setGeometry(50, 50, 400, 300);
        BuildQuizChart(*w, boardLayout(2), {}, BuildOptions{false, RowKind::Keypads, true});
        w->show();
        QCoreApplication::processEvents();
    }

    // Declared before w, so it is destroyed after the window whose hooks write to it.
    Heard heard;
    std::unique_ptr<FrmTChartDisplay> w;
};

// Each case gets its own counters and its own board, because a board that has ended ignores
// further keys and would spoil the next case. The fixture's window w is not used here.
TEST_F(BoardWindow, KeysLeaveTheBoardOnce)
{
    enum class Way { Forward, Stay, Flashpoll, None };
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Way way;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, Way::Forward},
        {Qt::Key_Down, Qt::NoModifier, Way::Forward},
        {Qt::Key_Space, Qt::NoModifier, Way::Forward},
        {Qt::Key_PageDown, Qt::NoModifier, Way::Forward},
        {Qt::Key_Return, Qt::NoModifier, Way::Forward},
        {Qt::Key_N, Qt::NoModifier, Way::Forward},
        {Qt::Key_Escape, Qt::NoModifier, Way::Stay},
        {Qt::Key_Q, Qt::NoModifier, Way::Stay},
        {Qt::Key_Q, Qt::ControlModifier, Way::Stay},
        {Qt::Key_Q, Qt::ShiftModifier, Way::Stay},
        {Qt::Key_PageUp, Qt::NoModifier, Way::Stay},
        {Qt::Key_Up, Qt::NoModifier, Way::Stay},
        {Qt::Key_Left, Qt::NoModifier, Way::Stay},
        {Qt::Key_P, Qt::NoModifier, Way::Stay},
        {Qt::Key_Backspace, Qt::NoModifier, Way::Stay},
        {Qt::Key_Q, Qt::AltModifier, Way::Flashpoll},
        {Qt::Key_X, Qt::NoModifier, Way::None},
        {Qt::Key_F5, Qt::NoModifier, Way::None},
    };
    for (const auto &c : cases) {
        Heard h;
        FrmTChartDisplay board(h.hooks(), true);
        BuildQuizChart(board, boardLayout(1), {}, BuildOptions{false, RowKind::Keypads, true});
        board.show();
        // The chart has the focus: the window's key preview and the chart both see the key.
        QTest::keyClick(&board.TChart(0), c.key, c.mods);
        // The second press must change nothing: a board that has left still counts 1, not 2, and a
        // key without a meaning still counts 0.
        QTest::keyClick(&board.TChart(0), c.key, c.mods);
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        EXPECT_EQ(h.forward, c.way == Way::Forward ? 1 : 0);
        EXPECT_EQ(h.stay, c.way == Way::Stay ? 1 : 0);
        EXPECT_EQ(h.flashpoll, c.way == Way::Flashpoll ? 1 : 0);
        EXPECT_EQ(board.ended(), c.way != Way::None);
    }
}

// Three leaving inputs go to two targets. Space on the window comes first and counts as forward,
// so the Escape that follows must not add to stay, nor the click to forward.
TEST_F(BoardWindow, AKeyOnTheWindowAndItsChartActsOnce)
{
    QTest::keyClick(w.get(), Qt::Key_Space);
    QTest::keyClick(&w->TChart(0), Qt::Key_Escape);
    QTest::mouseClick(&w->TChart(0), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(heard.total(), 1);
    EXPECT_EQ(heard.forward, 1);
}

TEST_F(BoardWindow, AClickLeavesWithTheSlideMovingOn)
{
    QTest::mouseClick(&w->TChart(0), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(heard.forward, 1);
    EXPECT_EQ(heard.total(), 1);
}

// x + width below 0 puts the button's right edge left of the window, yet it can still be clicked
// from code and leaves the board as a forward step.
TEST_F(BoardWindow, TheFocusButtonIsOutOfSightAndLeaves)
{
    EXPECT_LT(w->cmdFocus()->x() + w->cmdFocus()->width(), 0);
    w->cmdFocus()->click();
    EXPECT_EQ(heard.forward, 1);
}

TEST_F(BoardWindow, TheFocusTimerClaimsTheKeyboardForFourTicks)
{
    for (int i = 0; i < 4; ++i)
        w->tmr_SetFocus_Timer();
    EXPECT_EQ(w->focusTicks(), 4);
    // Started by hand so that the inactive timer checked below proves that the fifth tick stopped
    // it. That tick still counts, which gives 5.
    w->tmr_SetFocus()->start();
    w->tmr_SetFocus_Timer();
    EXPECT_FALSE(w->tmr_SetFocus()->isActive());
    EXPECT_EQ(w->focusTicks(), 5);
}

TEST_F(BoardWindow, ABarBoardBuildsWithoutRunningEvents)
{
    // A key waiting in the queue is not taken during the build: the bars are measured at once.
    Heard h;
    FrmTChartDisplay board(h.hooks(), true);
    board.setGeometry(50, 50, 600, 400);
    BoardLayout layout = boardLayout(3);
    layout.resultsDisplay = ResultsDisplay::Graph;
    // The queue takes ownership of the event. It is posted before the build, so an event loop run
    // inside the build would deliver Escape and raise h.stay too early.
    QCoreApplication::postEvent(
        &board.TChart(0), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QList<BoardRow> ranked;
    for (int r = 0; r < 3; ++r)
        ranked.append(BoardRow{QStringLiteral("T"), QStringLiteral("1"), true, true, 10.0 - r, {}, QColor(Qt::red)});
    // The scores are 10, 9 and 8. The window has not been shown, yet the first bar chart must come
    // out with a right margin above 0.
    BuildQuizChart(board, layout, ranked, BuildOptions{false, RowKind::Teams, true});
    EXPECT_EQ(h.total(), 0);
    EXPECT_FALSE(board.isVisible());
    EXPECT_GT(board.TChart(1).Panel().MarginRight(), 0);
    // Now the waiting Escape is delivered, which shows that it was still in the queue and had not
    // been lost.
    QCoreApplication::processEvents();
    EXPECT_EQ(h.stay, 1);
}

// A failed insert reports itself twice: through ok in the result and through a marker file in the
// install folder, whose text is quoted and ends in CR LF. PowerPoint is still enabled again,
// exactly once.
TEST(BoardInsert, WithoutThePresentationProgramTheMarkerSaysWhy)
{
    StandInShow show;
    QTemporaryDir install;
    const InsertResult r = InsertLeaderboard(boardLayout(2), {}, QStringLiteral("1"), install.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readMarker(install.path() + QLatin1Char('/') + kInsertMarker),
        QStringLiteral("\"Quiz insert failed: the presentation program is not running\"\r\n"));
    EXPECT_EQ(show.enables, QList<bool>{true});
}

}  // namespace
}  // namespace tallix::leaderboard

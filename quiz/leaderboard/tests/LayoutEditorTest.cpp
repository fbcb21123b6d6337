// The board's layout editor: selection, drag, keys, align, distribute, font, and what closing
// writes back.
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

// Rows fill a column from top to bottom before the next one starts: 10 rows over 2 columns make 5
// lines, so rows 0 to 4 stand in the first column and 5 to 9 in the second.
TEST(AutoDistribute, PlacesRowsInColumnSlots)
{
    // A window 494 by 373, a widest text of 100, 2 columns of 10 rows, texts 20 high in 12 points.
    const QList<DistributedRow> placed = distributeRows(10, 2, 100, QSize(494, 373), 20, 12);
    ASSERT_EQ(placed.size(), 10);
    // The lines are spread evenly over 311 pixels, 77.75 apart, and rounded: 77.75 gives 78, 155.5
    // gives 156 and 233.25 gives 233.
    const int tops[] = {0, 78, 156, 233, 311};
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(placed[p].top, tops[p % 5]);
        // The lefts are multiples of 123, which is 494 / 4 cut to whole pixels: label, score,
        // label, score at 0, 123, 246 and 369.
        EXPECT_EQ(placed[p].labelLeft, p < 5 ? 0 : 246);
        EXPECT_EQ(placed[p].scoreLeft, p < 5 ? 123 : 369);
    }
    // As many columns as rows: side by side at the top.
    for (const DistributedRow &row : distributeRows(3, 3, 50, QSize(600, 400), 20, 12))
        EXPECT_EQ(row.top, 0);
    // Uneven: 5 rows over 2 columns take 3 lines.
    EXPECT_EQ(distributeRows(5, 2, 50, QSize(600, 400), 20, 12)[3].labelLeft,
        distributeRows(5, 2, 50, QSize(600, 400), 20, 12)[4].labelLeft);
}

class LayoutEditor : public ::testing::Test
{
protected:
    void SetUp() override { open(boardLayout(3)); }

    // Replaces the current editor with a new one for the given layout, so a test can call it again
    // to reopen a board. The row kind goes to both the window and the build options, which have to
    // agree.
    void open(const BoardLayout &layout, RowKind rows = RowKind::Keypads)
    {
        BoardHooks hooks;
        hooks.layoutSaved = [this](const BoardLayout &l) {
            saved = l;
            ++saves;
        };
        hooks.showOpener = [this] { ++openerShown; };
        editor = std::make_unique<FrmTChartSetup>(layout, hooks);
        editor->setRows(rows);
        editor->setGeometry(100, 100, 600, 400);
        // Drags read the cursor through this function. It returns the member as it is at the time
        // of the call, so a test moves the mouse by assigning to cursor before a timer tick.
        editor->cursorPos = [this] { return cursor; };
        BuildOptions options;
        options.rows = rows;
        options.editor = true;
        options.outerFrame = true;
        options.noBackground = true;
        BuildQuizChart(*editor, layout, {}, options);
    }

    chart::ChartTextShape &shape(int index) { return editor->text(index).Shape(); }
    QPoint middle(int index)
    {
        return shape(index).ShapeBounds().rect().center();
    }
    // Button 2 is the right one. Over a text this toggles its selection; over empty chart, such as
    // 590, 390 in the 600 by 400 window, it opens the menu.
    void rightClick(QPoint at) { editor->TChart_MouseDown(2, 0, at.x(), at.y()); }

    StandInShow show;
    QPoint cursor;
    std::unique_ptr<FrmTChartSetup> editor;
    // Empty until the layoutSaved hook runs, so a test can tell a missing save from a save of
    // default values.
    std::optional<BoardLayout> saved;
    int saves = 0;
    int openerShown = 0;
};

// Text 4 is laid exactly over text 2, so the click hits both. A selected text shows a frame in its
// own font colour, and a click that hits a text does not open the menu.
TEST_F(LayoutEditor, RightClickTogglesTheLowestTextUnderIt)
{
    // Texts 2 and 4 overlap: only the lower index toggles.
    shape(4).setLeft(shape(2).Left());
    shape(4).setTop(shape(2).Top());
    rightClick(middle(2));
    EXPECT_TRUE(editor->isSelected(2));
    EXPECT_FALSE(editor->isSelected(4));
    EXPECT_EQ(shape(2).Frame().Color(), shape(2).Font().Color());
    EXPECT_FALSE(editor->menuShown());
    rightClick(middle(2));
    EXPECT_FALSE(editor->isSelected(2));
}

TEST_F(LayoutEditor, MenuOffersAlignOnlyWithASelection)
{
    rightClick(QPoint(590, 390));
    EXPECT_TRUE(editor->menuShown());
    EXPECT_FALSE(editor->menuAction(QStringLiteral("menuAlign"))->isEnabled());
    EXPECT_FALSE(editor->menuAction(QStringLiteral("menuDeSelect"))->isEnabled());
    // The menu is hidden before the next right click, so that the states checked afterwards belong
    // to a fresh opening with text 1 selected.
    editor->menuQuiz()->hide();
    rightClick(middle(1));
    rightClick(QPoint(590, 390));
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuAlign"))->isEnabled());
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuDeSelect"))->isEnabled());
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuSelectScores"))->isEnabled());
    editor->menuQuiz()->hide();
}

// With showScores at 0 there is no score to choose, so the menu entry is disabled even though the
// rows still have their score positions.
TEST_F(LayoutEditor, ScoresCannotBeSelectedWhenHidden)
{
    BoardLayout layout = boardLayout(2);
    layout.showScores = 0;
    open(layout);
    rightClick(QPoint(590, 390));
    EXPECT_FALSE(editor->menuAction(QStringLiteral("menuSelectScores"))->isEnabled());
    editor->menuQuiz()->hide();
}

TEST_F(LayoutEditor, DragMovesTheTextAndTheSelectionWithinBounds)
{
    // Text 3 is selected and text 0 is not. The drag below grabs text 0, so the test covers both
    // the grabbed text and the selection that follows it.
    rightClick(middle(3));  // selected: moves along
    const QPoint start0(shape(0).Left(), shape(0).Top());
    const QPoint start3(shape(3).Left(), shape(3).Top());
    // The left button goes down on empty chart, then the cursor moves onto text 0.
    editor->TChart_MouseDown(1, 0, 590, 390);
    // The press hit no text, so the drag begins when the cursor reaches one with the button still
    // down. This sets dragIndex and starts the timer that does the moving.
    editor->TChart_MouseMove(0, middle(0).x(), middle(0).y());
    EXPECT_EQ(editor->dragIndex, 0);
    EXPECT_TRUE(editor->timerAnnotationMove()->isActive());
    cursor = QPoint(500, 500);
    // The first tick has no earlier cursor position to compare with. It stores 500, 500 and
    // shortens the interval to 10, and movement starts with the second tick.
    editor->timerAnnotationMove_Timer();  // records the cursor only
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), start0);
    EXPECT_EQ(editor->timerAnnotationMove()->interval(), 10);
    cursor = QPoint(540, 520);
    editor->timerAnnotationMove_Timer();
    // Each later tick moves by the change since the one before: 540 - 500 = 40 across and 520 -
    // 500 = 20 down, for the grabbed text and the selected one alike.
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), start0 + QPoint(40, 20));
    EXPECT_EQ(QPoint(shape(3).Left(), shape(3).Top()), start3 + QPoint(40, 20));
    // Text 1 is neither grabbed nor selected and keeps its place.
    EXPECT_EQ(QPoint(shape(1).Left(), shape(1).Top()), QPoint(300, 0));

    // Far up-left: stops at 1, 1. Far down-right: 24 above the bottom and 8 inside the right.
    cursor = QPoint(-5000, -5000);
    editor->timerAnnotationMove_Timer();
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), QPoint(1, 1));
    cursor = QPoint(5000, 5000);
    editor->timerAnnotationMove_Timer();
    const chart::ChartBounds b = shape(0).ShapeBounds();
    // The two limits have different bases: the bottom is measured against the height of the main
    // chart, the right edge against the outer width of the board.
    EXPECT_EQ(b.Bottom(), editor->TChart(0).height() - 24);
    EXPECT_EQ(b.Right(), boardSize(*editor, true).width() - 8);

    // Releasing the button must clear all three parts of the drag state: the index, the timer and
    // the button flag. Otherwise a later move or tick would go on dragging.
    editor->TChart_MouseUp();
    EXPECT_EQ(editor->dragIndex, -1);
    EXPECT_FALSE(editor->timerAnnotationMove()->isActive());
    EXPECT_FALSE(editor->buttonDown);
}

// Arrows move the selection by 2 pixels, or by 5 when the shift value is exactly 1; with 3 the
// step is 2 again. Page keys move each text by 10 times its row number, selected or not.
TEST_F(LayoutEditor, KeysNudgeTheSelectionAndSpreadTheRows)
{
    using namespace chart;
    rightClick(middle(2));
    const struct
    {
        int key, shift;
        QPoint moved;  // of selected text 2
    } cases[] = {{vk::Down, 0, {0, 2}}, {vk::Down, 1, {0, 5}}, {vk::Down, 3, {0, 2}}, {vk::Up, 0, {0, -2}},
        {vk::Left, 1, {-5, 0}}, {vk::Right, 0, {2, 0}}, {vk::PageDown, 0, {0, 10}}, {vk::PageUp, 0, {0, -10}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The moves add up from case to case, so the places are read anew before each key and the
        // differences are compared.
        const QPoint before2(shape(2).Left(), shape(2).Top());
        const QPoint before4(shape(4).Left(), shape(4).Top());
        const QPoint before0(shape(0).Left(), shape(0).Top());
        editor->Form_KeyDown(c.key, c.shift);
        EXPECT_EQ(QPoint(shape(2).Left(), shape(2).Top()) - before2, c.moved);
        // Row 0 never spreads; unselected texts move only with Page keys (10 per row).
        EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), before0);
        const bool page = c.key == vk::PageDown || c.key == vk::PageUp;
        // Text 4 belongs to row 2 and moves 2 x 10 = 20, while the selected text 2 in row 1 moves
        // 10. Row 0 moves 0 x 10, so it stays put.
        EXPECT_EQ(QPoint(shape(4).Left(), shape(4).Top()) - before4,
            page ? QPoint(0, c.key == vk::PageDown ? 20 : -20) : QPoint());
    }
}

// The lowest index among the selected texts gives the edge, not the outermost text: text 3 at left
// 40 wins over text 4 at left 10, which moves to 40.
TEST_F(LayoutEditor, AlignTakesTheLowestSelectedText)
{
    shape(3).setLeft(40);
    shape(3).setTop(200);
    shape(4).setLeft(10);
    rightClick(middle(3));
    rightClick(middle(4));
    editor->menuAlignVertically_Click();
    EXPECT_EQ(shape(4).Left(), 40);
    EXPECT_EQ(shape(0).Left(), 0);
    // Aligning also clears the selection, which is why the next part has to select its texts
    // again.
    for (int i = 0; i < editor->textCount(); ++i)
        EXPECT_FALSE(editor->isSelected(i));

    rightClick(middle(1));
    rightClick(middle(4));
    editor->menuAlignHorizontally_Click();
    EXPECT_EQ(shape(4).Top(), shape(1).Top());
    // Nothing selected: nothing moves.
    const QPoint before(shape(5).Left(), shape(5).Top());
    editor->menuAlignVertically_Click();
    EXPECT_EQ(QPoint(shape(5).Left(), shape(5).Top()), before);
}

// Labels have the even indices and scores the odd ones, so the two select commands choose 0, 2, 4
// and 1, 3, 5.
TEST_F(LayoutEditor, SelectionCommands)
{
    editor->menuSelectTeams_Click();
    EXPECT_TRUE(editor->isSelected(0) && editor->isSelected(2) && editor->isSelected(4));
    EXPECT_FALSE(editor->isSelected(1));
    editor->menuSelectScores_Click();
    EXPECT_TRUE(editor->isSelected(1) && editor->isSelected(5));
    editor->menuDeSelect_Click();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(editor->isSelected(i));
}

// The answers are used in the order given. 0.6, 11 and abc are each refused with a message and the
// question comes again; 2.5 columns is accepted for its leading number and counts as 2 columns.
TEST_F(LayoutEditor, AutoDistributeAsksForColumns)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerInput(QStringLiteral("0.6"), QStringLiteral("Enter the number of columns*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Number of colums must be in the range of 1 - 10"))
        .answerInput(QStringLiteral("11"))
        .answerMsgBox(MsgResult::Ok)
        .answerInput(QStringLiteral("abc"))
        .answerMsgBox(MsgResult::Ok)
        .answerInput(QStringLiteral("2.5 columns"));
    editor->menuDistribute_Click();
    // 3 rows over 2 columns: rows 0 and 1 in the first, row 2 in the second.
    EXPECT_EQ(shape(0).Left(), 0);
    EXPECT_EQ(shape(2).Left(), 0);
    EXPECT_GT(shape(4).Left(), shape(3).Left());
    EXPECT_EQ(shape(0).Top(), 0);
    // Row 2 heads the second column and stands level with row 0, whereas row 1 is below row 0.
    // With one column row 2 would be lowest, and with three columns row 1 would be at the top too.
    EXPECT_EQ(shape(4).Top(), 0);
    EXPECT_GT(shape(2).Top(), 0);
    EXPECT_EQ(shape(3).Top(), shape(2).Top());
    // Index 0 is the first question, so index 1 is the message box that refused 0.6.
    EXPECT_EQ(prompt.asked().at(1).title, QStringLiteral("Quiz - Invalid Entry"));

    // Cancel changes nothing.
    prompt.answerInput(std::nullopt);
    const QPoint before(shape(4).Left(), shape(4).Top());
    editor->menuDistribute_Click();
    EXPECT_EQ(QPoint(shape(4).Left(), shape(4).Top()), before);
}

// The command has to return before it asks for columns, as there is no row to share out.
TEST_F(LayoutEditor, AutoDistributeWithoutRowsDoesNothing)
{
    tallix::testing::ScopedPrompt prompt;  // any question would fail the test
    open(boardLayout(0));
    editor->menuDistribute_Click();
    EXPECT_EQ(editor->textCount(), 0);
}

TEST_F(LayoutEditor, FontGoesToEveryText)
{
    tallix::testing::ScopedPrompt prompt;
    QFont chosen(QStringLiteral("Courier New"));
    // The fractional size is rounded to a whole one: 17.6 becomes 18, where cutting it off would
    // give 17.
    chosen.setPointSizeF(17.6);
    chosen.setBold(true);
    prompt.answerFont(chosen).answerColour(QColor(0, 128, 0));
    editor->menuFont_Click();
    for (int i = 0; i < 6; ++i) {
        const auto &f = shape(i).Font();
        EXPECT_EQ(f.Name(), QStringLiteral("Courier New"));
        EXPECT_EQ(f.Size(), 18);
        EXPECT_TRUE(f.Bold());
        EXPECT_EQ(f.Color(), chart::oleRgb(0, 128, 0));
        // The frame colour follows the font colour even on texts that are not selected, so a later
        // selection frame matches the new font.
        EXPECT_EQ(shape(i).Frame().Color(), chart::oleRgb(0, 128, 0));
    }
    // Cancel: nothing changes.
    prompt.answerFont(std::nullopt);
    editor->menuFont_Click();
    EXPECT_EQ(shape(0).Font().Name(), QStringLiteral("Courier New"));
    // The window must still be on top of the show after the dialogs have closed.
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(LayoutEditor, HelpExplainsTheMouseAndKeys)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("\u00A4 Right click selects*"));
    editor->menuHelp_Click();
    EXPECT_EQ(prompt.asked().at(0).title, QStringLiteral("Team Quiz Setup"));
    EXPECT_EQ(prompt.asked().at(0).text.count(QStringLiteral("\r\n")), 3);
}

// Two scales are in use when the layout is written back: text places are fractions of the board's
// outer size, while the display area is a fraction of the show rectangle, here 1000 by 800.
TEST_F(LayoutEditor, ClosingWritesTheLayoutBack)
{
    show.rect = QRect(0, 0, 1000, 800);
    shape(0).setLeft(60);
    shape(0).setTop(100);
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(openerShown, 1);
    const QSize outer = boardSize(*editor, true);
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[0].label.x, 60.0 / outer.width());
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[0].label.y, 100.0 / outer.height());
    // Row 1's score is text 3, which was not moved and still has its starting left of 300.
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[1].score.x, 300.0 / outer.width());
    EXPECT_EQ(saved->boardFontSize, 20);
    EXPECT_EQ(saved->boardFontBold, false);
    const QRect frame = editor->frameGeometry();
    // The display area holds floats, so the expected value is narrowed to float before it is
    // compared.
    EXPECT_FLOAT_EQ(saved->displayArea.left, float(frame.left() / 1000.0));
    EXPECT_FLOAT_EQ(saved->displayArea.width, float(frame.width() / 1000.0));
    EXPECT_FLOAT_EQ(saved->displayArea.height, float(frame.height() / 800.0));
    EXPECT_EQ(show.macros, QStringList{QStringLiteral("EndShowEdit")});
    EXPECT_EQ(show.enables, (QList<bool>{true, false}));
}

// A show that has gone has an empty rectangle, and a fraction of a width of 0 has no meaning. The
// earlier display area is therefore kept, while the rest of the layout is saved as usual, once.
TEST_F(LayoutEditor, ClosingAfterTheShowHasGoneKeepsTheDisplayArea)
{
    BoardLayout layout = boardLayout(1);
    layout.displayArea = DisplayArea{0.5f, 0.4f, 0.25f, 0.2f};
    open(layout);
    show.rect = QRect();
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->displayArea.width, 0.5f);
    EXPECT_FLOAT_EQ(saved->displayArea.top, 0.2f);
    EXPECT_EQ(saves, 1);
}

// Places are saved as fractions, so this checks that turning 123 and 77 into fractions of the
// board and back loses no pixel when the window has the same size.
TEST_F(LayoutEditor, ReopenedTextsStandWhereTheyWereLeft)
{
    show.rect = QRect(0, 0, 1000, 800);
    shape(2).setLeft(123);
    shape(2).setTop(77);
    editor->close();
    ASSERT_TRUE(saved);
    const BoardLayout again = *saved;
    open(again);
    EXPECT_EQ(shape(2).Left(), 123);
    EXPECT_EQ(shape(2).Top(), 77);
}

// ---- team rows: the bar charts join the texts ------------------------------------------------

class TeamLayoutEditor : public LayoutEditor
{
protected:
    // Replaces the base SetUp, so these tests start with team rows in chart mode instead of keypad
    // rows.
    void SetUp() override { openTeams(true); }

    // Three team rows; bars shown (chart mode) or texts only.
    void openTeams(bool bars)
    {
        BoardLayout layout = boardLayout(3);
        layout.resultsDisplay = bars ? ResultsDisplay::Graph : ResultsDisplay::Text;
        layout.barColour = QColor(255, 255, 0);
        // The rows stand at 0.1, 0.35 and 0.6 of the height, with labels at 0.02 and scores at 0.4
        // of the width.
        for (int r = 0; r < 3; ++r)
            layout.rowTextLayout[r] = {{0.02, 0.1 + 0.25 * r}, {0.4, 0.1 + 0.25 * r}};
        open(layout, RowKind::Teams);
    }
    // Chart 0 is the main chart with the texts; the bar charts count from 1. Bar k therefore
    // belongs to row k - 1, whose label is text 2(k - 1).
    chart::TChart &bar(int k) { return editor->TChart(k); }
    void selectChart(int k) { editor->TeamChart_MouseDown(k, 2); }
    QList<QRect> chartRects()
    {
        QList<QRect> rects;
        for (int k = 1; k <= editor->teamChartCount(); ++k)
            rects.append(bar(k).geometry());
        return rects;
    }
};

TEST_F(TeamLayoutEditor, RightButtonSelectsChartsAndTheMenuIsTheTeamsOne)
{
    ASSERT_EQ(editor->teamChartCount(), 3);
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuGraphColour"))->isVisible());
    EXPECT_EQ(editor->menuAction(QStringLiteral("menuSelectTeams"))->text(), QStringLiteral("Team Names"));
    EXPECT_EQ(editor->menuQuiz()->title(), QStringLiteral("Team Quiz"));
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(editor->isChartSelected(k)) << k;
    selectChart(2);
    EXPECT_TRUE(editor->isChartSelected(2));
    // A selected chart is marked by its panel border in the colour of its bar label, just as a
    // selected text is framed in its font colour.
    EXPECT_EQ(bar(2).Panel().Border().Color(), bar(2).Series(0).Marks().Font().Color());
    EXPECT_FALSE(editor->menuShown());
    // A selected chart alone enables the alignment.
    rightClick(QPoint(590, 390));
    EXPECT_TRUE(editor->menuShown());
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuAlign"))->isEnabled());
    editor->menuQuiz()->hide();
    selectChart(2);
    EXPECT_FALSE(editor->isChartSelected(2));
    // The charts' own presses come here.
    editor->show();
    // Real mouse events replace the direct handler calls here, to show that a chart passes its
    // presses and releases on to the editor with its own number.
    QTest::mouseClick(&bar(3), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(editor->isChartSelected(3));
    QTest::mousePress(&bar(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(editor->dragChart, 1);
    QTest::mouseRelease(&bar(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(editor->dragChart, -1);
    editor->hide();

    // The quiz's editor has no charts and no graph colour.
    open(boardLayout(2));
    EXPECT_FALSE(editor->menuAction(QStringLiteral("menuGraphColour"))->isVisible());
    EXPECT_EQ(editor->menuAction(QStringLiteral("menuSelectTeams"))->text(), QStringLiteral("Keypads"));
}

TEST_F(TeamLayoutEditor, DraggingAChartTakesTheSelectionAlongUnbounded)
{
    selectChart(3);
    rightClick(middle(0));
    const QList<QRect> before = chartRects();
    const QPoint text0(shape(0).Left(), shape(0).Top());
    // Pressing on a chart starts the drag at once, without the move that a text needs. The timer
    // begins at 100 and drops to 10 after its first tick.
    editor->TeamChart_MouseDown(1, 1);
    EXPECT_EQ(editor->dragChart, 1);
    ASSERT_TRUE(editor->timerChartMove()->isActive());
    EXPECT_EQ(editor->timerChartMove()->interval(), 100);
    cursor = QPoint(300, 300);
    editor->timerChartMove_Timer();  // records the cursor only
    EXPECT_EQ(chartRects(), before);
    EXPECT_EQ(editor->timerChartMove()->interval(), 10);
    cursor = QPoint(-2000, 330);
    editor->timerChartMove_Timer();
    // From 300, 300 to -2000, 330 is a move of -2300, 30. Unlike a dragged text, a dragged chart
    // is not held inside the board, and the selected text 0 that follows it is not held back
    // either.
    const QPoint by(-2300, 30);
    EXPECT_EQ(bar(1).pos(), before[0].topLeft() + by);
    // Chart 2 was neither grabbed nor selected.
    EXPECT_EQ(bar(2).pos(), before[1].topLeft());
    EXPECT_EQ(bar(3).pos(), before[2].topLeft() + by);
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), text0 + by);
    editor->TChart_MouseUp();
    EXPECT_EQ(editor->dragChart, -1);
    EXPECT_FALSE(editor->timerChartMove()->isActive());

    // A dragged text takes the selected charts along too.
    const QPoint chart3 = bar(3).pos();
    editor->TChart_MouseDown(1, 0, 590, 390);
    editor->TChart_MouseMove(0, middle(2).x(), middle(2).y());
    cursor = QPoint(100, 100);
    editor->timerAnnotationMove_Timer();
    cursor = QPoint(110, 95);
    editor->timerAnnotationMove_Timer();
    // Chart 3 is still selected from the first drag, so it follows text 2 by 110 - 100 = 10 and 95
    // - 100 = -5.
    EXPECT_EQ(bar(3).pos(), chart3 + QPoint(10, -5));
    editor->TChart_MouseUp();
}

TEST_F(TeamLayoutEditor, KeysSizeTheSelectedChartsAndSpreadThemAll)
{
    using namespace chart;
    selectChart(2);
    // Chart 1 is made 3 pixels high for the last check in this test; until then it also serves as
    // the unselected chart whose size must not change.
    bar(1).resize(bar(1).width(), 3);
    // Chart 2 steps in twips (50, 100 with Shift) and shows them in whole pixels.
    QSizeF twips = editor->layout().chartSize(1);
    ASSERT_EQ(bar(2).size(), QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())));
    const struct
    {
        int key, shift;
        QSizeF grows;  // chart 2, selected, in twips
        int spread;  // top of chart k moves by spread x k (rounded pixels of 20 twips)
    } cases[] = {{vk::Down, 0, {0, 50}, 0}, {vk::Down, 1, {0, 100}, 0}, {vk::Up, 0, {0, -50}, 0}, {vk::Right, 1, {100, 0}, 0},
        {vk::Left, 0, {-50, 0}, 0}, {vk::PageDown, 0, {0, 0}, 1}, {vk::PageUp, 0, {0, 0}, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QList<QRect> before = chartRects();
        editor->Form_KeyDown(c.key, c.shift);
        // The running total is kept in twips and turned into pixels afresh each time. At 15 twips
        // to a pixel a step of 50 is 3.33 pixels, so adding up rounded pixels would drift away
        // from the editor.
        twips += c.grows;
        EXPECT_EQ(bar(2).size(), QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())));
        // Page keys spread all charts, selected or not, by 20 twips times their number: 1.33, 2.67
        // and 4 pixels, rounded to 1, 3 and 4.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(bar(k).y() - before[k - 1].y(), c.spread * qRound(20.0 * k / 15)) << k;
        EXPECT_EQ(bar(1).size(), before[0].size());
    }
    // Texts stay; the main chart never moves.
    EXPECT_EQ(editor->TChart(0).pos(), QPoint(0, 0));
    // A chart no higher than the step keeps its height.
    selectChart(1);
    // 3 pixels are 45 twips, less than the step of 50, so shrinking would leave no height at all.
    editor->Form_KeyDown(vk::Up, 0);
    EXPECT_EQ(bar(1).height(), 3);
}

TEST_F(TeamLayoutEditor, ChartSizesComeBackInTwipsAsTheyWereSet)
{
    // 800 and 455 twips are no whole number of pixels; a 50-twip step stays 50.
    BoardLayout layout = boardLayout(3);
    layout.resultsDisplay = ResultsDisplay::Graph;
    // 800 / 15 is 53.33 and 455 / 15 is 30.33. Sizes read back from whole pixels would be 795 by
    // 450, so the equality below holds only if the twips themselves are kept.
    layout.rowChartSize = {QSizeF(800, 455), QSizeF(3010, 610), QSizeF(3000, 600)};
    open(layout, RowKind::Teams);
    show.rect = QRect(0, 0, 1000, 800);
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rowChartSize, layout.rowChartSize);

    open(*saved, RowKind::Teams);
    selectChart(1);
    editor->Form_KeyDown(chart::vk::Right, 0);
    editor->Form_KeyDown(chart::vk::Down, 0);
    // Emptied so that the check after closing proves a new save rather than finding the earlier
    // one.
    saved.reset();
    editor->close();
    ASSERT_TRUE(saved);
    // One plain step each way: 800 + 50 = 850 and 455 + 50 = 505.
    EXPECT_EQ(saved->rowChartSize[0], QSizeF(850, 505));
    EXPECT_EQ(saved->rowChartSize[1], QSizeF(3010, 610));
    // A chart sized by hand gives its pixels.
    open(*saved, RowKind::Teams);
    // This resize bypasses the editor's keys, so the stored twips no longer match the chart. Its
    // pixels count instead: 100 x 15 = 1500 and 30 x 15 = 450.
    bar(2).resize(100, 30);
    saved.reset();
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rowChartSize[1], QSizeF(1500, 450));
}

// A selected text outranks the selected charts, so charts 1 and 3 take its left of 37. With charts
// alone the lowest-numbered one sets the edge: chart 2 at top 222 pulls chart 3 level.
TEST_F(TeamLayoutEditor, AlignTakesTheTextsEdgeToTheChartsElseTheFirstChart)
{
    shape(2).setLeft(37);
    rightClick(middle(2));
    selectChart(1);
    selectChart(3);
    const QPoint chart2 = bar(2).pos();
    editor->menuAlignVertically_Click();
    EXPECT_EQ(bar(1).x(), 37);
    EXPECT_EQ(bar(3).x(), 37);
    EXPECT_EQ(bar(2).pos(), chart2);
    EXPECT_EQ(shape(2).Left(), 37);
    EXPECT_FALSE(editor->isSelected(2) || editor->isChartSelected(1) || editor->isChartSelected(3));

    bar(2).move(bar(2).x(), 222);
    selectChart(2);
    selectChart(3);
    editor->menuAlignHorizontally_Click();
    EXPECT_EQ(bar(3).y(), 222);
    // Nothing selected: nothing moves.
    const QList<QRect> before = chartRects();
    editor->menuAlignHorizontally_Click();
    EXPECT_EQ(chartRects(), before);
}

// In chart mode the scores command stands for the bar charts, and each select command drops what
// was selected before: first text 1, then the charts. In text mode the same command chooses the
// odd-numbered texts and leaves the hidden charts alone.
TEST_F(TeamLayoutEditor, SelectCommandsChooseChartsInChartMode)
{
    rightClick(middle(1));
    editor->menuSelectScores_Click();
    EXPECT_FALSE(editor->isSelected(1));
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(editor->isChartSelected(k)) << k;
    editor->menuSelectTeams_Click();
    EXPECT_TRUE(editor->isSelected(0) && editor->isSelected(2) && editor->isSelected(4));
    EXPECT_FALSE(editor->isChartSelected(1));
    editor->menuDeSelect_Click();
    EXPECT_FALSE(editor->isSelected(0));

    openTeams(false);
    editor->menuSelectScores_Click();
    EXPECT_TRUE(editor->isSelected(1) && editor->isSelected(3) && editor->isSelected(5));
    EXPECT_FALSE(editor->isChartSelected(1));
}

TEST_F(TeamLayoutEditor, GraphColourPaintsEveryBarAndFontTheirLabels)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerColour(QColor(10, 200, 30));
    editor->menuGraphColour_Click();
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(bar(k).Series(0).PointColor(0), chart::oleRgb(10, 200, 30)) << k;
    // The colour also goes into the editor's layout, not just onto the visible bars.
    EXPECT_EQ(editor->layout().barColour, QColor(10, 200, 30));
    prompt.answerColour(std::nullopt);
    editor->menuGraphColour_Click();
    EXPECT_EQ(bar(1).Series(0).PointColor(0), chart::oleRgb(10, 200, 30));
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);

    // In text mode the hidden bars' labels take the font as well.
    openTeams(false);
    // The bars are hidden in text mode, but their labels must change with the texts so that both
    // still match if the layout is later shown with bars.
    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(15);
    prompt.answerFont(chosen).answerColour(QColor(0, 0, 160));
    editor->menuFont_Click();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(bar(k).Visible());
        const auto &marks = bar(k).Series(0).Marks();
        EXPECT_EQ(marks.Font().Name(), QStringLiteral("Courier New"));
        EXPECT_EQ(marks.Font().Size(), 15);
        EXPECT_EQ(marks.Font().Color(), chart::oleRgb(0, 0, 160));
        EXPECT_EQ(marks.Frame().Color(), chart::oleRgb(0, 0, 160));
    }
}

TEST_F(TeamLayoutEditor, HelpSpeaksOfChartsOnlyInChartMode)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("\u00A4 Use the right mouse button to select and deselect the charts*"));
    editor->menuHelp_Click();
    EXPECT_EQ(prompt.asked().at(0).title, QStringLiteral("Team Quiz Setup"));
    EXPECT_EQ(prompt.asked().at(0).text.count(QStringLiteral("\r\n")), 3);
    openTeams(false);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("\u00A4 Use the right mouse button to select and deselect the text*"));
    editor->menuHelp_Click();
    // Chart mode gives three line breaks and text mode two, so the text-mode help is one line
    // shorter.
    EXPECT_EQ(prompt.asked().at(1).text.count(QStringLiteral("\r\n")), 2);
}

// Bar 2 is moved away and bar 3 made 200 high first, so the command has to bring every chart back
// level with its name rather than find it there.
TEST_F(TeamLayoutEditor, AutoDistributeKeepsEachChartLevelWithItsName)
{
    tallix::testing::ScopedPrompt prompt;
    bar(2).move(5, 300);
    bar(3).resize(bar(3).width(), 200);
    prompt.answerInput(QStringLiteral("1"));
    editor->menuDistribute_Click();
    const int height = editor->TChart(0).height();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const chart::ChartBounds name = shape(2 * (k - 1)).ShapeBounds();
        const int middleOfName = (name.Top() + name.Bottom()) / 2;
        // Halving whole numbers can lose a pixel on either side, hence the tolerance of 2.
        EXPECT_NEAR(bar(k).y() + bar(k).height() / 2, middleOfName, 2);
        EXPECT_GE(bar(k).y(), 0);
        // Together with the level check this also binds the names: bar 3 can be level and inside
        // the chart only if its name stands about 100 pixels or more from the bottom edge.
        EXPECT_LE(bar(k).y() + bar(k).height(), height);
        EXPECT_EQ(bar(k).x(), bar(1).x());
        EXPECT_EQ(shape(2 * k - 1).Top(), shape(2 * (k - 1)).Top());
    }
}

TEST_F(TeamLayoutEditor, ClosingWritesTheChartsPlacesAndSizes)
{
    show.rect = QRect(0, 0, 1000, 800);
    bar(2).setGeometry(120, 90, 150, 45);
    editor->close();
    ASSERT_TRUE(saved);
    const QSize outer = boardSize(*editor, true);
    ASSERT_EQ(saved->rowChartSize.size(), 3);
    // Sizes are saved in twips at 15 to a pixel, so 150 by 45 pixels become 2250 by 675.
    EXPECT_EQ(saved->rowChartSize[1], QSizeF(150 * 15, 45 * 15));
    // In chart mode the score column holds the charts' places.
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[1].score.x, 120.0 / outer.width());
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[1].score.y, 90.0 / outer.height());

    // Reopened, the chart stands where it was left, at its size.
    const BoardLayout again = *saved;
    open(again, RowKind::Teams);
    EXPECT_EQ(bar(2).geometry(), QRect(120, 90, 150, 45));
}

// Without bars the score column holds the places of the score texts. Text 3 is row 1's score, so
// its left of 250 must be saved there and not the place of the hidden chart.
TEST_F(TeamLayoutEditor, InTextModeTheScoreTextsKeepTheirColumn)
{
    openTeams(false);
    show.rect = QRect(0, 0, 1000, 800);
    shape(3).setLeft(250);
    editor->close();
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[1].score.x, 250.0 / boardSize(*editor, true).width());
}

}  // namespace
}  // namespace tallix::leaderboard

// The board's layout editor: selection, drag, keys, align, distribute, font, and what closing
// writes back.
#include "common/testing/ScopedPrompt.h"
#include "quiz/leaderboard/FrmTChartSetup.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

TEST(AutoDistribute, PlacesRowsInColumnSlots)
{
    // A window 494 by 373, a widest text of 100, 2 columns of 10 rows, texts 20 high in 12 points.
    const QList<DistributedRow> placed = distributeRows(10, 2, 100, QSize(494, 373), 20, 12);
    ASSERT_EQ(placed.size(), 10);
    const int tops[] = {0, 78, 156, 233, 311};
    for (int p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(placed[p].top, tops[p % 5]);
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

    void open(const BoardLayout &layout)
    {
        BoardHooks hooks;
        hooks.layoutSaved = [this](const BoardLayout &l) {
            saved = l;
            ++saves;
        };
        hooks.showOpener = [this] { ++openerShown; };
        editor = std::make_unique<FrmTChartSetup>(layout, hooks);
        editor->setGeometry(100, 100, 600, 400);
        editor->cursorPos = [this] { return cursor; };
        BuildOptions options;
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
    void rightClick(QPoint at) { editor->TChart_MouseDown(2, 0, at.x(), at.y()); }

    StandInShow show;
    QPoint cursor;
    std::unique_ptr<FrmTChartSetup> editor;
    std::optional<BoardLayout> saved;
    int saves = 0;
    int openerShown = 0;
};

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
    editor->menuQuiz()->hide();
    rightClick(middle(1));
    rightClick(QPoint(590, 390));
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuAlign"))->isEnabled());
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuDeSelect"))->isEnabled());
    EXPECT_TRUE(editor->menuAction(QStringLiteral("menuSelectScores"))->isEnabled());
    editor->menuQuiz()->hide();
}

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
    rightClick(middle(3));  // selected: moves along
    const QPoint start0(shape(0).Left(), shape(0).Top());
    const QPoint start3(shape(3).Left(), shape(3).Top());
    // The left button goes down on empty chart, then the cursor moves onto text 0.
    editor->TChart_MouseDown(1, 0, 590, 390);
    editor->TChart_MouseMove(0, middle(0).x(), middle(0).y());
    EXPECT_EQ(editor->dragIndex, 0);
    EXPECT_TRUE(editor->timerAnnotationMove()->isActive());
    cursor = QPoint(500, 500);
    editor->timerAnnotationMove_Timer();  // records the cursor only
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), start0);
    EXPECT_EQ(editor->timerAnnotationMove()->interval(), 10);
    cursor = QPoint(540, 520);
    editor->timerAnnotationMove_Timer();
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), start0 + QPoint(40, 20));
    EXPECT_EQ(QPoint(shape(3).Left(), shape(3).Top()), start3 + QPoint(40, 20));
    EXPECT_EQ(QPoint(shape(1).Left(), shape(1).Top()), QPoint(300, 0));

    // Far up-left: stops at 1, 1. Far down-right: 24 above the bottom and 8 inside the right.
    cursor = QPoint(-5000, -5000);
    editor->timerAnnotationMove_Timer();
    EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), QPoint(1, 1));
    cursor = QPoint(5000, 5000);
    editor->timerAnnotationMove_Timer();
    const chart::ChartBounds b = shape(0).ShapeBounds();
    EXPECT_EQ(b.Bottom(), editor->TChart(0).height() - 24);
    EXPECT_EQ(b.Right(), boardSize(*editor, true).width() - 8);

    editor->TChart_MouseUp();
    EXPECT_EQ(editor->dragIndex, -1);
    EXPECT_FALSE(editor->timerAnnotationMove()->isActive());
    EXPECT_FALSE(editor->buttonDown);
}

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
        const QPoint before2(shape(2).Left(), shape(2).Top());
        const QPoint before4(shape(4).Left(), shape(4).Top());
        const QPoint before0(shape(0).Left(), shape(0).Top());
        editor->Form_KeyDown(c.key, c.shift);
        EXPECT_EQ(QPoint(shape(2).Left(), shape(2).Top()) - before2, c.moved);
        // Row 0 never spreads; unselected texts move only with Page keys (10 per row).
        EXPECT_EQ(QPoint(shape(0).Left(), shape(0).Top()), before0);
        const bool page = c.key == vk::PageDown || c.key == vk::PageUp;
        EXPECT_EQ(QPoint(shape(4).Left(), shape(4).Top()) - before4,
            page ? QPoint(0, c.key == vk::PageDown ? 20 : -20) : QPoint());
    }
}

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
    EXPECT_EQ(shape(4).Top(), 0);
    EXPECT_GT(shape(2).Top(), 0);
    EXPECT_EQ(shape(3).Top(), shape(2).Top());
    EXPECT_EQ(prompt.asked().at(1).title, QStringLiteral("Quiz - Invalid Entry"));

    // Cancel changes nothing.
    prompt.answerInput(std::nullopt);
    const QPoint before(shape(4).Left(), shape(4).Top());
    editor->menuDistribute_Click();
    EXPECT_EQ(QPoint(shape(4).Left(), shape(4).Top()), before);
}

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
        EXPECT_EQ(shape(i).Frame().Color(), chart::oleRgb(0, 128, 0));
    }
    // Cancel: nothing changes.
    prompt.answerFont(std::nullopt);
    editor->menuFont_Click();
    EXPECT_EQ(shape(0).Font().Name(), QStringLiteral("Courier New"));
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
    EXPECT_DOUBLE_EQ(saved->rowTextLayout[1].score.x, 300.0 / outer.width());
    EXPECT_EQ(saved->boardFontSize, 20);
    EXPECT_EQ(saved->boardFontBold, false);
    const QRect frame = editor->frameGeometry();
    EXPECT_FLOAT_EQ(saved->displayArea.left, float(frame.left() / 1000.0));
    EXPECT_FLOAT_EQ(saved->displayArea.width, float(frame.width() / 1000.0));
    EXPECT_FLOAT_EQ(saved->displayArea.height, float(frame.height() / 800.0));
    EXPECT_EQ(show.macros, QStringList{QStringLiteral("EndShowEdit")});
    EXPECT_EQ(show.enables, (QList<bool>{true, false}));
}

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

}  // namespace
}  // namespace tallix::leaderboard

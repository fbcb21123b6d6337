/*
 * Tests the editor's menus, dragging and series clicks, grouped by rate charts, fonts and legend,
 * clicks, text boxes and the legend dialog. A test scripts the dialog's answer first, then calls
 * the menu or mouse handler, and then compares the chart with the vote definition, since both have
 * to change together. Cancelled dialogs are scripted as an empty answer and must leave the
 * settings alone. Where watch() is used, the test also checks that the window steps back from the
 * front for the dialog and returns afterwards.
 */
#include "columns/forms/tests/LayoutFixture.h"

#include "charts/ChartWindow.h"
#include "columns/forms/layout/FrmLegendText.h"
#include "columns/forms/layout/LayoutEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::testing;

namespace {

// Button values as the editor's mouse handlers expect them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

class LayoutMenusTest : public LayoutFixture
{
protected:
    // Call it after open(), since it raises the editor. The check for a null editor lets the
    // prompt be asked even after a test has destroyed it.
    void watch()
    {
        prompt.topMost = [this] {
            return editor && editor->isTopMost();
        };
        w().setTopMost(true);
    }
    WatchingPrompt prompt;
};

// ---- rate item charts -------------------------------------------------------------------------

class RateMenusTest : public LayoutMenusTest
{
protected:
    // Opens at once, so each test starts with base chart 0 and item charts 1 to 4.
    void SetUp() override
    {
        def().VoteType = 7;
        def().RateItemCount = 4;
        open();
    }
};

// The border colour carries the selection. The first press selects, the second clears, and a
// border in some third colour goes back to 0 instead of becoming selected. On the base chart the
// right button opens the menu.
TEST_F(RateMenusTest, RightClickTogglesTheSelectionAndAnyOtherColourClears)
{
    w().TChart_MouseDown(2, kRightButton, 0, 3, 3);
    w().TChart_MouseUp(2, kRightButton, 0, 3, 3);
    EXPECT_TRUE(w().isSelected(2));
    w().TChart_MouseDown(2, kRightButton, 0, 3, 3);
    EXPECT_FALSE(w().isSelected(2));
    chart(3).Panel().Border().setColor(0x00FF00);
    w().TChart_MouseDown(3, kRightButton, 0, 3, 3);
    EXPECT_EQ(chart(3).Panel().Border().Color(), 0);
    w().TChart_MouseDown(0, kRightButton, 0, 3, 3);
    EXPECT_EQ(w().lastPopup(), w().RankMenu());
}

// Pressing chart 1 while chart 4 is selected drags both. Each chart's back image is a piece of the
// picture behind it, so chart 4 needs a new one and chart 3, which stays put, keeps its own.
TEST_F(RateMenusTest, ReleaseRefreshesEveryChartThatMoved)
{
    QPoint cursor(10, 10);
    w().cursorPos = [&] {
        return cursor;
    };
    w().setSelected(4, true);
    const QImage before4 = chart(4).Panel().backImage();
    const QImage before3 = chart(3).Panel().backImage();
    w().TChart_MouseDown(1, kLeftButton, 0, 2, 2);
    // A tick before the cursor moves gives the drag its starting point; the next tick then sees a
    // step of (150, 120).
    w().Timer2_Timer();
    cursor += QPoint(150, 120);
    w().Timer2_Timer();
    w().TChart_MouseUp(1, kLeftButton, 0, 2, 2);
    EXPECT_NE(chart(4).Panel().backImage(), before4);
    EXPECT_EQ(chart(3).Panel().backImage(), before3);
}

// Chart 4 moves from 90 to chart 2's 40, while chart 3 is not selected and stays at 70. Chart 2 is
// both the lower-numbered and the more leftward of the pair, so the test does not say which of the
// two makes it the reference.
TEST_F(RateMenusTest, AlignVerticallyLinesUpSelectedChartsAndClearsTheSelection)
{
    chart(2).move(40, chart(2).y());
    chart(4).move(90, chart(4).y());
    chart(3).move(70, chart(3).y());
    w().setSelected(2, true);
    w().setSelected(4, true);
    w().RankAlignVertically_Click();
    EXPECT_EQ(chart(4).x(), 40);
    EXPECT_EQ(chart(3).x(), 70);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(w().isSelected(i));
}

TEST_F(RateMenusTest, NothingSelectedIsSaidWithTheEditorBehind)
{
    watch();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Nothing selected"));
    w().RankAlignHorizontally_Click();
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("Rank Vote Setup"));
    EXPECT_EQ(prompt.topMostWhenAsked, QList<bool>{false});
    EXPECT_TRUE(w().isTopMost());
}

// One selected chart is the pattern for all the others, selected or not. Unlike the align command,
// this one keeps the selection.
TEST_F(RateMenusTest, ResizeHeightGivesEveryOtherChartTheReferenceHeight)
{
    chart(3).setHeight(55);
    w().setSelected(3, true);
    w().RankResizeHeight_Click();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chart(i).height(), 55);
    EXPECT_TRUE(w().isSelected(3));
}

// The first chart goes to the top and the last ends at the limit, with the space between shared
// out. Whole pixels can make two gaps differ by 1.
TEST_F(RateMenusTest, DistributeStandsTheChartsWithEqualGaps)
{
    w().RankDistribute_Click();
    EXPECT_EQ(chart(1).y(), 0);
    // The last item ends above the base chart's axis, whose labels stay clear.
    const QRect plot = chart(0).chartLayout().plot;
    ASSERT_FALSE(plot.isEmpty());
    const int axis = chart(0).y() + plot.bottom() + 1;
    // The nearer of two limits: 24 pixels above the client's lower edge, or the base chart's axis.
    // For a client 300 high the first is 276, so an axis at 260 would decide.
    EXPECT_EQ(chart(4).y() + chart(4).height(), std::min(w().height() - 24, axis));
    const int gap1 = chart(2).y() - (chart(1).y() + chart(1).height());
    const int gap2 = chart(3).y() - (chart(2).y() + chart(2).height());
    EXPECT_NEAR(gap1, gap2, 1);
}

// The count goes from 4 to 3, 2 and 1, and the fourth removal is refused with a message.
// Definition, boxes and charts shrink together, and the selection of a remaining chart is kept.
TEST_F(RateMenusTest, RemoveTakesTheLastChartAndStopsAtOne)
{
    w().setSelected(1, true);
    w().RankRemoveVote_Click();
    EXPECT_EQ(def().RateItemCount, 3);
    EXPECT_EQ(def().RateBoxes.size(), 3);
    EXPECT_EQ(w().chartCount(), 4);
    EXPECT_TRUE(w().isSelected(1));
    w().RankRemoveVote_Click();
    w().RankRemoveVote_Click();
    EXPECT_EQ(def().RateItemCount, 1);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Must have at least one bar"));
    w().RankRemoveVote_Click();
    EXPECT_EQ(def().RateItemCount, 1);
    // The single chart that remains still ends at the limit used for distributing.
    const int axis = chart(0).y() + chart(0).chartLayout().plot.bottom() + 1;
    EXPECT_EQ(chart(1).y() + chart(1).height(), std::min(w().height() - 24, axis));
}

// The first addition makes 5 and thirty more end at 26. The chart count is one higher because of
// the base chart.
TEST_F(RateMenusTest, AddStopsAtTwentySixAndEachNewItemIsStoredAtClose)
{
    w().RankAddVote_Click();
    EXPECT_EQ(def().RateItemCount, 5);
    ASSERT_EQ(w().chartCount(), 6);
    EXPECT_EQ(chart(5).width(), chart(4).width());
    EXPECT_EQ(chart(5).Series(0).Count(), 1);
    EXPECT_EQ(def().RateBoxes.size(), 5);
    for (int i = 0; i < 30; ++i)
        w().RankAddVote_Click();
    EXPECT_EQ(def().RateItemCount, 26);
    EXPECT_EQ(w().chartCount(), 27);
    // The press on the base chart brings the menu entries up to date, so the add entry is read
    // after it.
    w().TChart_MouseDown(0, kRightButton, 0, 1, 1);
    EXPECT_FALSE(w().menuAction(QStringLiteral("RankAddVote"))->isEnabled());
    w().Form_Unload();
    ASSERT_EQ(def().RateBoxes.size(), 26);
    // Box 25 belongs to chart 26, the last one added, and its top is a fraction of the client
    // height.
    EXPECT_NEAR(def().RateBoxes[25].Top, chart(26).y() / double(w().height()), 1e-6);
    EXPECT_GT(def().RateBoxes[25].Width, 0);
}

// No answer means cancel: the font name stays and the window still returns to the front. A chosen
// font gives all item charts one common right margin, which keeps their plots in line.
TEST_F(RateMenusTest, CancelledFontChangesNothingAndAChosenOneSetsTheMargins)
{
    watch();
    const auto before = def().GraphFontName;
    prompt.answerFont(std::nullopt);
    w().RankFont_Click();
    EXPECT_EQ(def().GraphFontName, before);
    EXPECT_TRUE(w().isTopMost());
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(20);
    big.setBold(true);
    big.setUnderline(true);
    prompt.answerFont(big);
    w().RankFont_Click();
    EXPECT_EQ(def().GraphFontSize, 20);
    EXPECT_TRUE(def().GraphFontBold);
    EXPECT_FALSE(def().GraphFontUnderline);  // no effects in the dialog
    const int margin = chart(1).Panel().MarginRight();
    EXPECT_GT(margin, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chart(i).Panel().MarginRight(), margin);
    // Two dialogs, two notes, both taken while the editor was not in front.
    EXPECT_EQ(prompt.topMostWhenAsked, (QList<bool>{false, false}));
}

// The bar colour belongs to the items, so the base chart's colour is read before and after. It may
// have no series, hence the guard.
TEST_F(RateMenusTest, BarColoursRecolourTheItemsOnly)
{
    const auto base = chart(0).SeriesCount() > 0 ? chart(0).Series(0).PointColor(0) : 0;
    prompt.answerColour(QColor(10, 20, 30));
    w().RankBarColours_Click();
    // Red is in the lowest byte: 10 + 20 x 256 + 30 x 65536 = 1971210.
    const qint32 ole = 10 | (20 << 8) | (30 << 16);
    EXPECT_EQ(def().RateBarColour, ole);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(chart(i).Series(0).PointColor(0), chart::OleColor(ole));
    if (chart(0).SeriesCount() > 0) {
        EXPECT_EQ(chart(0).Series(0).PointColor(0), base);
    }
    EXPECT_EQ(lastChosenColour(), QColor(10, 20, 30));
}

// ---- fonts, legend and stacking -----------------------------------------------------------------

TEST_F(LayoutMenusTest, RightClickOpensTheLegendMenuOnlyWithALegend)
{
    open();
    w().TChart_MouseDown(0, kRightButton, 0, 10, 10);
    EXPECT_EQ(w().lastPopup(), w().NormalMenu());
    // The open menu is hidden so that it does not stay up while the next press is tested.
    w().NormalMenu()->hide();
    chart(0).Legend().setVisible(true);
    w().TChart_MouseDown(0, kRightButton, 0, 10, 10);
    EXPECT_EQ(w().lastPopup(), w().LegendMenu());
    w().LegendMenu()->hide();
}

// When colours come from the presentation, entries that would override them are switched off,
// while the legend's own font stays available.
TEST_F(LayoutMenusTest, PresentationColoursDisableTheColourAndFontEntries)
{
    def().Options.UsePowerPointColours = true;
    open();
    // The press refreshes the entries before they are read.
    w().TChart_MouseDown(0, kLeftButton, 0, 10, 10);
    for (const char *name :
        {"RankBarColours", "TextFontStyle", "TextShadow", "TextShadowVisible", "TextShadowColor", "menuFont"})
        EXPECT_FALSE(w().menuAction(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(w().menuAction(QStringLiteral("menuFontLegend"))->isEnabled());
    w().TChart_ClickSeries(0, 0, 1, kLeftButton, 0, 1, 1);  // no dialog: the prompt would fail
}

TEST_F(LayoutMenusTest, FontSettingsCancelledChangesNothingConfirmedDropsEffects)
{
    def().VoteKind = 2;
    def().SequenceIterations = 2;
    // Underline is set beforehand so that two things can be told apart: the dialog opens without
    // it, yet cancelling leaves the stored value on.
    def().GraphFontUnderline = true;
    open();
    watch();
    prompt.answerFont(std::nullopt);
    w().menuFont_Click();
    EXPECT_TRUE(def().GraphFontUnderline);
    EXPECT_EQ(prompt.presets.value(0).underline(), false);
    QFont f(QStringLiteral("Arial"));
    // A half size, to show the rounding: 20.5 goes to the even 20, not to 21.
    f.setPointSizeF(20.5);
    f.setStrikeOut(true);
    prompt.answerFont(f);
    w().menuFont_Click();
    EXPECT_EQ(def().GraphFontSize, 20);  // halves to even
    EXPECT_FALSE(def().GraphFontUnderline);
    EXPECT_FALSE(def().GraphFontStrikethru);
    EXPECT_EQ(chart(0).Series(0).Marks().Font().Size(), 20);
    EXPECT_FALSE(chart(0).Series(0).Marks().Font().StrikeThrough());
    EXPECT_EQ(chart(1).Series(0).Marks().Font().Size(), 12);  // 20 x 0.6
    EXPECT_TRUE(w().isTopMost());
}

// Each legend command has to change the chart, the menu tick and the stored setting in step.
TEST_F(LayoutMenusTest, LegendCommandsStoreTheirSettings)
{
    open();
    chart(0).Legend().setVisible(true);
    // Two choices in a row, so the second must also remove the tick of the first.
    w().menuLegendAlign_Click(0);
    w().menuLegendAlign_Click(2);
    int ticked = 0;
    for (int i = 0; i < 4; ++i)
        ticked += w().menuAction(QStringLiteral("menuLegendAlign"), i)->isChecked() ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    EXPECT_TRUE(w().menuAction(QStringLiteral("menuLegendAlign"), 2)->isChecked());
    EXPECT_EQ(def().Historic.Legend.Alignment, 2);
    EXPECT_EQ(chart(0).Legend().Alignment(), 2);

    // Outline is stored as the reverse of the symbol's DefaultPen. Starting from true, the first
    // click stores true; the second restores DefaultPen to true and stores false. Taking the start
    // value from the chart keeps the test right for either start.
    const bool pen = chart(0).Legend().Symbol().DefaultPen();
    w().menuLegendOutline_Click();
    EXPECT_EQ(def().Historic.Legend.Outline, pen);
    EXPECT_EQ(w().menuAction(QStringLiteral("menuLegendOutline"))->isChecked(), pen);
    w().menuLegendOutline_Click();
    EXPECT_EQ(chart(0).Legend().Symbol().DefaultPen(), pen);
    EXPECT_EQ(def().Historic.Legend.Outline, !pen);

    // A colour given to the chart beforehand shows that the font dialog leaves the legend's colour
    // as it was, while the stored font colour becomes 0.
    chart(0).Legend().Font().setColor(0x123456);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(14);
    f.setItalic(true);
    prompt.answerFont(f);
    w().menuLegendFont_Click();
    EXPECT_EQ(def().Historic.Legend.FontSize, 14);
    EXPECT_TRUE(def().Historic.Legend.Italic);
    EXPECT_EQ(chart(0).Legend().Font().Color(), 0x123456);
    EXPECT_EQ(def().Historic.Legend.FontColour, 0);
}

// Columns restack at once. A pie has nothing to stack, so there only the definition and the
// caller's option button change.
TEST_F(LayoutMenusTest, StackedOnColumnsStacksAndOnPieOnlyStoresTheChoice)
{
    open();
    w().menuStacked_Click();
    EXPECT_TRUE(w().menuAction(QStringLiteral("menuStacked"))->isChecked());
    EXPECT_EQ(chart(0).Series(0).asBar().MultiBar(), int(chart::MultiBar::Stacked));
    EXPECT_EQ(def().Historic.StackingOption, 1);
    EXPECT_TRUE(caller.stack[1]->isChecked());
    editor.reset();
    def().VoteType = 0;
    def().Historic.StackingOption = 0;
    // Checking the first button clears the second, so the last check can pass only if the command
    // sets it again.
    caller.stack[0]->setChecked(true);
    open();
    w().menuStacked_Click();
    EXPECT_EQ(def().Historic.StackingOption, 1);
    EXPECT_TRUE(caller.stack[1]->isChecked());
}

// Series 0 is the live vote and series n takes its name from source n - 1, so series 2 is Tuesday.
// Series 3 is past the two sources and keeps the proposed text.
TEST_F(LayoutMenusTest, HistoricLegendNamesLiveVotesAndTheSources)
{
    def().HistoricCount = 2;
    def().Historic.Sources
        = {formats::HistoricSource{{}, QStringLiteral("a"), {}, {}, QStringLiteral("Monday"), -1},
            formats::HistoricSource{{}, QStringLiteral("b"), {}, {}, QStringLiteral("Tuesday"), -1}};
    open();
    EXPECT_TRUE(chart(0).Legend().Visible());
    EXPECT_TRUE(w().menuAction(QStringLiteral("menuLegendAlign"), 3)->isChecked());
    QString text = QStringLiteral("proposed");
    w().TChart_GetLegendText(0, 0, 0, &text);
    EXPECT_EQ(text, QStringLiteral("Live Votes"));
    // Adds series until number 2 exists, however many the editor made on opening.
    while (chart(0).SeriesCount() < 3)
        chart(0).AddSeries(chart::SeriesClass::Bar);
    w().TChart_GetLegendText(0, 0, 2, &text);
    EXPECT_EQ(text, QStringLiteral("Tuesday"));
    text = QStringLiteral("proposed");
    w().TChart_GetLegendText(0, 0, 3, &text);
    EXPECT_EQ(text, QStringLiteral("proposed"));
}

// ---- series clicks ------------------------------------------------------------------------------

TEST_F(LayoutMenusTest, PieSliceEditsTheAnswerColourBelowThePoint)
{
    def().VoteType = 0;
    open();
    watch();
    prompt.answerColour(QColor(1, 2, 3));
    w().TChart_ClickSeries(0, 0, 2, kLeftButton, 0, 0, 0);
    // The packed value is 1 + 2 x 256 + 3 x 65536 = 197121. Point 2 stores it at index 1 in both
    // colour lists, while the chart's own point keeps number 2.
    const qint32 ole = 1 | (2 << 8) | (3 << 16);
    EXPECT_EQ(def().ChartColours[1], ole);
    EXPECT_EQ(def().AnswerColours[1], ole);
    EXPECT_EQ(chart(0).Series(0).PointColor(2), chart::OleColor(ole));
    EXPECT_EQ(prompt.topMostWhenAsked, QList<bool>{false});
    EXPECT_TRUE(w().isTopMost());
    // Point 0 would be answer -1 and point 12 is past the answers: nothing is asked or changed.
    const auto chartColours = def().ChartColours;
    // Copies, so that the comparison after the two clicks is with the earlier values and not with
    // the lists themselves.
    const auto answerColours = def().AnswerColours;
    auto &series = chart(0).Series(0);
    QList<chart::OleColor> points;
    for (int i = 0; i < series.Count(); ++i)
        points << series.PointColor(i);
    w().TChart_ClickSeries(0, 0, 0, kLeftButton, 0, 0, 0);
    w().TChart_ClickSeries(0, 0, 12, kLeftButton, 0, 0, 0);
    // Still the one question from the first click. No further answer was scripted either.
    EXPECT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(def().ChartColours, chartColours);
    EXPECT_EQ(def().AnswerColours, answerColours);
    for (int i = 0; i < series.Count(); ++i)
        EXPECT_EQ(series.PointColor(i), points.value(i)) << i;
}

// A rate item added in the editor draws on the scale of the items already there.
TEST_F(LayoutMenusTest, AnAddedRateItemSharesTheItemsScale)
{
    def().VoteType = 7;
    def().RateItemCount = 2;
    open();
    w().RankAddVote_Click();
    ASSERT_EQ(def().RateItemCount, 3);
    auto &base = chart(2);
    auto &added = chart(3);
    // Same size and, below, the same single value in both charts, so a difference in bar length
    // could come only from the scale.
    added.setGeometry(added.Left(), added.Top(), base.Width(), base.Height());
    for (chart::TChart *c : {&base, &added}) {
        c->Series(0).Clear();
        c->Series(0).Add(3.0, QString(), 0);
    }
    EXPECT_EQ(added.Axis().Bottom().Maximum(), base.Axis().Bottom().Maximum());
    EXPECT_EQ(added.Axis().Bottom().Automatic(), base.Axis().Bottom().Automatic());
    // Box geometry is worked out by the layout, so it is brought up to date before it is read.
    base.Series(0).layoutNow();
    added.Series(0).layoutNow();
    ASSERT_FALSE(base.Series(0).geometry().boxes.empty());
    ASSERT_FALSE(added.Series(0).geometry().boxes.empty());
    EXPECT_NEAR(added.Series(0).geometry().boxes.front().width(), base.Series(0).geometry().boxes.front().width(), 2);
}

// There is no expectation here because the scripted prompt fails the test if a dialog is asked for
// without an answer.
TEST_F(LayoutMenusTest, ClicksOnTextAndRateVotesAskNothing)
{
    def().VoteType = 7;
    def().RateItemCount = 1;
    open();
    w().TChart_ClickSeries(1, 0, 0, kLeftButton, 0, 0, 0);
    // Changed without reopening, which is enough because the click handler goes by the
    // definition's current type.
    def().VoteType = 6;
    w().TChart_ClickSeries(0, 0, 0, kLeftButton, 0, 0, 0);
}

// Series 1 is source 0. Pure blue ends up in the highest byte, so QColor(0, 0, 255) is stored as
// 0xFF0000.
TEST_F(LayoutMenusTest, LegendSeriesClickRecoloursTheSourceAndIgnoresChartsWithoutAnEntry)
{
    def().HistoricCount = 1;
    def().Historic.Sources
        = {formats::HistoricSource{{}, QStringLiteral("a"), {}, {}, QStringLiteral("Mon"), -1}};
    open();
    while (chart(0).SeriesCount() < 2)
        chart(0).AddSeries(chart::SeriesClass::Bar);
    prompt.answerColour(QColor(0, 0, 255));
    w().TChart_ClickSeries(0, 1, 0, kLeftButton, 0, 0, 0);
    EXPECT_EQ(def().Historic.Sources[0].Colour, 0xFF0000);
    EXPECT_EQ(chart(0).Series(1).Color(), chart::OleColor(0xFF0000));
    // Series 5 has no source: nothing is asked.
    while (chart(0).SeriesCount() < 6)
        chart(0).AddSeries(chart::SeriesClass::Bar);
    w().TChart_ClickSeries(0, 5, 0, kLeftButton, 0, 0, 0);
}

// ---- text boxes ---------------------------------------------------------------------------------

class TextMenusTest : public LayoutMenusTest
{
protected:
    // Two sets of three answers give six boxes, numbered 0 to 5, with the first set in 0 to 2.
    void SetUp() override
    {
        def().VoteType = 6;
        def().AnswerCount = 3;
        def().TextSetCount = 2;
        open();
    }
    chart::ChartTextShape &box(int k) { return chart(0).Tools().Items(k).asAnnotation().Shape(); }
};

// Boxes 2 and 4 tie for the top at 50, and the lower index wins, so every left becomes 10 + 20 x 2
// = 50. The second half does the same for the other direction: boxes 3 and 5 tie at left 5 and box
// 3 gives its top.
TEST_F(TextMenusTest, AlignLeftTakesTheTopMostLowestIndexBox)
{
    for (int k = 0; k < 6; ++k) {
        box(k).setLeft(10 + 20 * k);
        box(k).setTop(100 - k);
    }
    box(2).setTop(50);
    box(4).setTop(50);
    w().textAlignVertical_Click();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(box(k).Left(), 50) << k;
    for (int k = 0; k < 6; ++k)
        box(k).setLeft(30 + k);
    box(3).setLeft(5);
    box(5).setLeft(5);
    w().textAlignHorizontal_Click();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(box(k).Top(), box(3).Top());
}

TEST_F(TextMenusTest, DragKeepsTheBoxInsideTheWindow)
{
    QPoint cursor(0, 0);
    w().cursorPos = [&] {
        return cursor;
    };
    box(0).setLeft(20);
    box(0).setTop(20);
    // The bounds are read after a repaint, so they fit the position just set.
    chart(0).Repaint();
    const auto b = box(0).ShapeBounds();
    w().TChart_MouseDown(0, kLeftButton, 0, b.Left() + 2, b.Top() + 2);
    ASSERT_EQ(w().dragTextBox, 0);
    EXPECT_TRUE(w().TimerText()->isActive());
    // The first tick happens with the cursor still at the start, which gives the jump on the next
    // one something to be measured from.
    w().TimerText_Timer();
    // Far beyond the window, so only the limits decide: 24 pixels from the bottom, 8 from the
    // right and, on the way back, 1 from the top and left.
    cursor = QPoint(5000, 5000);
    w().TimerText_Timer();
    chart(0).Repaint();
    const auto moved = box(0).ShapeBounds();
    EXPECT_EQ(moved.Bottom(), chart(0).Height() - 24);
    EXPECT_EQ(moved.Right(), w().width() - 8);
    cursor = QPoint(-9000, -9000);
    w().TimerText_Timer();
    EXPECT_EQ(box(0).Top(), 1);
    EXPECT_EQ(box(0).Left(), 1);
    w().TChart_MouseUp(0, kLeftButton, 0, 0, 0);
    EXPECT_FALSE(w().TimerText()->isActive());
}

// All boxes are moved to the top and the press lands in the far corner, so none is hit: the drag
// index stays -1 and the timer stays off.
TEST_F(TextMenusTest, PressBesideEveryBoxStartsNoDrag)
{
    for (int k = 0; k < 6; ++k)
        box(k).setTop(10);
    w().TChart_MouseDown(0, kLeftButton, 0, w().width() - 2, w().height() - 2);
    EXPECT_EQ(w().dragTextBox, -1);
    EXPECT_FALSE(w().TimerText()->isActive());
    w().TChart_MouseDown(0, kRightButton, 0, 3, 3);
    EXPECT_EQ(w().lastPopup(), w().TextMenu());
}

// The colour is chosen while the shadow is off. It must be remembered without showing, so
// transparency stays 100 until the switch brings it to 0 with that colour.
TEST_F(TextMenusTest, ShadowSwitchAndColourReachBothRows)
{
    EXPECT_FALSE(w().menuAction(QStringLiteral("TextShadowVisible"))->isChecked());
    prompt.answerColour(QColor(0, 255, 0));
    w().TextShadowColor_Click();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(box(k).Font().Shadow().Transparency(), 100);
    w().TextShadowVisible_Click();
    EXPECT_TRUE(def().TextShadow);
    EXPECT_TRUE(w().menuAction(QStringLiteral("TextShadowVisible"))->isChecked());
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(box(k).Font().Shadow().Transparency(), 0);
        EXPECT_EQ(box(k).Font().Shadow().Color(), chart::OleColor(0x00FF00));
        EXPECT_EQ(box(k).Font().Shadow().HorizSize(), 2);
    }
    // The vote's own shadow colour stays.
    EXPECT_NE(def().GraphShadowColour, 0x00FF00);
    // Switching off goes back to full transparency; box 5 stands in for the second row.
    w().TextShadowVisible_Click();
    EXPECT_FALSE(def().TextShadow);
    EXPECT_EQ(box(5).Font().Shadow().Transparency(), 100);
}

TEST_F(TextMenusTest, FontReachesEveryBoxAndTheOwnFont)
{
    QString own;
    // Catches the font name passed on for the user's own chart font. It stays empty after a cancel
    // and is filled only by a confirmed choice.
    layoutHooks().ownChartFontChanged = [&](const QString &name, int, bool, bool, bool, bool) {
        own = name;
    };
    prompt.answerFont(std::nullopt);
    w().TextFontStyle_Click();
    EXPECT_TRUE(own.isEmpty());
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(16);
    prompt.answerFont(f);
    w().TextFontStyle_Click();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(box(k).Font().Size(), 16);
    EXPECT_EQ(def().GraphFontSize, 16);
    EXPECT_EQ(own, def().GraphFontName);
}

// ---- legend settings dialog -----------------------------------------------------------------------

TEST_F(LayoutMenusTest, LegendDialogWorksOnThePreviewAndStaysInFrontAfterACancel)
{
    // Owned by the caller, under which the dialog finds it as the preview to work on.
    auto *preview = new charts::ChartWindow(&caller);
    preview->TChart(0).Legend().setVisible(true);
    def().GraphFontColour = 0x0000FF;
    FrmLegendText *dialog = showLegendSettings(caller, state);
    // The caller has two bases, so the call names QWidget. The caller is disabled while the dialog
    // is up and enabled again after OK.
    EXPECT_FALSE(caller.QWidget::isEnabled());
    EXPECT_TRUE(charts::IsFormLoaded(QStringLiteral("FrmLegendText"), {}, {}, {}));
    EXPECT_TRUE(dialog->txtLegendText()->toPlainText().isEmpty());
    EXPECT_EQ(preview->TChart(0).Legend().Font().Color(), chart::OleColor(0x0000FF));
    dialog->chkTransparentFrame()->setChecked(true);
    EXPECT_TRUE(preview->TChart(0).Legend().Transparent());
    dialog->chkTransparentFrame()->setChecked(false);
    EXPECT_FALSE(preview->TChart(0).Legend().Transparent());
    prompt.topMost = [dialog] {
        return dialog->isTopMost();
    };
    // The dialog returns to the front after a cancel just as after a choice, so both are tried and
    // two notes are expected.
    prompt.answerColour(std::nullopt);
    dialog->lblFrameColour_Click();
    EXPECT_TRUE(dialog->isTopMost());
    prompt.answerColour(QColor(9, 9, 9));
    dialog->lblFrameColour_Click();
    EXPECT_EQ(lastChosenColour(), QColor(9, 9, 9));
    // The choice is kept as the last chosen colour, while the label itself stays white.
    EXPECT_EQ(dialog->lblFrameColour()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(prompt.topMostWhenAsked, (QList<bool>{false, false}));
    dialog->cmdOK()->click();
    // The closed dialog is deleted through a posted event, and no event loop is running here.
    // Sending it by hand finishes the deletion, after which the form no longer counts as loaded
    // and the dialog pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caller.QWidget::isEnabled());
    EXPECT_FALSE(charts::IsFormLoaded(QStringLiteral("FrmLegendText"), {}, {}, {}));
    // Two preview refreshes over the dialog's whole life, in this order. Both ask to keep the
    // preview, and only the first sets the option flag.
    EXPECT_EQ(calls, (QStringList{"preview 1 1", "preview 1 0"}));
}

}  // namespace

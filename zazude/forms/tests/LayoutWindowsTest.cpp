/*
 * Tests how the chart windows of a reshow layout open at their slots, stay inside the slide show,
 * answer keys and menu commands, and close. A test names its votes with reshowOf, may then change
 * the state or its entries, and calls open last, because the charts are drawn from what stands
 * there. After that the timer of the last window serves the whole layout, and tests mostly call
 * its handler by hand instead of waiting. The fixture's show and script objects record what was
 * asked of them, so many checks are counts of starts, jumps, macros or message boxes.
 */
#include "zazude/forms/tests/LayoutTestFixture.h"

#include "zazude/ResultsReader.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace tallix::zazude::testing {
namespace {

class LayoutWindows : public LayoutFixture
{
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        // Three votes of different types are written before every test; reshowOf later refers to
        // them by these names, and a test that needs a fourth writes q4 itself.
        writeVote(QStringLiteral("q1"), voteOfType(3));
        writeVote(QStringLiteral("q2"), voteOfType(5, 5));
        writeVote(QStringLiteral("q3"), voteOfType(1, 3));
    }

    // This has to stay a void function, because ASSERT_EQ returns without a value from the
    // function it stands in.
    void openThree()
    {
        reshowOf({QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")});
        ASSERT_EQ(open(), 3);
    }

    // The slot of window k as a rectangle of fractions.
    QRectF slot(int k) const
    {
        // Slots hold floats while QRectF holds doubles, so a fraction such as 0.1 comes back
        // slightly changed. Callers therefore cast back to float or compare with a tolerance.
        const auto &s = zazude.state().ZazudeChartSlots[k];
        return QRectF(s.Left, s.Top, s.Width, s.Height);
    }
};

TEST_F(LayoutWindows, ThreeVotesOpenThreeWindowsDrawnOnceAndServedByTheLastTimer)
{
    openThree();
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(window(k), nullptr);
        EXPECT_TRUE(window(k)->isVisible());
        EXPECT_EQ(window(k)->lblChartType()->text(), QStringLiteral("NORMAL"));
        EXPECT_GT(window(k)->TChart(0).SeriesCount(), 0) << k;
        // The timer runs in window 2 alone, the last one opened. That is why the later tests move
        // window 0 or 1 but call window(2)->TimerUpdate_Timer().
        EXPECT_EQ(window(k)->TimerUpdate()->isActive(), k == 2) << k;
        EXPECT_EQ(window(k)->windowTitle(),
            QStringLiteral("Right Click for Menu - Close All to return to reshow setup"));
    }
    // The series kind follows the type of the vote: q1 was written with type 3 and gets asBar, q2
    // with type 5 and gets asHorizBar.
    EXPECT_EQ(window(0)->TChart(0).Tag(), QStringLiteral("asBar"));
    EXPECT_EQ(window(1)->TChart(0).Tag(), QStringLiteral("asHorizBar"));
    // Window 1 stands at its slot: 0.35 of 800 from the show's left.
    EXPECT_NEAR(window(1)->frameGeometry().left(), 100 + 0.35 * 800, 3);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(LayoutWindows, AWindowDraggedHalfOutSnapsBackAndItsSlotIsStored)
{
    openThree();
    FormTChartSetup *w = window(0);
    // The size is taken before the move, as the snap back must change the position and leave the
    // size alone.
    const QSize size = w->frameGeometry().size();
    // Half of it left of the show.
    w->move(100 - size.width() / 2, 200);
    // The handler is called directly, so the test does not depend on when the timer fires.
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(w->frameGeometry().left(), 100);
    EXPECT_EQ(w->frameGeometry().size(), size);
    EXPECT_FLOAT_EQ(float(slot(0).left()), 0.0f);
    // The stored fraction is measured from the show's own corner: the window stands at y 200 and
    // the show begins at 50, so 150 of 600 gives 0.25.
    EXPECT_NEAR(slot(0).top(), 150.0 / 600, 1e-6);
    EXPECT_NEAR(slot(0).width(), size.width() / 800.0, 1e-6);

    // Past the bottom right corner: pulled in by its far edges.
    w->move(100 + 800 - size.width() / 2, 50 + 600 - 10);
    window(2)->TimerUpdate_Timer();
    // QRect::right() and bottom() give the last pixel inside, one short of the edge. With 1 added
    // they must meet the show's edges, 100 + 800 = 900 and 50 + 600 = 650.
    EXPECT_EQ(w->frameGeometry().right() + 1, 900);
    EXPECT_EQ(w->frameGeometry().bottom() + 1, 650);

    // Wider than the show: narrowed to the show and put at its left edge.
    w->setGeometry(300, 100, 1000, 200);
    // The width of 1000 cannot fit into a show of 800, so moving the window would not be enough;
    // this tick has to shrink it as well.
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(w->frameGeometry().left(), 100);
    EXPECT_EQ(w->frameGeometry().width(), 800);
    // The narrowed width is what gets stored: 800 of 800 is 1, not the 1.25 that was asked for.
    EXPECT_FLOAT_EQ(float(slot(0).width()), 1.0f);
}

// A manual grid of four, framed windows: the slots come back exact, and closing and opening the
// layout again leaves them as they were.
TEST_F(LayoutWindows, AGridOfFourComesBackExactEveryTimeItIsOpened)
{
    writeVote(QStringLiteral("q4"), voteOfType(3));
    QList<QRectF> grid;
    // The remainder of i by 2 picks the column and the whole division by 2 the row, so i = 3
    // starts at 0.5, 0.5. Cells of 0.38 by 0.39 at a step of 0.4 leave a small gap between
    // neighbours.
    for (int i = 0; i < 4; ++i)
        grid << QRectF(0.1 + 0.4 * (i % 2), 0.1 + 0.4 * (i / 2), 0.38, 0.39);
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3"), QStringLiteral("q4")}, grid);
    // Three passes make an error add up: a slot that shifted by the width of a frame at each
    // opening would be further off every time.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        // The form must be hidden first, since the end of the pass waits for it to become visible.
        // Left showing from the pass before, it would end that wait at once.
        setupForm.hide();
        ASSERT_EQ(open(), 4);
        // Without frames the inner and the outer rectangle are the same, and the checks below
        // could not tell which of them was placed and stored.
        ASSERT_NE(window(0)->frameGeometry(), window(0)->geometry()) << "the windows have frames";
        for (int k = 0; k < 4; ++k) {
            const QRect outer = window(k)->frameGeometry();
            // The outer frame has to fill the slot in whole pixels. For k = 3 that is 100 + 400 =
            // 500 across, 50 + 300 = 350 down, 304 wide and 234 high.
            EXPECT_EQ(outer, QRect(100 + qRound(grid[k].left() * 800), 50 + qRound(grid[k].top() * 600),
                                 qRound(grid[k].width() * 800), qRound(grid[k].height() * 600)))
                << k;
        }
        // With four windows the timer belongs to window 3. Its tick writes the slots back from the
        // frames, and the loop below compares them with the grid they came from.
        window(3)->TimerUpdate_Timer();
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(float(slot(k).left()), float(grid[k].left()));
            EXPECT_FLOAT_EQ(float(slot(k).top()), float(grid[k].top()));
            EXPECT_FLOAT_EQ(float(slot(k).width()), float(grid[k].width()));
            EXPECT_FLOAT_EQ(float(slot(k).height()), float(grid[k].height()));
        }
        // The click only sets the closing going, and the wait below lets the event loop carry it
        // out. The next pass may not open before the window list is empty.
        window(3)->menuCloseAll_Click();
        ASSERT_TRUE(waitUntil([&] { return setupForm.isVisible(); }, 5000));
        ASSERT_TRUE(zazude.ChartSetupWindows.isEmpty());
    }
}

TEST_F(LayoutWindows, ArrowKeysNudgeOneWindowOrAllOnceEach)
{
    openThree();
    FormTChartSetup *w = window(1);
    // Both starting points are kept, and the expected positions below are the sum of all moves
    // since then, not the last step alone.
    const QPoint at0 = window(0)->pos();
    const QPoint at1 = w->pos();
    // Sent to the chart: key preview acts once, the chart never a second time.
    QTest::keyClick(&w->TChart(0), Qt::Key_Up, Qt::ShiftModifier);
    // Shift makes the step 10 pixels, and y falls as the window goes up. A key handled by both the
    // form and the chart would show here as -20.
    EXPECT_EQ(w->pos(), at1 + QPoint(0, -10));
    // Control sends the step to all windows and Shift keeps it at 10. Window 0 therefore gains
    // only this move and not the earlier one upwards.
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->pos(), at1 + QPoint(10, -10));
    EXPECT_EQ(window(0)->pos(), at0 + QPoint(10, 0));
    // Alt brings the step down to one pixel although Shift is held as well, so x goes from 10 to
    // 9.
    QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->pos(), at1 + QPoint(9, -10));
    // Control without Shift moves all windows by a single pixel: window 0 reaches (10, 1) and this
    // window goes from -10 to -9.
    QTest::keyClick(w, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(window(0)->pos(), at0 + QPoint(10, 1));
    // A key that is no arrow must leave the window where the last arrow put it.
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_EQ(w->pos(), at1 + QPoint(9, -9));
}

TEST_F(LayoutWindows, RightClickPicksTheActiveWindowAndSetsTheMenu)
{
    openThree();
    FormTChartSetup *w = window(2);
    const QPoint inside = window(1)->frameGeometry().center();
    // The cursor position is a replaceable function, so the test can place the pointer over window
    // 1 without moving the real one. The point is captured by value and stays the same if the
    // window moves later.
    w->cursorPos = [inside] {
        return inside;
    };
    w->TChart_MouseDown(0, 2, 0, 5, 5);
    // The handler ran in window 2, yet window 1 becomes the active one: the place of the cursor
    // decides, not the window that got the event.
    EXPECT_EQ(zazude.state().CurrentSetupWindow, 1);
    EXPECT_EQ(w->menuAction(QStringLiteral("menuCloseAll"))->text(), QStringLiteral("Close All"));
    EXPECT_TRUE(w->menuAction(QStringLiteral("menuAlignTop"))->isEnabled());
    // Its chart has no legend: the legend and stacking items are off.
    EXPECT_FALSE(w->menuAction(QStringLiteral("menuLegendFont"))->isEnabled());
    EXPECT_FALSE(w->menuAction(QStringLiteral("menuStacked"))->isEnabled());
    EXPECT_TRUE(w->menuSetup()->isVisible());
    // The right click left the menu open; it is put away before the commands are called directly.
    w->menuSetup()->hide();

    // Same size and alignment follow the active window.
    w->menuSameSize_Click();
    w->menuAlignTop_Click();
    // Window 1 is the model because the right click made it active, although the commands were
    // called on window 2.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(window(k)->frameGeometry().size(), window(1)->frameGeometry().size()) << k;
        EXPECT_EQ(window(k)->frameGeometry().top(), window(1)->frameGeometry().top()) << k;
    }
}

TEST_F(LayoutWindows, OneWindowShowsCloseWithTheLayoutItemsOff)
{
    reshowOf({QStringLiteral("q1")});
    ASSERT_EQ(open(), 1);
    FormTChartSetup *w = window(0);
    // This point lies outside the show, which starts at 100, 50, so here the cursor is over no
    // layout window when the menu is set up.
    w->cursorPos = [] {
        return QPoint(0, 0);
    };
    // The legend has to be switched on before the click, because the click decides which items are
    // enabled. In the test above the chart had none and the same item was off.
    w->TChart(0).Legend().setVisible(true);
    w->TChart_MouseDown(0, 2, 0, 1, 1);
    EXPECT_EQ(w->menuAction(QStringLiteral("menuCloseAll"))->text(), QStringLiteral("Close"));
    // These commands work on several windows or on the template, and with a single window they
    // stay disabled.
    for (const char *name : {"menuSameSize", "menuAlignTop", "menuAlignLeft", "menuReapplyTemplate"})
        EXPECT_FALSE(w->menuAction(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(w->menuAction(QStringLiteral("menuLegendFont"))->isEnabled());
    w->menuSetup()->hide();
}

// The legend font goes on this window's chart and into this window's entry, whichever window
// was active.
TEST_F(LayoutWindows, LegendFontIsStoredForTheWindowItChanged)
{
    openThree();
    // The active window is set to 0 on purpose while the command goes to window 1. An entry chosen
    // by CurrentSetupWindow would put the font into entries[0].
    zazude.state().CurrentSetupWindow = 0;
    QFont chosen(QStringLiteral("Courier"));
    chosen.setPointSize(17);
    chosen.setBold(true);
    // The command asks for a font and for a colour, and both answers have to be scripted before
    // the click.
    script.answerFont(chosen).answerColour(QColor(255, 0, 0));
    window(1)->menuLegendFont_Click();
    // A reference, not a copy, so the checks below see what the commands write into the state.
    const auto &entries = zazude.state().ZazudeVoteEntries;
    EXPECT_EQ(entries[1].Legend.FontName, QStringLiteral("Courier"));
    EXPECT_EQ(entries[1].Legend.FontSize, 17);
    EXPECT_TRUE(entries[1].Legend.Bold);
    // The colour is stored as a number with red in the lowest byte, so QColor(255, 0, 0) becomes
    // 255.
    EXPECT_EQ(entries[1].Legend.FontColour, 255);
    EXPECT_TRUE(entries[0].Legend.FontName.isEmpty());
    EXPECT_EQ(window(1)->TChart(0).Legend().Font().Name(), QStringLiteral("Courier"));
    EXPECT_EQ(window(1)->TChart(0).Legend().Font().Size(), 17);
    // After the two dialogs the layout window must still be a top-level window that stays above
    // the show.
    EXPECT_TRUE(window(1)->isWindow());
    EXPECT_TRUE(window(1)->windowFlags() & Qt::WindowStaysOnTopHint);

    // Outline likewise: the chart switched and its own entry.
    window(1)->menuLegendOutline_Click();
    EXPECT_TRUE(entries[1].Legend.Outline);
    EXPECT_FALSE(entries[0].Legend.Outline);
    // On the chart the switch shows in the legend symbol's pen: with the outline stored as true it
    // is no longer the default pen.
    EXPECT_FALSE(window(1)->TChart(0).Legend().Symbol().DefaultPen());
}

TEST_F(LayoutWindows, PerVoteStackingLeavesTheOneChartChoiceAlone)
{
    // The buttons are reached through their object names, so these must match exactly. The setup
    // form is their parent and deletes them.
    auto *sideBySide = new QRadioButton(&setupForm);
    sideBySide->setObjectName(QStringLiteral("optStacked(0)"));
    auto *stacked = new QRadioButton(&setupForm);
    stacked->setObjectName(QStringLiteral("optStacked(1)"));
    // Radio buttons with the same parent exclude each other. If the command wrongly checked the
    // stacked button, this one would lose its mark and the check further down would fail.
    sideBySide->setChecked(true);
    openThree();
    zazude.state().CurrentSetupWindow = 0;
    window(0)->menuStacked_Click();
    // The choice goes to the chart and to the vote's own HistoricStacking, while the shared
    // OneChartStacking and the setup form's buttons stay as they were.
    EXPECT_EQ(window(0)->TChart(0).Series(0).asBar().MultiBar(), int(chart::MultiBar::Stacked));
    EXPECT_EQ(zazude.state().ZazudeVoteEntries[0].HistoricStacking, 1);
    EXPECT_EQ(zazude.state().OneChartStacking, 0);
    EXPECT_TRUE(sideBySide->isChecked());
    // Switched back: chart and entry again agree.
    window(0)->menuStacked_Click();
    EXPECT_EQ(window(0)->TChart(0).Series(0).asBar().MultiBar(), int(chart::MultiBar::Side));
    EXPECT_EQ(zazude.state().ZazudeVoteEntries[0].HistoricStacking, 0);
}

TEST_F(LayoutWindows, OneChartDrawsEveryVoteAsASeriesOfWindowZero)
{
    writeVote(QStringLiteral("q4"), voteOfType(3));
    auto *stacked = new QRadioButton(&setupForm);
    stacked->setObjectName(QStringLiteral("optStacked(1)"));
    // This must be set before open, which then makes one window for both votes instead of one for
    // each.
    zazude.state().ShowOnOneChart = true;
    reshowOf({QStringLiteral("q1"), QStringLiteral("q4")});
    ASSERT_EQ(open(), 1);
    auto &c = window(0)->TChart(0);
    ASSERT_EQ(c.SeriesCount(), 2);
    EXPECT_TRUE(c.Legend().Visible());
    // Both votes carry the same answer colours: the second series takes its palette colour.
    EXPECT_NE(c.Series(0).Color(), c.Series(1).Color());
    EXPECT_EQ(zazude.state().Vote.GraphFontSize, 8);  // 14 at 0.6
    // The only window is also the last, so the timer runs here.
    EXPECT_TRUE(window(0)->TimerUpdate()->isActive());

    zazude.state().CurrentSetupWindow = 0;
    // The same command as in the test above, but with all votes on one chart it changes the shared
    // choice, and the setup form's button follows.
    window(0)->menuStacked_Click();
    EXPECT_EQ(zazude.state().OneChartStacking, 1);
    EXPECT_TRUE(stacked->isChecked());
}

TEST_F(LayoutWindows, ChartTypeNotRecognisedIsToldOncePerLayout)
{
    openThree();
    // The layout reads the chart type from this label, so a text it does not know brings it to the
    // message on the next resize.
    window(0)->lblChartType()->setText(QStringLiteral("Label1"));
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Chart type not recognised"));
    // Every round asks for a different width, from 300 to 340, because a resize to the same size
    // would cause no new layout.
    for (int i = 0; i < 5; ++i)
        window(0)->resize(300 + i * 10, 200);
    // Five layouts but one box: the message must not come back on every resize. Only one answer
    // was scripted, so a second box would have none.
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(LayoutWindows, SeriesWindowLaysItsChartsSideBySideAndAClickSwitchesThem)
{
    auto def = voteOfType(2, 3);
    def.VoteKind = 2;
    def.SequenceIterations = 2;
    def.SequenceDisplay = 2;
    writeVote(QStringLiteral("seq"), def);
    reshowOf({QStringLiteral("seq")});
    ASSERT_EQ(open(), 1);
    FormTChartSetup *w = window(0);
    ASSERT_EQ(w->lblChartType()->text(), QStringLiteral("SERIES"));
    EXPECT_EQ(w->lblChartType2()->text(), QStringLiteral("2"));
    ASSERT_EQ(w->chartCount(), 4);
    // The size is set by hand to get plain halves: a width of 404 gives two charts of 202 next to
    // each other.
    w->resize(404, 222);
    // The rounds share the whole window, no band left under or beside them.
    const int each = w->width() / 2;
    EXPECT_EQ(w->TChart(2).geometry(), QRect(0, 0, each, w->height()));
    EXPECT_EQ(w->TChart(3).geometry(), QRect(each, 0, each, w->height()));
    // The visibility is noted before the clicks, because the test asks for a return to this state
    // and does not say which charts show first.
    QList<bool> before;
    for (int k = 0; k < w->chartCount(); ++k)
        before.append(w->TChart(k).Visible());
    // Button 1 is the plain click, where the menu tests pass 2. Two clicks have to cancel out, so
    // the switch must lead back to the charts shown before.
    w->TChart_MouseDown(0, 1, 0, 1, 1);
    w->TChart_MouseDown(0, 1, 0, 1, 1);
    for (int k = 0; k < w->chartCount(); ++k)
        EXPECT_EQ(w->TChart(k).Visible(), before[k]) << k;
}

// One row of the table below: the template's area, the slot it has to take in and the area that
// should result, all as fractions of the show.
struct TemplateCase
{
    // This text becomes the end of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char *name;
    QRectF area;  // left, top, width, height
    QRectF slot;
    QRectF expected;
};

class TemplateArea
    : public LayoutFixture
    , public ::testing::WithParamInterface<TemplateCase>
{
};

TEST_P(TemplateArea, WidensToTakeInTheSlot)
{
    const auto &c = GetParam();
    auto &st = zazude.state();
    // Layout takes width and height before left and top, unlike QRectF. All four are floats, so
    // the compiler would not notice two that were swapped.
    st.Layout = {float(c.area.width()), float(c.area.height()), float(c.area.left()), float(c.area.top())};
    st.ZazudeChartSlots = {{QStringLiteral("q"),
        float(c.slot.width()),
        float(c.slot.height()),
        float(c.slot.left()),
        float(c.slot.top())}};
    // The window is made directly, without open, as UpdateTemplate needs just the state: it widens
    // Layout by the slot with the given index.
    FormTChartSetup w(zazude);
    w.UpdateTemplate(0);
    EXPECT_NEAR(st.Layout.Left, c.expected.left(), 1e-6);
    EXPECT_NEAR(st.Layout.Top, c.expected.top(), 1e-6);
    EXPECT_NEAR(st.Layout.Width, c.expected.width(), 1e-6);
    EXPECT_NEAR(st.Layout.Height, c.expected.height(), 1e-6);
}

// PastRight: the slot ends at 0.5 + 0.45 = 0.95, and less the left edge of 0.1 the width becomes
// 0.85. LeftOf: the left edge goes to 0, the slot ends at 0.3, inside 0.8, so the width stays.
// AboveAndBelow: the top goes to 0.05 and the slot ends at 0.75, which makes the height 0.7.
INSTANTIATE_TEST_SUITE_P(Layout, TemplateArea,
    ::testing::Values(
        TemplateCase{"Inside", {0.1, 0.1, 0.8, 0.8}, {0.2, 0.2, 0.3, 0.3}, {0.1, 0.1, 0.8, 0.8}},
        // The left edge moves; the width stays while the right edge lies inside.
        TemplateCase{"LeftOf", {0.1, 0.1, 0.8, 0.8}, {0.0, 0.2, 0.3, 0.3}, {0.0, 0.1, 0.8, 0.8}},
        TemplateCase{"PastRight", {0.1, 0.1, 0.8, 0.8}, {0.5, 0.2, 0.45, 0.3}, {0.1, 0.1, 0.85, 0.8}},
        TemplateCase{"AboveAndBelow", {0.1, 0.1, 0.5, 0.5}, {0.2, 0.05, 0.2, 0.7}, {0.1, 0.05, 0.5, 0.7}}),
    [](const ::testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

TEST_F(LayoutWindows, HistoricRunsAreDrawnWithTheirLegendTextsAndStacking)
{
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2")});
    // The entries are changed between reshowOf, which names the votes, and open, which draws from
    // them.
    auto &entries = zazude.state().ZazudeVoteEntries;
    formats::HistoricSource source;
    source.VoteName = QStringLiteral("q1");
    source.Label = QStringLiteral("Last year");
    source.Colour = 0x00FF00;
    // The list gets its own copy of the source, so clearing the label further down affects only
    // what entry 1 receives.
    entries[0].HistoricSources = {source};
    entries[0].HistoricStacking = 1;
    entries[0].Legend.Alignment = 0;
    // A first source without its legend text: no historic series at all.
    source.Label.clear();
    entries[1].HistoricSources = {source};
    ASSERT_EQ(open(), 2);
    auto &c = window(0)->TChart(0);
    EXPECT_TRUE(c.Legend().Visible());
    EXPECT_EQ(c.Legend().Alignment(), 0);
    // One series for the live votes and one for the earlier run.
    ASSERT_EQ(c.SeriesCount(), 2);
    EXPECT_EQ(c.Series(1).asBar().MultiBar(), int(chart::MultiBar::Stacked));
    QStringList texts;
    for (const auto &item : c.legendItems())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Live Votes"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Last year"))) << texts.join(QLatin1Char('|')).toStdString();
    // Only the live series is left: a source without a label is not drawn without a name, it is
    // dropped.
    EXPECT_EQ(window(1)->TChart(0).SeriesCount(), 1);
}

// The live series beside an earlier run, without a colour of its own, takes the palette's first
// colour as the reshow draws it, not black.
TEST_F(LayoutWindows, TheLiveSeriesTakesThePalettesColour)
{
    reshowOf({QStringLiteral("q1")});
    formats::HistoricSource source;
    source.VoteName = QStringLiteral("q1");
    source.Label = QStringLiteral("Last year");
    source.Colour = 12632256;
    auto &entry = zazude.state().ZazudeVoteEntries[0];
    entry.HistoricSources = {source};
    // With -1 the entry has no colour of its own. Used as a colour value or replaced by 0 it would
    // not give the palette's first entry, which is what the checks ask for.
    entry.LiveVotesColour = -1;
    ASSERT_EQ(open(), 1);
    auto &c = window(0)->TChart(0);
    ASSERT_EQ(c.SeriesCount(), 2);
    EXPECT_EQ(c.Series(0).Color(), chart::OleColor(formats::DefaultPalette()[0]));
    EXPECT_NE(c.Series(0).Color(), chart::OleColor(0));
    // The light grey meeting keeps its bars and its marks' colour; the marks stand on a plate
    // they read on (4.5:1).
    EXPECT_EQ(c.Series(1).Color(), chart::OleColor(12632256));
    // Relative luminance of a colour, from 0 for black to 1 for white. Each channel is made linear
    // first, since the stored values are not proportional to light.
    const auto luminance = [](const QColor &q) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(q.redF()) + 0.7152 * channel(q.greenF()) + 0.0722 * channel(q.blueF());
    };
    const auto &marks = c.Series(1).Marks();
    // A transparent plate would make its colour meaningless, so the contrast is worth measuring
    // only when this holds.
    ASSERT_FALSE(marks.Transparent());
    const double text = luminance(chart::toQColor(marks.Font().Color()));
    const double plate = luminance(chart::toQColor(marks.Color()));
    // Taking the larger and the smaller value makes the ratio the same for dark on light and light
    // on dark. Light grey on white would give about 1.8 and fail, on black about 11.5.
    EXPECT_GE((std::max(text, plate) + 0.05) / (std::min(text, plate) + 0.05), 4.5);
}

// ReshowLegendText takes the state, the vote's index and the series' index, and needs neither
// windows nor a show, hence no fixture. It returns nullopt where a series has no text.
TEST(LayoutLegendText, FollowsTheGroupsOrTheHistoricSources)
{
    ZazudeState st;
    st.ShowOnOneChart = true;
    // A filter is a list of group files between colons. The names lose their .grp ending and are
    // joined by a word, and a lone colon names no group and reads as All.
    st.ZazudeGroupFilters = {QStringLiteral(":Men.grp:Over50.grp:"), QStringLiteral(":"), QString()};
    EXPECT_EQ(ReshowLegendText(st, 0, 0), QStringLiteral("Men and Over50"));
    EXPECT_EQ(ReshowLegendText(st, 0, 1), QStringLiteral("All"));
    // There are three filters, so index 3 is past the end and must give nothing instead of reading
    // beyond the list.
    EXPECT_EQ(ReshowLegendText(st, 0, 3), std::nullopt);
    // GroupFilterType changes only the joining word: 0 gives "and", 1 gives "or".
    st.GroupFilterType = 1;
    EXPECT_EQ(ReshowLegendText(st, 0, 0), QStringLiteral("Men or Over50"));

    st.ShowOnOneChart = false;
    st.ZazudeVoteEntries.resize(2);
    // Series 0 is the live votes, so series n belongs to source n - 1. With two sources, series 2
    // finds the second label and series 3 has none. Vote 0 has no sources at all, so its series 1
    // is empty too.
    st.ZazudeVoteEntries[1].HistoricSources = {formats::HistoricSource{}, formats::HistoricSource{}};
    st.ZazudeVoteEntries[1].HistoricSources[1].Label = QStringLiteral("Last year");
    EXPECT_EQ(ReshowLegendText(st, 1, 0), QStringLiteral("Live Votes"));
    EXPECT_EQ(ReshowLegendText(st, 1, 2), QStringLiteral("Last year"));
    EXPECT_EQ(ReshowLegendText(st, 1, 3), std::nullopt);
    EXPECT_EQ(ReshowLegendText(st, 0, 1), std::nullopt);
}

// ---- the slide-show lock and the end of the layout --------------------------------------------

class LayoutTimer : public LayoutWindows
{
};

TEST_F(LayoutTimer, TheShowIsHeldOnTheLayoutsSlide)
{
    openThree();
    EXPECT_EQ(window(0)->ShownSlideNumber, 3);
    // The show is moved on behind the layout's back, and the next tick has to send it back to
    // slide 3, where the layout was opened.
    show.slide = 4;
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(show.gotos, QList<int>{3});
    // Ended: started again once and put back on the slide.
    show.count = 0;
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(show.starts, 1);
    // The list keeps every jump: the first 3 is from the tick above, the second from the restart.
    EXPECT_EQ(show.gotos, (QList<int>{3, 3}));
    EXPECT_EQ(zazude.ChartSetupWindows.size(), 3);
}

TEST_F(LayoutTimer, AShowThatCannotStartAgainEndsTheLayoutOnce)
{
    openThree();
    show.count = 0;
    // Now the restart fails as well, so the tick has to end the layout instead of trying again.
    show.startWorks = false;
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(show.starts, 1);
    EXPECT_TRUE(zazude.ChartSetupWindows.isEmpty());
    // Even when the show is lost the layout ends in the usual way: the macro runs once and the
    // setup form comes back to the front.
    EXPECT_EQ(show.macros, QStringList{QStringLiteral("EndShowEdit")});
    EXPECT_TRUE(setupForm.isVisible());
    EXPECT_TRUE(setupForm.makeMeTop->isActive());
    // The windows are gone: no further attempt.
    QTest::qWait(100);
    // The wait ran the event loop, so a timer still active in a window could have fired and raised
    // this count.
    EXPECT_EQ(show.starts, 1);
}

TEST_F(LayoutTimer, AFailureShowsOneBoxNotOneATick)
{
    openThree();
    show.slideError = 1004;
    // One answer is scripted for ten ticks, so the failure must be reported by the first and kept
    // quiet by the other nine.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("ERROR:1004, scripted failure"));
    for (int i = 0; i < 10; ++i)
        window(2)->TimerUpdate_Timer();
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.unexpected().isEmpty());
    // The refusal and the general failure show nothing.
    show.slideError = qint32(ppt::kErrRefused);
    window(2)->TimerUpdate_Timer();
    // The code is written with its top bit set and stored as a signed 32-bit number, so the cast
    // turns it into the negative value the error field holds.
    show.slideError = qint32(0x80004005);
    window(2)->TimerUpdate_Timer();
    EXPECT_EQ(script.asked().size(), 1);
}

TEST_F(LayoutTimer, CloseAllWidensTheAreaRunsEndShowEditAndShowsTheSetupForm)
{
    openThree();
    setupForm.hide();
    auto &area = zazude.state().Layout;
    // The area starts as a small square in the middle, so that taking in the slots has to move its
    // edges.
    area.Left = 0.4f;
    area.Top = 0.4f;
    area.Width = 0.1f;
    area.Height = 0.1f;
    // One tick stores the slots from where the windows stand. The copy taken next lets the test
    // show that closing does not alter them.
    window(2)->TimerUpdate_Timer();
    const auto slots3 = zazude.state().ZazudeChartSlots;
    window(2)->menuCloseAll_Click();
    // The click leaves the work to this timer, so the window is not destroyed while its own menu
    // command is still running.
    EXPECT_TRUE(window(0)->tmr_close()->isActive());
    // QPointer turns null when the window is destroyed. A plain pointer could not show that, and
    // window(0) is gone from the list by then.
    QPointer<FormTChartSetup> first = window(0);
    ASSERT_TRUE(waitUntil([&] { return setupForm.isVisible(); }, 5000));
    EXPECT_TRUE(zazude.ChartSetupWindows.isEmpty());
    EXPECT_EQ(zazude.state().LoadedLayoutCount, 0);
    EXPECT_EQ(show.macros, QStringList{QStringLiteral("EndShowEdit")});
    EXPECT_TRUE(setupForm.makeMeTop->isActive());
    // The area's left and top reach the slots, last window first.
    float left = 1;
    float top = 1;
    for (int k = 0; k < 3; ++k) {
        const auto &s = zazude.state().ZazudeChartSlots[k];
        EXPECT_EQ(s.Left, slots3[k].Left) << k;
        left = qMin(left, s.Left);
        top = qMin(top, s.Top);
        EXPECT_LE(area.Left, s.Left) << k;
    }
    // Slot 2 went in first and set the right edge; moving the left edge kept the width.
    const auto &s2 = zazude.state().ZazudeChartSlots[2];
    // Slot 2 set the width when the left edge was still 0.4: its right end less 0.4. The slots
    // after it moved the left edge only.
    EXPECT_NEAR(area.Width, s2.Left + s2.Width - 0.4f, 1e-6);
    EXPECT_EQ(area.Left, left);
    EXPECT_EQ(area.Top, top);
    QApplication::processEvents();
    // Widgets given to deleteLater are destroyed by a DeferredDelete event, which processEvents
    // does not deliver here, so it is sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(LayoutTimer, CloseFromTheWizardShowsTheWizard)
{
    SetupFormStandIn wizard;
    // Both the wizard's pointer and the command name below are set before the layout opens; the
    // close then has to pick the wizard over the setup form.
    zazude.WizardForm = &wizard;
    zazude.state().CommandFileName = QStringLiteral("wizard");
    reshowOf({QStringLiteral("q1")});
    ASSERT_EQ(open(), 1);
    // Calling the closing handler directly skips the menu and the wait, so the result can be
    // checked on the next line.
    window(0)->tmr_close_Timer();
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(setupForm.isVisible());
}

TEST_F(LayoutTimer, ReapplyTemplateReturnsToTheTemplateWithoutEndingTheShowEdit)
{
    QWidget templateDisplay;
    // The widget is passed to nobody, so its object name is the only thing that ties it to the
    // command.
    templateDisplay.setObjectName(QStringLiteral("TemplateDisplay"));
    openThree();
    setupForm.hide();
    window(1)->menuReapplyTemplate_Click();
    ASSERT_TRUE(waitUntil([&] { return templateDisplay.isVisible(); }, 5000));
    EXPECT_TRUE(zazude.ChartSetupWindows.isEmpty());
    // No macro may run here: EndShowEdit belongs to the end of the layout, and reapplying the
    // template goes on with it.
    EXPECT_TRUE(show.macros.isEmpty());
    EXPECT_FALSE(setupForm.isVisible());
    EXPECT_TRUE(templateDisplay.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(LayoutTimer, ReapplyTemplateAsksTheOpenerForANewTemplate)
{
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2")});
    int reopened = 0;
    // The last argument is the function that asks for a new template. It is called once the
    // windows are closed, and no setup form is shown instead.
    ASSERT_EQ(OpenLayoutWindows(zazude, false, {}, [&] { ++reopened; }), 2);
    setupForm.hide();
    window(0)->menuReapplyTemplate_Click();
    ASSERT_TRUE(waitUntil([&] { return reopened == 1; }, 5000));
    EXPECT_TRUE(zazude.ChartSetupWindows.isEmpty());
    EXPECT_TRUE(show.macros.isEmpty());
    EXPECT_FALSE(setupForm.isVisible());
}

TEST_F(LayoutTimer, WithoutAFormToReturnToTheProgramEnds)
{
    // With no form to go back to, closing the layout has to end the program, or it would go on
    // running without a window.
    zazude.VoteSetupForm = nullptr;
    openThree();
    window(0)->tmr_close_Timer();
    EXPECT_TRUE(zazude.ChartSetupWindows.isEmpty());
    EXPECT_TRUE(zazude.ending());
    EXPECT_TRUE(exited);
}

TEST_F(LayoutTimer, NoSlideShowAtLoadEndsTheReshow)
{
    show.count = 0;
    // Two votes are named but one box is expected: the missing show ends the reshow as a whole,
    // not vote by vote.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("No Active Slideshow"));
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2")});
    EXPECT_EQ(open(), 0);
    EXPECT_TRUE(zazude.ending());
    EXPECT_TRUE(exited);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].title, QStringLiteral("Error"));
}

TEST_F(LayoutTimer, TestModeLeavesTheShowAloneButKeepsTheWindowsInside)
{
    zazude.state().ZazudeOrigin = QStringLiteral("test");
    // In test mode opening works without a running show, where the test above ended the program in
    // the same situation.
    show.count = 0;
    show.rect = QRect(0, 0, 640, 480);
    reshowOf({QStringLiteral("q1")});
    ASSERT_EQ(open(), 1);
    // A show is running from here on, so the zeros below mean that it was left alone and not that
    // there was nothing to read.
    show.count = 1;
    window(0)->move(-50, 10);
    window(0)->TimerUpdate_Timer();
    // Being kept inside still applies in test mode: from -50 the window comes back to the left
    // edge of the rectangle, 0.
    EXPECT_EQ(window(0)->frameGeometry().left(), 0);
    EXPECT_EQ(show.starts, 0);
    EXPECT_EQ(show.slideReads, 0);
}

}  // namespace
}  // namespace tallix::zazude::testing

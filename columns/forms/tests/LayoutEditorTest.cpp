#include "columns/forms/tests/LayoutFixture.h"

#include "columns/forms/VoteSetup.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "formats/TlxFile.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::testing;

namespace {

using LayoutEditorTest = LayoutFixture;

// The stored box 0.25, 0.25, 0.5, 0.5 is taken as fractions of the show at (100, 80), 800 by 600.
// Left is 100 + 0.25 x 800 = 300, top is 80 + 0.25 x 600 = 230, and the size is 400 by 300.
TEST_F(LayoutEditorTest, OpensOverTheShowAtTheChartBoxWithThePictureBehindTheChart)
{
    open();
    const QRect frame = w().frameGeometry();
    EXPECT_NEAR(frame.left(), 300, 2);
    EXPECT_NEAR(frame.top(), 230, 2);
    EXPECT_NEAR(frame.width(), 400, 2);
    EXPECT_NEAR(frame.height(), 300, 2);
    EXPECT_EQ(chart(0).geometry(), QRect(QPoint(0, 0), w().size()));
    // The chart sits across the middle of the show: its back image holds all four quarters.
    const QImage back = chart(0).Panel().backImage();
    ASSERT_FALSE(back.isNull());
    // Samples lie 5 pixels in from the corners to keep clear of edge pixels. The red, green and
    // blue quarters each have 200 in their own channel and 40 in the others, so a limit of 150
    // tells them apart.
    EXPECT_GT(qRed(back.pixel(5, 5)), 150);
    EXPECT_GT(qGreen(back.pixel(back.width() - 5, 5)), 150);
    EXPECT_GT(qBlue(back.pixel(5, back.height() - 5)), 150);
}

// The box is stored from the outer frame, relative to the show's corner and divided by its size. A
// frame whose left edge is at 340 would give (340 - 100) / 800 = 0.3.
TEST_F(LayoutEditorTest, ClosingWritesTheChartBoxAndHandsTheShowBack)
{
    // Both values lie far outside the show. The test does not assume where the window then opens:
    // it shifts it from wherever it stands and compares with the frame it really has.
    def().ChartLeft = -2;
    def().ChartTop = -2;
    open();
    w().move(w().pos() + QPoint(40, -20));
    w().Form_Unload();
    EXPECT_NEAR(def().ChartLeft * 800, w().frameGeometry().left() - 100, 0.01);
    EXPECT_NEAR(def().ChartTop * 600, w().frameGeometry().top() - 80, 0.01);
    EXPECT_NEAR(def().ChartWidth * 800, w().frameGeometry().width(), 0.01);
    EXPECT_NEAR(def().ChartHeight * 600, w().frameGeometry().height(), 0.01);
    // The list covers opening and closing together and is compared whole, so an additional call or
    // another order fails. PowerPoint's windows are enabled before the macro runs and disabled
    // after it.
    EXPECT_EQ(calls, (QStringList{"preview 0 0", "enable", "EndShowEdit", "disable"}));
    EXPECT_FALSE(caller.isHidden());
    // The timer is single-shot, so being active shows that closing started it and that it has not
    // fired yet.
    EXPECT_TRUE(caller.makeMeTop->isActive());
}

// "Results &Display" of the set-up editor opens the layout editor in its place over a running
// show; closing the layout editor brings the set-up editor back.
TEST_F(LayoutEditorTest, ResultsDisplayOfTheSetUpEditorOpensTheEditorInItsPlace)
{
    QTemporaryDir install;
    state.InstallFolder = install.path() + QLatin1Char('/');
    state.PresentationFolder = install.path();
    VoteSetup setup(state);
    installLayoutEditor(setup);
    // Replaces the fixture's answer of false, so the editor finds a show already running.
    layoutHooks().windowExists = [](const QString &) {
        return true;
    };
    layoutHooks().runMacro = [this](const QString &macro, const QVariantList &) {
        calls << macro;
        return true;
    };
    layoutHooks().enablePowerPointWindows = [this](bool on) {
        calls << (on ? "enable" : "disable");
    };
    setup.show();
    auto *button = setup.find<QPushButton>(QStringLiteral("resultsDisplayButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    // The click gives no pointer back, so the editor is looked for among the visible top-level
    // windows.
    FrmTChart *opened = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<FrmTChart *>(top); f && f->isVisible())
            opened = f;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(setup.isHidden());
    EXPECT_TRUE(opened->isTopMost());
    // An exact match: with the show already there, opening runs no macro and only disables
    // PowerPoint's windows.
    EXPECT_EQ(calls, QStringList{"disable"});
    // Goes through close() rather than Form_Unload(), so the path a user takes is the one that
    // brings the set-up window back and ends the show edit.
    opened->close();
    EXPECT_FALSE(setup.isHidden());
    EXPECT_TRUE(calls.contains(QStringLiteral("EndShowEdit")));
}

TEST_F(LayoutEditorTest, ClosingAfterTheShowHasGoneKeepsTheChartBox)
{
    open();
    // The showRect hook reads this member at each call, so from here on the editor is told of an
    // empty show. Dividing by its size would give no usable fractions, hence the old box has to
    // stay.
    show = QRect();
    w().Form_Unload();
    // Exact comparison works because 0.25 and 0.5 have exact binary values and must not have been
    // recomputed.
    EXPECT_EQ(def().ChartLeft, 0.25f);
    EXPECT_EQ(def().ChartTop, 0.25f);
    EXPECT_EQ(def().ChartWidth, 0.5f);
    EXPECT_EQ(def().ChartHeight, 0.5f);
}

// Chart 0 is the base chart and chart i belongs to RateBoxes[i - 1], so three items make four
// charts.
TEST_F(LayoutEditorTest, RateVoteGetsMissingBoxesAndStoresEveryItemChart)
{
    def().VoteType = 7;
    def().RateItemCount = 3;
    // One box for three items: opening has to add the other two before the charts can be placed.
    def().RateBoxes = {formats::ChartBox{0.1f, 0.2f, 0.3f, 0.25f}};
    open();
    ASSERT_EQ(def().RateBoxes.size(), 3);
    ASSERT_EQ(w().chartCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(chart(i).Panel().Border().Visible());
        EXPECT_EQ(chart(i).Panel().Border().Color(), 0);
    }
    chart(1).move(30, 40);
    w().Form_Unload();
    // Item boxes are fractions of the client area, unlike the chart box, which is measured against
    // the show. With a client 400 wide, chart 1 at x = 30 is stored as 0.075.
    const double W = w().width();
    const double H = w().height();
    for (int i = 1; i <= 3; ++i) {
        const auto &b = def().RateBoxes[i - 1];
        EXPECT_NEAR(b.Left, chart(i).x() / W, 1e-6);
        EXPECT_NEAR(b.Top, chart(i).y() / H, 1e-6);
        EXPECT_NEAR(b.Width, chart(i).width() / W, 1e-6);
        EXPECT_NEAR(b.Height, chart(i).height() / H, 1e-6);
        EXPECT_GT(b.Width, 0);
    }
}

// Boxes are numbered set by set. With three answers, tool 4 is set 4 / 3 = 1 and answer 4 % 3 = 1,
// which is TextPositions[1][1], holding left and then top.
TEST_F(LayoutEditorTest, TextVoteWritesEveryBoxAndReopensItThere)
{
    def().VoteType = 6;
    def().AnswerCount = 3;
    def().TextSetCount = 2;
    open();
    ASSERT_GE(chart(0).Tools().Count(), 6);
    auto &box4 = chart(0).Tools().Items(4).asAnnotation().Shape();
    box4.setLeft(50);
    box4.setTop(60);
    const QSize size = w().size();
    w().Form_Unload();
    ASSERT_GE(def().TextPositions.size(), 2);
    // The stored fraction divides by the client size times 15. For a client 400 wide, a left of 50
    // becomes 50 / 6000, about 0.0083.
    EXPECT_DOUBLE_EQ(def().TextPositions[1][1][0], 50.0 / (size.width() * 15.0));
    EXPECT_DOUBLE_EQ(def().TextPositions[1][1][1], 60.0 / (size.height() * 15.0));
    // open() builds the new editor before it lets go of the old one, so the old one is destroyed
    // first to keep two from standing side by side.
    editor.reset();
    open();
    EXPECT_EQ(chart(0).Tools().Items(4).asAnnotation().Shape().Left(), 50);
    EXPECT_EQ(chart(0).Tools().Items(4).asAnnotation().Shape().Top(), 60);
}

// For a text vote of this kind the three text sets decide the count. Closing replaces the stored 1
// and also writes 3 into the caller's field, so both stay in step.
TEST_F(LayoutEditorTest, SequenceTextVoteTakesItsIterationsFromTheSubVotes)
{
    def().VoteType = 6;
    def().VoteKind = 2;
    def().TextSetCount = 3;
    def().SequenceIterations = 1;
    open();
    w().Form_Unload();
    EXPECT_EQ(def().SequenceIterations, 3);
    EXPECT_EQ(caller.iterations->text(), QStringLiteral("3"));
}

// Sets up a vote with three iteration charts after charts 0 and 1. It does not open the editor, so
// each test can still change the definition before it is read.
class SequenceEditorTest : public LayoutFixture
{
protected:
    void SetUp() override
    {
        def().VoteKind = 2;
        def().SequenceIterations = 3;
        def().SequenceDisplay = 1;
    }
    // Tells which of the three sets is showing. Chart 2 answers for all the iteration charts, and
    // if sets overlapped the lowest number would win. The count is checked before chart 2 is
    // touched because a vote without iterations has none; -1 means that nothing is visible.
    int visibleSet()
    {
        if (chart(0).Visible())
            return 0;
        if (chart(1).Visible())
            return 1;
        return w().chartCount() > 2 && chart(2).Visible() ? 2 : -1;
    }
    // Clock in milliseconds that a test moves by hand, so the key gap needs no sleeping.
    qint64 now = 1000;
};

// The sets go round 1, 2, 0, 1. Keys at 1000 and 1300 are taken, those at 1500 and 1700 are
// ignored, and the one at 2000 is taken again. Both cases of the letter count.
TEST_F(SequenceEditorTest, OpensOnTheStoredSetAndSCyclesWithAQuarterSecondGap)
{
    open();
    w().monotonicMs = [this] {
        return now;
    };
    ASSERT_EQ(w().chartCount(), 5);
    EXPECT_EQ(visibleSet(), 1);
    EXPECT_EQ(def().SequenceDisplay, 1);
    w().Form_KeyPress('S');
    EXPECT_EQ(visibleSet(), 2);
    for (int k = 2; k < 5; ++k)
        EXPECT_TRUE(chart(k).Visible());
    now += 300;
    w().Form_KeyPress('s');
    EXPECT_EQ(visibleSet(), 0);
    // Too soon: nothing, but the quarter second starts again.
    now += 200;
    w().Form_KeyPress('S');
    EXPECT_EQ(visibleSet(), 0);
    // At 1700 the last accepted key is 400 ms old but the ignored one only 200, so this press
    // shows that an ignored key restarts the wait.
    now += 200;
    w().Form_KeyPress('S');
    EXPECT_EQ(visibleSet(), 0);
    now += 300;
    w().Form_KeyPress('S');
    EXPECT_EQ(visibleSet(), 1);
}

TEST_F(SequenceEditorTest, IterationChartsStandSideBySideForColumns)
{
    def().SequenceDisplay = 2;
    open();
    EXPECT_EQ(visibleSet(), 2);
    // Charts 0 and 1 are not iterations. With three left and a client 400 wide, each is about 133
    // wide and they start at 0, 133 and 266; the tolerance of 2 takes up the rounding.
    const int m = w().chartCount() - 2;
    for (int k = 2; k < w().chartCount(); ++k) {
        EXPECT_EQ(chart(k).y(), 0);
        EXPECT_EQ(chart(k).x(), chart(2).width() * (k - 2));
        EXPECT_NEAR(chart(k).width(), w().width() / m, 2);
    }
}

// The stored choice asks for the iteration set, which is empty here, so the editor falls back to
// chart 0 instead of showing nothing.
TEST_F(SequenceEditorTest, WithoutIterationChartsTheSummaryStands)
{
    def().SequenceDisplay = 2;
    def().SequenceIterations = 0;
    open();
    EXPECT_EQ(visibleSet(), 0);
}

// One vote type with the tool states expected for it.
struct ToolBarCase
{
    int voteType;
    bool toolBar;
    // Expected enabled state of both the 3D icon and the second general label, which change
    // together.
    bool depthGroup;
    bool zoom;
};

class ToolBarByTypeTest
    : public LayoutFixture
    , public ::testing::WithParamInterface<ToolBarCase>
{
};

TEST_P(ToolBarByTypeTest, ShowsTheToolsOfTheVoteType)
{
    const auto c = GetParam();
    def().VoteType = qint16(c.voteType);
    // Text and rate votes take their boxes or item charts from a count, so they get at least a
    // small one before opening.
    if (c.voteType == 6)
        def().TextSetCount = 1;
    if (c.voteType == 7)
        def().RateItemCount = 2;
    open();
    // isVisible() is true only inside a shown window, and the draw handler is called by hand so
    // the tools are settled before they are read.
    w().show();
    w().TChart_AfterDraw(0);
    EXPECT_EQ(w().lbl_ShowToolBar()->isVisible(), c.toolBar);
    EXPECT_EQ(w().icon(QStringLiteral("img_3D"), 0)->isEnabled(), c.depthGroup);
    EXPECT_EQ(w().lbl_General(1)->isEnabled(), c.depthGroup);
    EXPECT_EQ(w().cmdZoomIn()->isVisible(), c.zoom);
    EXPECT_EQ(w().cmdZoomOut()->isVisible(), c.zoom);
    // The help button stands in the window only for a rate vote.
    EXPECT_EQ(w().Command1()->x() >= 0, c.voteType == 7);
}

// The eight types make four patterns of two. In none of them do the tool bar and the zoom buttons
// appear together.
INSTANTIATE_TEST_SUITE_P(Types, ToolBarByTypeTest,
    ::testing::Values(ToolBarCase{2, true, false, false}, ToolBarCase{4, true, false, false},
        ToolBarCase{3, true, true, false}, ToolBarCase{12, true, true, false},
        ToolBarCase{0, false, true, true}, ToolBarCase{14, false, true, true},
        ToolBarCase{6, false, true, false}, ToolBarCase{7, false, true, false}));

// A top-most editor would cover its own message box, so it has to step back before the question
// and return to the front after it.
TEST_F(LayoutEditorTest, HelpBoxGivesUpTopMostWhileItIsUp)
{
    open();
    w().setTopMost(true);
    WatchingPrompt prompt;
    prompt.topMost = [this] {
        return w().isTopMost();
    };
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*arrow keys*"));
    w().Command1_Click();
    EXPECT_EQ(prompt.topMostWhenAsked, QList<bool>{false});
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("Rate Vote Setup"));
    // Three line breaks make a text of four lines.
    EXPECT_EQ(prompt.asked()[0].text.count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(w().isTopMost());
}

TEST_F(LayoutEditorTest, TimerKeepsTheWindowInsideTheShowAndRefreshesOnAMove)
{
    open();
    layoutHooks().windowExists = [](const QString &) {
        return true;
    };
    // Left of and above the show's corner at (100, 80), so the tick has to push the window back on
    // both axes.
    w().move(50, 40);
    w().Timer1_Timer();
    EXPECT_GE(w().frameGeometry().left(), 100);
    EXPECT_GE(w().frameGeometry().top(), 80);
    // At 400 by 300 the window would reach 1100 and 800, past the show's far edges at 900 and 680.
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 below.
    w().move(700, 500);
    w().Timer1_Timer();
    EXPECT_LE(w().frameGeometry().right() + 1, 900);
    EXPECT_LE(w().frameGeometry().bottom() + 1, 680);
    // The tick remembers the corrected place, not the one it found, so the next tick does not take
    // its own correction for a move.
    EXPECT_EQ(w().lastSeenGeometry, w().geometry());
    // The bottom-right corner now lies over the yellow quarter.
    const QImage back = chart(0).Panel().backImage();
    EXPECT_GT(qRed(back.pixel(back.width() - 3, back.height() - 3)), 180);
    EXPECT_GT(qGreen(back.pixel(back.width() - 3, back.height() - 3)), 180);
}

// Every value the editor writes survives the vote definition file.
TEST_F(LayoutEditorTest, LayoutRoundTripsThroughTheDefinitionFile)
{
    def().VoteType = 7;
    def().RateItemCount = 3;
    open();
    // These steps change a position, the margins, the spacing and the depth through the editor, so
    // the comparison covers values that were edited and not just loaded.
    chart(2).move(33, 44);
    w().img_AdjustMargin_Click(1);
    w().img_Spacing_Click(1);
    w().img_3D_Click(1);
    w().Form_Unload();
    // Set after unloading, so closing the editor cannot overwrite them before the file is written.
    def().VoteBoxLeft = 0.125f;
    def().VoteBoxTop = 0.875f;
    def().TextPositions = {{{0.01, 0.02}, {0.03, 0.04}}, {{0.05, 0.06}, {0.07, 0.08}}};
    def().TextSetCount = 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layout.tlx"));
    ASSERT_TRUE(formats::WriteVoteDefinition(path, def()).ok);
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::ReadVoteDefinition(path, back, {formats::TlxRules::Editor}));
    // Singles are written with seven significant digits.
    constexpr double single = 1e-6;
    EXPECT_NEAR(back.ChartWidth, def().ChartWidth, single);
    EXPECT_NEAR(back.ChartHeight, def().ChartHeight, single);
    EXPECT_NEAR(back.ChartLeft, def().ChartLeft, single);
    EXPECT_NEAR(back.ChartTop, def().ChartTop, single);
    ASSERT_GE(back.RateBoxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back.RateBoxes[i].Left, def().RateBoxes[i].Left, single);
        EXPECT_NEAR(back.RateBoxes[i].Top, def().RateBoxes[i].Top, single);
        EXPECT_NEAR(back.RateBoxes[i].Width, def().RateBoxes[i].Width, single);
        EXPECT_NEAR(back.RateBoxes[i].Height, def().RateBoxes[i].Height, single);
    }
    EXPECT_NEAR(back.VoteBoxLeft, def().VoteBoxLeft, single);
    EXPECT_NEAR(back.VoteBoxTop, def().VoteBoxTop, single);
    ASSERT_GE(back.Options.ChartPositions.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto &a = def().Options.ChartPositions[i];
        const auto &b = back.Options.ChartPositions[i];
        // Margins come back exactly, while Left and Top are singles and need the tolerance. The
        // index is printed so a failure names its entry.
        EXPECT_EQ(b.MarginTop, a.MarginTop) << i;
        EXPECT_EQ(b.MarginLeft, a.MarginLeft) << i;
        EXPECT_EQ(b.MarginBottom, a.MarginBottom) << i;
        EXPECT_EQ(b.MarginRight, a.MarginRight) << i;
        EXPECT_NEAR(b.Left, a.Left, single) << i;
        EXPECT_NEAR(b.Top, a.Top, single) << i;
    }
    EXPECT_EQ(back.Options.BarSpacing, def().Options.BarSpacing);
    EXPECT_EQ(back.Options.BarDepth, def().Options.BarDepth);
}

// The zoom is kept as the arrow length of the pie's marks, so the file, the definition and the
// chart must all hold the same number.
TEST_F(LayoutEditorTest, PieZoomRoundTripsThroughTheDefinitionFile)
{
    def().VoteType = 1;
    open();
    w().cmdZoomOut_Click();
    w().Form_Unload();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pie.tlx"));
    ASSERT_TRUE(formats::WriteVoteDefinition(path, def()).ok);
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::ReadVoteDefinition(path, back, {formats::TlxRules::Editor}));
    EXPECT_EQ(back.PieZoom, def().PieZoom);
    EXPECT_EQ(back.PieZoom, chart(0).Series(0).Marks().ArrowLength());
}

TEST_F(LayoutEditorTest, TextPositionsRoundTripThroughTheDefinitionFile)
{
    def().VoteType = 6;
    def().AnswerCount = 2;
    def().TextSetCount = 2;
    open();
    // With two answers, tool 3 is set 1, answer 1, so this changes TextPositions[1][1][0] and the
    // last entries of the list get a value of their own.
    chart(0).Tools().Items(3).asAnnotation().Shape().setLeft(77);
    w().Form_Unload();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.tlx"));
    ASSERT_TRUE(formats::WriteVoteDefinition(path, def()).ok);
    formats::VoteDefinition back;
    ASSERT_TRUE(formats::ReadVoteDefinition(path, back, {formats::TlxRules::Editor}));
    ASSERT_GE(back.TextPositions.size(), 2);
    for (int s = 0; s < 2; ++s)
        for (int a = 0; a < 2; ++a)
            for (int k = 0; k < 2; ++k)
                // Doubles are written with fifteen significant digits.
                EXPECT_NEAR(back.TextPositions[s][a][k], def().TextPositions[s][a][k], 1e-14) << s << a << k;
}

}  // namespace

/*
 * Drives the chart style section of a set-up editor through its controls and click handlers, then
 * checks the stored vote, the state of the controls and the preview chart against each other. The
 * fixture supplies an editor on a plain column vote, a fake presentation and scripted dialog
 * answers. A test changes the vote, refreshes the preview if the chart must follow, queues the
 * dialog answers and only then acts, because the handlers open their dialogs at once. Stored
 * colours carry red in the lowest byte, so QColor(1, 2, 3) is expected as 0x030201. The last tests
 * call the colour dialog function and its helpers without an editor.
 */
#include "columns/forms/ChartStyleSettings.h"
#include "charts/ChartTally.h"
#include "charts/PresentationColours.h"
#include "columns/ColumnsState.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/chart/ChartTypes.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::columns::testing {
namespace {

using tallix::testing::ScopedPrompt;

QColor rgb(qint32 c)
{
    return chart::toQColor(c);
}

// The running presentation as the colour steps read it: three scheme colours and a slide font.
class FakePresentation : public charts::PresentationSource
{
public:
    // Index 5 supplies the first chart colour, 6 the second and 7 the third. Tests below rely on
    // slots 0 to 2 coming from here and on later slots not doing so.
    std::optional<qint32> schemeColour(int index) override
    {
        switch (index) {
        case 5:
            return 0x101010;
        case 6:
            return 0x202020;
        case 7:
            return 0x303030;
        default:
            return 0x303030;  // equal to the one before: the scheme stops
        }
    }
    std::optional<TextFont> slideTextFont() override
    {
        TextFont f;
        f.name = QStringLiteral("Scheme Sans");
        f.size = 20;
        f.colour = 0x0000AA;
        return f;
    }
};

// The editor on a new vote: a 3D column chart of five answers from 1, with its own colours.
class ChartStyle : public ::testing::Test
{
protected:
    ChartStyle()
    {
        // The folders are set before the editor is built, since its constructor is already given
        // the state. Both point into a temporary folder that goes away with the fixture.
        state.InstallFolder = folder.path() + QLatin1Char('/');
        state.PresentationFolder = folder.path();
        setup = std::make_unique<VoteSetup>(state);
        style().setPresentationSource(&presentation);
        auto &d = def();
        d.VoteType = 3;
        d.VoteKind = 0;
        d.AnswerCount = 5;
        d.StartFrom = 1;
        d.HistoricCount = 0;
        d.Historic.Sources.clear();
        d.Options.UsePowerPointColours = false;
        d.AnswerColours = formats::DefaultPalette();
        d.ChartColours = d.AnswerColours;
        setup->preview().chartWindow().resize(320, 240);
        // Draws the chart once, so that a test finds a series with points even if it changes
        // nothing first.
        setup->preview().RefreshSetupPreviewChart(false);
    }

    formats::VoteDefinition &def() { return state.VoteDefinition; }
    ChartStyleSettings &style() { return setup->chartStyleSettings(); }
    SetupForm &form() { return *setup; }
    chart::TChart &chart() { return setup->preview().TChart(0); }
    // Needed after writing to def() directly, which passes the controls by and leaves the chart as
    // it was.
    void refresh() { setup->preview().RefreshSetupPreviewChart(false); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // editor goes while the state, the presentation and the prompts it uses still live.
    QTemporaryDir folder;
    ScopedPrompt prompts;
    FakePresentation presentation;
    ColumnsState state;
    std::unique_ptr<VoteSetup> setup;
};

struct SlotCase
{
    // Also becomes the last part of the test's name, so it has to be unique in the list and made
    // of letters, digits or underscores.
    const char *name;
    qint16 voteType;
    qint16 startFrom;
    qint16 answers;
    int point;
    int slot;  // -1: no slot, no dialog
};

// GoogleTest finds this by argument type and prints the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const SlotCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClickedAnswer
    : public ChartStyle
    , public ::testing::WithParamInterface<SlotCase>
{
};

// Clicks one point of the chart and expects exactly one colour slot to change, or none when the
// row's slot is -1.
TEST_P(ClickedAnswer, EditsItsColourSlotAndNoPlacePastTheTables)
{
    const SlotCase &c = GetParam();
    def().VoteType = c.voteType;
    def().StartFrom = c.startFrom;
    def().AnswerCount = c.answers;
    refresh();
    // The clicked point must exist, or a row without a slot would pass for the wrong reason.
    ASSERT_LT(c.point, chart().Series(0).Count());
    const auto before = def().ChartColours;
    // An answer is queued only where a dialog is expected; a row without a slot must get by
    // without one.
    if (c.slot >= 0)
        prompts.answerColour(QColor(1, 2, 3));
    style().TChart_ClickSeries(0, c.point);
    auto expected = before;
    if (c.slot >= 0) {
        expected[size_t(c.slot)] = 0x030201;
        EXPECT_EQ(chart().Series(0).PointColor(c.point), 0x030201);
    }
    EXPECT_EQ(def().ChartColours, expected);
    // The vote uses its own colours here, so the drawn table and the vote's own table have to
    // change alike.
    EXPECT_EQ(def().AnswerColours, expected);
    // The click is noted even when the point has no slot.
    EXPECT_TRUE(style().PointClicked());
}

// Slots run from 0 to 10. A column's point number is its slot, so point 2 edits slot 2. A pie
// numbered from 1 begins with an empty point, so point 3 edits slot 2 and point 0 edits nothing.
// Point 11 lies past the table and shares slot 1, whether the answers start from 0 or from 1.
INSTANTIATE_TEST_SUITE_P(Slots, ClickedAnswer,
    ::testing::Values(SlotCase{"columnPointIsItsSlot", 3, 1, 5, 2, 2},
        SlotCase{"pieFromOneIsOneSlotLower", 1, 1, 5, 3, 2},
        SlotCase{"pieLeadingEmptyPointHasNoSlot", 0, 1, 5, 0, -1},
        SlotCase{"twelfthAnswerFromZeroSharesSlotOne", 3, 0, 12, 11, 1},
        SlotCase{"answerTwelveFromOneSharesSlotOne", 5, 1, 12, 11, 1},
        SlotCase{"lastOfElevenSlots", 3, 0, 11, 10, 10}),
    [](const auto &info) { return std::string(info.param.name); });

// Each setting of the section, set on its control, shows in the preview at once.
struct FollowCase
{
    const char *name;
    std::function<void(SetupForm &)> set;
    // Receives the chart and the stored vote, so a row can tell a setting that was stored from one
    // that was also drawn.
    std::function<void(chart::TChart &, const formats::VoteDefinition &)> check;
};

void PrintTo(const FollowCase &c, std::ostream *os)
{
    *os << c.name;
}

class PreviewFollows
    : public ChartStyle
    , public ::testing::WithParamInterface<FollowCase>
{
};

TEST_P(PreviewFollows, TheSettingOnItsControl)
{
    def().VoteType = 5;  // 3D bars: answers along the left axis
    refresh();
    // No refresh follows: the control's own handler has to bring the preview up to date.
    GetParam().set(form());
    // The checks read series 0, so its presence is made sure of first.
    ASSERT_EQ(chart().SeriesCount(), 1);
    GetParam().check(chart(), def());
}

// The rows read the series as horizontal bars, which holds because the test sets vote type 5
// beforehand.
INSTANTIATE_TEST_SUITE_P(Settings, PreviewFollows,
    ::testing::Values(FollowCase{"outline",
                          [](SetupForm &f) { f.setValue(QStringLiteral("chk_GraphOutline"), -1, 1); },
                          [](chart::TChart &c, const formats::VoteDefinition &d) {
                              EXPECT_TRUE(d.Options.OutlineOn);
                              EXPECT_TRUE(c.Series(0).asHorizBar().BarPen().Visible());
                          }},
        FollowCase{"transparentFill",
            [](SetupForm &f) { f.setChecked(QStringLiteral("opt_FillStyle"), 1, true); },
            [](chart::TChart &c, const formats::VoteDefinition &) {
                EXPECT_EQ(c.Series(0).asHorizBar().BarBrush().Style(), 1);
                // Only the fill option was set, yet the outline must show as well.
                EXPECT_TRUE(c.Series(0).asHorizBar().BarPen().Visible());
            }},
        FollowCase{"invertedScale",
            [](SetupForm &f) { f.setValue(QStringLiteral("chk_InvertScale"), -1, 1); },
            [](chart::TChart &c, const formats::VoteDefinition &) {
                EXPECT_FALSE(c.Axis().Left().Inverted()) << "bars read from the top unless inverted";
            }},
        FollowCase{"sortedHighToLow",
            [](SetupForm &f) { f.setChecked(QStringLiteral("opt_graphsort"), 2, true); },
            [](chart::TChart &c, const formats::VoteDefinition &) {
                auto &s = c.Series(0);
                // Horizontal bars carry their counts in the X values. Each is compared with the
                // one before it, and equal neighbours are accepted.
                for (int p = 1; p < s.Count(); ++p)
                    EXPECT_GE(s.XValues().Value(p - 1), s.XValues().Value(p));
            }},
        FollowCase{"noOptionLabels",
            [](SetupForm &f) { f.setValue(QStringLiteral("chk_displayGraphLabels"), -1, 0); },
            [](chart::TChart &c, const formats::VoteDefinition &d) {
                EXPECT_FALSE(d.ShowOptionLabels);
                EXPECT_FALSE(c.Axis().Left().Visible());
            }}),
    [](const auto &info) { return std::string(info.param.name); });

// A nullopt answer stands for a cancelled dialog. Both the stored table and the drawn point must
// keep their colour.
TEST_F(ChartStyle, ACancelledDialogChangesNothing)
{
    const auto before = def().ChartColours;
    const auto point = chart().Series(0).PointColor(1);
    prompts.answerColour(std::nullopt);
    style().TChart_ClickSeries(0, 1);
    EXPECT_EQ(def().ChartColours, before);
    EXPECT_EQ(chart().Series(0).PointColor(1), point);
}

// A click on one point of a historic chart colours the whole series, not a single answer.
TEST_F(ChartStyle, HistoricSeriesTakeTheirColourWhole)
{
    def().HistoricCount = 2;
    def().Historic.Sources = {formats::HistoricSource{{}, QStringLiteral("q1"), {}, {}, {}, -1},
        formats::HistoricSource{{}, QStringLiteral("q2"), {}, {}, {}, -1}};
    refresh();
    // One series for the live votes and one for each of the two historic sources.
    ASSERT_EQ(chart().SeriesCount(), 3);
    const auto answerColours = def().ChartColours;
    // The answers are used in the order they are queued: blue for the click on series 2, green for
    // the click on series 0.
    prompts.answerColour(QColor(0, 0, 200)).answerColour(QColor(0, 200, 0));
    style().TChart_ClickSeries(2, 1);
    style().TChart_ClickSeries(0, 3);
    // Series 0 is the live vote, so series 2 belongs to source 1. The blue of 200 is 0xC8 and sits
    // in the highest of the three bytes, giving 0xC80000.
    EXPECT_EQ(def().Historic.Sources[1].Colour, 0xC80000);
    EXPECT_EQ(def().Historic.LiveVotesColour, 0x00C800);
    for (int p = 0; p < chart().Series(2).Count(); ++p)
        EXPECT_EQ(chart().Series(2).PointColor(p), 0xC80000);
    EXPECT_EQ(def().ChartColours, answerColours) << "the answer colours are not the series'";
}

// While the presentation's colours are in use, single colours cannot be picked and the entries
// that would change them are off.
TEST_F(ChartStyle, WithThePresentationsColoursAClickOpensTheMenuAndPicksNothing)
{
    QSignalSpy menus(&style(), &ChartStyleSettings::chartMenuOpened);
    form().setValue(QStringLiteral("chk_PPTColourScheme"), -1, 1);
    EXPECT_EQ(def().ChartColours[0], 0x101010);
    EXPECT_EQ(def().ChartColours[2], 0x303030);
    // The fake scheme ends after three colours, so slot 5 keeps its palette colour.
    EXPECT_EQ(def().ChartColours[5], formats::DefaultPalette()[5]);
    EXPECT_FALSE(form().isEnabled(QStringLiteral("cmd_ImportColoursFromPPT")));
    for (const char *entry : {"GraphFont", "GraphShadowColours", "mnu_textshadow", "mnu_MakeAllSameColour"})
        EXPECT_FALSE(form().isEnabled(QString::fromLatin1(entry))) << entry;
    EXPECT_TRUE(form().isEnabled(QStringLiteral("mnu_ShowGradient")));
    style().TChart_ClickSeries(0, 1);  // no dialog is scripted: none may open
    style().TChart_Click();
    // The click on the bar and the click on the chart after it open the menu once between them.
    EXPECT_EQ(menus.count(), 1);

    form().setValue(QStringLiteral("chk_PPTColourScheme"), -1, 0);
    // Leaving the scheme makes the drawn colours equal to the vote's own table again.
    EXPECT_EQ(def().ChartColours, def().AnswerColours);
    EXPECT_TRUE(form().isEnabled(QStringLiteral("cmd_ImportColoursFromPPT")));
}

// Unlike the check box, the import writes the scheme into the vote's own table, so the colours
// belong to the vote afterwards.
TEST_F(ChartStyle, ImportMakesThePresentationsColoursAndFontTheVotesOwn)
{
    form().press(QStringLiteral("cmd_ImportColoursFromPPT"));
    // Slot 1 takes scheme index 6, the second colour of the fake presentation.
    EXPECT_EQ(def().AnswerColours[1], 0x202020);
    EXPECT_EQ(def().GraphFontName, QStringLiteral("Scheme Sans"));
    EXPECT_EQ(style().OwnChartFont().Name, QStringLiteral("Scheme Sans"));
    // A system colour has its top bit set and is negative as a qint32, hence the cast.
    EXPECT_EQ(def().GraphShadowColour, qint32(0x8000000F));
}

// The first and third clicks open the menu and the second does not, which makes two openings out
// of three clicks.
TEST_F(ChartStyle, EveryOtherClickOnTheChartOpensTheMenu)
{
    QSignalSpy menus(&style(), &ChartStyleSettings::chartMenuOpened);
    style().TChart_Click();
    style().TChart_Click();
    style().TChart_Click();
    EXPECT_EQ(menus.count(), 2);
    // A click on a bar opens no menu.
    prompts.answerColour(std::nullopt);
    style().TChart_ClickSeries(0, 0);
    // The chart click that follows a click on a bar must not open the menu either, so the count
    // stays at 2.
    style().TChart_Click();
    EXPECT_EQ(menus.count(), 2);
}

// Sends a real mouse event instead of calling the handler, so finding the bar under the pointer is
// tested too.
TEST_F(ChartStyle, AMouseClickOnABarPicksItsColour)
{
    setup->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup.get()));
    refresh();
    // Refreshed and painted after the window is shown, so that the boxes read next fit the chart
    // as it stands on screen.
    chart().Repaint();
    auto &s = chart().Series(0);
    // The test goes on to read box 2, which needs at least three boxes.
    ASSERT_GE(s.geometry().boxes.size(), 3u);
    const QPoint bar = s.geometry().boxes.at(2).center().toPoint();
    prompts.answerColour(QColor(9, 8, 7));
    QTest::mouseClick(&chart(), Qt::LeftButton, {}, bar);
    EXPECT_EQ(def().ChartColours[2], 0x070809);
}

// Twelve answers are one more than the eleven slots, so the last point shows where the colouring
// ends.
TEST_F(ChartStyle, MakeAllSameColourColoursTheFirstElevenPoints)
{
    def().AnswerCount = 12;
    def().StartFrom = 0;
    refresh();
    ASSERT_EQ(chart().Series(0).Count(), 12);
    // Read before the change, as the twelfth point is expected to keep the colour it had.
    const qint32 twelfth = qint32(chart().Series(0).PointColor(11));
    prompts.answerColour(QColor(0, 0, 255));
    style().mnu_MakeAllSameColour_Click();
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(def().ChartColours[size_t(i)], 0xFF0000);
        EXPECT_EQ(chart().Series(0).PointColor(i), 0xFF0000);
    }
    EXPECT_EQ(chart().Series(0).PointColor(11), twelfth);
}

// The entry is on for a plain column vote and off after any one of three changes: vote type 6,
// vote type 7 or vote kind 2.
TEST_F(ChartStyle, MakeAllSameColourIsOffForTextRateAndSequenceVotes)
{
    for (auto set : {std::function<void()>([this] { def().VoteType = 6; }),
             std::function<void()>([this] { def().VoteType = 7; }),
             std::function<void()>([this] { def().VoteKind = 2; })}) {
        // Type and kind are put back in each round, so each change is tested alone and not on top
        // of the one before.
        def().VoteType = 3;
        def().VoteKind = 0;
        style().TChart_Click();
        EXPECT_TRUE(form().isEnabled(QStringLiteral("mnu_MakeAllSameColour")));
        set();
        // The entry's state must follow the vote on this click too, although not every click opens
        // the menu.
        style().TChart_Click();
        EXPECT_FALSE(form().isEnabled(QStringLiteral("mnu_MakeAllSameColour")));
    }
}

// The transparent fill switches the outline on and locks it. Going back to solid releases the lock
// but leaves the outline on.
TEST_F(ChartStyle, TransparentFillLocksTheOutlineOnAndSolidUnlocksIt)
{
    form().setChecked(QStringLiteral("opt_FillStyle"), 1, true);
    EXPECT_EQ(def().Options.FillStyle, 1);
    EXPECT_EQ(form().value(QStringLiteral("chk_GraphOutline")), 1);
    EXPECT_TRUE(def().Options.OutlineOn);
    EXPECT_FALSE(form().isEnabled(QStringLiteral("chk_GraphOutline")));
    EXPECT_FALSE(form().isEnabled(QStringLiteral("fra_GraphOutlineColour")));
    form().setChecked(QStringLiteral("opt_FillStyle"), 0, true);
    EXPECT_TRUE(form().isEnabled(QStringLiteral("chk_GraphOutline")));
    EXPECT_EQ(form().value(QStringLiteral("chk_GraphOutline")), 1);
}

TEST_F(ChartStyle, SortedValuesLockTheLabelsOnAndTheScaleAsItIs)
{
    // Labels off and scale inverted are set first, so the sort can be seen to force the labels on
    // while it leaves the inversion as chosen.
    form().setValue(QStringLiteral("chk_displayGraphLabels"), -1, 0);
    form().setValue(QStringLiteral("chk_InvertScale"), -1, 1);
    form().setChecked(QStringLiteral("opt_graphsort"), 2, true);
    EXPECT_EQ(def().Options.SortOrder, 2);
    EXPECT_TRUE(def().ShowOptionLabels);
    EXPECT_FALSE(form().isEnabled(QStringLiteral("chk_displayGraphLabels")));
    EXPECT_FALSE(form().isEnabled(QStringLiteral("chk_InvertScale")));
    EXPECT_TRUE(def().Options.InvertScale);
    form().setChecked(QStringLiteral("opt_graphsort"), 0, true);
    // The lock ends with the sort order back at 0.
    EXPECT_TRUE(form().isEnabled(QStringLiteral("chk_InvertScale")));
}

TEST_F(ChartStyle, BarsPerPageBelowTwoBecomesTwoOnLeaving)
{
    form().setText(QStringLiteral("txt_BarsPerPage"), -1, QStringLiteral("1"));
    // The low value is stored while it is being typed; only leaving the box raises it to 2.
    // Correcting it at once would get in the way of typing a number such as 12.
    EXPECT_EQ(def().Options.BarsPerPage, 1);
    style().txt_BarsPerPage_LostFocus();
    EXPECT_EQ(form().text(QStringLiteral("txt_BarsPerPage")), QStringLiteral("2"));
    EXPECT_EQ(def().Options.BarsPerPage, 2);
    form().setText(QStringLiteral("txt_BarsPerPage"), -1, QStringLiteral("7.5"));
    // A fraction is rounded to a whole number of bars: 7.5 becomes 8.
    EXPECT_EQ(def().Options.BarsPerPage, 8);
}

TEST_F(ChartStyle, TheElevationBarSetsThePieElevation)
{
    // The preview is not refreshed after the change of type, so moving the bar alone has to carry
    // the elevation into the chart.
    def().VoteType = 1;
    form().setValue(QStringLiteral("VScroll1"), -1, 330);
    EXPECT_EQ(def().PieElevation, 330);
    EXPECT_EQ(chart().Aspect().Elevation(), 330);
}

TEST_F(ChartStyle, TheOutlineColourComesFromTheDialog)
{
    prompts.answerColour(QColor(255, 0, 0));
    style().fra_GraphOutlineColour_Click();
    EXPECT_EQ(def().Options.OutlineColour, 0x0000FF);
    // The frame doubles as a sample: its background takes the chosen colour, pure red, which is
    // stored as 0x0000FF.
    EXPECT_EQ(form().backColour(QStringLiteral("fra_GraphOutlineColour")), 0x0000FF);
}

// The vote keeps the size the user chose, and only the drawing is limited, so 20 is stored and 16
// appears on the marks.
TEST_F(ChartStyle, AFontOfTwentyIsStoredAndShownAtSixteen)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(20);
    font.setUnderline(true);
    // The font dialog is followed by a colour dialog, so one answer is queued for each.
    prompts.answerFont(font).answerColour(QColor(200, 0, 0));
    style().GraphFont_Click();
    EXPECT_EQ(def().GraphFontSize, 20);
    EXPECT_TRUE(def().GraphFontUnderline);
    EXPECT_EQ(def().GraphFontColour, 0x0000C8);
    EXPECT_EQ(style().OwnChartFont().Size, 20);
    EXPECT_EQ(style().OwnChartFont().Colour, 0x0000C8);
    EXPECT_EQ(chart().Series(0).Marks().Font().Size(), 16);
    EXPECT_EQ(chart().Series(0).Marks().Font().Color(), 0x0000C8);
    EXPECT_TRUE(chart().Series(0).Marks().Font().Underline());
    EXPECT_EQ(Dialogues::instance().FontDialog.Flags, 257);
}

TEST_F(ChartStyle, TheFontOfATextVoteReachesItsTexts)
{
    def().VoteType = 6;
    def().TextSetCount = 1;
    refresh();
    // The texts of this vote are annotation tools; the checks below reach up to item 4 and need
    // all five.
    ASSERT_EQ(chart().Tools().Count(), 5);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(11);
    // Cancelling the colour dialog after the font was chosen must not undo the font.
    prompts.answerFont(font).answerColour(std::nullopt);
    style().GraphFont_Click();
    EXPECT_EQ(chart().Tools().Items(4).asAnnotation().Shape().Font().Name(), QStringLiteral("DejaVu Serif"));
    // A size of 11 is drawn unchanged, while the test before this one has 20 drawn as 16.
    EXPECT_EQ(chart().Tools().Items(4).asAnnotation().Shape().Font().Size(), 11);
    prompts.answerColour(QColor(0, 0, 50));
    style().GraphShadowColours_Click();
    EXPECT_EQ(def().GraphShadowColour, 0x320000);
    // The shadow is read from the first tool and the font from the last, so the two checks touch
    // different texts.
    EXPECT_EQ(chart().Tools().Items(0).asAnnotation().Shape().Font().Shadow().Color(), 0x320000);
}

TEST_F(ChartStyle, TextShadowsShowAndHideOnMarksAndBothAxes)
{
    def().TextShadow = false;
    style().mnu_textshadow_Click();
    EXPECT_TRUE(def().TextShadow);
    EXPECT_TRUE(form().isChecked(QStringLiteral("mnu_textshadow")));
    // The marks and the labels of both axes have separate fonts, each with its own shadow to
    // switch.
    for (auto *font : {&chart().Series(0).Marks().Font(),
             &chart().Axis().Bottom().Labels().Font(),
             &chart().Axis().Left().Labels().Font()}) {
        EXPECT_EQ(font->Shadow().Transparency(), 0);
        EXPECT_EQ(font->Shadow().HorizSize(), 2);
        EXPECT_EQ(font->Shadow().VertSize(), 2);
    }
    style().mnu_textshadow_Click();
    EXPECT_FALSE(def().TextShadow);
    // Hiding works through transparency: 0 shows the shadow and 100 makes it vanish.
    EXPECT_EQ(chart().Axis().Left().Labels().Font().Shadow().Transparency(), 100);
}

TEST_F(ChartStyle, GradientEntriesStoreAndRefresh)
{
    style().mnu_GradientDirection_Click(7);
    EXPECT_EQ(def().Options.GradientDirection, 7);
    // The eight directions exclude one another, so exactly entry 7 may be checked.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(form().isChecked(QStringLiteral("mnu_GradientDirection"), i), i == 7);
    // The menu entry toggles, so the start value is fixed before the click.
    def().Options.GradientOn = false;
    style().mnu_ShowGradient_Click();
    EXPECT_TRUE(def().Options.GradientOn);
    EXPECT_TRUE(form().isChecked(QStringLiteral("mnu_ShowGradient")));
    prompts.answerColour(std::nullopt);
    style().mnu_SetGradientColour_Click();
    // The cancelled dialog leaves the colour at 0; the answer queued next is the one that gets
    // stored.
    EXPECT_EQ(def().Options.GradientColour, 0);
    prompts.answerColour(QColor(0, 255, 0));
    style().mnu_SetGradientColour_Click();
    EXPECT_EQ(def().Options.GradientColour, 0x00FF00);
}

// With -1 as the colour, all slots take the palette entry given by the first argument. With a real
// colour they take that instead, and the entry number has no effect.
TEST_F(ChartStyle, SetAllAnswerColoursTakesThePaletteForAnAutomaticColour)
{
    style().SetAllAnswerColours(3, -1);
    for (qint32 c : def().ChartColours)
        EXPECT_EQ(c, formats::DefaultPalette()[3]);
    style().SetAllAnswerColours(3, 0x123456);
    for (qint32 c : def().ChartColours)
        EXPECT_EQ(c, 0x123456);
}

// The three scheme colours come first and the palette starts over behind them: slot 3 holds
// palette entry 0, and slot 10 holds entry 10 - 3 = 7.
TEST_F(ChartStyle, CopyPaletteFollowsTheSchemeWithThePalette)
{
    style().CopyPaletteToAnswerColours();
    const auto palette = formats::DefaultPalette();
    EXPECT_EQ(def().ChartColours[0], 0x101010);
    EXPECT_EQ(def().ChartColours[2], 0x303030);
    EXPECT_EQ(def().ChartColours[3], palette[0]);
    EXPECT_EQ(def().ChartColours[10], palette[7]);
}

// ---- the colour dialog

class RecordingPrompt : public ScopedPrompt
{
public:
    std::optional<QColor> colourDialog(const ColourDialogOptions &options) override
    {
        // Notes what the dialog was asked to show, then lets the base class answer from the script
        // as usual.
        last = options;
        return ScopedPrompt::colourDialog(options);
    }
    // Holds the latest call only, so it is read before the next dialog opens.
    ColourDialogOptions last;
};

TEST(ColourDialog, ShowsTheAnswerColoursTheFontColourAndFiveUnusedBoxes)
{
    RecordingPrompt prompts;
    QWidget owner;
    formats::VoteDefinition def;
    def.ChartColours = formats::DefaultPalette();
    // Slot 10 and the font colour get different values, because box 11 could otherwise show either
    // one unnoticed.
    def.ChartColours[10] = 0x0A0B0C;
    def.GraphFontColour = 0x00FF00;
    const auto colours = def.ChartColours;
    prompts.answerColour(QColor(86, 52, 18));
    const ColourDialogResult r = ShowColourDialog(&owner, def, qint32(0x8000000F));
    EXPECT_EQ(r.Cancelled, 0);
    // The parts are put together with red lowest: 86, 52 and 18 are 0x56, 0x34 and 0x12, which
    // makes 0x123456.
    EXPECT_EQ(r.Colour, 86 | (52 << 8) | (18 << 16));
    ASSERT_EQ(prompts.last.customColours.size(), 16);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(prompts.last.customColours[i], rgb(colours[size_t(i)])) << i;
    EXPECT_EQ(prompts.last.customColours[10], rgb(0x00FF00)) << "the chart font colour in box 11";
    for (int i = 11; i < 16; ++i)
        EXPECT_EQ(prompts.last.customColours[i], QColor(254, 254, 254)) << i;
    EXPECT_EQ(def.ChartColours, colours) << "slot 10 keeps its own colour";
    EXPECT_EQ(prompts.last.owner, &owner);
    // A system colour is shown as the colour it stands for.
    EXPECT_TRUE(prompts.last.initial.isValid());
    EXPECT_EQ(prompts.last.initial.alpha(), 255);

    prompts.answerColour(std::nullopt);
    const ColourDialogResult cancelled = ShowColourDialog(&owner, def, 0);
    EXPECT_EQ(cancelled.Cancelled, -1);
    // A cancelled dialog gives colour 0, which is also black, so callers have to look at Cancelled
    // to tell the two apart.
    EXPECT_EQ(cancelled.Colour, 0);
}

TEST(ColourDialog, SystemColoursBecomeRgbAndOthersStay)
{
    // Only the range is checked, as the real value of a system colour depends on the desktop. The
    // raw number is negative, so a result of 0 or more shows that it was converted.
    EXPECT_GE(rgbColour(qint32(0x8000000F)), 0);
    EXPECT_LE(rgbColour(qint32(0x8000000F)), 0xFFFFFF);
    EXPECT_EQ(rgbColour(0x123456), 0x123456);
    const auto buffer = customColourBuffer(formats::DefaultPalette(), qint32(0x8000000F));
    // Entry 10 holds the font colour, passed in here as a system colour; it has to be converted
    // before it goes into the buffer.
    EXPECT_GE(buffer[10], 0);
    EXPECT_EQ(buffer[15], 0xFEFEFE);
}

}  // namespace
}  // namespace tallix::columns::testing

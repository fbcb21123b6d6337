/*
 * Builds rank and text vote charts in a window from hand-made responses and reads the result back
 * from the chart objects. A rank vote takes one build call for each item: chart 0 gathers a
 * distribution series per item, chart n shows the average of item n, and the toggle later switches
 * between the two views. A text vote puts its texts into chart 0 as annotation tools. The builders
 * also write to def and run, for example the places they used, so a later build can start from
 * changed input.
 */
#include "charts/ChartTally.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/tests/ChartFixture.h"
#include "platform/chart/ChartRenderer.h"

#include <gtest/gtest.h>

namespace tallix::charts::testing {
namespace {

using namespace tallix::chart;

// Sets up ratings from 1 to 5 and a window of 640 by 480. The pixel positions and axis ranges
// expected below are worked out from these values, so a change here moves them.
class RankChartTest : public ChartFixture
{
protected:
    RankChartTest()
    {
        window.resize(640, 480);
        def.VoteType = kRankVote;
        def.AnswerCount = 5;
        def.StartFrom = 1;
        def.RateItemCount = 3;
        def.RateBarColour = 0x00C08040;
        def.GraphFontColour = 0x00202020;
    }
    // Builds items 1 to count in ascending order. Item n gets chart n, and its distribution
    // becomes series n - 1 of chart 0.
    void buildItems(int count, RankChartFlags flags = {})
    {
        for (int item = 1; item <= count; ++item)
            BuildRankChart(data(), window, item, flags);
    }
};

TEST_F(RankChartTest, AverageBarAndDistributionCountOnlyValidFilteredRatings)
{
    // 6 lies above the top rating of 5, so item 1 averages (4 + 5 + 3 + 2) / 4 = 3.5. Without
    // keypad 5, item 2 averages 12 / 3 = 4.
    respond({4, 5, 3, 6, 2});
    BuildRankChart(data(), window, 1, {});
    // The fifth keypad's 2 is left out by the caller's filter, kept with keepKeypadSelection.
    run.KeypadIncluded[4] = 0;
    RankChartFlags keep;
    keep.keepKeypadSelection = true;
    BuildRankChart(data(), window, 2, keep);

    ASSERT_EQ(window.chartCount(), 3);
    auto &item1 = window.TChart(1);
    ASSERT_EQ(item1.SeriesCount(), 1);
    EXPECT_EQ(item1.Series(0).SeriesType(), SeriesClass::HorizBar);
    EXPECT_NEAR(item1.Series(0).PointValue(0), 3.5, 1e-6);  // 4, 5, 3 and 2
    EXPECT_NEAR(window.TChart(2).Series(0).PointValue(0), 4.0, 1e-6);
    EXPECT_EQ(ChartRenderer::markText(window.TChart(2).Series(0), 0), QStringLiteral("4.00"));
    EXPECT_EQ(item1.Series(0).PointColor(0), def.RateBarColour);
    EXPECT_EQ(item1.Axis().Bottom().Maximum(), 5);
    EXPECT_FALSE(item1.Axis().Bottom().Labels().Visible());

    auto &c0 = window.TChart(0);
    ASSERT_EQ(c0.SeriesCount(), 2);
    auto &dist = c0.Series(1);
    EXPECT_FALSE(dist.Active());
    // A point's index is its rating, so with ratings from 1 the point at 0 is an empty filler and
    // five answers need six points. The axis starts at 0.5 to keep the filler out of view.
    ASSERT_EQ(dist.Count(), 6);
    EXPECT_TRUE(dist.IsNull(0));
    const QList<double> expected{0, 0, 1, 1, 1};
    for (int a = 0; a < 5; ++a)
        EXPECT_EQ(dist.PointValue(a + 1), expected[a]) << a;
    EXPECT_EQ(c0.Axis().Bottom().Minimum(), 0.5);
    EXPECT_EQ(c0.Axis().Bottom().Maximum(), 5.5);
    EXPECT_EQ(run.RankAverages.size(), 2);
}

TEST_F(RankChartTest, RatingsFromZeroHaveAColumnEach)
{
    def.StartFrom = 0;
    respond({0, 0, 4, 5});  // 5 lies outside 0..4
    BuildRankChart(data(), window, 1, {});
    auto &dist = window.TChart(0).Series(0);
    // Ratings from 0 need no filler, as point 0 is a real rating. The average is (0 + 0 + 4) / 3,
    // without the 5.
    ASSERT_EQ(dist.Count(), 5);
    EXPECT_EQ(dist.PointValue(0), 2);
    EXPECT_EQ(dist.PointValue(4), 1);
    EXPECT_NEAR(window.TChart(1).Series(0).PointValue(0), 4.0 / 3, 1e-6);
}

TEST_F(RankChartTest, NoCountedRatingGivesZero)
{
    // None of these is a rating from 1 to 5, so there is no number of ratings to divide by and the
    // average is expected to be plain 0.
    respond({-1, -2, 9});
    BuildRankChart(data(), window, 1, {});
    EXPECT_EQ(window.TChart(1).Series(0).PointValue(0), 0);
}

struct LayoutCase
{
    const char *name;
    int items;
    int item;
    QRect expected;  // on a window 480 pixels high
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

// RankChartTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RankLayout
    : public RankChartTest
    , public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(RankLayout, DefaultPlaceIsWrittenBackAsTheBox)
{
    const auto &c = GetParam();
    def.RateItemCount = qint16(c.items);
    respond({1, 2});
    buildItems(c.item);
    EXPECT_EQ(window.TChart(c.item).geometry(), c.expected);
    // The place is stored as fractions of the window, so a top of 120 on a height of 480 becomes
    // 0.25.
    const auto &box = def.RateBoxes[c.item - 1];
    EXPECT_NEAR(box.Top, c.expected.top() / 480.0, 1e-6);
    EXPECT_NEAR(box.Left, c.expected.left() / 640.0, 1e-6);
    EXPECT_NEAR(box.Height, c.expected.height() / 480.0, 1e-6);
}

// A row is twice as high as its item. Eight items fill one column: 480 / 16 = 30, so the third
// starts at 2 * 60 = 120. Thirteen items make columns of seven: 480 / 14 is cut to 34, and the
// eighth item starts again at the top.
INSTANTIATE_TEST_SUITE_P(Rank, RankLayout,
    ::testing::Values(LayoutCase{"EightItemsFirst", 8, 1, QRect(20, 0, 217, 30)},
        LayoutCase{"EightItemsThird", 8, 3, QRect(20, 120, 217, 30)},
        LayoutCase{"ThirteenItemsSeventh", 13, 7, QRect(20, 6 * 2 * 34, 217, 34)},
        LayoutCase{"ThirteenItemsEighthStartsSecondColumn", 13, 8, QRect(253, 0, 217, 34)}),
    CaseName());

TEST_F(RankChartTest, StoredBoxPlacesTheItemAndWidthMinusOneIsReplaced)
{
    // The values are left, top, width and height as fractions of the window: 0.5 * 640 = 320, 0.25
    // * 480 = 120, then 160 and 240. A width of -1 discards the whole box, so the other three
    // values of the second one go unused.
    def.RateBoxes = {formats::ChartBox{0.5f, 0.25f, 0.25f, 0.5f}, formats::ChartBox{0.1f, 0.2f, -1, 0.3f}};
    respond({3});
    buildItems(2);
    EXPECT_EQ(window.TChart(1).geometry(), QRect(320, 120, 160, 240));
    EXPECT_EQ(window.TChart(2).geometry(), defaultRankItemRect(2, 3, window.size()));
    EXPECT_NE(def.RateBoxes[1].Width, -1);
}

TEST_F(RankChartTest, PreviewShowsItemNumbersAndWidensTheScale)
{
    // The preview needs no responses: each item's number stands in for its average. Item 4 is
    // above the top rating of 3, so its own axis grows to 4 while that of item 2 keeps 3.
    def.AnswerCount = 3;
    def.RateItemCount = 4;
    RankChartFlags preview;
    preview.preview = true;
    buildItems(4, preview);
    for (int item = 1; item <= 4; ++item)
        EXPECT_EQ(window.TChart(item).Series(0).PointValue(0), item);
    EXPECT_EQ(window.TChart(2).Axis().Bottom().Maximum(), 3);
    EXPECT_EQ(window.TChart(4).Axis().Bottom().Maximum(), 4);
    EXPECT_EQ(ChartRenderer::markText(window.TChart(3).Series(0), 0), QStringLiteral("3.00"));
}

TEST_F(RankChartTest, ShownItemsAppearAndHiddenOnesStayHidden)
{
    respond({1, 2, 3});
    RankChartFlags shown;
    shown.show = true;
    BuildRankChart(data(), window, 1, shown);
    // hidden wins over show, which is still set from the first item.
    shown.hidden = true;
    BuildRankChart(data(), window, 2, shown);
    EXPECT_TRUE(window.TChart(1).Visible());
    EXPECT_FALSE(window.TChart(2).Visible());
}

TEST_F(RankChartTest, ToggleSwitchesBetweenItemsAndOneDistribution)
{
    respond({1, 2, 3});
    RankChartFlags shown;
    shown.show = true;
    buildItems(3, shown);
    auto &c0 = window.TChart(0);
    // The test starts from the item view, so chart 0 has to be out of sight before the first
    // toggle.
    c0.hide();

    ToggleChartSeries(data(), window, 3, true, false);
    EXPECT_TRUE(c0.Visible());
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(window.TChart(k).Visible()) << k;
    EXPECT_FALSE(c0.Series(0).Active());
    // Item 3 has series 2 of chart 0.
    EXPECT_TRUE(c0.Series(2).Active());

    // Any call while the distribution shows brings the item charts back.
    ToggleChartSeries(data(), window, 0, true, false);
    EXPECT_FALSE(c0.Visible());
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(window.TChart(k).Visible()) << k;

    // An item that does not exist changes nothing while the item charts show.
    ToggleChartSeries(data(), window, 7, true, false);
    EXPECT_FALSE(c0.Visible());
    EXPECT_TRUE(window.TChart(1).Visible());

    // 26 with fewer items makes sure the item charts show.
    ToggleChartSeries(data(), window, 26, true, false);
    EXPECT_FALSE(c0.Visible());
    EXPECT_TRUE(window.TChart(2).Visible());
}

TEST_F(RankChartTest, ToggleMarksTheItemForAVoteFileOnly)
{
    respond({1, 2, 3});
    buildItems(2);
    window.TChart(0).hide();
    ToggleChartSeries(data(), window, 2, false, true, QStringLiteral("show.rsh"));
    EXPECT_EQ(window.TChart(0).Tools().Count(), 0);
    // This call closes the distribution again. Without it the next call would bring back the item
    // charts instead of opening item 2 with its mark.
    ToggleChartSeries(data(), window, 0, false, true, QStringLiteral("show.rsh"));
    ToggleChartSeries(data(), window, 2, false, true, QStringLiteral("q1.tlx"));
    EXPECT_EQ(window.TChart(0).Tools().Count(), 1);
}

TEST_F(ChartFixture, LegendSettingsComeFromTheVotesEntry)
{
    auto &legend = def.Historic.Legend;
    legend.Alignment = 3;
    legend.Outline = true;
    legend.FontName = QStringLiteral("Verdana");
    legend.FontSize = 18;
    legend.Bold = true;
    legend.FontColour = 0x0000FF;
    ApplyLegendSettings(data(), window, 0, 0, true);
    auto &l = window.TChart(0).Legend();
    EXPECT_EQ(l.Alignment(), int(LegendAlignment::Bottom));
    EXPECT_FALSE(l.Symbol().DefaultPen());
    EXPECT_TRUE(l.Symbol().Squared());
    EXPECT_TRUE(l.Transparent());
    EXPECT_EQ(l.Font().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(l.Font().Size(), 18);
    EXPECT_TRUE(l.Font().Bold());
    EXPECT_EQ(l.Font().Color(), 0x0000FF);
    // Without fromEntry the current settings stay in force.
    def.Historic.Legend.Alignment = 0;
    ApplyLegendSettings(data(), window, 0, 0, false);
    EXPECT_EQ(l.Alignment(), int(LegendAlignment::Bottom));
}

// ---- text votes -----------------------------------------------------------------------------

class TextChartTest : public ChartFixture
{
protected:
    // Two sub-votes with three answers each give six texts, and MarksStyle 2 shows the count
    // together with the percentage.
    TextChartTest()
    {
        window.resize(640, 480);
        def.VoteType = kTextVote;
        def.AnswerCount = 3;
        def.TextSetCount = 2;
        def.StartFrom = 1;
        def.MarksStyle = 2;
    }
    // The tool index is sub-vote * AnswerCount + answer, both counted from 0.
    QString text(int tool) { return window.TChart(0).Tools().Items(tool).asAnnotation().TEXT(); }
    QPoint place(int tool)
    {
        auto &shape = window.TChart(0).Tools().Items(tool).asAnnotation().Shape();
        return QPoint(shape.Left(), shape.Top());
    }
};

TEST_F(TextChartTest, OneTextPerSubVoteAndAnswerInToolOrder)
{
    respond({1, 1, 2, 3, 3, 3});
    BuildTextChart(data(), window, {});
    auto &c = window.TChart(0);
    ASSERT_EQ(c.Tools().Count(), 6);
    // Two of six responses make 33%, one makes 17% and three make 50%. Both sub-votes are counted
    // from the same responses here, so the second three texts repeat the first.
    EXPECT_EQ(text(0), QStringLiteral("2: 33%"));
    EXPECT_EQ(text(1), QStringLiteral("1: 17%"));
    EXPECT_EQ(text(2), QStringLiteral("3: 50%"));
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(text(3 + j), text(j));
    EXPECT_TRUE(c.Visible());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(c.size(), window.size());
    // A second build writes the same tools again.
    BuildTextChart(data(), window, {});
    EXPECT_EQ(c.Tools().Count(), 6);
}

struct TextCase
{
    const char *name;
    int style;
    int count;
    int total;
    const char *expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextVoteText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextVoteText, ShowsCountAndOrPercent)
{
    const auto &c = GetParam();
    EXPECT_EQ(textVoteText(c.style, c.count, c.total), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Styles, TextVoteText,
    ::testing::Values(TextCase{"BothOf40", 2, 12, 40, "12: 30%"},
        TextCase{"BothSecond", 2, 28, 40, "28: 70%"}, TextCase{"Percent", 0, 12, 40, "30%"},
        TextCase{"NoneShowsPercent", 3, 28, 40, "70%"}, TextCase{"Count", 1, 12, 40, "12"},
        TextCase{"HalfDownToEven", 0, 1, 8, "12%"}, TextCase{"HalfUpToEven", 0, 3, 8, "38%"},
        TextCase{"FiveEighths", 0, 5, 8, "62%"}, TextCase{"NoTotal", 2, 0, 0, "0: 0%"},
        TextCase{"UnknownStyle", 7, 3, 8, ""}),
    CaseName());

TEST_F(TextChartTest, StoredPlacesAreDefaultPixelsOrRatios)
{
    def.TextSetCount = 1;
    // These are the three ways to read a stored place. A 0 as the first value means the default
    // place, whatever the second says; small fractions are ratios of the window in twips, 0.05 *
    // 9600 = 480 and 0.2 * 7200 = 1440; large values are used as they are.
    def.TextPositions = {{{0.0, 0.3}, {0.05, 0.2}, {300.0, 200.0}}};
    respond({1, 2, 3});
    BuildTextChart(data(), window, {});
    EXPECT_EQ(place(0), QPoint(0, 10));
    EXPECT_EQ(place(1), QPoint(480, 1440));  // a window of 9600 by 7200 twips
    EXPECT_EQ(place(2), QPoint(300, 200));
    // A ratio is replaced in def by the position worked out from it, while a place left to the
    // default keeps its 0 and so stays on default.
    EXPECT_EQ(def.TextPositions[0][1][0], 480.0);
    EXPECT_EQ(def.TextPositions[0][1][1], 1440.0);
    EXPECT_EQ(def.TextPositions[0][0][0], 0.0);
}

TEST_F(TextChartTest, MissingPlacesTakeTheDefaultRow)
{
    def.TextSetCount = 1;
    respond({1});
    BuildTextChart(data(), window, {});
    // The default row puts texts 50 apart at a height of 10, so the third one is at 2 * 50 = 100.
    EXPECT_EQ(place(2), QPoint(100, 10));
}

TEST_F(TextChartTest, PreviewShowsPlaceholdersOnASmallerChart)
{
    def.AnswerCount = 2;
    def.TextSetCount = 1;
    TextChartFlags preview;
    preview.preview = true;
    BuildTextChart(data(), window, preview);
    // The letter follows the answer. No responses are set, as the preview does not show counts
    // here.
    EXPECT_EQ(text(0), QStringLiteral("a1"));
    EXPECT_EQ(text(1), QStringLiteral("b1"));
    EXPECT_EQ(window.TChart(0).size(), QSize(636, 458));
}

// The samples spread over the chart in the wizard's preview too: they piled up in its top left.
TEST_F(TextChartTest, SamplesSpreadOverTheChartInTheWizardAndTheEditor)
{
    for (const char *name : {"Wizard", "VoteSetup"}) {
        SCOPED_TRACE(name);
        window.setObjectName(QLatin1String(name));
        // Each draw returns the same value, which forces all six texts towards one spot, the
        // hardest case for keeping them apart.
        double next = 0.99;
        setRandomSource([&] { return next; });
        TextChartFlags sample;
        sample.sampleLayout = true;
        sample.preview = true;
        BuildTextChart(data(), window, sample);
        // The source refers to next, which ends with this pass of the loop, so it is taken out
        // here.
        setRandomSource({});
        const QSize chart = window.TChart(0).size();
        const QPoint p = place(0);
        // The draw is scaled to the chart less a margin of 40 by 20 for the text itself; on a
        // chart 636 wide, 0.99 * 596 gives about 590.
        EXPECT_NEAR(p.x(), 0.99 * (chart.width() - 40), 1);
        EXPECT_NEAR(p.y(), 0.99 * (chart.height() - 20), 1);
        EXPECT_EQ(text(5), QStringLiteral("49: 49%"));
        // Every draw falls on the first text's place: the others take the clear places nearest
        // it, in the chart's lower right, none over another.
        const QFontMetrics metrics(window.TChart(0).Tools().Items(0).asAnnotation().Shape().Font().qfont());
        // The boxes are measured with the annotation's own font, so their size follows the text as
        // set. A box joins the list after its comparisons, or it would be found to overlap itself.
        QList<QRect> boxes;
        for (int k = 0; k < 6; ++k) {
            const QRect box(place(k), metrics.size(Qt::TextSingleLine, text(k)));
            EXPECT_GT(box.center().x(), chart.width() / 2) << k;
            EXPECT_GT(box.center().y(), chart.height() / 2) << k;
            for (const QRect &before : std::as_const(boxes))
                EXPECT_FALSE(before.intersects(box)) << k;
            boxes << box;
        }
    }
}

TEST_F(TextChartTest, CorrectAnswersAreMarkedByTheRulesOfTheCaller)
{
    def.TextSetCount = 1;
    def.TickDisplay = 2;
    def.CorrectAnswers = QStringLiteral("2");
    respond({1, 2, 2});
    // TickDisplay 2 adds no mark for this caller: there are three texts and nothing else.
    TextChartFlags keep;
    keep.keepKeypadSelection = true;
    BuildTextChart(data(), window, keep);
    EXPECT_EQ(window.TChart(0).Tools().Count(), 3);
    EXPECT_FALSE(run.CorrectAnswersShown);

    // The tools of the first build are removed so that the count below comes from the second build
    // alone: three texts and one mark for the correct answer 2.
    window.TChart(0).Tools().Clear();
    def.TickDisplay = 1;
    TextChartFlags picture;
    picture.forPicture = true;
    BuildTextChart(data(), window, picture);
    EXPECT_EQ(window.TChart(0).Tools().Count(), 4);
    EXPECT_TRUE(run.CorrectAnswersShown);
}

}  // namespace
}  // namespace tallix::charts::testing

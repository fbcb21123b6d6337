/*
 * Draws charts on a chart window and reads the outcome back from the chart's own objects: points,
 * labels, colours, axis ranges, marks and tools. A typical test sets fields of the fixture's vote
 * definition, gives responses and then calls a builder; correct-answer ticks and the series of an
 * earlier run go onto a chart that is already built. What the called code writes to the run shows
 * in the fixture afterwards, because both work on the same objects. Tables of cases cover unusual
 * sequences, axis ranges and the reading of the correct-answer text.
 */
#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/HistoricSeries.h"
#include "charts/VoteChartBuilder.h"
#include "charts/tests/ChartFixture.h"

#include <gtest/gtest.h>

namespace tallix::charts::testing {
namespace {

using namespace tallix::chart;

// The responses 1, 2, 2, 4, 4, 4 give the counts 1, 2, 0 and 3. The point index is the answer less
// one, so answer 4 is point 3, and answer 3 keeps its point although nobody chose it.
TEST_F(ChartFixture, ColumnChartHasOnePointPerAnswerWithLabelsAndColours)
{
    respond({1, 2, 2, 4, 4, 4});
    def.MarksStyle = 1;
    BuildVoteChart(data(), window, {});
    auto &c = window.TChart(0);
    ASSERT_EQ(c.SeriesCount(), 1);
    auto &s = c.Series(0);
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.PointValue(3), 3);
    EXPECT_EQ(s.PointLabel(1), QStringLiteral("2"));  // the count, shown by marks style 1
    EXPECT_EQ(c.Axis().Bottom().Labels().Count(), 4);
    EXPECT_EQ(c.Axis().Bottom().Labels().Item(0).Text(), QStringLiteral("1"));
    EXPECT_EQ(s.PointColor(2), def.ChartColours[2]);
    EXPECT_EQ(s.Marks().Style(), int(MarksStyle::Label));
    EXPECT_FALSE(c.Aspect().View3D());
    EXPECT_FALSE(c.Walls().Back().Visible());
    EXPECT_TRUE(window.isVisible());
    // Columns are centred on the positions 0 to 3; half a position on either side gives the outer
    // two their full width, hence -0.5 to 3.5.
    EXPECT_EQ(c.Axis().Bottom().Minimum(), -0.5);
    EXPECT_EQ(c.Axis().Bottom().Maximum(), 3.5);
}

// The counts are 5, 9 and 1 for answers 1, 2 and 3. Sort order 2 puts the largest first, so the
// axis reads 2, 1, 3. Labels travel with their answers but colours do not: the first column takes
// the first colour even though it stands for answer 2.
TEST_F(ChartFixture, SortedColumnsTakeColoursByPosition)
{
    def.AnswerCount = 3;
    def.VoteType = 3;
    def.MarksStyle = 1;
    def.Options.SortOrder = 2;
    respond({1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3});
    BuildVoteChart(data(), window, {});
    auto &c = window.TChart(0);
    auto &s = c.Series(0);
    ASSERT_EQ(s.Count(), 3);
    QStringList axis;
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(s.PointColor(j), def.ChartColours[size_t(j)]);
        axis << c.Axis().Bottom().Labels().Item(j).Text();
    }
    EXPECT_EQ(s.PointValue(0), 9);
    EXPECT_EQ(s.PointValue(2), 1);
    EXPECT_EQ(axis, (QStringList{"2", "1", "3"}));
}

// Five answers at three per page put answers 4 and 5 on the second page. The series still holds
// all five points and the page setting only limits what is seen, so the colours of the hidden
// points can be checked while page 1 is current.
TEST_F(ChartFixture, PagedBarsAreRecolouredOnEveryPage)
{
    def.AnswerCount = 5;
    def.VoteType = 4;
    def.Options.BarsPerPage = 3;
    def.ChartColours[3] = 0x111111;
    def.ChartColours[4] = 0x222222;
    respond({1, 2, 3, 4, 5});
    BuildVoteChart(data(), window, {});
    auto &c = window.TChart(0);
    auto &s = c.Series(0);
    EXPECT_EQ(c.Page().MaxPointsPerPage(), 3);
    EXPECT_EQ(c.Page().Current(), 1);
    ASSERT_EQ(s.Count(), 5);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(s.PointColor(j), def.ChartColours[size_t(j)]) << j;
    // A vertical axis counts upwards, so it has to be inverted for the first answer to stand at
    // the top.
    EXPECT_TRUE(c.Axis().Left().Inverted());
}

// With answers numbered from 1, a pie keeps point 0 as an empty slot and answer n is point n:
// three answers make four points. Answer 2 got no votes, so its slice has no colour either, but it
// still holds its place and answer 3 stays at point 3.
TEST_F(ChartFixture, PiePointsFromOneLeadWithAnEmptyPoint)
{
    def.AnswerCount = 3;
    def.VoteType = 1;
    respond({1, 1, 1, 3, 3});
    BuildVoteChart(data(), window, {});
    auto &s = window.TChart(0).Series(0);
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.PointColor(0), kNoColor);
    EXPECT_EQ(s.PointValue(1), 3);
    EXPECT_EQ(s.PointLabel(1), QStringLiteral("1: "));
    EXPECT_EQ(s.PointColor(2), kNoColor);
    EXPECT_EQ(s.PointLabel(3), QStringLiteral("3: "));

    // The 2D donut leaves out the empty slot and the answer without votes, so only answers 1 and 3
    // remain and move up to points 0 and 1. An index into its series is therefore not an answer
    // number. Keypad display 1 turns the names into letters.
    def.VoteType = 13;
    def.KeypadDisplay = 1;
    BuildVoteChart(data(), window, {});
    auto &d = window.TChart(0).Series(0);
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.PointLabel(0), QStringLiteral("A: "));
    EXPECT_EQ(d.PointLabel(1), QStringLiteral("C: "));
}

// A response of -2 is an abstention. Three of the five responses are abstentions, and the note is
// the only tool on the chart.
TEST_F(ChartFixture, AbstainsAreNotedInTheCorner)
{
    def.AbstainAllowed = true;
    respond({1, -2, -2, 2, -2});
    BuildVoteChart(data(), window, {});
    auto &tools = window.TChart(0).Tools();
    ASSERT_EQ(tools.Count(), 1);
    EXPECT_EQ(tools.Items(0).asAnnotation().Text(), QStringLiteral("Abstains - 3"));
    EXPECT_EQ(tools.Items(0).asAnnotation().Position(), int(AnnotationPosition::RightBottom));
}

// The fixture sets the animation interval to 0 and the builder returns with the growth finished:
// the animating flag is down and the window takes input again. The animation tool stays on the
// chart, where its step count can be read.
TEST_F(ChartFixture, GrowingChartRunsOneAnimation)
{
    def.GraphPlotting = 1;
    def.GrowSpeed = 1;
    respond({1, 2});
    BuildVoteChart(data(), window, {});
    auto &tools = window.TChart(0).Tools();
    ASSERT_EQ(tools.Count(), 1);
    EXPECT_EQ(tools.Items(0).asSeriesAnimation().Steps(), 75);
    EXPECT_EQ(window.animatingStepSize, 3);
    EXPECT_FALSE(window.animating);
    EXPECT_TRUE(window.isEnabled());
}

// These vote types have no series of their own here, so the builder must come back with an empty
// chart. No responses are given either, which makes this the case of an empty run as well.
TEST_F(ChartFixture, TextAndRankTypesGetNoSeriesAndNoCrash)
{
    for (int type : {6, 7, 8, 15}) {
        def.VoteType = qint16(type);
        BuildVoteChart(data(), window, {});
        EXPECT_EQ(window.TChart(0).SeriesCount(), 0) << type;
    }
}

// Three iterations need five charts: the sum, the view by option and one chart for each iteration.
// Every series has five points for four answers, because slot 0 stays empty; the axis starts at
// 0.5 to keep that slot out of sight and ends at 4.5, half a position past answer 4.
TEST_F(ChartFixture, SequenceChartsOfThreeIterations)
{
    def.VoteKind = 2;
    def.VoteType = 3;
    def.SequenceIterations = 3;
    respond({1, 2});
    run.IterationResponses = {{1, 2}, {4, 4}, {3, -1}};
    // Display mode 2 shows the iteration charts, which is why charts 2 to 4 are expected to be
    // visible below.
    BuildMultiSeriesChart(data(), window, 2, 3, false, false, false);
    ASSERT_EQ(window.chartCount(), 5);
    EXPECT_EQ(window.TChart(1).SeriesCount(), 3);
    for (int i = 0; i < 5; ++i) {
        ASSERT_GE(window.TChart(i).SeriesCount(), 1);
        EXPECT_EQ(window.TChart(i).Series(0).Count(), 5) << i;
        EXPECT_EQ(window.TChart(i).Series(0).PointColor(0), kNoColor);
        EXPECT_EQ(window.TChart(i).Axis().Bottom().Minimum(), 0.5);
        EXPECT_EQ(window.TChart(i).Axis().Bottom().Maximum(), 4.5);
    }
    // The largest count is 2 (iteration 1, answer 4): every iteration chart tops at 3.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(window.TChart(i).Axis().Left().Maximum(), 3.0);
        EXPECT_TRUE(window.TChart(i).isVisible());
    }
    // The summed chart adds up all iterations and can outgrow the top shared by the iteration
    // charts, so it scales itself.
    EXPECT_TRUE(window.TChart(0).Axis().Left().Automatic());
    EXPECT_EQ(window.TChart(2).Axis().Bottom().Title().Caption(), QStringLiteral("Iteration 1"));
    // Every chart names its answers under their columns; the empty leading slot has no name.
    for (int i = 0; i < 5; ++i) {
        auto &labels = window.TChart(i).Axis().Bottom().Labels();
        ASSERT_EQ(labels.Count(), 5) << i;
        EXPECT_EQ(labels.Item(0).Text(), QString()) << i;
        for (int p = 1; p < 5; ++p)
            EXPECT_EQ(labels.Item(p).Text(), QString::number(p)) << i;
    }
}

// Bar depths are listed by chart number. With the list 30, 0 the summed chart gets 30, both series
// of the view by option get 0, and the first iteration chart, number 2, has no entry and stays at
// 100.
TEST_F(ChartFixture, BarDepthOfZeroFlattensOnlyTheSequenceCharts)
{
    def.VoteType = 3;
    def.Options.BarDepth = {0};
    respond({1, 2});
    BuildVoteChart(data(), window, {});
    // A single vote keeps the default depth for an entry of 0.
    EXPECT_EQ(window.TChart(0).Series(0).asBar().DepthPercent(), 100);

    def.VoteKind = 2;
    def.SequenceIterations = 2;
    def.Options.BarDepth = {30, 0};
    run.IterationResponses = {{1, 2}, {2, 2}};
    // A separate window, set up as the fixture does it, so that nothing drawn for the single vote
    // is left in the charts checked here.
    ChartWindow sequence;
    sequence.resize(800, 600);
    sequence.setAnimationInterval(0);
    BuildMultiSeriesChart(data(), sequence, 2, 2, false, false, false);
    ASSERT_EQ(sequence.chartCount(), 4);
    EXPECT_EQ(sequence.TChart(0).Series(0).asBar().DepthPercent(), 30);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(sequence.TChart(1).Series(s).asBar().DepthPercent(), 0) << s;
    // Charts past the end of the list keep the default.
    EXPECT_EQ(sequence.TChart(2).Series(0).asBar().DepthPercent(), 100);
}

// Each type is drawn on a new window, so the margins compared are those of one build and not left
// over from the type before.
TEST_F(ChartFixture, ChartsWithoutAStoredPlaceHaveEvenSideMargins)
{
    respond({1, 2});
    for (int type : {1, 2, 3, 5, 9}) {
        def.VoteType = qint16(type);
        ChartWindow w;
        w.resize(800, 600);
        w.setAnimationInterval(0);
        BuildVoteChart(data(), w, {});
        EXPECT_EQ(w.TChart(0).Panel().MarginLeft(), w.TChart(0).Panel().MarginRight()) << type;
    }
    // A stored place keeps its own margins.
    def.VoteType = 3;
    def.Options.ChartPositions = {formats::ChartPosition{8, 2, 30, 4, 0, 0}};
    // The stored margins 2 and 30 are uneven, so balancing them by mistake would show in the two
    // values read back.
    BuildVoteChart(data(), window, {});
    EXPECT_EQ(window.TChart(0).Panel().MarginLeft(), 2);
    EXPECT_EQ(window.TChart(0).Panel().MarginRight(), 30);
}

struct SequenceCase
{
    const char *name;
    int voteType;
    int iterations;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// in messages instead of the raw bytes of the struct.
void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << c.name;
}

using UnusualSequence = ChartCaseTest<SequenceCase>;

// Each case goes through the three display modes on one window and then through the single-vote
// builder with a second chart. The calls follow one another without a reset, so the charts must
// also stand being rebuilt over what the previous mode left.
TEST_P(UnusualSequence, IsDrawnWithoutACrash)
{
    const auto &c = GetParam();
    def.VoteKind = 2;
    def.VoteType = qint16(c.voteType);
    def.SequenceIterations = qint16(c.iterations);
    def.GraphPlotting = 1;
    respond({1, 2, 3});
    // The outer list has one entry per iteration, so the case without iterations runs with an
    // empty list.
    run.IterationResponses = QList<QList<float>>(c.iterations, QList<float>{1, 2, 3});
    for (int mode : {0, 1, 2})
        BuildMultiSeriesChart(data(), window, mode, c.iterations, false, false, false);
    VoteChartFlags flags;
    flags.seriesCount = c.iterations;
    flags.withSecondChart = true;
    BuildVoteChart(data(), window, flags);
    // The chart count is the iteration count plus the two leading charts: twelve iterations give
    // 14, none gives 2.
    EXPECT_EQ(window.chartCount(), qMax(2, c.iterations + 2));
}

INSTANTIATE_TEST_SUITE_P(Sequence, UnusualSequence,
    ::testing::Values(SequenceCase{"Pie", 1, 3}, SequenceCase{"Donut", 13, 3}, SequenceCase{"Text", 6, 2},
        SequenceCase{"Rank", 7, 2}, SequenceCase{"TwelveIterations", 2, 12},
        SequenceCase{"NoIterations", 3, 0}),
    CaseName());

struct AxisCase
{
    const char *name;
    int answers;
    // 0 means that the answers are not divided into pages.
    int perPage;
    double maximum;
};

void PrintTo(const AxisCase &c, std::ostream *os)
{
    *os << c.name;
}

using AxisRange = ChartCaseTest<AxisCase>;

// The axes are formatted without building a chart first, so the range has to come from the answer
// count and the page size alone, not from a series.
TEST_P(AxisRange, CoversTheFirstPage)
{
    const auto &c = GetParam();
    def.AnswerCount = qint16(c.answers);
    def.Options.BarsPerPage = qint16(c.perPage);
    FormatChartAxes(data(), window, 0);
    const auto &axis = window.TChart(0).Axis().Bottom();
    EXPECT_EQ(axis.Minimum(), -0.5);
    EXPECT_EQ(axis.Maximum(), c.maximum);
    EXPECT_EQ(axis.Increment(), 1);
}

// The maximum is the number of columns on the first page less a half. Six answers end at 5.5;
// fourteen with eleven per page end at 10.5. Twelve with eleven per page end at 11.5: all twelve
// share the page instead of one being left over.
INSTANTIATE_TEST_SUITE_P(Axis, AxisRange,
    ::testing::Values(AxisCase{"SixOfEleven", 6, 11, 5.5}, AxisCase{"FourteenOfEleven", 14, 11, 10.5},
        AxisCase{"TwelveOfEleven", 12, 11, 11.5}, AxisCase{"NoPaging", 5, 0, 4.5}),
    CaseName());

// The labels are put in by hand because the formatting rewrites the texts it finds: 1, 2, 3 become
// A, B, C. Size 20 is the graph font size of the fixture.
TEST_F(ChartFixture, LetterLabelsInTheChartFont)
{
    def.KeypadDisplay = 1;
    auto &labels = window.TChart(0).Axis().Bottom().Labels();
    for (int i = 1; i <= 3; ++i)
        labels.Add(i - 1, QString::number(i));
    FormatChartAxes(data(), window, 0);
    EXPECT_EQ(labels.Item(0).Text(), QStringLiteral("A"));
    EXPECT_EQ(labels.Item(2).Text(), QStringLiteral("C"));
    EXPECT_EQ(labels.Item(1).Font().Size(), 20);
}

// Marks far too large for a small stacked chart: the margin stays, and the marks drawn lie
// within the chart, apart.
TEST_F(ChartFixture, StackedMarksTooLargeStayInsideAndApart)
{
    def.VoteType = 4;
    def.AnswerCount = 2;
    def.GraphFontSize = 72;
    window.resize(160, 120);
    respond({1, 2});
    BuildVoteChart(data(), window, {});
    auto &c = window.TChart(0);
    // Two more series are stacked on the one from the vote, which gives three marks at each of the
    // two answers, all in a font of 72 on a chart only 160 by 120 pixels large.
    for (int k = 0; k < 2; ++k) {
        const int n = c.AddSeries(SeriesClass::HorizBar);
        c.Series(n).Marks().Font().setSize(72);
        c.Series(n).Add(5000, QString());
        c.Series(n).Add(4000, QString());
        c.Series(n).asHorizBar().setMultiBar(int(MultiBar::Stacked));
    }
    // Taken before the marks are placed, since placing them is the step that might widen the
    // margin.
    const int margin = c.Panel().MarginRight();
    ApplyCustomMarkPositions(data(), window, 2);
    EXPECT_EQ(c.Panel().MarginRight(), margin);
    // The picture is drawn before the layout is read, so that the marks compared are those of the
    // drawn chart.
    c.Export().Picture();
    const auto &marks = c.chartLayout().marks;
    const QRect whole(QPoint(0, 0), c.size());
    for (size_t a = 0; a < marks.size(); ++a) {
        EXPECT_TRUE(whole.contains(marks[a].rect)) << marks[a].series << '/' << marks[a].point;
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_FALSE(marks[a].rect.intersects(marks[b].rect));
    }
}

struct CorrectCase
{
    const char *name;
    const char *text;
    // The lowest and highest answer number of the vote, both included. They decide how a text such
    // as 10 or 13 is read.
    int lo, hi;
    QList<int> marked;
};

void PrintTo(const CorrectCase &c, std::ostream *os)
{
    *os << c.name;
}

// Reading the text needs neither a chart nor a window, so this suite does without the chart
// fixture.
class CorrectAnswers : public ::testing::TestWithParam<CorrectCase>
{
};

// Asks about each number of the range in turn and compares the whole list, so an answer marked too
// many fails the case just as a missing one does.
TEST_P(CorrectAnswers, MarksTheListedAnswers)
{
    const auto &c = GetParam();
    QList<int> marked;
    for (int a = c.lo; a <= c.hi; ++a)
        if (isCorrectAnswer(QString::fromLatin1(c.text), a, c.lo, c.hi))
            marked << a;
    EXPECT_EQ(marked, c.marked);
}

// 10 means answer ten and not also answer 1, while 13 in a vote of four answers means 1 and 3. A
// small x stands for ten and can follow a digit, as in 2x for 2 and 10; a capital X marks nothing,
// nor does an empty text.
INSTANTIATE_TEST_SUITE_P(Marks, CorrectAnswers,
    ::testing::Values(CorrectCase{"TenAlone", "10", 0, 10, {10}},
        CorrectCase{"TenOfElevenFromOne", "10", 1, 11, {10}},
        CorrectCase{"DigitsOfAShortVote", "13", 1, 4, {1, 3}}, CorrectCase{"Listed", "2, 4", 1, 6, {2, 4}},
        CorrectCase{"LowerX", "x", 1, 10, {10}}, CorrectCase{"UpperX", "X", 1, 10, {}},
        CorrectCase{"DigitAndX", "2x", 1, 10, {2, 10}}, CorrectCase{"Empty", "", 1, 10, {}}),
    CaseName());

TEST_F(ChartFixture, TickBesideTheCorrectColumn)
{
    def.CorrectAnswers = QStringLiteral("2");
    def.TickColour = 0x00FF00;
    respond({1, 2, 2, 3});
    BuildVoteChart(data(), window, {});
    AddCorrectAnswerMarks(data(), window);
    auto &c = window.TChart(0);
    ASSERT_EQ(c.Tools().Count(), 1);
    auto &ann = c.Tools().Items(0).asAnnotation();
    EXPECT_EQ(ann.Text(), QString(QChar(kTickChar)));
    EXPECT_EQ(ann.Shape().Font().Size(), kTickSize);
    EXPECT_EQ(ann.Shape().Font().Color(), 0x00FF00);
    // Right of the column's mark, reaching its middle, above the column itself.
    const QRect mark = c.Series(0).Marks().Positions().position(1).rect();
    const QRect tick = ann.Shape().ShapeBounds().rect();
    EXPECT_GE(tick.left(), mark.right());
    EXPECT_GE(mark.center().y(), tick.top());
    EXPECT_LE(mark.center().y(), tick.bottom());
    // Pixel rows count downwards, so a smaller bottom edge means that the tick ends above the top
    // of the column.
    EXPECT_LT(tick.bottom(), c.Series(0).CalcYPos(1));
    EXPECT_TRUE(run.CorrectAnswersShown);

    // Style 1 colours the column of the correct answer instead of adding a tick. Rebuilding the
    // chart leaves its tools alone, so a count of still one shows that no second tick was added.
    def.Options.CorrectAnswerStyle = 1;
    BuildVoteChart(data(), window, {});
    AddCorrectAnswerMarks(data(), window);
    EXPECT_EQ(window.TChart(0).Tools().Count(), 1);  // the earlier tick only
    EXPECT_EQ(window.TChart(0).Series(0).PointColor(1), 0x00FF00);
}

// Nine annotations are there beforehand and four correct answers add four ticks, 13 in all. Ticks
// go to the end of the list, so the last one is item 12, and the run is marked as shown once they
// are placed.
TEST_F(ChartFixture, ManyTicksStillLetTheVoteEnd)
{
    def.AnswerCount = 6;
    def.CorrectAnswers = QStringLiteral("1,3,5,6");
    respond({1, 2, 3, 4, 5, 6});
    BuildVoteChart(data(), window, {});
    auto &c = window.TChart(0);
    for (int i = 0; i < 9; ++i)
        c.Tools().Add(ToolType::Annotation);
    AddCorrectAnswerMarks(data(), window);
    EXPECT_EQ(c.Tools().Count(), 13);
    EXPECT_TRUE(run.CorrectAnswersShown);
    EXPECT_EQ(c.Tools().Items(12).asAnnotation().Text(), QString(QChar(kTickChar)));
}

// Answer 1 is point 1 of a pie that counts from 1. Point 0 is the empty slot and must stay without
// colour, which would fail if the answer were taken for a zero-based index.
TEST_F(ChartFixture, PieTickFollowsTheSliceColour)
{
    def.VoteType = 0;
    def.CorrectAnswers = QStringLiteral("1");
    def.Options.CorrectAnswerStyle = 1;
    def.TickColour = 0x123456;
    respond({1, 2});
    BuildVoteChart(data(), window, {});
    AddCorrectAnswerMarks(data(), window);
    EXPECT_EQ(window.TChart(0).Series(0).PointColor(1), 0x123456);
    EXPECT_EQ(window.TChart(0).Series(0).PointColor(0), kNoColor);
}

// Pies and donuts colour the slice of the correct answer, whether or not the chart keeps the
// slices of answers nobody chose (a 2D donut drops them).
TEST_F(ChartFixture, EveryPieKindColoursTheCorrectAnswersSlice)
{
    for (const int type : {0, 1, 13, 14}) {
        for (const int startFrom : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", from " << startFrom);
            def.VoteType = qint16(type);
            def.StartFrom = qint16(startFrom);
            // The correct answer is two above the first one, with an answer nobody chose between
            // them. Where its slice ends up depends on the chart kind: counting from 1 it is point
            // 3 in a pie, but point 1 in a 2D donut.
            def.CorrectAnswers = QString::number(startFrom + 2);
            def.Options.CorrectAnswerStyle = 1;
            def.TickColour = 0x123456;
            run.Responses.clear();
            respond({float(startFrom), float(startFrom + 2), float(startFrom + 2)});
            BuildVoteChart(data(), window, {});
            AddCorrectAnswerMarks(data(), window);
            auto &series = window.TChart(0).Series(0);
            // The slice is looked up by colour and not by index. Its value of 2 then proves that
            // it belongs to the answer chosen twice, not to the one chosen once.
            QList<int> coloured;
            for (int p = 0; p < series.Count(); ++p)
                if (series.PointColor(p) == 0x123456)
                    coloured << p;
            ASSERT_EQ(coloured.size(), 1);
            EXPECT_EQ(series.PointValue(coloured.first()), 2);
        }
    }
}

// The ending is added only where it is missing. One that is there keeps its case, so q1.TLX does
// not become q1.TLX.tlx.
TEST(HistoricVoteFile, TlxInAnyCaseIsKept)
{
    EXPECT_EQ(historicVoteFile(QStringLiteral("Q1")), QStringLiteral("Q1.tlx"));
    EXPECT_EQ(historicVoteFile(QStringLiteral("Q1.tlx")), QStringLiteral("Q1.tlx"));
    EXPECT_EQ(historicVoteFile(QStringLiteral("q1.TLX")), QStringLiteral("q1.TLX"));
}

TEST_F(ChartFixture, MissingHistoricSourceKeepsTheLiveAnswers)
{
    respond({1, 2, 2});
    BuildVoteChart(data(), window, {});
    const auto live = run.Responses;
    QString file = QStringLiteral("Q1.TLX");
    QString asked;
    // This loader empties the run it is given before it reports failure. The live responses must
    // survive that, so a failed load may leave no trace in the fixture's run.
    RunLoader missing
        = [&](const QString &voteFile, const QString &, const QString &, const QString &, ChartRunState &r) {
              asked = voteFile;
              r.Responses.clear();
              return false;
          };
    EXPECT_FALSE(AddHistoricSeries(data(),
        window,
        0,
        {},
        QStringLiteral("/nowhere/votes.rec"),
        file,
        QStringLiteral("01/01/2026"),
        QStringLiteral("10:00:00"),
        missing));
    EXPECT_EQ(asked, QStringLiteral("Q1.TLX"));
    EXPECT_EQ(run.Responses, live);
    EXPECT_EQ(window.TChart(0).SeriesCount(), 1);
    EXPECT_FALSE(window.TChart(0).Legend().Visible());
}

// The live vote has three responses, which sets the last keypad to 3. The earlier run brings four,
// of which the fourth, for answer 1, falls outside that range: answer 4 counts 3 and answer 1
// counts 0.
TEST_F(ChartFixture, FoundHistoricSourceAddsAStackableSeries)
{
    respond({1, 2, 2});
    BuildVoteChart(data(), window, {});
    // The colours change after the live chart is built and before the earlier run is added, so
    // this colour can only reach the new series at this point.
    def.ChartColours.fill(0x00AA00);
    QString file = QStringLiteral("Q1");
    RunLoader found
        = [](const QString &, const QString &, const QString &, const QString &, ChartRunState &r) {
              r.Responses = {4, 4, 4, 1};
              return true;
          };
    HistoricFlags flags;
    flags.noAnimation = true;
    ASSERT_TRUE(AddHistoricSeries(
        data(), window, 0, flags, QStringLiteral("votes.rec"), file, QString(), QString(), found));
    // The file name is passed in and out: the caller gets it back with the ending added.
    EXPECT_EQ(file, QStringLiteral("Q1.tlx"));
    auto &c = window.TChart(0);
    ASSERT_EQ(c.SeriesCount(), 2);
    // Only the three keypads of the live filter count.
    EXPECT_EQ(c.Series(1).PointValue(3), 3);
    EXPECT_EQ(c.Series(1).PointValue(0), 0);
    EXPECT_EQ(c.Series(1).PointColor(0), 0x00AA00);
}

}  // namespace
}  // namespace tallix::charts::testing

namespace tallix::charts::testing {
namespace {

// The answer labels go on both axes' label lists: the value axis stays hidden, so its labels
// never stand beside the wrong values.
TEST_F(ChartFixture, OnlyTheAnswerAxisIsShown)
{
    respond({1, 2, 2, 4});
    BuildVoteChart(data(), window, {});
    EXPECT_TRUE(window.TChart(0).Axis().Bottom().Visible());
    EXPECT_FALSE(window.TChart(0).Axis().Left().Visible());
    // Type 5 draws horizontal bars, so the answers move to the left axis and the bottom axis
    // becomes the hidden value axis.
    def.VoteType = 5;
    ChartWindow bars;
    bars.resize(800, 600);
    bars.setAnimationInterval(0);
    BuildVoteChart(data(), bars, {});
    EXPECT_TRUE(bars.TChart(0).Axis().Left().Visible());
    EXPECT_FALSE(bars.TChart(0).Axis().Bottom().Visible());
}

}  // namespace
}  // namespace tallix::charts::testing

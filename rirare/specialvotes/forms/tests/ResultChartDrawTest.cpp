// The result charts drawn on a host window: the option chart after a vote, the average chart,
// the fitted header and axis titles and the scale labels. Pictures go to the rirare folder.
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "rirare/specialvotes/forms/ResultChartDraw.h"
#include "testing/Pictures.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The pictures are for looking at; no test here reads them back.
QString picturePath(const QString &name)
{
    return tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/chart-") + name + QStringLiteral(".png");
}

// Gives each test one process design, one set of votes and a host window of 1280 by 800 with a
// hidden label for the picture. The workshop refers to process and vote, so a test changes those
// and draws again without building a new workshop. Both must therefore stay declared before it.
class ResultChart : public ::testing::Test
{
protected:
    ResultChart()
    {
        window.resize(1280, 800);
        chartLabel = new QLabel(&window);
        chartLabel->hide();
        process.optionCount = 5;
        AssessmentScreen &s = process.screens[0];
        s.graphType = 3;
        s.graphAxis = true;
        // Measured against a window of 19200 by 12000 twips, at 15 twips a pixel.
        s.chartRect = {12000, 5000, 2000, 6000};
        s.chartFont = {QStringLiteral("DejaVu Sans"), 20, true, false, false, false, 0x202020};
        s.chartShadowColour = 0;
        const qint32 colours[10] = {0x3050d0, 0x30a0f0, 0x30d0d0, 0x60c060, 0xc08040, 0xa040a0, 0x808080, 0x4040ff,
            0x40ff40, 0xff4040};
        for (int i = 0; i < 10; ++i)
            s.optionColours[size_t(i)] = colours[i];
        process.scaleTexts[0] = {QStringLiteral("Very low"), QStringLiteral("Low"), QStringLiteral("Medium"),
            QStringLiteral("High"), QStringLiteral("Very high likelihood of it happening")};
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        vote.keypadCount = 6;
        // Two votes for option 2, one each for 3 and 5, then -2 for an abstention and -1 for a
        // keypad without an answer. Many expected numbers below follow from this row.
        vote.liveVotes = {2, 2, 3, 5, -2, -1, -1};
        vote.postalVotes = {-1};
    }

    // Draws the option chart for assessment 0 with the fixture's votes. The type goes into the
    // screen design, where the drawing reads it, and so stays set for later draws. A refusal does
    // not throw: its text lands in refusal, and the result says that nothing was drawn.
    OptionChartResult draw(int type, int labelMode = 1, ChartWindowKind kind = ChartWindowKind::Voting)
    {
        process.screens[0].graphType = qint16(type);
        OptionChartRequest r;
        r.window = &window;
        r.img_chart = chartLabel;
        r.assessmentIndex = 0;
        r.kind = kind;
        r.optionsCount = process.optionCount;
        r.startFrom = 1;
        r.resultLabelMode = labelMode;
        r.refused = [this](const QString &text) { refusal = text; };
        return DrawOptionChart(workshop, r);
    }
    // Finds the drawn chart again on the host window, so a test can check its axes and series and
    // not just the picture. Call it after draw.
    chart::TChart &optionChart() { return windowChart(&window, 18); }
    void save(const QString &name) { chartLabel->pixmap().save(picturePath(name)); }

    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    QWidget window;
    // Owned by window as its child; the fixture does not delete it.
    QLabel *chartLabel;
    QString refusal;
};

TEST_F(ResultChart, OptionChartInEveryTypeShowsOneBarPerOption)
{
    // View3D and horizontal are separate switches: types 4 and 5 both lie on their side, but only
    // 5 is drawn in depth.
    struct Case
    {
        int type;
        bool view3D;
        bool horizontal;
    } cases[] = {{0, true, false}, {2, false, false}, {3, true, false}, {4, false, true}, {5, true, true},
        {19, true, false}, {20, false, false}, {21, true, false}};
    for (const Case &c : cases) {
        const OptionChartResult result = draw(c.type);
        ASSERT_TRUE(result.drawn) << c.type;
        chart::TChart &chart = optionChart();
        ASSERT_EQ(chart.SeriesCount(), 1);
        const chart::ChartSeries &s = chart.Series(0);
        ASSERT_EQ(s.Count(), 5) << c.type;
        // Points stand at 1 to 5, the option numbers, although the series counts them from 0.
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(s.points()[size_t(i)].x, i + 1) << c.type;
        // Index 1 is option 2, which two keypads chose.
        EXPECT_DOUBLE_EQ(s.value(1), 2);
        EXPECT_EQ(chart.Aspect().View3D(), c.view3D) << c.type;
        EXPECT_EQ(s.isHorizontal(), c.horizontal) << c.type;
        EXPECT_TRUE(chartLabel->isVisible() || !window.isVisible());
        EXPECT_EQ(chartLabel->geometry(), chart.geometry());
        // The chart widget stays hidden, and the label at the same place carries its picture. Both
        // must have the same geometry, or the picture would appear shifted or stretched.
        EXPECT_TRUE(chart.isHidden());
        save(QStringLiteral("option-type%1").arg(c.type));
    }
    // Bars: the first option at the top, the category axis from 0.5 to 5.5.
    draw(4);
    // Lying bars have their options on the left axis, which normally grows upwards, so it is
    // inverted to put option 1 on top. Half a place is left free beyond options 1 and 5.
    EXPECT_TRUE(optionChart().Axis().Left().Inverted());
    EXPECT_DOUBLE_EQ(optionChart().Axis().Left().Minimum(), 0.5);
    EXPECT_DOUBLE_EQ(optionChart().Axis().Left().Maximum(), 5.5);
}

// A design whose chart font has no size (an older file): the marks and scale take a new
// process's size, not a point of one pixel.
TEST_F(ResultChart, AChartFontWithoutASizeTakesTheNewProcessSize)
{
    // Overwrites the fixture's own 20, so the 20 expected below comes from the fallback and not
    // from this design.
    process.screens[0].chartFont.size = 0;
    ASSERT_TRUE(draw(3).drawn);
    chart::TChart &chart = optionChart();
    EXPECT_EQ(chart.Series(0).Marks().Font().Size(), 20);
    EXPECT_EQ(chart.Axis().Bottom().Labels().Font().Size(), 20);
}

// The chart's marks and scale over the show are never under 2% of the window's height: a
// 12-point design stays as it is on a window 800 high and grows on one 1080 high; a larger one
// keeps its size.
TEST_F(ResultChart, MarksAndScaleAreAtLeastTwoPercentOfTheWindow)
{
    // The floor is 2% of the height in pixels, turned into points at 72 to 96 and rounded up.
    // Height 800 gives 16 pixels, exactly 12 points; height 1080 gives 21.6 pixels or 16.2 points,
    // so 17. A design of 20 is above both floors and is left alone.
    struct Case
    {
        int windowHeight;
        double designSize;
        int drawnSize;
    } cases[] = {{800, 12, 12}, {1080, 12, 17}, {1080, 20, 20}};
    for (const Case &c : cases) {
        window.resize(1920, c.windowHeight);
        process.screens[0].chartFont.size = c.designSize;
        ASSERT_TRUE(draw(3).drawn);
        chart::TChart &chart = optionChart();
        EXPECT_EQ(chart.Series(0).Marks().Font().Size(), c.drawnSize) << c.windowHeight << " " << c.designSize;
        EXPECT_EQ(chart.Axis().Bottom().Labels().Font().Size(), c.drawnSize) << c.windowHeight << " " << c.designSize;
    }
}

TEST_F(ResultChart, StatisticsMarksAndRefusals)
{
    process.useZeroForAbstain = true;
    const OptionChartResult result = draw(3, 0);
    EXPECT_EQ(result.tally.participantCount, 5);  // four answers and an abstention
    // The average is (2 + 2 + 3 + 5) / 4 = 3. The abstention counts as a participant but not in
    // the divisor; with it the average would be 2.4.
    EXPECT_FLOAT_EQ(result.tally.voteAverage, 3.0f);
    EXPECT_EQ(optionChart().Series(0).Marks().Style(), int(chart::MarksStyle::Percent));
    save(QStringLiteral("option-percent"));
    // Label mode 0 asks for percentages, 1 for counts and 2 for the label together with the
    // percentage.
    draw(3, 2);
    EXPECT_EQ(optionChart().Series(0).Marks().Style(), int(chart::MarksStyle::LabelPercent));
    save(QStringLiteral("option-both"));
    draw(3, 1);
    EXPECT_EQ(optionChart().Series(0).Marks().Style(), int(chart::MarksStyle::Value));
    save(QStringLiteral("option-count"));

    // No answers at all: counts, never percentages.
    vote.liveVotes.fill(-1);
    // Mode 0 asks for percentages again, but with no votes there is no total to divide by, so the
    // marks fall back to counts.
    draw(3, 0);
    EXPECT_EQ(optionChart().Series(0).Marks().Style(), int(chart::MarksStyle::Value));
    save(QStringLiteral("option-no-answers"));

    vote.liveVotes = {1, 2, 3, 4, 5, 4, -1};
    process.screens[0].chartShadow = true;
    process.screens[0].chartShadowColour = 0x404040;
    draw(2, 1);
    EXPECT_EQ(optionChart().Series(0).Marks().Font().Shadow().HorizSize(), 2);
    EXPECT_TRUE(optionChart().Series(0).Marks().Font().Shadow().drawn());
    save(QStringLiteral("option-shadow"));

    // A negative type leaves the picture as it was.
    const QPixmap before = chartLabel->pixmap();
    EXPECT_FALSE(draw(-1).drawn);
    // A pixmap gets a new cache key when it is replaced or altered, so an equal key proves that
    // the label still holds the same picture.
    EXPECT_EQ(chartLabel->pixmap().cacheKey(), before.cacheKey());

    // Eleven options are too many. Unlike a failure that passes silently, this one must also hand
    // a text to the refused callback.
    process.optionCount = 11;
    EXPECT_FALSE(draw(3).drawn);
    EXPECT_FALSE(refusal.isEmpty());
}

// The hosts are tried in a fixed order, and an empty pair stands for a window that is not there.
// Just one label is filled in each call, so the calls peel off the sifter first, then the revote,
// and the run's own label must still be empty until the last one.
TEST_F(ResultChart, VoteChartGoesToTheSifterThenTheRevoteThenTheRun)
{
    QWidget sifterWindow, revoteWindow;
    // These labels live on the stack and are children of the windows above. Declared later, they
    // are destroyed first and leave their parent, so the windows do not delete them again.
    QLabel sifterChart(&sifterWindow), revoteChart(&revoteWindow);
    const VoteChartHost run{&window, chartLabel};
    EXPECT_TRUE(DrawVoteResultChart(workshop, run, {&sifterWindow, &sifterChart}, {&revoteWindow, &revoteChart}, 0, 1));
    EXPECT_FALSE(sifterChart.pixmap().isNull());
    EXPECT_TRUE(revoteChart.pixmap().isNull());
    EXPECT_TRUE(DrawVoteResultChart(workshop, run, {}, {&revoteWindow, &revoteChart}, 0, 1));
    EXPECT_FALSE(revoteChart.pixmap().isNull());
    EXPECT_TRUE(chartLabel->pixmap().isNull());
    EXPECT_TRUE(DrawVoteResultChart(workshop, run, {}, {}, 0, 1));
    EXPECT_FALSE(chartLabel->pixmap().isNull());
}

TEST_F(ResultChart, ChartBoxOutsideTheWindowIsPulledBack)
{
    // The last two numbers lie far outside a window of 1280 by 800. The box then goes to a fifth
    // of the window in both directions: 256 across and 160 down.
    process.screens[0].chartRect = {6000, 3000, 90000, 90000};
    draw(3);
    EXPECT_EQ(optionChart().x(), 256);  // a fifth of 1280
    EXPECT_EQ(optionChart().y(), 160);
}

TEST_F(ResultChart, AverageGraphOptionChartNumbersItsLeftAxis)
{
    process.screens[0].graphType = 4;
    draw(4, 1, ChartWindowKind::AverageGraph);
    const chart::ChartAxisLabels &labels = optionChart().Axis().Left().Labels();
    ASSERT_EQ(labels.Count(), 5);
    // The fixture's scale texts would give Very low here; the average graph's option chart shows
    // the bare option number instead.
    EXPECT_EQ(labels.item(0).Text(), QStringLiteral("1"));
    EXPECT_EQ(labels.item(4).Text(), QStringLiteral("5"));
}

TEST_F(ResultChart, BalanceDistributionCoversTheWindowUnderItsItem)
{
    RiskItem item;
    item.identifierLetter = QStringLiteral("B");
    item.text = QStringLiteral("Late delivery of parts");
    process.items = {RiskItem{}, item};
    process.items[0].identifierLetter = QStringLiteral("A");
    process.graphLabelFont = {QStringLiteral("DejaVu Sans"), 12, false, false, false, false, 0x202020};
    process.graphLabelColour = 0x202020;
    // These counts replace the tally of the fixture's votes. They add up to 1 + 3 + 5 + 2 + 1 = 12
    // participants, which equals the 12 slots only by chance. The array must outlive the draw,
    // since the request holds its address.
    const std::array<int, kTallySlots> counts{0, 1, 3, 5, 2, 0, 0, 1, 0, 0, 0, 0};
    OptionChartRequest r;
    r.window = &window;
    r.img_chart = chartLabel;
    r.assessmentIndex = 0;
    r.kind = ChartWindowKind::Balance;
    r.optionsCount = 12;
    r.startFrom = 0;
    r.counts = &counts;
    r.balanceEntry = QStringLiteral("B: Late delivery of parts");
    const OptionChartResult result = DrawOptionChart(workshop, r);
    ASSERT_TRUE(result.drawn);
    // The position in process.items of the item that the entry names: A is 0 and B is 1.
    EXPECT_EQ(result.balanceItem, 1);
    // The balance window ignores the design's chart box and uses the whole window.
    EXPECT_EQ(optionChart().geometry(), window.rect());
    EXPECT_EQ(optionChart().Header().Text().Item(0), QStringLiteral("B: Late delivery of parts"));
    EXPECT_EQ(optionChart().Series(0).Count(), 12);
    EXPECT_EQ(optionChart().Axis().Bottom().Labels().Count(), 12);
    EXPECT_EQ(result.tally.participantCount, 12);
    save(QStringLiteral("balance-distribution"));
}

TEST_F(ResultChart, ScaleLabelsWrapAndBalanceBandsTurn)
{
    chart::TChart chart;
    chart.resize(1280, 800);
    AxisLabelRequest r;
    r.axisSelector = -1;
    r.optionsCount = 5;
    // Counted from 1, unlike assessmentIndex in the option chart request: 1 takes the texts of
    // scaleTexts[0].
    r.shownAssessment = 1;
    // 1280 pixels at 15 twips each.
    r.areaWidthTwips = 19200;
    SetChartAxisLabels(process, chart, r);
    // Refers to the chart's own labels, so after each further call it shows the new ones.
    const chart::ChartAxisLabels &bottom = chart.Axis().Bottom().Labels();
    ASSERT_EQ(bottom.Count(), 5);
    // Drawn in lines no wider than the limit, broken between words only.
    EXPECT_LE(bottom.MaxWidth(), 175);
    // Lines within a label are separated by a carriage return. Splitting at returns and blanks
    // must give back the original words, which fails if one was cut in two or lost.
    EXPECT_EQ(bottom.item(4).Text().split(QRegularExpression(QStringLiteral("[\r ]"))),
        QStringLiteral("Very high likelihood of it happening").split(QLatin1Char(' ')));

    r.kind = ChartWindowKind::Balance;
    r.optionsCount = 12;
    r.startFrom = 0;
    SetChartAxisLabels(process, chart, r);
    // The balance labels are added from the far end: the last of the twelve stands at value 0 and
    // reads 0.
    EXPECT_EQ(bottom.item(11).Text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(bottom.item(11).Value(), 0);
    EXPECT_EQ(chart.Axis().Bottom().Labels().Angle(), 45);
    // The slots run from 0 to 11, with half a place free at either end.
    EXPECT_DOUBLE_EQ(chart.Axis().Bottom().Minimum(), -0.5);
    EXPECT_DOUBLE_EQ(chart.Axis().Bottom().Maximum(), 11.5);

    r.kind = ChartWindowKind::Scatter;
    r.optionsCount = 5;
    r.startFrom = 1;
    // Mode 2 puts the option number on the scatter scale. Mode 1 puts the first letters of the
    // scale text, as many as scatterScaleLetters says: 3 letters of Very low give Ver.
    process.scatterScaleMode = 2;
    SetChartAxisLabels(process, chart, r);
    EXPECT_EQ(bottom.item(0).Text(), QStringLiteral("1"));
    process.scatterScaleMode = 1;
    process.scatterScaleLetters = 3;
    SetChartAxisLabels(process, chart, r);
    EXPECT_EQ(bottom.item(0).Text(), QStringLiteral("Ver"));
}

TEST_F(ResultChart, HeaderWrapsAndAxisTitleIsCut)
{
    chart::TChart chart;
    chart.resize(800, 500);
    const QString longTitle = QStringLiteral(
        "How likely is it that the supplier misses the delivery date of the second phase of the project plan");
    SetChartTitle(process, chart, 800 * 15, longTitle, QStringLiteral("DejaVu Sans"), true, false, 28);
    EXPECT_GT(chart.Header().Text().Count(), 1);
    EXPECT_EQ(chart.Header().Alignment(), int(chart::TextAlignment::Center));
    // Joining the lines must give the title back unchanged, so wrapping may replace blanks but not
    // drop words.
    EXPECT_EQ(chart.Header().Text().lines().join(QLatin1Char(' ')).simplified(), longTitle);
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("wrapped-header")));

    SetChartTitle(process, chart, 800 * 15, QStringLiteral("Short"), QStringLiteral("DejaVu Sans"), true, false, 20);
    EXPECT_EQ(chart.Header().Text().Count(), 1);
    EXPECT_EQ(chart.Header().Font().Size(), 20);

    // One word far wider than the area: the wrap ends with it on a line of its own.
    SetChartTitle(process, chart, 300 * 15, QStringLiteral("a ") + QString(80, QLatin1Char('W')) + QStringLiteral(" b"),
        QStringLiteral("DejaVu Sans"), false, false, 40);
    EXPECT_GE(chart.Header().Text().Count(), 2);

    // The flag chooses the axis: true is the bottom one, false the left. Asked for 36 points, the
    // doubled title shrinks to 16, is still too long there and ends in dots. The short title below
    // comes out at 28, so it too stays under the size asked for, but keeps its whole text.
    FitLabelText(process, chart, QSizeF(800 * 15, 500 * 15), true, longTitle + longTitle, QStringLiteral("DejaVu Sans"),
        false, false, 36);
    EXPECT_EQ(chart.Axis().Bottom().Title().Font().Size(), 16);
    EXPECT_TRUE(chart.Axis().Bottom().Title().Caption().endsWith(QStringLiteral("...")));
    FitLabelText(process, chart, QSizeF(800 * 15, 500 * 15), false, QStringLiteral("Impact"),
        QStringLiteral("DejaVu Sans"), false, false, 36);
    EXPECT_EQ(chart.Axis().Left().Title().Font().Size(), 28);
    EXPECT_EQ(chart.Axis().Left().Title().Caption(), QStringLiteral("Impact"));
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("cut-axis-title")));
}

// Draws the average chart on a chart of its own and not on the host window, with the list and the
// page buttons that go with it. A test sets fields in process and parts, then calls drawAverage.
// Both keep their values between draws, so what one draw needed must be reset before the next.
class AverageChartDraw : public ResultChart
{
protected:
    void addItems(int count)
    {
        // Appends to the items already there, and each call counts from 0 again, so a second call
        // repeats letters and values.
        for (int i = 0; i < count; ++i) {
            RiskItem item;
            item.identifierIndex = qint16(i);
            // After Z the letters start again with a number: item 26 is A2.
            item.identifierLetter = QString(QChar(u'A' + i % 26)) + (i >= 26 ? QString::number(i / 26 + 1) : QString());
            item.text = QStringLiteral("Risk %1").arg(i + 1);
            item.selectedForVoting = true;
            item.votedOnAssessment[0] = true;
            // 37 and 50 have no common factor, so the first 50 items get different averages from
            // 0.0 to 4.9 in mixed order. They begin 0.0, 3.7, 2.4, 1.1, 4.8, and only item 0 among
            // them has a bar of 0.
            item.savedAverage[0] = float((i * 37) % 50) / 10.0f;
            item.benchmarkValues[0] = 2.5f;
            // Runs through 0.2, 1.2, 2.2 and 3.2, so its largest value differs from that of the
            // saved averages and shows which of the two was drawn.
            item.computedValue = float(i % 4) + 0.2f;
            item.diversity[0] = float(i % 5) / 10.0f;
            process.items.append(item);
        }
        process.overrideRagging = 1;
        process.averageGraphBarColour = 0x40a0ff;
        process.graphLabelColour = 0;
        process.itemPlotFont = {QStringLiteral("DejaVu Sans"), 12, false, false, false, false, 0};
        process.graphLabelFont = process.itemPlotFont;
        process.screens[0].voteKind = VoteKind::Scale;
        process.screens[0].titleFont = {QStringLiteral("DejaVu Sans"), 24, true, false, false, false, 0x202020};
    }
    // Returns the mean that the chart prints in its average annotation.
    double drawAverage()
    {
        parts.List1 = &list;
        parts.previousPage = &previous;
        parts.nextPage = &next;
        return DrawAverageChart(workshop, chart, QSize(1280, 800), parts);
    }
    chart::TChart chart;
    AverageChartParts parts;
    QListWidget list;
    QPushButton previous, next;
};

TEST_F(AverageChartDraw, EachBarStyleWithBenchmarks)
{
    addItems(8);
    process.autoDisplayBenchmarks = 1;
    struct Case
    {
        int style;
        bool gradient;
        bool view3D;
        int benchmarks;
        const char *name;
    } cases[] = {{2, false, false, 0, "column"}, {2, true, false, 1, "column-gradient"}, {20, false, false, 0, "pyramid"},
        {3, true, true, 1, "column3d-gradient"}, {21, false, true, 0, "pyramid3d"}, {19, false, true, 1, "cylinder"}};
    for (const Case &c : cases) {
        process.averageBarStyle = qint16(c.style);
        process.averageGradient = c.gradient ? 1 : 0;
        process.benchmarkStyle = qint16(c.benchmarks);
        drawAverage();
        // One series for the bars and one for the benchmarks. The same chart and list serve all
        // six styles, so the counts of 2 and 8 also prove that a redraw replaces the old content
        // and does not add to it.
        ASSERT_EQ(chart.SeriesCount(), 2) << c.name;
        EXPECT_EQ(chart.Series(0).Count(), 8);
        EXPECT_EQ(chart.Aspect().View3D(), c.view3D) << c.name;
        EXPECT_TRUE(chart.Series(1).Active());
        EXPECT_EQ(list.count(), 8);
        chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("average-") + QLatin1String(c.name)));
    }
}

TEST_F(AverageChartDraw, PagesAnnotationAndAxisTop)
{
    addItems(25);
    process.showAllBars = false;
    process.averageGraphBarCount = 10;
    const double mean = drawAverage();
    EXPECT_TRUE(chart.Tools().Items(0).Active());
    EXPECT_EQ(chart.Page().MaxPointsPerPage(), 10);
    // 25 bars at 10 a page make pages of 10, 10 and 5.
    EXPECT_EQ(chart.Page().Count(), 3);
    EXPECT_FALSE(chart.Page().ScaleLastPage());
    EXPECT_FALSE(previous.isHidden());
    // The highest of these 25 averages is 4.8 on a scale up to 5, and 0.05 is added above that
    // top.
    EXPECT_DOUBLE_EQ(chart.Axis().Left().Maximum(), 5.05);
    EXPECT_EQ(chart.Tools().Items(2).asAnnotation().Text(), QStringLiteral("Average: ") + QString::number(mean, 'f', 2));
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("average-pages")));

    // A bar of 0 on a scale up to 10 shows no mark.
    int zero = -1;
    // The bar is looked up by its value, because its place on the chart need not be its place in
    // process.items.
    for (int p = 0; p < chart.Series(0).Count(); ++p)
        if (chart.Series(0).value(p) == 0)
            zero = p;
    ASSERT_GE(zero, 0);
    EXPECT_FALSE(chart.Series(0).Marks().Item(zero).Visible());

    process.showAllBars = true;
    drawAverage();
    // Showing all bars writes the number of items back into the process, so the earlier 10 is gone
    // after this draw.
    EXPECT_EQ(process.averageGraphBarCount, 25);
    EXPECT_TRUE(previous.isHidden());
    EXPECT_FALSE(chart.Axis().Bottom().Labels().Alternate());

    // The process now has 30 items, still with all bars shown. At 25 the bottom labels fit in one
    // row; at 30 they alternate.
    addItems(5);
    drawAverage();
    EXPECT_TRUE(chart.Axis().Bottom().Labels().Alternate());  // 30 bars a page
}

TEST_F(AverageChartDraw, DiversityAndMultiplot)
{
    addItems(6);
    // Selects the diversity values. They are stored as fractions, so the largest, 0.4 of item 4,
    // is drawn as 40. The annotation stays on although showAverage is off, and names the diversity
    // instead of an average.
    parts.request.averageGraphMode = 25;
    parts.showAverage = false;
    drawAverage();
    EXPECT_EQ(chart.Tools().Items(2).asAnnotation().Text(), QStringLiteral("Diversity"));
    EXPECT_TRUE(chart.Tools().Items(2).Active());
    EXPECT_EQ(chart.Axis().Left().Title().Caption(), QStringLiteral("Diversity"));
    EXPECT_DOUBLE_EQ(chart.Axis().Left().Maximum(), 50.55);  // largest 40: 50.5, then 0.05 more
    EXPECT_EQ(chart.Series(0).ValueFormat(), QStringLiteral("0.00\\%"));
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("average-diversity")));

    // The balance results: percent scores, the axis up to the largest, every second label of 25.
    AverageChartParts balance;
    balance.balanceWindow = true;
    const QList<float> scores{24.6f, 12, 3, 20, 8, 17};
    balance.balanceScores = &scores;
    DrawAverageChart(workshop, chart, QSize(1280, 800), balance);
    // The largest score, 24.6, is rounded up to 25, and 0.05 is added on top.
    EXPECT_DOUBLE_EQ(chart.Axis().Left().Maximum(), 25.05);
    const chart::ChartAxisLabels &left = chart.Axis().Left().Labels();
    ASSERT_EQ(left.Count(), 25);
    EXPECT_FALSE(left.item(0).Visible());
    EXPECT_TRUE(left.item(1).Visible());
    EXPECT_FALSE(left.item(2).Visible());
    EXPECT_TRUE(left.item(24).Visible());
    EXPECT_FALSE(chart.Tools().Items(2).Active());  // no average on the balance window
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("average-balance")));

    parts.request.averageGraphMode = 0;
    // This choice draws computedValue. Its largest value, 3.2, rounds up to 4 and gives five
    // labels, 0 to 4; the saved averages reach 4.8 and would have needed an axis up to 5.
    parts.request.shownAssessment = 10;
    drawAverage();
    EXPECT_DOUBLE_EQ(chart.Axis().Left().Maximum(), 4.05);  // largest bar 3.2
    EXPECT_EQ(chart.Axis().Left().Labels().Count(), 5);
    chart::ChartRenderer::picture(chart).save(picturePath(QStringLiteral("average-multiplot")));
}

}  // namespace
}  // namespace tallix::rirare

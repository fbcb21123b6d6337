// The result charts' rules: the option tally and its statistics, the average bars, the fitting
// of labels, titles and headers, the styles and the score bands.
#include "rirare/specialvotes/ResultCharts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Live answers of keypads 1..n with the spare entry behind them.
QList<qint16> answers(std::initializer_list<qint16> values)
{
    QList<qint16> list(values);
    list.append(0);
    return list;
}

// One vote and the expected tally. Only the first four slots are compared, so a case should keep
// its answers within them.
struct TallyCase
{
    const char *name;
    QList<qint16> live;
    QList<qint16> postal;
    // 0 counts the live answers, 1 the postal ones and 2 both.
    qint16 source;
    bool zeroAbstains;
    int options;
    // The scale value held by slot 0: with 1 an answer of 2 lands in slot 1, with 0 it lands in
    // slot 2.
    int startFrom;
    std::array<int, 4> firstSlots;
    int participants;
    float average;
    float abstains;
};

TEST(OptionTally, CountsAnswersIntoSlotsWithTheirStatistics)
{
    // The average divides by the answers that have a value, not by the participants: -2, 4, 2 with
    // abstaining on gives 3 participants but (4 + 2) / 2 = 3. On the scale from 0, live key 10
    // means 0, so 0, 1, 0, 2 average 3 / 4 = 0.75.
    const TallyCase cases[] = {
        {"two twos and a three", answers({2, 2, 3}), answers({}), 0, false, 5, 1, {0, 2, 1, 0}, 3, 7.0f / 3, 0},
        {"none, abstain and too high count nowhere", answers({-1, -2, 6, 1}), answers({}), 0, false, 5, 1, {1, 0, 0, 0},
            1, 1, 0},
        {"abstain counted as a participant only", answers({-2, 4, 2}), answers({}), 0, true, 5, 1, {0, 1, 0, 1}, 3, 3,
            1},
        {"postal only", answers({1}), answers({3, 3, -1}), 1, false, 5, 1, {0, 0, 2, 0}, 2, 3, 0},
        {"live and postal", answers({1}), answers({2}), 2, false, 5, 1, {1, 1, 0, 0}, 2, 1.5f, 0},
        {"scale from 0: key 0 and postal 0", answers({10, 1}), answers({0, 2}), 2, false, 4, 0, {2, 1, 1, 0}, 4, 0.75f,
            0},
        {"no answers", answers({-1, -1}), answers({}), 0, false, 5, 1, {0, 0, 0, 0}, 0, 0, 0},
    };
    for (const TallyCase &c : cases) {
        TallyInput in;
        in.liveVotes = &c.live;
        in.postalVotes = &c.postal;
        // The spare entry at the end is left out, otherwise its 0 would be read as an answer.
        in.liveKeypads = int(c.live.size()) - 1;
        in.voteSource = c.source;
        in.useZeroForAbstain = c.zeroAbstains;
        in.optionsCount = c.options;
        in.startFrom = c.startFrom;
        const OptionTally t = tallyOptions(in);
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ(t.counts[s], c.firstSlots[s]) << c.name << " slot " << s;
        EXPECT_EQ(t.participantCount, c.participants) << c.name;
        EXPECT_FLOAT_EQ(t.voteAverage, c.average) << c.name;
        EXPECT_FLOAT_EQ(t.abstainCount, c.abstains) << c.name;
    }
}

TEST(OptionTally, TwelveOptionsFromZeroStayInsideTheSlots)
{
    // Postal 12 on a twelve-point scale from 0 would be slot 12, past the last.
    const QList<qint16> live = answers({});
    const QList<qint16> postal = answers({12, 11, 0});
    TallyInput in{&live, &postal, 0, 1, false, 12, 0};
    const OptionTally t = tallyOptions(in);
    // 11 reaches the last slot and 12 is dropped, which leaves two participants. The list holds
    // two zeros, but slot 0 counts one, as the closing spare entry is no answer.
    EXPECT_EQ(t.counts[11], 1);
    EXPECT_EQ(t.counts[0], 1);
    EXPECT_EQ(t.participantCount, 2);

    std::array<int, kTallySlots> preview{};
    // A sample count is the random number times the options, cut to a whole number: 0.99 * 12 =
    // 11.88 gives 11.
    fillPreviewCounts(preview, 12, [] { return 0.99; });
    for (int n : preview)
        EXPECT_EQ(n, 11);
    preview = {};
    preview[1] = 4;
    // Only empty slots within the option count are filled: slot 0 gets 0.5 * 3 = 1.5, cut to 1,
    // and slot 3 lies past the three options.
    fillPreviewCounts(preview, 3, [] { return 0.5; });
    EXPECT_EQ(preview[0], 1);
    EXPECT_EQ(preview[1], 4);  // kept, so a redrawn sample shows the same bar
    EXPECT_EQ(preview[3], 0);
}

TEST(OptionTally, TooManyOptionsAreRefused)
{
    // An empty message means the chart can be drawn. The limit is 12 options, or 10 when the
    // second argument is true.
    EXPECT_TRUE(optionChartLimitMessage(12, false).isEmpty());
    EXPECT_FALSE(optionChartLimitMessage(13, false).isEmpty());
    EXPECT_TRUE(optionChartLimitMessage(10, true).isEmpty());
    EXPECT_FALSE(optionChartLimitMessage(11, true).isEmpty());
}

class AverageChart : public ::testing::Test
{
protected:
    // Appends an item whose results all belong to the first assessment. computedValue is one above
    // the average, so a bar taken from the wrong field has a different height.
    void add(const char *letter, float average, bool voted = true, bool selected = true)
    {
        RiskItem item;
        item.identifierLetter = QString::fromLatin1(letter);
        item.identifierIndex = qint16(process.items.size());
        item.savedAverage[0] = average;
        item.votedOnAssessment[0] = voted;
        item.selectedForVoting = selected;
        item.computedValue = average + 1;
        item.benchmarkValues[0] = 1.234f;
        process.items.append(item);
    }
    RirareProcess process;
};

TEST_F(AverageChart, BarsOfVotedSelectedItemsAndTheMeanOfThoseAboveZero)
{
    add("A", 2.5f);
    add("B", 0);
    add("C", 3.5f);
    add("D", 9, false);
    add("E", 9, true, false);
    process.overrideRagging = 1;
    AverageRequest request;
    const AverageBars bars = averageBars(process, request);
    // D was not voted on and E is not selected, so A, B and C remain. B has a bar at 0 but is left
    // out of the mean: (2.5 + 3.5) / 2 = 3. The benchmark 1.234 is rounded to two decimals.
    ASSERT_EQ(bars.bars.size(), 3u);
    EXPECT_EQ(bars.bars[1].label, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(bars.bars[1].value, 0);
    EXPECT_DOUBLE_EQ(bars.bars[0].benchmark, 1.23);
    EXPECT_DOUBLE_EQ(bars.mean, 3);

    // The multiplot plots every selected item, voted or not, never in band colours.
    request.shownAssessment = 10;
    process.overrideRagging = 0;
    EXPECT_EQ(averageBars(process, request).bars.size(), 4u);
}

TEST_F(AverageChart, BandsColourAndFilterTheBars)
{
    add("A", 2);
    add("B", 3.5f);
    add("C", 9);
    process.averageGraphBarColour = 111;
    // A band holds its colour, lower limit, upper limit and text. Neighbours share a limit, so the
    // value 2 fits two bands, and the lower band must win.
    process.assessments[0].bands[0] = {10, 0, 2, {}};
    process.assessments[0].bands[1] = {20, 2, 4, {}};
    process.assessments[0].bands[2] = {30, 4, 6, {}};
    AverageRequest request;
    // B with 3.5 falls into this band, from 2 to 4, and its bar disappears.
    request.bandHidden[1] = true;
    const AverageBars bars = averageBars(process, request);
    ASSERT_EQ(bars.bars.size(), 2u);
    EXPECT_EQ(bars.bars[0].colour, 10);  // equal to the upper limit: that band
    EXPECT_EQ(bars.bars[1].colour, 111);  // above every band: kept, bar colour
}

TEST_F(AverageChart, BalanceScoresSetTheAxisTop)
{
    add("A", 0);
    add("B", 0);
    int top = 0;
    // The axis top comes back through the last argument and follows the highest score. Halves go
    // to the even number, so 44.5 gives 44 where 44.6 gives 45.
    balanceBars(process, {44.6f, 12}, {}, top);
    EXPECT_EQ(top, 45);
    balanceBars(process, {44.5f, 12}, {}, top);
    EXPECT_EQ(top, 44);
}

TEST(ResultCharts, ValueRulesAsTables)
{
    // A whole number stays as it is and a fraction goes up, however small: 0.01 gives 1.
    const std::pair<double, int> tops[] = {{3.2, 4}, {4, 4}, {0, 0}, {0.01, 1}};
    for (auto [m, top] : tops)
        EXPECT_EQ(roundUpTop(m), top) << m;
    // The top lies half a point above a step, and a value on a step moves to the next one, so 50
    // gives 75.5. A value of 0 gets the full 100.5.
    const std::pair<double, double> diversity[] = {{37, 50.5}, {50, 75.5}, {0, 100.5}, {99, 100.5}};
    for (auto [v, top] : diversity)
        EXPECT_DOUBLE_EQ(diversityAxisMaximum(v), top) << v;
    // The limit grows in proportion to the width: 15360 is 0.8 of 19200, and 140 is 0.8 of 175.
    EXPECT_DOUBLE_EQ(axisLabelLimit(19200), 175);
    EXPECT_DOUBLE_EQ(axisLabelLimit(15360), 140);
}

TEST(ResultCharts, BalanceBandsAndThinning)
{
    // Index 11 stands apart from the order of the others: it is the band for 0 and takes position
    // 0, which moves index 0 to position 1.
    EXPECT_EQ(balanceBandText(11), QStringLiteral("0"));
    EXPECT_EQ(balanceBandPosition(11), 0);
    EXPECT_EQ(balanceBandText(0), QStringLiteral("<10"));
    EXPECT_EQ(balanceBandPosition(0), 1);
    QList<int> shown;
    for (int i = 0; i < 25; ++i)
        if (balanceLabelVisible(i, 25))
            shown << i + 1;
    // The index counts from 0 and the label from 1. With 25 labels every second one is shown, and
    // the last is added although it is off the step.
    EXPECT_EQ(shown, (QList<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25}));
    EXPECT_FALSE(balanceLabelVisible(0, 12));
    EXPECT_TRUE(balanceLabelVisible(1, 12));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(balanceLabelVisible(i, 9));
    // A top of 67 keeps 60 and 67, not 66 a point below it.
    shown.clear();
    // The step is 6 here, so 66 would be next in line before the last label.
    for (int i = 0; i < 67; ++i)
        if (balanceLabelVisible(i, 67))
            shown << i + 1;
    EXPECT_EQ(shown, (QList<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 67}));
}

// Every character one unit wide; the widest line counts.
double charWidth(const QString &text)
{
    double widest = 0;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
        widest = std::max<double>(widest, line.size());
    return widest;
}

TEST(ResultCharts, AxisLabelsWrapAtSpacesNeverInsideAWord)
{
    // The first line has exactly 11 characters, so a line as wide as the limit still fits. The
    // return character takes the place of the space.
    EXPECT_EQ(wrapAxisLabel(QStringLiteral("very likely to happen"), 11, charWidth),
        QStringLiteral("very likely\rto happen"));
    // The first word has 15 characters against a limit of 5 and is still kept whole.
    EXPECT_EQ(wrapAxisLabel(QStringLiteral("extraordinarily likely"), 5, charWidth),
        QStringLiteral("extraordinarily\rlikely"));
    EXPECT_EQ(wrapAxisLabel(QString(), 5, charWidth), QString());
}

TEST(ResultCharts, HeaderLinesWrapAndALongWordStandsAlone)
{
    EXPECT_EQ(wrapHeaderLines(QStringLiteral("aa bb cc dd"), 6, charWidth),
        (QStringList{QStringLiteral("aa bb"), QStringLiteral("cc dd ")}));
    // A word wider than the label: alone on its line, and the wrap ends.
    EXPECT_EQ(wrapHeaderLines(QStringLiteral("a enormousword b"), 4, charWidth),
        (QStringList{QStringLiteral("a"), QStringLiteral("enormousword"), QStringLiteral("b ")}));
    // A word that occurs twice stays in its line when a later word is taken back off.
    EXPECT_EQ(wrapHeaderLines(QStringLiteral("to to be"), 6, charWidth),
        (QStringList{QStringLiteral("to to"), QStringLiteral("be ")}));
}

TEST(ResultCharts, ShrinkingAndSizeSearchEnd)
{
    // A text that never fits stops at 1 point.
    EXPECT_EQ(shrinkHeaderSize(40, 1000, [](int) { return 5000.0; }), 1);
    // The size goes down until the text fits: 34 * 30 = 1020 is too wide, 33 * 30 = 990 is not.
    EXPECT_EQ(shrinkHeaderSize(40, 1000, [](int size) { return size * 30.0; }), 33);
    // A font that never reaches the size: the search gives up.
    EXPECT_EQ(drawingFontSize(20, [](int) { return 8.0; }), 20);
    // The search looks for the size at which the font reports the wanted 20, here 22 - 2. When it
    // gives up, the wanted size comes back unchanged.
    EXPECT_EQ(drawingFontSize(20, [](int size) { return size - 2.0; }), 22);
}

TEST(ResultCharts, AxisTitlesFitAsTable)
{
    // The width is characters times size, so the cases can be worked out by hand. Ten characters
    // at 20 take exactly 200 and fit. At 16 they take 160 against 100, so the text is cut to six
    // characters, 96 wide, and the dots are added without being counted.
    const auto width = [](const QString &text, int size) { return double(text.size() * size); };
    struct Case
    {
        const char *text;
        int size;
        double limit;
        int wantSize;
        const char *wantCaption;
    } cases[] = {
        {"abcd", 36, 1000, 28, "abcd"},  // capped at 28
        {"abcd", 20, 1000, 20, "abcd"},  // fits unchanged
        {"abcdefghij", 28, 200, 20, "abcdefghij"},  // shrunk until it fits
        {"abcdefghij", 28, 100, 16, "abcdef..."},  // cut at 16 points
    };
    for (const Case &c : cases) {
        const FittedTitle t = fitAxisTitle(QString::fromLatin1(c.text), c.size, c.limit, width);
        EXPECT_EQ(t.size, c.wantSize) << c.text;
        EXPECT_EQ(t.caption, QString::fromLatin1(c.wantCaption)) << c.text;
    }
}

TEST(ResultCharts, OptionChartStyles)
{
    // Style numbers have gaps: 7 has no style although 19 and 20 do. The result must therefore be
    // tested before it is read.
    EXPECT_FALSE(optionChartStyle(-1));
    EXPECT_FALSE(optionChartStyle(7));
    const auto none = optionChartStyle(0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->type, 3);
    EXPECT_EQ(none->seriesClass, 23);
    EXPECT_TRUE(none->view3D);
    EXPECT_TRUE(optionChartStyle(4)->horizontal);
    EXPECT_FALSE(optionChartStyle(4)->view3D);
    EXPECT_TRUE(optionChartStyle(5)->view3D);
    EXPECT_EQ(optionChartStyle(19)->barStyle, 3);
    EXPECT_EQ(optionChartStyle(20)->barStyle, 1);
    EXPECT_FALSE(optionChartStyle(20)->view3D);
    // The second argument tells whether there are answers. Without them style 0 falls back to mark
    // style 0.
    EXPECT_EQ(optionMarksStyle(0, true), 1);
    EXPECT_EQ(optionMarksStyle(0, false), 0);  // no answers: counts
    EXPECT_EQ(optionMarksStyle(2, true), 3);
    // The same number can look different in the two charts: style 20 has bar style 1 in both, but
    // style 0 gives bar style 6 here.
    EXPECT_EQ(averageBarStyle(0, true)->barStyle, 6);
    EXPECT_EQ(averageBarStyle(20, true)->barStyle, 1);
    EXPECT_FALSE(averageBarStyle(7, false));
}

TEST(ResultCharts, AverageTexts)
{
    // The first argument is the style number: 19 changes the wording to cumulative and 25 to
    // diversity. The last argument drops the percent sign from the diversity format.
    EXPECT_EQ(averageTexts(0, 3.2, false).annotation, QStringLiteral("Average: 3.20"));
    EXPECT_EQ(averageTexts(19, 3.2, false).annotation, QStringLiteral("Cumulative Average: 3.20"));
    const AverageTexts d = averageTexts(25, 3.2, false);
    EXPECT_EQ(d.annotation, QStringLiteral("Diversity"));
    EXPECT_EQ(d.valueFormat, QStringLiteral("0.00%"));
    EXPECT_EQ(averageTexts(25, 3.2, true).valueFormat, QStringLiteral("0.00"));
}

TEST(ResultCharts, ChartBoxIsPulledBackIntoTheWindow)
{
    const ScreenRect r = placeChartBox({100, 50, 2000, 900}, 1000, 800);
    // A box that lies outside is not moved just to the edge but to a fifth of the window: 200 of
    // 1000 and 160 of 800. The negative values below come back as 0.
    EXPECT_FLOAT_EQ(r.left, 200);
    EXPECT_FLOAT_EQ(r.top, 160);
    const ScreenRect n = placeChartBox({100, 50, -5, -1}, 1000, 800);
    EXPECT_FLOAT_EQ(n.left, 0);
    EXPECT_FLOAT_EQ(n.top, 0);
}

TEST(ResultCharts, PlottableAssessments)
{
    RirareProcess p;
    for (int i : {0, 1, 2, 5})
        p.assessments[size_t(i)].active = true;
    // Four assessments are active. The entry 2 takes one of them out, while 9 matches no active
    // one and changes nothing, which leaves 3.
    p.cofIAssessment = {2, 9};
    EXPECT_EQ(countPlottableAssessments(p), 3);
}

}  // namespace
}  // namespace tallix::rirare

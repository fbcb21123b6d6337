/*
 * Checks the arithmetic that turns averages, diversities and computed values into positions on a
 * scatter plot, and the scales drawn along its axes. A value becomes a pair of value and maximum,
 * then a fraction of the axis, then a point inside the axis box; the scale tests cover step
 * counts, step lengths and texts. Regular axes run from the first voting point to the last, so n
 * points make n - 1 steps, while skew axes give each point a cell of its own. Assessment 10 is the
 * computed one, and its maximum is derived from the other scales.
 */
#include "rirare/graph/PlotGeometry.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Each entry is an assessment number counted from 1 and its number of voting points, which are
// named p1, p2 and so on.
RirareProcess processWithScales(std::initializer_list<std::pair<int, int>> points)
{
    RirareProcess process;
    for (auto [a, n] : points)
        for (int k = 0; k < n; ++k)
            process.scaleTexts[size_t(a - 1)].append(QStringLiteral("p%1").arg(k + 1));
    return process;
}

TEST(PlotGeometry, AxisBoxOfAWindow)
{
    const AxisBox box = axisBox(12000, 9000, 15);
    EXPECT_DOUBLE_EQ(box.x1, 1920);
    EXPECT_DOUBLE_EQ(box.x2, 11400);
    EXPECT_DOUBLE_EQ(box.y1, 960);
    // The third argument moves the bottom edge by four times its value, here to 7140. The box is
    // 11400 - 1920 = 9480 wide.
    EXPECT_DOUBLE_EQ(box.y2, 7080 + 4 * 15);
}

TEST(PlotGeometry, AxisFraction)
{
    struct Case { float value, maximum, fraction; };
    // Zero of zero is placed at the start of the axis, while another value over zero, a negative
    // value or a negative maximum is off the axis.
    for (const Case &c : {Case{5, 5, 1}, Case{0, 0, 0}, Case{2, 0, kOffAxis}, Case{1, -1, kOffAxis},
             Case{3.5f, 7, 0.5f}, Case{-0.1f, 5, kOffAxis}, Case{0, 4, 0}})
        EXPECT_FLOAT_EQ(propVal(c.value, c.maximum), c.fraction) << c.value << " of " << c.maximum;
}

TEST(PlotGeometry, AveragesLandOnTheAxisOrInTheirCells)
{
    RirareProcess process = processWithScales({{1, 5}});
    const AxisBox box = axisBox(12000, 9000, 15);
    RiskItem item;
    // Runs the whole path from average to x; a step of 0 selects the regular axis and a cell width
    // the skew one.
    const auto xOf = [&](float average, double step) {
        item.savedAverage[0] = average;
        const AxisValue v = itemAxisValue(process, item, 1, 5, false, 0);
        return plotPoint(box, step, 0, propVal(v.value, v.maximum), 0).x();
    };
    // Regular: 1 on the axis start, 3 mid-axis, 5 at its end; 3.46 is plotted as 3.5.
    EXPECT_DOUBLE_EQ(xOf(1, 0), box.x1);
    EXPECT_DOUBLE_EQ(xOf(3, 0), box.x1 + box.width() / 2);
    EXPECT_DOUBLE_EQ(xOf(5, 0), box.x2);
    // Averages are rounded to one decimal and counted from the first point: 3.46 becomes 3.5, and
    // (3.5 - 1) / (5 - 1) = 2.5 / 4.
    EXPECT_NEAR(xOf(3.46f, 0), box.x1 + box.width() * 2.5 / 4, 0.01);
    // Skew with five cells: vote k on the centre of cell k.
    const double cell = box.width() / 5;
    EXPECT_NEAR(xOf(1, cell), box.x1 + cell / 2, 0.01);
    // Vote 3 lies half-way, so it is half a cell plus half of the remaining four cells from the
    // start, 2.5 cells.
    EXPECT_NEAR(xOf(3, cell), box.x1 + 2.5 * cell, 0.01);
    // A result outside the axis lands far off the window.
    EXPECT_LT(xOf(0, 0), -1000 * box.width() + box.x1 + 1);
}

TEST(PlotGeometry, ValuesOfBalanceComputedAndDiversityAxes)
{
    RirareProcess process = processWithScales({{1, 5}, {2, 5}});
    process.screens[1].voteKind = VoteKind::Balance;
    RiskItem item;
    item.savedAverage = {3, 62.5f};
    item.diversity = {0.25f};
    item.computedValue = 7.26f;
    struct Case { int assessment; qsizetype upper; bool diversity; float value, maximum; };
    // A vote of 3 on five points is 2 of 4. A balance score is used as it stands against 100, the
    // computed value is rounded to 7.3 against the maximum passed in, and a diversity of 0.25
    // becomes 25 of 100.
    for (const Case &c : {Case{1, 5, false, 2, 4}, Case{2, 5, false, 62.5f, 100}, Case{10, 0, false, 7.3f, 20},
             Case{1, 5, true, 25, 100}}) {
        const AxisValue v = itemAxisValue(process, item, c.assessment, c.upper, c.diversity, 20);
        EXPECT_FLOAT_EQ(v.value, c.value) << c.assessment;
        EXPECT_FLOAT_EQ(v.maximum, c.maximum) << c.assessment;
    }
}

TEST(PlotGeometry, OverlayGridSizeFromTheFirstCompletePair)
{
    RirareProcess process = processWithScales({{1, 5}, {2, 7}});
    struct Case { PlotPairs pairs; bool skew; float scaleMaximum; int lo, hi; };
    // Each row holds four pairs, with -1 for an unused entry. A regular grid has one step fewer
    // than voting points and 0 for a computed side. A skew grid takes the maximum for a computed
    // side: 36.5 is kept as 36, but 37 falls back to 5 cells.
    const Case cases[] = {
        {{1, 2, -1, -1, -1, -1, -1, -1}, false, 0, 4, 6},
        {{1, 2, -1, -1, -1, -1, -1, -1}, true, 0, 5, 7},
        {{10, 2, -1, -1, -1, -1, -1, -1}, false, 0, 0, 6},
        {{-1, -1, -1, -1, 10, 10, -1, -1}, true, 37, 5, 5},
        {{-1, -1, -1, -1, -1, -1, 10, 10}, true, 36.5f, 36, 36},
        {{-1, -1, 10, 2, 1, 2, -1, -1}, true, 12, 12, 7},
        {{-1, -1, -1, -1, 2, 1, -1, -1}, false, 0, 6, 4},
    };
    for (const Case &c : cases) {
        int lo = 0, hi = 0;
        if (c.skew)
            selectBoundsSkew(process, c.pairs, c.scaleMaximum, lo, hi);
        else
            selectBoundsRegular(process, c.pairs, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.pairs[0] << c.pairs[2] << c.pairs[4];
        EXPECT_EQ(hi, c.hi) << c.pairs[0] << c.pairs[2] << c.pairs[4];
    }
}

TEST(PlotGeometry, ScaleAssessmentsFollowTheLastPairInUse)
{
    // The last pair whose second entry is set supplies the scale: the horizontal axis takes that
    // second entry, the vertical axis the first. In the next row the pair 6, -1 is passed over and
    // 3, 4 gives 3. With no such pair the first entry of the row is used.
    EXPECT_EQ(horizontalScaleAssessment({1, 2, 3, 4, -1, -1, -1, 5}), 5);
    EXPECT_EQ(verticalScaleAssessment({1, 2, 3, 4, -1, -1, 6, -1}), 3);
    EXPECT_EQ(verticalScaleAssessment({7, -1, -1, -1, -1, -1, -1, -1}), 7);
}

TEST(PlotGeometry, ComputedAxisMaximumByKind)
{
    RirareProcess process = processWithScales({{1, 5}, {2, 7}, {3, 8}});
    process.multiplotSettings.included = {true, true};
    // The included scales have 5 and 7 points: sum 12, highest 7 for both kinds 1 and 2, product
    // 35, average 6. The 8 points of the third scale must not show.
    const float expected[] = {12, 7, 7, 35, 6};
    for (int kind = 0; kind < 5; ++kind) {
        process.multiplotSettings.kind = qint16(kind);
        EXPECT_FLOAT_EQ(multiplotMaximum(process), expected[kind]) << kind;
    }
    // The loop leaves kind at 4, the average, so this is (5 + 8) / 2 = 6.5.
    process.multiplotSettings.included = {true, false, true};
    EXPECT_FLOAT_EQ(multiplotMaximum(process), 6) << "6.5 goes to the even neighbour";
    process.multiplotSettings.included = {};
    EXPECT_FLOAT_EQ(multiplotMaximum(process), 0) << "an average over nothing";
}

TEST(PlotGeometry, ScalesOfVotingPoints)
{
    RirareProcess process = processWithScales({{1, 5}});
    process.scaleTexts[0][0] = QStringLiteral("R&D");
    float maximum = 0;
    const AxisScale regular = buildScale(process, 1, true, false, false, 8000, maximum);
    EXPECT_EQ(regular.steps, 4);
    // Five points leave four gaps, 8000 / 4 = 2000, while five skew cells are 8000 / 5 = 1600
    // wide.
    EXPECT_EQ(regular.step, 2000);
    EXPECT_EQ(regular.texts, QStringList({"R&D", "p2", "p3", "p4", "p5"}));
    const AxisScale skew = buildScale(process, 1, false, true, false, 8000, maximum);
    EXPECT_EQ(skew.steps, 5);
    EXPECT_EQ(skew.step, 1600);
    EXPECT_EQ(skew.texts.size(), 6);
    EXPECT_EQ(skew.texts.last(), QString()) << "the spare text";

    process.scatterScaleMode = 1;
    process.scatterScaleLetters = 2;
    EXPECT_EQ(buildScale(process, 1, true, false, false, 8000, maximum).texts.first(), QStringLiteral("R&"));
    process.scatterScaleMode = 2;
    const AxisScale numbers = buildScale(process, 1, false, true, false, 8000, maximum);
    EXPECT_EQ(numbers.texts, QStringList({"1", "2", "3", "4", "5", ""}));

    process.scatterScaleMode = 0;
    const AxisScale diversity = buildScale(process, 1, true, false, true, 8000, maximum);
    EXPECT_EQ(diversity.texts, QStringList({"0", "20", "40", "60", "80", "100"}));
    EXPECT_FLOAT_EQ(maximum, 100);

    RirareProcess undefined = processWithScales({{2, 1}});
    // One voting point leaves no gap, so a caller must expect a step count of zero or less.
    EXPECT_LE(buildScale(undefined, 2, true, false, false, 8000, maximum).steps, 0);
}

TEST(PlotGeometry, ComputedScaleTopFromTheLargestValue)
{
    RirareProcess process = processWithScales({{1, 5}});
    process.items.append(RiskItem{});
    struct Case { float largest; bool horizontal; float top; };
    // The top is the next of 5, 10 or 20 that holds the largest value. At 10.004 the axes differ:
    // across, the small excess is ignored, while up it moves the top to 20.
    for (const Case &c : {Case{12.3f, true, 20}, Case{4.2f, true, 5}, Case{7, true, 10}, Case{10.004f, true, 10},
             Case{10.004f, false, 20}}) {
        process.items[0].computedValue = c.largest;
        // Passed by reference: the held 12 sets the number of steps and is then replaced by the
        // new top.
        float maximum = 12;
        const AxisScale scale = buildScale(process, 10, c.horizontal, false, false, 8000, maximum);
        EXPECT_FLOAT_EQ(maximum, c.top) << c.largest << (c.horizontal ? " across" : " up");
        EXPECT_EQ(scale.steps, 12) << "the steps follow the maximum held before";
    }
    process.multiplotSettings.kind = 1;
    process.scaleStartValue = 1;
    float maximum = 5;
    const AxisScale highest = buildScale(process, 10, true, false, false, 8000, maximum);
    // With kind 1 and a start value of 1, a maximum of 5 gives texts from 1, not 0.
    EXPECT_EQ(highest.texts, QStringList({"1", "2", "3", "4", "5"}));
}

TEST(PlotGeometry, ComputedScaleOfManyPointsKeepsToAThousandSteps)
{
    EXPECT_EQ(niceScaleStep(1000), 1);
    EXPECT_EQ(niceScaleStep(1001), 2);
    // Steps come from the series 1, 2, 5, 10 and so on. For 2500 a step of 2 would still make 1250
    // steps, so 5 is taken, making 500.
    EXPECT_EQ(niceScaleStep(2500), 5);
    EXPECT_EQ(niceScaleStep(100000), 100);

    RirareProcess process = processWithScales({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}});
    process.multiplotSettings.included = {true, true, true, true, true};
    process.multiplotSettings.kind = 3;
    float maximum = multiplotMaximum(process);
    // Five scales of 10 points multiplied give 10 to the fifth power. With a step of 100 that is
    // 1000 steps and, counting both ends, 1001 texts.
    ASSERT_FLOAT_EQ(maximum, 100000);
    const AxisScale scale = buildScale(process, 10, true, false, false, 9480, maximum);
    EXPECT_EQ(scale.steps, 1000);
    EXPECT_EQ(scale.texts.size(), 1001);
    EXPECT_EQ(scale.texts[1], QStringLiteral("100"));
    EXPECT_EQ(scale.texts.last(), QStringLiteral("100000"));
    // A scale within the limit keeps one step per point.
    maximum = 999;
    EXPECT_EQ(buildScale(process, 10, true, false, false, 9480, maximum).steps, 999);
}

}  // namespace
}  // namespace tallix::rirare

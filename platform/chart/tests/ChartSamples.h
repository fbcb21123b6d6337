/*
 * Sets up charts with one series of answer counts, as bars or as a pie, and makes repeatable
 * random counts of the kind those builders take. Each builder first removes the chart's old
 * series, so one chart can be refilled again and again and its data is always series 0. Point
 * index equals answer position throughout, which ties counts, colours and axis labels together.
 * Callers restyle marks, panel or point colours after the builder returns, since a later build
 * would set many of them again.
 */
#pragma once

// Charts set up the way the result chart builders set them up, for the tests and benchmarks.

#include "platform/chart/TChart.h"

#include <QRandomGenerator>
#include <vector>

namespace tallix::chart::samples {

// The answer colours of a vote (Windows colour values).
inline const std::vector<OleColor> &answerColours()
{
    // Built once on the first call and then shared, so callers may keep the returned reference.
    static const std::vector<OleColor> colours = {
        oleRgb(31, 119, 180),
        oleRgb(255, 127, 14),
        oleRgb(44, 160, 44),
        oleRgb(214, 39, 40),
        oleRgb(148, 103, 189),
        oleRgb(140, 86, 75),
        oleRgb(227, 119, 194),
        oleRgb(127, 127, 127),
        oleRgb(188, 189, 34),
        oleRgb(23, 190, 207),
        oleRgb(57, 59, 121),
    };
    return colours;
}

// Positions 0 to 10 take their own entry; later ones wrap by ten, not eleven, so 11 gives entry 1,
// 20 gives entry 0, and the last entry serves position 10 alone. The position must not be
// negative, as it indexes the list unchecked.
inline OleColor answerColour(int position)
{
    const auto &c = answerColours();
    return c[size_t(position <= 10 ? position : position % 10)];
}

// A column (or horizontal bar) result: one point per answer, labelled 1, 2, ..., marks as
// percentages, custom labels on the answer axis.
inline void buildBarChart(TChart &chart, const std::vector<double> &counts, bool horizontal = false,
    bool view3D = false, int barStyle = 0)
{
    chart.RemoveAllSeries();
    chart.Legend().setVisible(false);
    chart.Aspect().setView3D(view3D);
    chart.Aspect().setChart3DPercent(40);
    chart.Aspect().setOrthogonal(true);
    const int s = chart.AddSeries(horizontal ? SeriesClass::HorizBar : SeriesClass::Bar);
    ChartSeries &series = chart.Series(s);
    BarSeries &bar = series.asBar();
    bar.setAutoMarkPosition(false);
    bar.BarPen().setVisible(false);
    bar.setBarStyle(barStyle);
    // A zero count is added like any other, so its slot on the answer axis stays.
    for (size_t a = 0; a < counts.size(); ++a)
        series.Add(counts[a], QString(), answerColour(int(a)));
    series.Marks().setTransparent(true);
    series.Marks().setArrowLength(20);
    series.Marks().Arrow().setVisible(false);
    series.Marks().setStyle(int(MarksStyle::Percent));
    series.Marks().Font().setSize(20);
    series.Marks().Font().setBold(true);
    series.setValueFormat(QStringLiteral("0"));
    series.setPercentFormat(QStringLiteral("0%"));
    chart.Panel().setMarginTop(4);
    chart.Panel().setMarginRight(view3D ? 10 : 3);
    chart.Panel().setMarginBottom(8);
    if (!view3D)
        chart.Walls().Back().setVisible(false);
    ChartAxis &answers = horizontal ? chart.Axis().Left() : chart.Axis().Bottom();
    answers.Labels().Clear();
    answers.Labels().Font().setSize(18);
    chart.Axis().Left().Labels().Font().setSize(14);
    chart.Axis().Bottom().Labels().Font().setSize(14);
    // Points count from 0 but voters' answers from 1, so position 0 is labelled "1".
    for (int j = 0; j < series.Count(); ++j)
        answers.Labels().Add(j, QString::number(j + 1));
    answers.setIncrement(1);
    // The fixed range leaves half a slot beyond the first and last bar: three answers run from
    // -0.5 to 2.5, with bars centred on 0, 1 and 2.
    answers.setAutomatic(false);
    answers.setMinimum(-0.5);
    answers.setMaximum(series.Count() - 0.5);
}

// Counts of an 11-answer vote from a number of keypads (the same for the same seed).
inline std::vector<double> voteCounts(int keypads, int answers = 11, quint32 seed = 7)
{
    QRandomGenerator rng(seed);
    std::vector<double> counts(size_t(answers), 0.0);
    // Two draws summed, less 0.6 and folded by the absolute value, favour the lower answers: 0.5
    // and 0.4 give 0.3, times 11 times 0.7 is 2.31, so slot 2.
    for (int k = 0; k < keypads; ++k) {
        // A skewed spread, like a real audience.
        const int a = int(std::min<double>(
            answers - 1, std::abs(rng.generateDouble() + rng.generateDouble() - 0.6) * answers * 0.7));
        counts[size_t(a)] += 1;
    }
    return counts;
}

inline void buildPieChart(TChart &chart, const std::vector<double> &counts, bool donut, bool view3D)
{
    chart.RemoveAllSeries();
    chart.Legend().setVisible(false);
    chart.Aspect().setView3D(view3D);
    chart.Aspect().setElevation(315);
    chart.Aspect().setChart3DPercent(50);
    const int s = chart.AddSeries(donut ? SeriesClass::Donut : SeriesClass::Pie);
    ChartSeries &series = chart.Series(s);
    series.asPie().setCircled(true);
    for (size_t a = 0; a < counts.size(); ++a) {
        // An answer without votes still gets a point, unlabelled and colourless, so that later
        // slices keep their index and colour.
        if (counts[a] > 0)
            series.Add(counts[a], QString::number(a + 1) + QStringLiteral(": "), answerColour(int(a)));
        else
            series.Add(0, QString(), kNoColor);
    }
    series.Marks().setTransparent(true);
    series.Marks().Arrow().setVisible(false);
    series.Marks().setStyle(int(MarksStyle::LabelPercent));
    series.Marks().setArrowLength(14);
    series.Marks().Font().setSize(18);
    series.Marks().Font().setBold(true);
    series.setValueFormat(QStringLiteral("0"));
    series.setPercentFormat(QStringLiteral("0%"));
    chart.Panel().setMarginTop(4);
    chart.Panel().setMarginRight(view3D ? 10 : 3);
}

}  // namespace tallix::chart::samples

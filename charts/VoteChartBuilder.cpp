/*
 * Builds the column, bar, pie and donut charts of a vote. BuildVoteChart tallies the responses,
 * adds empty series to the window's charts, fills them, and then styles, sorts and shows them;
 * marks and sorting work on existing points, so this order must hold. A vote with a second chart
 * and sequence display 0 goes on to BuildMultiSeriesChart, which rebuilds everything: chart 0 for
 * the sum, chart 1 for the iterations side by side, and one chart from number 2 on for each
 * iteration. NameIterations titles and colours the series of chart 1 and therefore needs them in
 * place.
 */
#include "charts/VoteChartBuilder.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/CorrectAnswerMarks.h"
#include "common/Val.h"
#include "platform/chart/ChartContrast.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tallix::charts {

using namespace tallix::chart;

namespace {

constexpr int kPreviewBorderX = 4;
constexpr int kPreviewBorderY = 22;

// Columns and horizontal bars are different series classes. The choice rests on the same isBarType
// test that addVoteSeries uses to create the series, so the view matches the class.
chart::BarSeries &barView(ChartSeries &s, int voteType)
{
    return isBarType(voteType) ? s.asHorizBar() : s.asBar();
}

QString numberText(double v)
{
    return doubleText(v);
}

}  // namespace

QString abstainText(int count)
{
    return QStringLiteral("Abstains - ") + QString::number(count);
}

// Adds one series without points; the callers fill it. The result is false, with nothing added,
// for types that are neither pie, column nor bar, and callers must not index a new series then.
bool addVoteSeries(
    ChartData data, TChart &chart, int chartNumber, bool applyBarSize, bool fillColumns, bool zeroDepth)
{
    const auto &def = data.def;
    const auto &o = def.Options;
    const int t = def.VoteType;
    if (isPieType(t)) {
        const int n = chart.AddSeries(t == 13 || t == 14 ? SeriesClass::Donut : SeriesClass::Pie);
        auto &pie = chart.Series(n).asPie();
        pie.PiePen().setVisible(o.OutlineOn);
        pie.PiePen().setColor(o.OutlineColour);
        pie.setCircled(true);
        chart.Aspect().setElevation(def.PieElevation);
        return true;
    }
    if (!isColumnType(t) && !isBarType(t))
        return false;
    const bool horizontal = isBarType(t);
    chart.setTag(horizontal ? QStringLiteral("asHorizBar") : QStringLiteral("asBar"));
    const int n = chart.AddSeries(horizontal ? SeriesClass::HorizBar : SeriesClass::Bar);
    auto &bar = barView(chart.Series(n), t);
    bar.setAutoMarkPosition(false);
    bar.BarPen().setVisible(o.OutlineOn);
    bar.BarPen().setColor(o.OutlineColour);
    bar.setAutoBarSize(true);
    // Horizontal bars take the fill style in any case, columns just when the caller asks. Fill
    // style 1 shows the pen even if the outline is off, so this has to follow the outline setting
    // above.
    if (horizontal || fillColumns) {
        bar.BarBrush().setStyle(o.FillStyle);
        if (o.FillStyle == 1)
            bar.BarPen().setVisible(true);
    }
    // A spacing of 0, or a chart number beyond the stored list, leaves the automatic bar width in
    // force. A fixed width needs the automatic sizing switched off first.
    if (applyBarSize && chartNumber < o.BarSpacing.size() && o.BarSpacing[chartNumber] != 0) {
        bar.setAutoBarSize(false);
        bar.setBarWidth(int(roundHalfEven(o.BarSpacing[chartNumber])));
    }
    // A stored depth of 0 normally means that the depth is left alone; with zeroDepth it is
    // applied as a real 0.
    if (chartNumber < o.BarDepth.size() && (zeroDepth || o.BarDepth[chartNumber] != 0))
        bar.setDepthPercent(o.BarDepth[chartNumber]);
    if (t == 9 || t == 10)
        bar.setBarStyle(int(BarStyle::Cylinder));
    else if (t == 11 || t == 12)
        bar.setBarStyle(int(BarStyle::Pyramid));
    return true;
}

// Sets the font, formats and content of a series' marks from the vote's marks style. Pie labels
// are changed in place for each existing point, so the points must be there first, and a second
// call on the same pie would add the colon twice.
void styleSeriesMarks(ChartData data, ChartSeries &series, OleColor markColour)
{
    const auto &def = data.def;
    auto &marks = series.Marks();
    marks.setTransparent(true);
    applyChartFont(def, marks.Font());
    marks.Font().setColor(markColour);
    applyTextShadow(def, marks.Font());
    series.setValueFormat(QStringLiteral("0"));
    series.setPercentFormat(QStringLiteral("0%"));
    if (isPieType(def.VoteType)) {
        marks.Arrow().setVisible(false);
        // The label gets its separator here, so that "A" becomes "A: " ahead of the value or
        // percentage. Style 3 hides the marks and leaves the labels bare.
        if (def.MarksStyle != 3) {
            for (int p = 0; p < series.Count(); ++p)
                series.setPointLabel(p, series.PointLabel(p) + QStringLiteral(": "));
        }
        // For pies each style other than 1 and 3 falls back to label and percentage, whereas
        // columns and bars keep their present style when the number is unknown.
        if (def.MarksStyle == 1)
            marks.setStyle(int(MarksStyle::LabelValue));
        else if (def.MarksStyle == 3)
            marks.setVisible(false);
        else
            marks.setStyle(int(MarksStyle::LabelPercent));
        marks.setArrowLength(def.PieZoom);
        return;
    }
    marks.setArrowLength(20);
    marks.Arrow().setVisible(false);
    switch (def.MarksStyle) {
    case 0:
        marks.setStyle(int(MarksStyle::Percent));
        break;
    case 1:
        // The label serves as the value here: finishBarSeries moves the answer numbers to the axes
        // and stores each point's value as its label text.
        marks.setStyle(int(MarksStyle::Label));
        break;
    case 2:
        marks.setStyle(int(MarksStyle::LabelPercent));
        marks.setMultiLine(true);
        break;
    case 3:
        marks.setVisible(false);
        break;
    default:
        break;
    }
}

// Sets the right margin for each type but not the left, which balanceSideMargins copies
// afterwards. Types 0, 1, 13 and 14 keep their bottom margin as it was, and types 2 and 4 also
// lose the back wall.
void applyTypeMargins(const formats::VoteDefinition &def, TChart &chart, bool setTop)
{
    const int t = def.VoteType;
    auto &panel = chart.Panel();
    if (setTop)
        panel.setMarginTop(4);
    if (t == 0 || t == 13) {
        panel.setMarginRight(3);
    } else if (t == 1 || t == 14) {
        panel.setMarginRight(10);
    } else if (t == 2 || t == 4) {
        panel.setMarginRight(3);
        panel.setMarginBottom(8);
        chart.Walls().Back().setVisible(false);
    } else {
        panel.setMarginRight(10);
        panel.setMarginBottom(8);
    }
}

void balanceSideMargins(TChart &chart)
{
    // Copies right to left, so it must run after the right margin has been set.
    chart.Panel().setMarginLeft(chart.Panel().MarginRight());
}

namespace {

int abstainCount(const ChartRunState &run)
{
    int count = 0;
    // The abstain marker is a stored value that is compared exactly; responses with other values
    // are not counted.
    for (float v : run.Responses)
        if (v == kAbstain)
            ++count;
    return count;
}

// Answer labels, paging, sorting and position colours of a column or bar series.
void finishBarSeries(ChartData data, TChart &chart)
{
    const auto &def = data.def;
    const auto &o = def.Options;
    const int t = def.VoteType;
    auto &s = chart.Series(0);
    // Answer numbers are attached before sorting so that they travel with their points. With
    // numbering from 1 and counts 2, 5, 3 sorted downwards, the axis reads 2, 3, 1 and the marks
    // read 5, 3, 2.
    for (int j = 0; j <= def.AnswerCount && j < s.Count(); ++j)
        s.setPointLabel(j, QString::number(def.StartFrom + j));
    // Pages are used when there are more answers than bars per page; a negative setting is raised
    // to 0.
    if (o.BarsPerPage < def.AnswerCount) {
        chart.Page().setMaxPointsPerPage(qMax<int>(0, o.BarsPerPage));
        chart.Page().setScaleLastPage(true);
        chart.Page().setCurrent(1);
    }
    // A horizontal bar keeps its value in X and its place in Y, a column the other way round.
    // Sorting must act on the values and renumbering on the places.
    auto &values = isBarType(t) ? s.XValues() : s.YValues();
    auto &positions = isBarType(t) ? s.YValues() : s.XValues();
    values.setOrder(o.SortOrder);
    values.Sort();
    // Sorting carries the old places along with the values. Numbering them afresh makes the bars
    // stand in sorted order; without it they would return to their former places.
    positions.FillSequence();
    auto &answerAxis = isBarType(t) ? chart.Axis().Left() : chart.Axis().Bottom();
    answerAxis.setAutomaticMinimum(true);
    answerAxis.setAutomaticMaximum(true);
    // Colours follow the position after sorting, on every page alike.
    if (def.AnswerCount > 0) {
        for (int j = 0; j < s.Count(); ++j)
            s.setPointColor(j, answerColour(def, j));
    }
    chart.Axis().Bottom().Labels().Clear();
    chart.Axis().Left().Labels().Clear();
    // The order inside the loop matters: the point label still holds the answer number when the
    // axes take it, and is then overwritten with the value for the marks.
    for (int j = 0; j < s.Count(); ++j) {
        chart.Axis().Bottom().Labels().Add(j, s.PointLabel(j));
        chart.Axis().Left().Labels().Add(j, s.PointLabel(j));
        s.setPointLabel(j, numberText(s.PointValue(j)));
    }
    chart.Repaint();
}

// Plays the growing animation of a chart's first series. A pie gets fixed radii and hidden marks
// while it grows, and goes back to a circle with automatic mark places afterwards. The radii must
// have been measured on the finished pie beforehand.
void growChart(ChartData data, ChartWindow &window, int chartNumber, int xRadius, int yRadius)
{
    const auto &def = data.def;
    auto &series = window.TChart(chartNumber).Series(0);
    const bool pie = isPieType(def.VoteType);
    if (pie) {
        series.Marks().setVisible(false);
        series.asPie().setxRadius(xRadius);
        series.asPie().setyRadius(yRadius);
    }
    window.FadeWindow(0, 1, true);
    // The flag is up just while AddSeriesAnimation runs, and the counter starts from 0 for each
    // growth.
    window.animating = true;
    window.animatingCounter = 0;
    AddSeriesAnimation(data, window, chartNumber, 0, false);
    window.animating = false;
    window.FadeWindow(255, 255, true);
    // A column or bar chart without marks stays without them after growing.
    if (pie || def.MarksStyle != 3)
        series.Marks().setVisible(true);
    if (pie) {
        series.asPie().setCircled(true);
        series.asPie().setAutoMarkPosition(true);
    }
}

}  // namespace

void BuildVoteChart(ChartData data, ChartWindow &window, const VoteChartFlags &f)
{
    auto &def = data.def;
    auto &run = data.run;
    const int t = def.VoteType;
    const int seriesCount = qMax(1, f.seriesCount);

    // One series needs the plain tally, which can also keep counts already made. Several series
    // need the tally per iteration, whose IterationCounts the styling pass reads.
    if (seriesCount == 1)
        TallyVoteResults(data, f.keepKeypadSelection, f.preview, f.keepCounts);
    else
        TallyMultiSeriesResults(data, f.keepKeypadSelection, f.preview);

    const int bx = f.preview ? kPreviewBorderX : 0;
    const int by = f.preview ? kPreviewBorderY : 0;
    if (!f.layoutView)
        window.FadeWindow(0, 0, false);
    if (!f.layoutView && !f.forPicture)
        window.hide();

    // A rebuild starts from empty charts; otherwise the new series would be added after the old
    // ones. Loading chart 1 here also makes it part of the loops over chartCount below.
    window.TChart(0).RemoveAllSeries();
    if (f.withSecondChart)
        window.loadChart(1).RemoveAllSeries();

    if (!f.layoutView) {
        for (int i = 0; i < seriesCount && i <= 1 && window.hasChart(i); ++i)
            window.TChart(i).setGeometry(0, 0, window.width() - bx, window.height() - by);
        if (!f.forPicture)
            window.RefreshChartBackground(f.preview, false, 0, false);
    }

    // Chart 1 gets a single series in this build, other charts one for each requested series.
    auto seriesOf = [&](int c) {
        return c == 1 ? 1 : seriesCount;
    };

    // Series pass.
    for (int c = 0; c < window.chartCount(); ++c) {
        auto &chart = window.TChart(c);
        chart.Zoom().setEnable(false);
        chart.Scroll().setEnable(0);
        for (int i = 0; i < seriesOf(c); ++i) {
            chart.Aspect().setOrthogonal(true);
            // In the layout view the bar width stays automatic. Columns do not get the fill style
            // here, unlike in BuildMultiSeriesChart.
            const bool added = addVoteSeries(data, chart, c, !f.layoutView, false);
            if (isPieType(t))
                chart.Series(chart.SeriesCount() - 1).asPie().setCircled(true);
            else
                chart.Aspect().setChart3DPercent(t == 10 ? 30 : 40);
            if (added)
                ApplyBarGradient(data, window, c, chart.SeriesCount() - 1);
        }
    }
    // Text, rank and unknown types have no series here; their own builders draw them.
    if (window.TChart(0).SeriesCount() == 0)
        return;
    // Runs between the two passes: it needs the series just added, while pie labels, sorting and
    // axis labels below need its points.
    FillSeriesPoints(data, window, 0);
    window.TChart(0).Series(0).setColor(def.ChartColours[0]);

    int xRadius = 0;
    int yRadius = 0;
    // With earlier runs beside the live one, the marks take the first series' colour so that each
    // number can be matched to its run.
    const OleColor markColour
        = def.HistoricCount != 0 ? OleColor(def.ChartColours[0]) : chart::OleColor(def.GraphFontColour);

    // Styling pass.
    for (int c = 0; c < window.chartCount(); ++c) {
        auto &chart = window.TChart(c);
        if (window.chartCount() == 2 && c == 0) {
            // Each iteration is a series of its own, bounded by the iterations set, the series
            // present and the tallies made.
            for (int s = 0;
                 s < def.SequenceIterations && s < chart.SeriesCount() && s < run.IterationCounts.size();
                 ++s) {
                for (int j = 0; j < def.AnswerCount && j < run.IterationCounts[s].size(); ++j) {
                    if (def.StartFrom == 1 && j == 0)
                        chart.Series(s).Add(0, QString(), kEmptyPointColour);
                    // The weight scales the count, so 4 responses in an iteration of weight 2 give
                    // a bar of 8. The colour follows the iteration, not the answer.
                    chart.Series(s).Add(
                        run.IterationCounts[s][j] * iterationWeight(def, s), QString(), answerColour(def, s));
                }
            }
        }
        if (f.fixedValueScale && !f.keepKeypadSelection && !f.layoutView && !f.forPicture)
            SetValueAxisScale(data, window, true);
        for (int i = 0; i < seriesOf(c) && i < chart.SeriesCount(); ++i) {
            auto &series = chart.Series(i);
            if (isFlatType(t))
                chart.Aspect().setView3D(false);
            styleSeriesMarks(data, series, markColour);
            // Beside earlier runs the marks take the series' colour, chosen for bars, not text.
            if (def.HistoricCount != 0)
                plateLightMarks(series.Marks());
            applyTypeMargins(def, chart, true);
            // Overrides the top margin that applyTypeMargins has just set, so it has to come after
            // that call.
            if (def.VoteKind == 4)
                chart.Panel().setMarginTop(isColumnType(t) ? 20 : 4);
            balanceSideMargins(chart);
            if (!f.layoutView)
                ApplyChartPosition(data, window, c);
            if (isColumnType(t) || isBarType(t))
                barView(series, t).setAutoMarkPosition(false);
            if (isPieType(t)) {
                // The radii are read after a repaint so that they belong to the pie with its
                // present margins and position; growChart needs them later.
                chart.Repaint();
                xRadius = series.asPie().xRadius();
                yRadius = series.asPie().yRadius();
            }
            if (def.VoteKind == 2 && def.SequenceDisplay == 1 && c == 0 && !f.forPicture
                && !f.fixedValueScale)
                series.setActive(true);
            // finishBarSeries works on series 0 and labels the whole chart, so it runs for i == 0
            // alone. A second run would number the points by their sorted places and lose which
            // answer each one stands for.
            if (isPieType(t))
                series.Marks().setVisible(true);
            else if ((isColumnType(t) || isBarType(t)) && i == 0)
                finishBarSeries(data, chart);
            else if (!isColumnType(t) && !isBarType(t))
                chart.Page().setMaxPointsPerPage(99);
        }
        FormatChartAxes(data, window, c);
        if (f.forPicture && def.TickDisplay > 0) {
            AddCorrectAnswerMarks(data, window);
            window.hide();
        }
        if (!f.forPicture)
            window.RefreshChartBackground(f.preview, false, 0, false);
        // The layout view leaves visibility alone and a picture shows chart 0. In the live window
        // chart 1 stays back when it was asked for as a second chart, until the choice between the
        // two is made below.
        if (f.layoutView || f.forPicture) {
            if (!f.layoutView && c == 0)
                chart.show();
        } else {
            if (c == 0 || !f.withSecondChart)
                chart.show();
            // growChart does its own fading, so the plain fade-in is the alternative and not an
            // addition. Votes of kind 2 are not faded in here.
            if (def.GraphPlotting == 1 && c == 0)
                growChart(data, window, c, xRadius, yRadius);
            else if (def.VoteKind != 2 && f.fadeIn)
                window.FadeWindow(0, 255, true);
        }
        if (def.AbstainAllowed) {
            chart.Tools().Add(ToolType::Annotation);
            // A new tool goes to the end of the list, hence the index Count() - 1.
            auto &note = chart.Tools().Items(chart.Tools().Count() - 1).asAnnotation();
            note.setText(abstainText(abstainCount(run)));
            note.setPosition(int(AnnotationPosition::RightBottom));
        }
    }
    if (!f.layoutView && !f.forPicture && !f.keepKeypadSelection && !f.fixedValueScale)
        window.MakeTopMost();

    // With sequence display 0 the builder below shows chart 0 itself, so chart 1 can be brought
    // forward only after it returns. In other displays chart 0 stays in view and chart 1 waits
    // hidden.
    if (!f.layoutView && f.withSecondChart) {
        if (def.SequenceDisplay == 0) {
            window.TChart(0).hide();
            BuildMultiSeriesChart(data,
                window,
                def.SequenceDisplay,
                def.SequenceIterations,
                f.preview,
                f.keepKeypadSelection,
                f.forPicture);
            window.TChart(0).hide();
            window.TChart(1).show();
        } else {
            window.TChart(0).show();
            window.TChart(1).hide();
        }
    }
    if (!f.preview && !f.layoutView && !f.forPicture)
        window.GrabCursor();
}

// Rebuilds the window for a vote held in iterations. Three iterations use charts 0 to 4: the sum,
// the iterations side by side, and charts 2, 3 and 4 for iterations 0, 1 and 2. displayMode 0 or 1
// shows the chart of that number, other values show the iteration charts together.
void BuildMultiSeriesChart(ChartData data, ChartWindow &window, int displayMode, int iterationCount,
    bool preview, bool keepKeypadSelection, bool forPicture)
{
    auto &def = data.def;
    auto &run = data.run;
    const int t = def.VoteType;
    const int n = def.AnswerCount;
    const int iterations = qMax(0, iterationCount);
    const int bx = preview ? kPreviewBorderX : 0;
    const int by = preview ? kPreviewBorderY : 0;
    const int w = window.width() - bx;
    const int h = window.height() - by;

    window.hide();
    // The loops below reach index iterations + 1, so that chart must exist before they start.
    window.loadChart(iterations + 1);
    for (int i = 0; i <= 1; ++i) {
        auto &c = window.TChart(i);
        c.setGeometry(0, 0, w, h);
        c.hide();
        c.RemoveAllSeries();
    }
    for (int i = 2; i <= iterations + 1; ++i) {
        auto &c = window.TChart(i);
        // The divisions are reached with at least one iteration, as the loop does not run
        // otherwise. A width of 800 and 3 iterations give columns of 266 pixels at 0, 266 and 532;
        // the 2 pixels left over stay unused.
        if (isColumnType(t))
            c.setGeometry((i - 2) * (w / iterations), 0, w / iterations, h);
        else if (isBarType(t))
            c.setGeometry(0, (i - 2) * (h / iterations), w, h / iterations);
        c.show();
        c.RemoveAllSeries();
    }

    TallyMultiSeriesResults(data, keepKeypadSelection, preview);

    // The highest weighted count over all iterations, so that the iteration charts can share one
    // scale and their bars can be compared by eye.
    double top = 0;
    for (int s = 0; s < run.IterationCounts.size(); ++s)
        for (int a = 0; a < run.IterationCounts[s].size(); ++a)
            top = qMax(top, run.IterationCounts[s][a] * iterationWeight(def, s));
    const double maximum = double(roundHalfEven(top));
    const bool barKind = isColumnType(t) || isBarType(t);

    for (int i = 0; i <= iterations + 1; ++i) {
        auto &c = window.TChart(i);
        c.Zoom().setEnable(false);
        c.Scroll().setEnable(0);
        c.RemoveAllSeries();
        const int seriesHere = i == 1 ? iterations : 1;
        // Pie, donut, text and rank types cannot be drawn as a sequence: their charts stay empty.
        if (barKind) {
            for (int j = 0; j < seriesHere; ++j) {
                // Unlike in BuildVoteChart, columns get the fill style too and a stored depth of 0
                // is applied.
                addVoteSeries(data, c, i, true, true, true);
                if (t == 2 || t == 4)
                    c.Aspect().setView3D(false);
                if (isColumnType(t) && def.Options.GradientOn)
                    c.Series(j).asBar().setBarStyle(int(BarStyle::RectGradient));
                // The gradient style may have replaced the shape chosen in addVoteSeries, so these
                // types get theirs back.
                if (t == 9)
                    c.Series(j).asBar().setBarStyle(int(BarStyle::Cylinder));
                else if (t == 12)
                    c.Series(j).asBar().setBarStyle(int(BarStyle::Pyramid));
                ApplyBarGradient(data, window, i, j);
            }
        }
        if (t == 2 || t == 4) {
            c.Panel().setMarginTop(4);
            c.Panel().setMarginBottom(8);
            c.Panel().setMarginRight(3);
            c.Walls().Back().setVisible(false);
        } else if (t == 0 || t == 13) {
            c.Panel().setMarginTop(4);
            c.Panel().setMarginRight(3);
        } else if (t == 1 || t == 14) {
            c.Panel().setMarginTop(4);
            c.Panel().setMarginRight(10);
        } else {
            c.Panel().setMarginTop(4);
            c.Panel().setMarginRight(10);
            c.Panel().setMarginBottom(8);
        }
        balanceSideMargins(c);
        if (barKind) {
            auto &answerAxis = isBarType(t) ? c.Axis().Left() : c.Axis().Bottom();
            auto &valueAxis = isBarType(t) ? c.Axis().Bottom() : c.Axis().Left();
            if (i == 0) {
                answerAxis.Title().setCaption(QStringLiteral("Summed"));
            } else if (i >= 2) {
                // Chart 2 is the first iteration, so its title carries the number i - 1 = 1.
                answerAxis.Title().setCaption(def.SequenceText + QLatin1Char(' ') + QString::number(i - 1));
                valueAxis.setAutomatic(false);
                // Leaves half as much room again above the tallest bar: a highest value of 8 gives
                // an axis up to 12. Charts 0 and 1 do not get this limit.
                valueAxis.setMaximum(maximum * 1.5);
            }
            answerAxis.Title().setVisible(true);
            if (isBarType(t))
                answerAxis.Title().setAngle(90);
            applyChartFont(def, answerAxis.Title().Font(), false);
            applyTextShadow(def, answerAxis.Title().Font());
        }
        for (int j = 0; j < c.SeriesCount(); ++j) {
            auto &series = c.Series(j);
            for (int a = 0; a < n; ++a) {
                // An empty leading point moves answer a to place a + 1, so that the place on the
                // axis equals the answer number when numbering starts from 1.
                if (def.StartFrom == 1 && a == 0)
                    series.Add(0, QString(), kEmptyPointColour);
                if (i == 0) {
                    series.Add(a < run.Counts.size() ? run.Counts[a] : 0, QString(), answerColour(def, a));
                } else {
                    // In chart 1 the series number is the iteration; in later charts it follows
                    // from the chart number, so chart 4 shows iteration 2. A missing tally still
                    // adds a point of 0, which keeps the following answers in their places.
                    const int s = i == 1 ? j : i - 2;
                    const double v = s < run.IterationCounts.size() && a < run.IterationCounts[s].size()
                        ? run.IterationCounts[s][a] * iterationWeight(def, s)
                        : 0.0;
                    // Side by side, the colour tells the iterations apart; in a chart of one
                    // iteration it tells the answers apart.
                    series.Add(v, QString(), answerColour(def, i == 1 ? j : a));
                }
            }
            styleSeriesMarks(data, series, chart::OleColor(def.GraphFontColour));
            // styleSeriesMarks gives a column or bar chart this length already; it is set again
            // for whatever series stands here.
            series.Marks().setArrowLength(20);
            if (j == 0) {
                c.Axis().Bottom().Labels().Clear();
                c.Axis().Left().Labels().Clear();
                // The answer numbers: point p stands for answer p, from 0 or after the empty
                // leading point.
                for (int p = 0; p < series.Count(); ++p) {
                    const QString label = def.StartFrom == 1 && p == 0 ? QString() : QString::number(p);
                    c.Axis().Bottom().Labels().Add(p, label);
                    c.Axis().Left().Labels().Add(p, label);
                }
                if (c.Axis().Bottom().Title().Visible())
                    c.Axis().Bottom().Labels().setSize(20);
                if (c.Axis().Left().Title().Visible())
                    c.Axis().Left().Labels().setSize(20);
            }
        }
        c.Aspect().setChart3DPercent(t == 9 || t == 10 ? 25 : 40);
        ApplyChartPosition(data, window, i);
        FormatChartAxes(data, window, i);
        // Needed because of the empty leading point, which is there just when numbering starts
        // from 1.
        if (def.StartFrom == 1)
            SetCategoryAxisRange(data, window, i);
        // Comes after the calls that set fonts, since applying the chart font later would undo the
        // reduction. Chart 0 keeps its full size.
        if (i > 0)
            ScaleChartFonts(window, i, 0.6);
    }

    // Everything is hidden first, so that charts from another display mode do not remain in view.
    for (int i = 0; i < window.chartCount(); ++i)
        window.TChart(i).hide();
    if (displayMode == 0 || displayMode == 1) {
        window.TChart(displayMode).show();
    } else {
        for (int i = 2; i <= iterations + 1; ++i)
            window.TChart(i).show();
    }
    if (!forPicture && !preview) {
        window.RefreshChartBackground(false, false, 0, false);
        window.FadeWindow(0, 255, true);
        window.MakeTopMost();
    } else {
        window.FadeWindow(0, 255, true);
    }
    if (forPicture || def.GraphPlotting != 1 || !barKind)
        return;
    if (displayMode == 0 || displayMode == 1) {
        AddSeriesAnimation(data, window, displayMode, 0, false);
    } else {
        // The iteration charts are hidden again and shown one by one, each just before its own
        // animation, so that none stands at full height while it waits its turn.
        for (int i = 2; i < window.chartCount(); ++i)
            window.TChart(i).hide();
        for (int i = 2; i < window.chartCount(); ++i) {
            window.TChart(i).show();
            AddSeriesAnimation(data, window, i, 0, false);
        }
    }
}

void NameIterations(ChartWindow &window, const formats::VoteDefinition &def)
{
    // Without chart 1 there is nothing to name; this covers votes that were not built as a
    // sequence.
    if (!window.hasChart(1))
        return;
    TChart &byOption = window.TChart(1);
    const QString text = def.SequenceText.isEmpty() ? QStringLiteral("Iteration") : def.SequenceText;
    for (int k = 0; k < byOption.SeriesCount(); ++k) {
        // The legend's symbol takes the series colour: the iteration's colour of its bars.
        byOption.Series(k).setTitle(text + QLatin1Char(' ') + QString::number(k + 1));
        // Keeps the palette index between 0 and 10: series 10 uses entry 10, series 11 entry 1 and
        // series 20 entry 0.
        byOption.Series(k).setColor(def.ChartColours[size_t(k <= 10 ? k : k % 10)]);
    }
    ChartLegend &legend = byOption.Legend();
    legend.setLegendStyle(int(LegendStyle::Series));
    legend.setAlignment(int(LegendAlignment::Bottom));
    // A single series needs no key, so the legend appears from two on.
    legend.setVisible(byOption.SeriesCount() > 1);
    // The legend names the rounds for the room: readable from the back on the screen the chart is
    // shown on.
    const QScreen *screen = byOption.screen() ? byOption.screen() : QGuiApplication::primaryScreen();
    // Without any screen a height of 800 pixels is assumed.
    const int least = readablePointSize(screen ? screen->geometry().height() : 800);
    // Raises a small font to the readable size but leaves a larger one as it is.
    legend.Font().setSize(std::max(legend.Font().Size(), least));
}

}  // namespace tallix::charts

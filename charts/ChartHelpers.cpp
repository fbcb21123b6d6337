/*
 * Carries the settings of a vote definition and the counts of a run over to the charts of a
 * window: fonts, axes, position, gradient, points, marks and the growing animation. The functions
 * keep no state of their own; they read through ChartData and write to the chart objects. The vote
 * type decides which axis carries the answers and which the values. Where two functions set the
 * limits of the same axis, the later call wins.
 */
#include "charts/ChartHelpers.h"

#include "common/Val.h"
#include "platform/chart/ChartContrast.h"

#include <QCoreApplication>

namespace tallix::charts {

using namespace tallix::chart;

void yieldEvents()
{
    QCoreApplication::processEvents();
}

// An empty name or a size of 0 or less leaves the font's own value in place; bold, colour,
// underline and strike-through are overwritten regardless.
void applyChartFont(const formats::VoteDefinition &def, ChartFont &font, bool withItalic)
{
    if (!def.GraphFontName.isEmpty())
        font.setName(def.GraphFontName);
    if (def.GraphFontSize > 0)
        font.setSize(def.GraphFontSize);
    font.setBold(def.GraphFontBold);
    if (withItalic)
        font.setItalic(def.GraphFontItalic);
    font.setColor(chart::OleColor(def.GraphFontColour));
    font.setUnderline(def.GraphFontUnderline);
    font.setStrikeThrough(def.GraphFontStrikethru);
}

// Reads the colour from the marks' font, so that must be set beforehand. White has a contrast of 1
// on white and gets the plate; black has 21 and stays transparent.
void plateLightMarks(chart::ChartMarks &marks)
{
    const bool light = chart::contrastRatio(chart::toQColor(marks.Font().Color()), Qt::white) < 4.5;
    marks.setTransparent(!light);
    if (light) {
        marks.setColor(kMarkPlateColour);
        marks.Frame().setVisible(false);
    }
}

void applyTextShadow(const formats::VoteDefinition &def, ChartFont &font)
{
    if (!def.TextShadow)
        return;
    font.Shadow().setColor(def.GraphShadowColour);
    font.Shadow().setTransparency(0);
    font.Shadow().setVertSize(2);
    font.Shadow().setHorizSize(2);
}

// Covers types 2 to 12 except 6 and 8. Horizontal bars have their values along the bottom axis,
// the rest along the left one.
void SetValueAxisScale(ChartData data, ChartWindow &window, bool fixed)
{
    const int t = data.def.VoteType;
    if (t < 2 || t > 12 || t == kTextVote || t == 8)
        return;
    auto &axis = isBarType(t) ? window.TChart(0).Axis().Bottom() : window.TChart(0).Axis().Left();
    if (fixed) {
        axis.setAutomatic(false);
        axis.setMaximum(data.run.KeypadCount);
        axis.setMinimum(0);
    } else {
        axis.setAutomatic(true);
    }
}

void SetCategoryAxisRange(ChartData data, ChartWindow &window, int chartNumber)
{
    const int t = data.def.VoteType;
    if (t == kRankVote && chartNumber > 0)
        return;
    if (t < 2 || t > 12 || t == kTextVote || t == 8)
        return;
    auto &axis = isBarType(t) ? window.TChart(chartNumber).Axis().Left()
                              : window.TChart(chartNumber).Axis().Bottom();
    const int f = data.def.StartFrom;
    const int n = data.def.AnswerCount;
    axis.setAutomatic(false);
    // Four answers numbered from 1 give the range 0.5 to 4.5; numbered from 0 they give -0.5 to
    // 3.5.
    axis.setMaximum(n + 0.5 - (1 - f));
    axis.setMinimum(f - 0.5);
    axis.setIncrement(1);
}

void ApplyChartPosition(ChartData data, ChartWindow &window, int chartNumber)
{
    const auto &positions = data.def.Options.ChartPositions;
    if (chartNumber < 0 || chartNumber >= positions.size() || !window.hasChart(chartNumber))
        return;
    const auto &e = positions[chartNumber];
    // Six zeros count as no stored position, and the chart keeps its place.
    if (e.MarginBottom == 0 && e.MarginLeft == 0 && e.MarginRight == 0 && e.MarginTop == 0 && e.Left == 0
        && e.Top == 0)
        return;
    auto &c = window.TChart(chartNumber);
    c.Panel().setMarginBottom(e.MarginBottom);
    c.Panel().setMarginLeft(e.MarginLeft);
    c.Panel().setMarginRight(e.MarginRight);
    c.Panel().setMarginTop(e.MarginTop);
    // Left and Top are fractions of the window: 0.25 of a width of 800 gives 200.
    c.setLeft(int(window.width() * e.Left));
    c.setTop(int(window.height() * e.Top));
}

void ApplyBarGradient(ChartData data, ChartWindow &window, int chartNumber, int seriesNumber)
{
    const auto &def = data.def;
    const auto &o = def.Options;
    int t = def.VoteType;
    // A rank vote is treated as columns in chart 0 and as horizontal bars in its other charts, so
    // it borrows types 3 and 5 for the choice below.
    if (t == kRankVote)
        t = chartNumber == 0 ? 3 : 5;
    if (o.FillStyle == 1)
        return;
    auto &series = window.TChart(chartNumber).Series(seriesNumber);
    ChartGradient *gradient = nullptr;
    if (isPieType(t)) {
        gradient = &series.asPie().Gradient();
    } else if (t == 2 || t == 3 || t == 4 || t == 5) {
        auto &bar = t <= 3 ? series.asBar() : series.asHorizBar();
        bar.setBarStyle(int(o.GradientOn ? BarStyle::RectGradient : BarStyle::Rectangle));
        gradient = &bar.Gradient();
    }
    if (!gradient)
        return;
    // Also reached with GradientOn false, so that a gradient shown earlier is hidden again.
    gradient->setVisible(o.GradientOn);
    gradient->setStartColor(o.GradientColour);
    gradient->setDirection(o.GradientDirection);
}

void AddSeriesAnimation(ChartData data, ChartWindow &window, int chartNumber, int seriesNumber, bool slow)
{
    const auto &def = data.def;
    // The window takes no input while yieldEvents runs pending events and the animation is
    // started; each way out of the function must enable it again.
    window.setEnabled(false);
    yieldEvents();
    double factor = slow ? 10 : 1;
    int drawEvery = 0;
    if (isPieType(def.VoteType)) {
        factor /= 2;
        drawEvery = 1;
    }
    auto &c = window.TChart(chartNumber);
    if (seriesNumber < 0 || seriesNumber >= c.SeriesCount()) {
        window.setEnabled(true);
        return;
    }
    c.Tools().Add(ToolType::SeriesAnimation);
    SeriesAnimationTool *tool = nullptr;
    for (int i = 0; i < c.Tools().Count(); ++i) {
        if (c.Tools().Items(i).ToolType() == int(ToolType::SeriesAnimation)) {
            tool = &c.Tools().Items(i).asSeriesAnimation();
            break;
        }
    }
    if (!tool) {
        window.setEnabled(true);
        return;
    }
    tool->setSeries(c.Series(seriesNumber));
    static constexpr int kSteps[] = {75, 50, 25, 10};
    // GrowSpeed 1 gives 75 steps, 750 when slow; a pie halves that, 37.5 being cut to 37. Outside
    // 1 to 4 the tool keeps its own step count.
    if (def.GrowSpeed >= 1 && def.GrowSpeed <= 4)
        tool->setSteps(double(qint64(factor * kSteps[def.GrowSpeed - 1])));
    tool->setStartAtMin(false);
    tool->setDrawEvery(drawEvery);
    // Spreads 255 over the steps: 10 steps give 25.5, rounded to the even 26. The test keeps 0 out
    // of the division.
    if (tool->Steps() > 0)
        window.animatingStepSize = int(roundHalfEven(255.0 / tool->Steps()));
    tool->Execute();
    window.setEnabled(true);
}

void ScaleChartFonts(ChartWindow &window, int chartNumber, double factor)
{
    // Works on the current size, so repeated scaling multiplies the factors; halves go to the even
    // number, 9 at 0.5 becoming 4.
    auto scale = [factor](ChartFont &font) {
        font.setSize(int(roundHalfEven(font.Size() * factor)));
    };
    auto &c = window.TChart(chartNumber);
    for (int s = 0; s < c.SeriesCount(); ++s) {
        scale(c.Series(s).Marks().Font());
        if (chartNumber <= 1)
            continue;
        auto &left = c.Axis().Left();
        auto &bottom = c.Axis().Bottom();
        scale(left.Labels().Font());
        scale(bottom.Labels().Font());
        scale(left.Title().Font());
        scale(bottom.Title().Font());
        for (int k = 0; k < left.Labels().Count(); ++k)
            scale(left.Labels().Item(k).Font());
        for (int k = 0; k < bottom.Labels().Count(); ++k)
            scale(bottom.Labels().Item(k).Font());
    }
}

void FormatChartAxes(ChartData data, ChartWindow &window, int chartNumber)
{
    const auto &def = data.def;
    const int n = def.AnswerCount;
    // Index of the last answer on the first page: 12 answers at 5 per page give 4, so the axis
    // ends at 4.5. With 0 per page all answers stay in range.
    int last = n - 1;
    const int b = def.Options.BarsPerPage;
    if (b > 0 && b < n - 1)
        last = b - 1;
    auto &axes = window.TChart(chartNumber).Axis();
    ChartAxis *answerAxis = nullptr;
    if (isColumnType(def.VoteType)) {
        axes.Left().setInverted(false);
        axes.Bottom().setInverted(def.Options.InvertScale);
        answerAxis = &axes.Bottom();
    } else if (isBarType(def.VoteType)) {
        axes.Bottom().setInverted(false);
        // A vertical axis counts upwards, so it is inverted by default to put the first answer at
        // the top.
        axes.Left().setInverted(!def.Options.InvertScale);
        answerAxis = &axes.Left();
    } else {
        return;
    }
    if ((chartNumber > 1 && def.VoteKind == 2) || def.ShowOptionLabels) {
        answerAxis->setVisible(true);
        auto &labels = answerAxis->Labels();
        for (int k = 0; k < labels.Count(); ++k) {
            auto &item = labels.Item(k);
            // The label must still hold its number here: 3 becomes 3 + 64 = 67, the letter C.
            if (def.KeypadDisplay == 1)
                item.setText(QString(QChar(char16_t(roundHalfEven(val(item.Text())) + 64))));
            applyChartFont(def, item.Font());
            applyTextShadow(def, item.Font());
        }
    }
    answerAxis->setIncrement(1);
    answerAxis->Labels().setSeparation(0);
    answerAxis->setAutomaticMaximum(false);
    answerAxis->setAutomaticMinimum(false);
    answerAxis->setMaximum(last + 0.5);
    answerAxis->setMinimum(-0.5);
}

// Appends to whatever the series holds, so a series should come in empty. In a pie an answer
// without votes still gets an empty point: counts 3, 0, 2 numbered from 1 become empty, 3, empty,
// 2, the leading one being the point answerOfPoint allows for.
void fillPoints(ChartData data, TChart &c, ChartSeries &series)
{
    const auto &def = data.def;
    const auto &counts = data.run.Counts;
    const int n = def.AnswerCount;
    if (isPieType(def.VoteType)) {
        c.Aspect().setChart3DPercent(50);
        for (int a = 0; a < n; ++a) {
            const int count = a < counts.size() ? counts[a] : 0;
            if (def.StartFrom == 1 && a == 0)
                series.Add(0, QString(), kEmptyPointColour);
            if (count <= 0) {
                series.Add(0, QString(), kEmptyPointColour);
                continue;
            }
            QString label;
            if (def.StartFrom == 1)
                label = def.KeypadDisplay == 1 ? QString(QChar(char16_t(65 + a))) : QString::number(a + 1);
            else
                label = QString::number(a);
            series.Add(count, label, answerColour(def, a));
        }
        // Type 13 drops the empty points, going from the end so that a deletion does not shift
        // points still to be visited.
        if (def.VoteType == 13) {
            for (int p = series.Count() - 1; p >= 0; --p)
                if (series.PointValue(p) == 0)
                    series.Delete(p);
        }
        return;
    }
    // Stops at the shorter of the two, so a spare count past the last answer gets no point.
    for (int a = 0; a < n && a < counts.size(); ++a)
        series.Add(counts[a], QString(), answerColour(def, a));
}

void FillSeriesPoints(ChartData data, ChartWindow &window, int seriesIndex)
{
    auto &c = window.TChart(window.chartCount() == 2 ? 1 : 0);
    if (seriesIndex < 0 || seriesIndex >= c.SeriesCount())
        return;
    fillPoints(data, c, c.Series(seriesIndex));
}

// Bar and column types lose the fixed mark positions of their first pointCount points; other types
// are only repainted.
void ApplyCustomMarkPositions(ChartData data, ChartWindow &window, int pointCount)
{
    // The chart moves marks that would overlap apart at every size it is drawn; a position
    // fixed here would hold at this size only (a picture of another shape puts it astray).
    const int t = data.def.VoteType;
    auto &c = window.TChart(0);
    if (isBarType(t) || isColumnType(t)) {
        for (int s = 0; s < c.SeriesCount(); ++s) {
            for (int i = 0; i < pointCount && i < c.Series(s).Count(); ++i)
                c.Series(s).Marks().Positions().position(i).setCustom(false);
        }
    }
    c.Repaint();
}

}  // namespace tallix::charts

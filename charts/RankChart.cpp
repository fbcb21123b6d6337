#include "charts/RankChart.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/CorrectAnswerMarks.h"

#include <QRect>
#include <QSize>

#include <cmath>

namespace tallix::charts {

using namespace tallix::chart;

namespace {

constexpr int kPreviewKeypads = 50;
constexpr int kLetterCount = 26;
// Default layout, in twips of the designed window.
constexpr int kColumnStepTwips = 3500;
constexpr int kColumnLeftTwips = 300;
constexpr int kItemWidthTwips = 3255;

// The distribution column of a rating, or -1 when it is not counted. Ratings from 1 run 1..n
// (column r - 1); ratings from 0 run 0..n-1 (column r), so no rating falls outside the columns.
int ratingColumn(float v, int startFrom, int n)
{
    if (!std::isfinite(v) || v != std::floor(v))
        return -1;
    const int r = int(v);
    if (startFrom != 0)
        return r >= startFrom && r <= n ? r - 1 : -1;
    return r >= 0 && r < n ? r : -1;
}

void applyMarksFont(const formats::VoteDefinition &def, ChartFont &font)
{
    applyChartFont(def, font);
    font.setColor(def.GraphFontColour);
}

}  // namespace

QRect defaultRankItemRect(int item, int items, const QSize &window)
{
    int rows = qMax(1, items);
    int column = 0;
    if (items > 11) {
        rows = (items + 1) / 2;
        column = item > rows ? 1 : 0;
    }
    const int height = window.height() / (2 * rows);
    const int left = (kColumnStepTwips * column + kColumnLeftTwips) / kTwipsPerPixel;
    const int top = 2 * ((item - 1) - column * rows) * height;
    return QRect(left, top, kItemWidthTwips / kTwipsPerPixel, height);
}

void BuildRankChart(ChartData data, ChartWindow &window, int item, const RankChartFlags &f)
{
    auto &def = data.def;
    auto &run = data.run;
    if (item < 1)
        return;
    const int n = qMax<int>(0, def.AnswerCount);
    const int items = qMax<int>(def.RateItemCount, item);

    // 1. Averages kept between calls; this item's distribution starts empty.
    while (run.RankAverages.size() < item)
        run.RankAverages.append(0.0f);
    QList<int> columns(n, 0);
    run.Counts = QList<int>(qMax<int>(0, def.RateItemCount) + 1, 0);
    run.TotalCounted = 0;

    // 2. Sample ratings.
    if (f.preview) {
        run.Responses = QList<float>(kPreviewKeypads + 1, kNoAnswer);
        for (int k = 0; k < kPreviewKeypads; ++k)
            run.Responses[k] = float(int(sampleFraction() * n) + 1);
        run.FirstKeypad = 1;
        run.LastKeypad = kPreviewKeypads;
    }
    // 3. Every keypad counts unless the caller chose.
    if (!f.keepKeypadSelection)
        run.KeypadIncluded = QList<qint16>(run.Responses.size(), 1);

    // 4. Count the keypads of the range.
    const qint64 last = qMin<qint64>(run.LastKeypad, run.Responses.size()) - 1;
    int counted = 0;
    double sum = 0;
    for (qint64 k = 0; k <= last; ++k) {
        if (k >= run.KeypadIncluded.size() || run.KeypadIncluded[k] != 1)
            continue;
        const float v = run.Responses[k];
        const int column = ratingColumn(v, def.StartFrom, n);
        if (column < 0)
            continue;
        ++counted;
        sum += v;
        ++columns[column];
    }

    // 5. The average, or the item number in a preview.
    const float average = counted > 0 ? float(sum / counted) : 0.0f;
    run.RankAverages[item - 1] = f.preview ? float(item) : average;

    // 6. The item chart.
    auto &c = window.loadChart(item);
    c.Tools().Clear();
    c.Zoom().setEnable(false);
    c.Scroll().setEnable(0);

    // 7. Its place: the stored box, else the default layout written back as the box.
    while (def.RateBoxes.size() < item)
        def.RateBoxes.append(formats::ChartBox{0, 0, -1, 0});
    auto &box = def.RateBoxes[item - 1];
    const double fw = window.width();
    const double fh = window.height();
    if (box.Width != -1) {
        c.setGeometry(int(fw * box.Left), int(fh * box.Top), int(fw * box.Width), int(fh * box.Height));
    } else {
        const QRect r = defaultRankItemRect(item, items, window.size());
        c.setGeometry(r);
        if (fw > 0 && fh > 0) {
            box.Width = float(r.width() / fw);
            box.Height = float(r.height() / fh);
            box.Left = float(r.left() / fw);
            box.Top = float(r.top() / fh);
        }
    }

    // 8. The average bar.
    c.hide();
    c.RemoveAllSeries();
    c.AddSeries(SeriesClass::HorizBar);
    auto &bar = c.Series(0).asHorizBar();
    bar.BarPen().setVisible(def.Options.OutlineOn);
    bar.BarPen().setColor(def.Options.OutlineColour);
    bar.BarBrush().setStyle(def.Options.FillStyle);
    if (def.Options.FillStyle == 1)
        bar.BarPen().setVisible(true);
    ApplyBarGradient(data, window, item, 0);

    // 9. Its point and mark.
    auto &s = c.Series(0);
    s.Add(run.RankAverages[item - 1], QString(), def.RateBarColour);
    s.setValueFormat(QStringLiteral("#,##0.00"));
    bar.setBarWidthPercent(180);
    s.Marks().setArrowLength(0);
    s.Marks().Arrow().setVisible(false);
    s.Marks().setTransparent(true);
    applyMarksFont(def, s.Marks().Font());

    // 10. The value axis runs over the rating scale.
    auto &valueAxis = c.Axis().Bottom();
    valueAxis.setAutomatic(false);
    valueAxis.setMinimum(0);
    valueAxis.setMaximum(f.preview ? qMax(n, item) : n);
    valueAxis.Labels().setVisible(false);
    // The item's name stands on the slide beside it: no category number beside the bar.
    c.Axis().Left().Labels().setVisible(false);
    c.Panel().setMarginUnits(int(MarginUnits::Pixels));
    c.Panel().setMarginRight(80);
    c.Aspect().setChart3DPercent(40);
    // The bar stands on the slide itself: no panel or walls around it.
    c.Panel().setColor(kNoColor);
    c.Walls().setVisible(false);

    // 11. Shown over the slide.
    if (f.show && !f.hidden) {
        window.RefreshChartBackground(false, true, item, false);
        if (!f.keepKeypadSelection)
            window.show();
        c.show();
    }

    // 12. The distribution, inactive until selected.
    auto &c0 = window.TChart(0);
    c0.Panel().setMarginLeft(10);
    c0.Scroll().setEnable(0);
    const int sIndex = c0.AddSeries(SeriesClass::Bar);
    auto &dist = c0.Series(sIndex);
    dist.setActive(false);
    dist.asBar().BarPen().setVisible(def.Options.OutlineOn);
    dist.asBar().BarPen().setColor(def.Options.OutlineColour);
    dist.setColorEachPoint(true);
    if (def.StartFrom == 1)
        dist.AddNull(QString());
    for (int a = 0; a < n; ++a)
        dist.Add(columns[a], QString(), def.RateBarColour);
    ApplyBarGradient(data, window, 0, sIndex);

    // 13. Its fonts.
    applyMarksFont(def, c0.Axis().Bottom().Labels().Font());
    applyMarksFont(def, dist.Marks().Font());
    dist.Marks().setTransparent(true);
    dist.Marks().Arrow().setVisible(false);
    dist.asBar().setAutoMarkPosition(false);

    // 14. Chart 0 fills the window.
    c0.setGeometry(0, 0, window.width(), window.height());
    c0.Axis().Bottom().setVisible(true);
    if (def.StartFrom == 1)
        SetCategoryAxisRange(data, window, 0);
    dist.asBar().setMultiBar(int(MultiBar::None));
}

void ToggleChartSeries(
    ChartData data, ChartWindow &window, int n, bool noMarker, bool fromZazude, const QString &startedFile)
{
    auto &c0 = window.TChart(0);
    c0.Aspect().setChart3DPercent(40);
    if (c0.Visible())
        n = kLetterCount;
    const int itemCharts = window.chartCount() - 1;
    if (n != 0 && n > itemCharts) {
        if (c0.Visible() || n == kLetterCount) {
            c0.hide();
            for (int k = 1; k <= itemCharts; ++k)
                window.TChart(k).show();
        }
        return;
    }
    // n = 0 from the item charts would leave an empty chart 0 on show: nothing to select.
    if (n == 0 && !c0.Visible())
        return;
    for (int k = 1; k <= itemCharts; ++k)
        window.TChart(k).setVisible(!window.TChart(k).Visible());
    for (int s = 0; s < c0.SeriesCount(); ++s)
        c0.Series(s).setActive(false);
    if (n > 0 && n - 1 < c0.SeriesCount())
        c0.Series(n - 1).setActive(true);
    c0.setVisible(!c0.Visible());
    const bool voteFile = startedFile.endsWith(QStringLiteral("tlx"));
    if ((!fromZazude || voteFile) && !noMarker && c0.Visible() && n != 0)
        MarkRankItem(data, window, 0, n - 1);
}

void ApplyLegendSettings(ChartData data, ChartWindow &window, int chartIndex, int voteIndex, bool fromEntry)
{
    auto &current = data.run.CurrentLegend;
    if (fromEntry && voteIndex == 0)
        current = data.def.Historic.Legend;
    if (!window.hasChart(chartIndex))
        return;
    auto &legend = window.TChart(chartIndex).Legend();
    legend.setAlignment(current.Alignment);
    legend.Symbol().setDefaultPen(!current.Outline);
    legend.setTransparent(true);
    legend.Symbol().setSquared(true);
    auto &font = legend.Font();
    if (!current.FontName.isEmpty())
        font.setName(current.FontName);
    font.setColor(current.FontColour);
    if (current.FontSize > 0)
        font.setSize(current.FontSize);
    font.setBold(current.Bold);
    font.setItalic(current.Italic);
    font.setUnderline(current.Underline);
    font.setStrikeThrough(current.Strikethrough);
}

}  // namespace tallix::charts

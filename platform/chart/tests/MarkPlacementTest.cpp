// Marks of every chart kind, few and many points, wide and narrow: no two drawn marks overlap,
// each lies within the chart and holds its text at the font in use, and a kept mark is drawn.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"
#include "testing/Pictures.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace tallix::chart;
using namespace tallix::chart::samples;

namespace {

// The pie kinds are built by one helper and the others start from a bar chart. A new kind needs
// its place in kindName, build and cases. kindName answers "Line" for a kind it does not list,
// which would give two tests the same name.
enum class Kind { Columns, Bars, Pie, Donut, Donut3D, Stacked, SideBySide, Line };

// One parameter set. The height is not part of it, as build derives it from the width.
struct MarkCase
{
    Kind kind;
    int points;
    int width;
};

// The name goes into both the picture's file name and the test's name, so it must hold letters and
// digits only.
const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Columns:
        return "Columns";
    case Kind::Bars:
        return "Bars";
    case Kind::Pie:
        return "Pie";
    case Kind::Donut:
        return "Donut";
    case Kind::Donut3D:
        return "Donut3D";
    case Kind::Stacked:
        return "Stacked";
    case Kind::SideBySide:
        return "SideBySide";
    default:
        return "Line";
    }
}

// GoogleTest finds this by the argument's type and prints the case in words instead of raw bytes.
void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << kindName(c.kind) << ' ' << c.points << " points, " << c.width << " px";
}

// Even values with a few small ones side by side: small slices next to each other, equal
// columns whose marks are as wide as their slots.
std::vector<double> values(int points, int seed)
{
    std::vector<double> v;
    // Seed 0 with four points gives 3, 1, 7, 4. Each index one past a multiple of three gets 1 and
    // the others lie between 3 and 7, so point 1 has the smallest value whatever the seed. The
    // test below relies on that for its kept mark.
    for (int i = 0; i < points; ++i)
        v.push_back(i % 3 == 1 ? 1 : 3 + (i * 7 + seed) % 5);
    return v;
}

class MarkPlacement : public ::testing::TestWithParam<MarkCase>
{
protected:
    void build(const MarkCase &c)
    {
        // Narrow charts carry the smaller text of a small picture on a slide.
        const int fontSize = c.width < 200 ? 10 : 20;
        // Sixteen to nine, but at least 110 high: width 128 would give 72 and is raised to 110,
        // while 1280 gives 720.
        chart.resize(c.width, std::max(110, c.width * 9 / 16));
        switch (c.kind) {
        case Kind::Pie:
        case Kind::Donut:
        case Kind::Donut3D:
            buildPieChart(chart, values(c.points, 0), c.kind != Kind::Pie, c.kind == Kind::Donut3D);
            break;
        case Kind::Line: {
            // The bar chart is built for its surroundings only; its series is then removed and a
            // line series takes index 0.
            buildBarChart(chart, values(c.points, 0));
            chart.RemoveAllSeries();
            const int s = chart.AddSeries(SeriesClass::Line);
            for (double v : values(c.points, 0))
                chart.Series(s).Add(v, QString(), answerColour(0));
            chart.Series(s).Marks().setVisible(true);
            chart.Series(s).Marks().setTransparent(true);
            chart.Series(s).Marks().setStyle(int(MarksStyle::Percent));
            chart.Series(s).setPercentFormat(QStringLiteral("0%"));
            break;
        }
        default:
            buildBarChart(chart, values(c.points, 0), c.kind == Kind::Bars);
        }
        // Two more series with seeds 1 and 2 differ in height from the first, and their colours
        // are offset so that they do not repeat among themselves.
        if (c.kind == Kind::Stacked || c.kind == Kind::SideBySide) {
            for (int extra = 1; extra <= 2; ++extra) {
                const int s = chart.AddSeries(SeriesClass::Bar);
                for (double v : values(c.points, extra))
                    chart.Series(s).Add(v, QString(), answerColour(extra + 3));
                chart.Series(s).Marks().setTransparent(true);
                chart.Series(s).Marks().setStyle(int(MarksStyle::Percent));
                chart.Series(s).setPercentFormat(QStringLiteral("0%"));
            }
            const int multi = c.kind == Kind::Stacked ? int(MultiBar::Stacked) : int(MultiBar::Side);
            // This runs over the first series too, so that all three are arranged in the same way.
            for (int s = 0; s < chart.SeriesCount(); ++s)
                chart.Series(s).asBar().setMultiBar(multi);
        }
        // The fonts come last, because the loop must also reach the series added above.
        chart.Axis().Left().Labels().Font().setSize(fontSize);
        chart.Axis().Bottom().Labels().Font().setSize(fontSize);
        for (int s = 0; s < chart.SeriesCount(); ++s) {
            chart.Series(s).Marks().Font().setSize(fontSize);
            chart.Series(s).Marks().Font().setBold(true);
        }
    }
    TChart chart;
};

TEST_P(MarkPlacement, DrawnMarksHoldTheirTextsWithinTheChartAndApart)
{
    const MarkCase c = GetParam();
    build(c);
    // The smallest value is the correct answer here: its mark is never left out.
    const int kept = 1;
    // Set before the picture is drawn, since the marks are placed in the course of drawing.
    chart.Series(0).Marks().setKept(kept, true);
    const QImage picture = ChartRenderer::picture(chart);
    // Saved before the checks, so a failing case leaves its picture to look at, for example
    // Pie-4-128.png.
    picture.save(tallix::testing::pictureFolder(QStringLiteral("chart-marks")) + u'/'
        + QString::fromLatin1(kindName(c.kind)) + QStringLiteral("-%1-%2.png").arg(c.points).arg(c.width));
    const auto &marks = chart.chartLayout().marks;
    const QRect whole(QPoint(0, 0), chart.size());
    // Without marks the loop below would check nothing, so the test stops here.
    ASSERT_FALSE(marks.empty());
    bool keptDrawn = false;
    for (size_t a = 0; a < marks.size(); ++a) {
        const auto &m = marks[a];
        ChartSeries &s = chart.Series(m.series);
        const QString text = ChartRenderer::markText(s, m.point);
        // Measured with the font the mark is drawn in, at its own size.
        const QSizeF need = QFontMetricsF(s.Marks().Font().qfont()).size(0, text);
        // Half a pixel is allowed for rounding: a text 40.4 wide fits a mark of 40, one of 40.6
        // does not.
        EXPECT_GE(m.rect.width() + 0.5, need.width()) << text.toStdString();
        EXPECT_GE(m.rect.height() + 0.5, need.height()) << text.toStdString();
        EXPECT_TRUE(whole.contains(m.rect)) << "mark " << m.series << '/' << m.point << " off the chart";
        keptDrawn = keptDrawn || (m.series == 0 && m.point == kept);
        // Starting after a compares each pair once and no mark with itself.
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_FALSE(m.rect.intersects(marks[b].rect))
                << "marks " << m.series << '/' << m.point << " and " << marks[b].series << '/'
                << marks[b].point;
    }
    EXPECT_TRUE(keptDrawn) << "the kept mark was left out";
    // A wide chart has room for every mark.
    if (c.width >= 1000) {
        // Counted over all series: three stacked series of 11 points must show 33 marks.
        size_t shown = 0;
        for (int s = 0; s < chart.SeriesCount(); ++s)
            shown += size_t(chart.Series(s).Count());
        EXPECT_EQ(marks.size(), shown);
    }
}

std::vector<MarkCase> cases()
{
    // Eight kinds, two point counts and three widths give 48 cases.
    std::vector<MarkCase> out;
    for (Kind k : {Kind::Columns,
             Kind::Bars,
             Kind::Pie,
             Kind::Donut,
             Kind::Donut3D,
             Kind::Stacked,
             Kind::SideBySide,
             Kind::Line})
        for (int points : {4, 11})
            for (int width : {128, 480, 1280})
                out.push_back({k, points, width});
    return out;
}

// Test names may hold only letters, digits and underscores and must differ, hence names such as
// Donut3D_11_480.
INSTANTIATE_TEST_SUITE_P(Kinds, MarkPlacement, ::testing::ValuesIn(cases()), [](const auto &info) {
    const MarkCase &c = info.param;
    return std::string(kindName(c.kind)) + "_" + std::to_string(c.points) + "_" + std::to_string(c.width);
});

}  // namespace

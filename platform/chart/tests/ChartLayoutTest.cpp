// Pixel positions after a draw: bar ends, inversion, marks, pie radii, annotation bounds, pages
// and fixed scales.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartTextLog.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace tallix::chart;
using namespace tallix::chart::samples;

// Named, not anonymous: the tests derive from the fixture at namespace scope.
namespace chart_layout_test {

class ChartLayout : public ::testing::Test
{
protected:
    ChartLayout() { chart.resize(1024, 640); }
    // Draws once, as a window or a picture would.
    void draw() { ChartRenderer::picture(chart); }
    TChart chart;
};

}  // namespace chart_layout_test

using chart_layout_test::ChartLayout;

TEST_F(ChartLayout, ColumnTopsFollowTheirValues)
{
    buildBarChart(chart, {10, 30, 20, 30});
    draw();
    ChartSeries &s = chart.Series(0);
    EXPECT_LT(s.CalcYPos(1), s.CalcYPos(2));  // higher value, higher up (smaller y)
    EXPECT_LT(s.CalcYPos(2), s.CalcYPos(0));
    EXPECT_EQ(s.CalcYPos(1), s.CalcYPos(3));
    EXPECT_LT(s.CalcXPos(0), s.CalcXPos(1));
    EXPECT_LT(s.CalcXPos(2), s.CalcXPos(3));
    const QRect plot = chart.chartLayout().plot;
    EXPECT_TRUE(plot.contains(s.CalcXPos(0), s.CalcYPos(0)));

    const int before = s.CalcYPos(0);
    s.setPointValue(0, 25);
    EXPECT_LT(s.CalcYPos(0), before);  // laid out again on demand
}

TEST_F(ChartLayout, HorizontalBarsGrowToTheRightAndInvertionFlipsTheOrder)
{
    buildBarChart(chart, {10, 30, 20}, true);
    ChartSeries &s = chart.Series(0);
    draw();
    EXPECT_LT(s.CalcXPos(0), s.CalcXPos(2));
    EXPECT_LT(s.CalcXPos(2), s.CalcXPos(1));
    // The first answer at the bottom...
    EXPECT_GT(s.CalcYPos(0), s.CalcYPos(1));
    EXPECT_GT(s.CalcYPos(1), s.CalcYPos(2));
    // ...and at the top once the answer axis is inverted.
    chart.Axis().Left().setInverted(true);
    draw();
    EXPECT_LT(s.CalcYPos(0), s.CalcYPos(1));
    EXPECT_LT(s.CalcYPos(1), s.CalcYPos(2));
}

TEST_F(ChartLayout, InvertedValueAxisHangsColumnsFromTheTop)
{
    buildBarChart(chart, {10, 30});
    chart.Axis().Left().setInverted(true);
    draw();
    ChartSeries &s = chart.Series(0);
    EXPECT_GT(s.CalcYPos(1), s.CalcYPos(0));
}

TEST_F(ChartLayout, FixedValueScaleMapsItsEnds)
{
    buildBarChart(chart, {3, 5});
    ChartAxis &left = chart.Axis().Left();
    left.setAutomatic(false);
    left.setMaximum(24);
    left.setMinimum(0);
    draw();
    const QRect plot = chart.chartLayout().plot;
    EXPECT_NEAR(left.CalcPosValue(24), plot.top(), 1);
    EXPECT_NEAR(left.CalcPosValue(0), plot.bottom(), 1);
    EXPECT_NEAR(chart.Series(0).CalcYPos(1), left.CalcPosValue(5), 1);
}

TEST_F(ChartLayout, MarksSitAboveTheirBarsUnlessCustom)
{
    buildBarChart(chart, {10, 30, 20}, false, true);
    draw();
    ChartSeries &s = chart.Series(0);
    for (int i = 0; i < 3; ++i) {
        ChartMarkPosition &m = s.Marks().Positions().position(i);
        EXPECT_GT(m.Width(), 0);
        EXPECT_LE(m.LeftTop().Y() + m.Height(), s.CalcYPos(i)) << i;
    }
    // A custom position stays where it was put.
    ChartMarkPosition &m = s.Marks().Positions().position(1);
    m.setCustom(true);
    m.LeftTop().setY(5);
    m.LeftTop().setX(7);
    chart.Repaint();
    draw();
    EXPECT_EQ(s.Marks().Positions().position(1).LeftTop().Y(), 5);
    EXPECT_EQ(s.Marks().Positions().position(1).LeftTop().X(), 7);
    EXPECT_EQ(chart.Error(), ChartError::None);
}

TEST_F(ChartLayout, PieRadiiAreMeasuredAndKeptWhenSet)
{
    buildPieChart(chart, {3, 0, 2}, false, true);
    draw();
    PieSeries &pie = chart.Series(0).asPie();
    const int rx = pie.xRadius(), ry = pie.yRadius();
    EXPECT_GT(rx, 50);
    EXPECT_LT(ry, rx);  // tilted in 3D
    // The builders hide the marks for the grow animation and keep the pie's size.
    pie.Marks().setVisible(false);
    pie.setxRadius(rx);
    pie.setyRadius(ry);
    draw();
    EXPECT_EQ(pie.xRadius(), rx);
    EXPECT_EQ(pie.yRadius(), ry);

    chart.Aspect().setView3D(false);
    pie.setxRadius(0);
    pie.setyRadius(0);
    draw();
    EXPECT_EQ(pie.xRadius(), pie.yRadius());  // circled
}

TEST_F(ChartLayout, PieMarksStandOutsideTheirSlices)
{
    buildPieChart(chart, {3, 0, 2}, false, false);
    draw();
    ChartSeries &s = chart.Series(0);
    const auto &g = s.geometry();
    for (int i : {0, 2}) {
        const QRect m = s.Marks().Positions().position(i).rect();
        const QPointF c = m.center();
        const double dx = (c.x() - g.centre.x()) / g.xRadius, dy = (c.y() - g.centre.y()) / g.yRadius;
        EXPECT_GT(dx * dx + dy * dy, 1.0) << i;
    }
}

// A negative arrow length sets the marks inside the pie, as a narrow preview asks: the pie keeps
// its size instead of shrinking behind marks round it, and the marks stay apart and on the chart.
TEST_F(ChartLayout, PieMarksSetInsideKeepThePieLargeAndApart)
{
    chart.resize(260, 500);
    for (const bool view3D : {false, true}) {
        for (const int arrow : {-30, -60}) {
            buildPieChart(chart, {16, 19, 10, 25, 29}, false, view3D);
            ChartSeries &s = chart.Series(0);
            s.Marks().setArrowLength(arrow);
            s.Marks().Font().setSize(16);
            draw();
            const auto &g = s.geometry();
            EXPECT_GE(g.xRadius, 0.3 * 260) << view3D << arrow;
            std::vector<QRect> marks;
            for (int i = 0; i < s.Count(); ++i) {
                const QRect m = s.Marks().Positions().position(i).rect();
                ASSERT_FALSE(m.isEmpty()) << i;
                EXPECT_TRUE(chart.rect().contains(m)) << i;
                for (const QRect &other : marks)
                    EXPECT_FALSE(other.intersects(m)) << view3D << arrow << " mark " << i;
                marks.push_back(m);
            }
        }
    }
}

// Crowded samples of the set-up preview: small slices beside one another. Each mark is painted
// apart from the others (its ink reaches past its box) and none is lost while room is near.
TEST_F(ChartLayout, PieMarksSetInsideArePaintedApart)
{
    chart.resize(256, 496);
    std::vector<std::vector<double>> crowded{{29, 19, 21, 7, 24}, {26, 21, 12, 14, 26}, {23, 11, 45, 7, 14},
        {18, 4, 31, 4, 34}, {33, 6, 8, 5, 48}, {10, 10, 10, 10, 10}};
    // And counts as the preview draws them: 1 to 24 for each of five answers.
    std::mt19937 random(86);
    std::uniform_int_distribution<int> count(1, 24);
    for (int k = 0; k < 40; ++k)
        crowded.push_back({double(count(random)), double(count(random)), double(count(random)),
            double(count(random)), double(count(random))});
    for (const auto &counts : crowded) {
        for (const bool view3D : {false, true}) {
            const std::string name = ::testing::PrintToString(counts) + (view3D ? " 3D" : " 2D");
            buildPieChart(chart, counts, false, view3D);
            ChartSeries &s = chart.Series(0);
            s.Marks().setArrowLength(-30);
            s.Marks().Font().setSize(16);
            s.Marks().Font().setBold(false);
            std::vector<QRect> painted;
            QStringList texts;
            {
                PaintedTextLog log;
                draw();
                for (const PaintedText &t : log.texts())
                    if (t.kind == PaintedText::Kind::Mark) {
                        painted.push_back(t.rect.toAlignedRect());
                        texts << t.text;
                    }
            }
            // Only a sliver's mark may find no room.
            const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
            for (size_t i = 0; i < counts.size(); ++i) {
                const QString label = QString::number(i + 1) + QStringLiteral(": ");
                const bool shown = std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(label); });
                if (counts[i] / total >= 0.05) {
                    EXPECT_TRUE(shown) << name << ": mark " << i + 1 << " left out";
                }
            }
            for (size_t i = 0; i < painted.size(); ++i)
                for (size_t j = i + 1; j < painted.size(); ++j)
                    EXPECT_FALSE(painted[i].intersects(painted[j])) << name << ": marks " << i << " and " << j;
        }
    }
}

TEST_F(ChartLayout, AnnotationBoundsFollowPositionAndFont)
{
    buildBarChart(chart, {1, 2});
    AnnotationTool &a = chart.Tools().Items(chart.Tools().Add(10)).asAnnotation();
    a.setText(QStringLiteral("Abstains - 0"));
    a.setPosition(int(AnnotationPosition::RightBottom));
    const ChartBounds &b = a.Shape().ShapeBounds();
    EXPECT_GT(b.Left(), chart.width() / 2);
    EXPECT_GT(b.Top(), chart.height() / 2);
    EXPECT_LE(b.Right(), chart.width());
    EXPECT_LE(b.Bottom(), chart.height());

    AnnotationTool &tick = chart.Tools().Items(chart.Tools().Add(10)).asAnnotation();
    tick.setText(QString(QChar(0xFC)));
    tick.Shape().Font().setName(QStringLiteral("Wingdings"));
    tick.Shape().Font().setSize(1);
    const int small = tick.Shape().ShapeBounds().Bottom() - tick.Shape().ShapeBounds().Top();
    tick.Shape().Font().setSize(56);
    const int big = tick.Shape().ShapeBounds().Bottom() - tick.Shape().ShapeBounds().Top();
    EXPECT_GT(big, small + 40);
}

TEST_F(ChartLayout, PagingShowsOnePageOfPoints)
{
    buildBarChart(chart, {1, 2, 3, 4, 5, 6, 7});
    chart.Axis().Bottom().setAutomatic(true);
    chart.Page().setMaxPointsPerPage(3);
    chart.Page().setCurrent(2);
    draw();
    const auto &L = chart.chartLayout();
    EXPECT_EQ(L.firstPoint, 3);
    EXPECT_EQ(L.lastPoint, 5);
    ChartSeries &s = chart.Series(0);
    EXPECT_TRUE(L.plot.contains(s.CalcXPos(3) + 2, L.plot.center().y()));
    EXPECT_LT(s.CalcXPos(2), L.plot.left());
    EXPECT_GT(s.CalcXPos(6), L.plot.right());

    // The last page is scaled like the others: its one point has the width of the others.
    chart.Page().setCurrent(3);
    draw();
    const double lastWidth = s.geometry().boxes[6].width();
    chart.Page().setCurrent(1);
    draw();
    EXPECT_NEAR(s.geometry().boxes[0].width(), lastWidth, lastWidth * 0.03);  // labels may differ in width
}

TEST_F(ChartLayout, StackedSeriesSitOnEachOther)
{
    buildBarChart(chart, {10, 20});
    const int k = chart.AddSeries(SeriesClass::Bar);
    chart.Series(k).Add(5);
    chart.Series(k).Add(5);
    chart.Series(0).asBar().setMultiBar(int(MultiBar::Stacked));
    chart.Series(k).asBar().setMultiBar(int(MultiBar::Stacked));
    draw();
    const auto &lower = chart.Series(0).geometry().boxes;
    const auto &upper = chart.Series(k).geometry().boxes;
    EXPECT_NEAR(upper[0].bottom(), lower[0].top(), 1);
    EXPECT_NEAR(upper[0].left(), lower[0].left(), 1);
    EXPECT_NEAR(chart.Series(k).CalcYPos(1), chart.Axis().Left().CalcPosValue(25), 1);
}

TEST_F(ChartLayout, SideBySideSeriesShareTheSlot)
{
    buildBarChart(chart, {10, 20});
    const int k = chart.AddSeries(SeriesClass::Bar);
    chart.Series(k).Add(5);
    chart.Series(k).Add(5);
    draw();
    const auto &a = chart.Series(0).geometry().boxes;
    const auto &b = chart.Series(k).geometry().boxes;
    EXPECT_NEAR(a[0].right(), b[0].left(), 1);
    EXPECT_LT(b[0].right(), a[1].left());
}

TEST_F(ChartLayout, EmptyPointsDrawNothingAndHideFromTheLegend)
{
    buildPieChart(chart, {3, 0, 2}, false, false);
    chart.Legend().setVisible(true);
    draw();
    EXPECT_EQ(chart.chartLayout().legend.size(), 2u);
    EXPECT_EQ(chart.Series(0).geometry().angles[1].second, 0.0);
    EXPECT_NEAR(chart.Series(0).geometry().angles[0].second, 216.0, 0.01);
}

// Three series side by side in a narrow chart: their marks, wider than a column, are moved
// clear of each other and stay on the chart, and the chart keeps room above for them.
TEST_F(ChartLayout, MarksOfSideBySideColumnsDoNotOverlap)
{
    chart.resize(370, 300);
    buildBarChart(chart, {16, 32, 32, 20});
    for (const std::vector<double> &values : {std::vector<double>{26, 32, 8, 34}, {30, 40, 6, 24}}) {
        ChartSeries &s = chart.Series(chart.AddSeries(SeriesClass::Bar));
        s.asBar().setAutoMarkPosition(false);
        for (double v : values)
            s.Add(v);
        s.Marks().setTransparent(true);
        s.Marks().setArrowLength(20);
        s.Marks().setStyle(int(MarksStyle::Percent));
        s.Marks().Font().setSize(20);
        s.Marks().Font().setBold(true);
        s.setPercentFormat(QStringLiteral("0%"));
    }
    draw();
    const QRect whole(QPoint(0, 0), chart.size());
    const double barWidth = chart.Series(0).geometry().boxes[0].width();
    ASSERT_GT(chart.Series(0).Marks().Positions().position(0).rect().width(), barWidth)
        << "the marks must be wider than a column for this case";
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < chart.SeriesCount(); ++k) {
            const QRect a = chart.Series(k).Marks().Positions().position(i).rect();
            EXPECT_TRUE(whole.contains(a)) << "series " << k << " point " << i;
            for (int j = k + 1; j < chart.SeriesCount(); ++j)
                EXPECT_FALSE(a.intersects(chart.Series(j).Marks().Positions().position(i).rect()))
                    << "series " << k << " and " << j << " at point " << i;
        }
    }
}

TEST_F(ChartLayout, CustomLabelsMeasureTheirWidestLineAndCanBeHidden)
{
    buildBarChart(chart, {10, 30, 20});
    ChartAxisLabels &labels = chart.Axis().Bottom().Labels();
    labels.Clear();
    EXPECT_EQ(labels.MaxWidth(), 0);
    labels.Add(1, QStringLiteral("short"));
    const double one = labels.MaxWidth();
    EXPECT_GT(one, 0);
    // A carriage return breaks the label: the widest line counts, not the whole text.
    labels.Add(2, QStringLiteral("short\rshort"));
    EXPECT_DOUBLE_EQ(labels.MaxWidth(), one);
    labels.Item(1).setText(QStringLiteral("short\r\nshort"));
    EXPECT_DOUBLE_EQ(labels.MaxWidth(), one);
    labels.Add(3, QStringLiteral("short short"));
    EXPECT_GT(labels.MaxWidth(), one);
    labels.setMultiLine(true);
    EXPECT_DOUBLE_EQ(labels.MaxWidth(), one);

    labels.Item(0).setVisible(false);
    const QImage hidden = ChartRenderer::picture(chart);
    labels.Item(0).setVisible(true);
    const QImage shown = ChartRenderer::picture(chart);
    EXPECT_NE(hidden, shown);
}

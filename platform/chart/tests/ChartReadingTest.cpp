// Texts of a chart read on what lies under them: a mark or label whose own colour would not
// stand out from the panel, the backdrop the chart is laid over, or the picture under a widget
// gets a plate; one that reads keeps the ground it stands on.

#include "platform/chart/ChartContrast.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartTextLog.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"
#include "testing/Pictures.h"

#include <QFontInfo>
#include <QFontMetricsF>


#include <gtest/gtest.h>

using namespace tallix::chart;

namespace {

void buildChart(TChart &chart, OleColor markColour, OleColor panel, int size)
{
    samples::buildBarChart(chart, {3, 5, 2});
    ChartSeries &s = chart.Series(0);
    s.Marks().Font().setSize(size);
    s.Marks().Font().setColor(markColour);
    s.Marks().setStyle(int(MarksStyle::Value));
    chart.Panel().setColor(panel);
    chart.Walls().setVisible(false);
}

struct ReadingCase
{
    const char *name;
    OleColor markColour;
    OleColor panel;
    QColor backdrop;  // invalid: none
    bool widget;  // drawn by the widget, as a window shows it
    bool plated;  // a plate is wanted
    int size = 12;  // points of the marks
};

class ChartReading : public ::testing::TestWithParam<ReadingCase>
{
};

TEST_P(ChartReading, MarksStandOutFromTheirGround)
{
    const ReadingCase &c = GetParam();
    TChart chart;
    chart.resize(640, 400);
    buildChart(chart, c.markColour, c.panel, c.size);
    if (c.backdrop.isValid()) {
        QImage backdrop(chart.size(), QImage::Format_RGB32);
        backdrop.fill(c.backdrop);
        chart.setBackdrop(backdrop);
    }
    QImage picture;
    if (c.widget) {
        picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    } else {
        QImage drawn = ChartRenderer::picture(chart, chart.size());
        picture = QImage(drawn.size(), QImage::Format_RGB32);
        picture.fill(c.backdrop.isValid() ? c.backdrop : QColor(Qt::white));
        QPainter p(&picture);
        p.drawImage(0, 0, drawn);
    }
    const ChartModel::Layout &layout = chart.chartLayout();
    ASSERT_EQ(layout.marks.size(), 3u);
    const QColor text = toQColor(c.markColour);
    const QColor ground = toQColor(c.panel != kNoColor ? c.panel : oleRgb(c.backdrop.red(), c.backdrop.green(), c.backdrop.blue()));
    for (const ChartModel::Layout::Mark &m : layout.marks) {
        const QString shown = ChartRenderer::markText(chart.Series(0), m.point);
        const QFont font = chart.Series(0).Marks().Font().qfont();
        const QRect box = QFontMetricsF(font).boundingRect(QRectF(m.rect), Qt::AlignCenter, shown).toAlignedRect();
        const double ratio = tallix::testing::groundContrast(picture, box, text);
        // A text is as large as its font's pixels, not its line height.
        EXPECT_GE(ratio, neededContrast(QFontInfo(font).pixelSize())) << "mark " << m.point;
        if (!c.plated) {  // a text that reads keeps its own ground
            EXPECT_NEAR(ratio, contrastRatio(text, ground), 0.05) << "mark " << m.point;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, ChartReading,
    ::testing::Values(ReadingCase{"WhiteOnWhitePanel", oleRgb(255, 255, 255), oleRgb(255, 255, 255), {}, false, true},
        ReadingCase{"WhiteOnMidBlueBackdrop", oleRgb(255, 255, 255), kNoColor, QColor(128, 128, 255), false, true},
        ReadingCase{"LargerWhiteOnMidBlueBackdrop", oleRgb(255, 255, 255), kNoColor, QColor(128, 128, 255), false, true, 17},
        ReadingCase{"YellowOnWhiteWidget", oleRgb(255, 255, 0), oleRgb(255, 255, 255), {}, true, true},
        ReadingCase{"BlackOnWhiteKeepsItsGround", oleRgb(0, 0, 0), oleRgb(255, 255, 255), {}, false, false},
        ReadingCase{"WhiteOnNavyWidgetKeepsItsGround", oleRgb(255, 255, 255), oleRgb(0, 0, 128), {}, true, false}),
    [](const ::testing::TestParamInfo<ReadingCase> &info) { return std::string(info.param.name); });

// White marks set inside a shaded 3D pie of dark and light slices, reaching across a slice's
// edge or its sheen: each reads over four fifths of what lies under it, as the room sees it.
TEST(ChartReadingInsidePie, MarksOverShadedSlicesRead)
{
    TChart chart;
    chart.resize(256, 496);
    const std::vector<std::vector<double>> samples{{29, 19, 21, 7, 24}, {18, 11, 31, 4, 34}, {6, 25, 36, 31, 1}};
    const std::vector<OleColor> slices{oleRgb(96, 176, 96), oleRgb(255, 255, 153), oleRgb(140, 29, 29),
        oleRgb(20, 79, 138), oleRgb(254, 152, 64)};
    for (const auto &counts : samples) {
        const std::string name = ::testing::PrintToString(counts);
        samples::buildPieChart(chart, counts, false, true);
        ChartSeries &s = chart.Series(0);
        for (int i = 0; i < s.Count(); ++i)
            s.setPointColor(i, slices[size_t(i)]);
        s.Marks().setArrowLength(-30);
        s.Marks().Font().setSize(16);
        s.Marks().Font().setBold(false);
        s.Marks().Font().setColor(oleRgb(255, 255, 255));
        std::vector<PaintedText> marks;
        QImage ground;
        {
            PaintedTextLog log(true);
            ground = ChartRenderer::picture(chart, chart.size()).convertToFormat(QImage::Format_RGB32);
            for (const PaintedText &t : log.texts())
                if (t.kind == PaintedText::Kind::Mark)
                    marks.push_back(t);
        }
        ASSERT_FALSE(marks.empty()) << name;
        for (const PaintedText &t : marks) {
            const QRect r = t.rect.toAlignedRect().intersected(ground.rect());
            std::vector<QRgb> under;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    under.push_back(ground.pixel(x, y));
            EXPECT_GE(contrastOverMost(t.color, under), neededContrast(t.pixelSize))
                << name << ": " << t.text.toStdString() << " in " << t.color.name().toStdString();
        }
    }
}

TEST(ChartContrastRatio, KnownPairs)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, QColor(128, 128, 255)), 3.26, 0.02);
    EXPECT_NEAR(contrastRatio(QColor(255, 255, 0), QColor(128, 128, 255)), 3.03, 0.02);
    EXPECT_EQ(neededContrast(16), 4.5);
    EXPECT_EQ(neededContrast(24), 3.0);
}

}  // namespace

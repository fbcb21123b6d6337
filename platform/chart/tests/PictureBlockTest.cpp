// Chart pictures share one block of memory in turn: a picture that anybody still holds is never
// drawn over, and a picture drawn in the reused block is the one a fresh picture would show.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/PictureBlock.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace tallix::chart;

TEST(PictureBlock, AHeldPictureIsNeverDrawnOverAndAFreedBlockIsLentAgain)
{
    QImage first = PictureBlock::take(QSize(64, 32));
    ASSERT_EQ(first.size(), QSize(64, 32));
    first.fill(Qt::red);
    const uchar *const block = first.constBits();

    // Asked while the first is held: memory of its own.
    QImage second = PictureBlock::take(QSize(64, 32));
    ASSERT_NE(second.constBits(), block);
    second.fill(Qt::blue);
    // A copy drawn on takes memory of its own too.
    QImage copy = first;
    copy.fill(Qt::green);
    EXPECT_NE(copy.constBits(), block);
    EXPECT_EQ(first.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(first.constBits(), block);

    // Larger than any block: a picture of its own, never a failure.
    const QImage huge = PictureBlock::take(QSize(5000, 3000));
    EXPECT_EQ(huge.size(), QSize(5000, 3000));

    first = QImage();
    copy = QImage();
    const QImage smaller = PictureBlock::take(QSize(40, 20));
    EXPECT_EQ(smaller.constBits(), block);
    EXPECT_EQ(second.pixelColor(10, 10), QColor(Qt::blue));
}

// The panels a chart is drawn on: opaque ones cover the block's old pixels, see-through ones
// must not show them.
struct PanelCase
{
    const char *name;
    OleColor color;
    bool gradient;
    OleColor gradientStart;
};

class ReusedBlock : public ::testing::TestWithParam<PanelCase>
{
};

TEST_P(ReusedBlock, AChartInTheReusedBlockIsTheChartOfAFreshPicture)
{
    const auto fresh = [](TChart &chart, const QSize &size) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QPainter p(&image);
        ChartRenderer::paint(chart, p, size);
        return image;
    };
    const QSize size(640, 400);
    TChart bars;
    samples::buildBarChart(bars, samples::voteCounts(50), false, true);
    bars.Panel().setColor(oleRgb(200, 30, 30));
    TChart pie;
    samples::buildPieChart(pie, samples::voteCounts(50, 5), true, false);
    pie.Panel().setColor(GetParam().color);
    pie.Panel().Gradient().setVisible(GetParam().gradient);
    pie.Panel().Gradient().setStartColor(GetParam().gradientStart);
    const QImage expectedPie = fresh(pie, size);

    // The bars leave their pixels in the block; the pie drawn there next must not show them.
    const uchar *block = nullptr;
    {
        const QImage barsPicture = ChartRenderer::picture(bars, size);
        EXPECT_EQ(barsPicture, fresh(bars, size));
        block = barsPicture.constBits();
    }
    const QImage piePicture = ChartRenderer::picture(pie, size);
    EXPECT_EQ(piePicture.constBits(), block);
    EXPECT_EQ(piePicture, expectedPie);
}

INSTANTIATE_TEST_SUITE_P(Panels,
    ReusedBlock,
    ::testing::Values(PanelCase{"White", oleRgb(255, 255, 255), false, kNoColor},
        PanelCase{"SeeThrough", kNoColor, false, kNoColor},
        PanelCase{"OpaqueGradient", oleRgb(20, 40, 160), true, oleRgb(255, 255, 255)},
        PanelCase{"GradientFromSeeThrough", oleRgb(20, 40, 160), true, kNoColor},
        PanelCase{"GradientToSeeThrough", kNoColor, true, oleRgb(255, 255, 255)}),
    [](const ::testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

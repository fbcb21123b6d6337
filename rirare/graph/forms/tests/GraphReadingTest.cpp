// The matrix graph's own texts (scales, axis titles, graph title) as the room reads them: on the
// background a new process paints, every one stands out from what lies under it, at both screen
// sizes a show runs on.

#include "GraphFixtures.h"

#include "platform/chart/ChartContrast.h"

#include <QFontMetricsF>

#include <vector>

namespace tallix::rirare {
namespace {

using testing::GraphFixture;

struct PaintedText
{
    QString family;
    QString caption;
    QRect pixels;
    QColor colour;
    double pixelHeight;
};

class GraphReading : public GraphFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The colours and background of a new process: white scales on a mid-blue show.
        process.graphLabelColour = 0xFFFFFF;
        process.graphGridColour = 0xFFFFFF;
        process.backgroundGradient = 0;
        process.gradientFromRed = 128, process.gradientFromGreen = 128, process.gradientFromBlue = 255;
        for (int a = 0; a < 3; ++a)
            process.scaleTexts[size_t(a)] = QStringList{"Low", "Minor", "Medium", "High", "Severe"};
        window->resize(GetParam());
    }

    // The graph's own visible texts where they are painted, in pixels.
    std::vector<PaintedText> texts() const
    {
        std::vector<PaintedText> found;
        for (const QString &family : {QStringLiteral("xAxisLabel"), QStringLiteral("yAxisLabel"),
                 QStringLiteral("criteria2Label"), QStringLiteral("graphTitle")}) {
            for (const GraphElement &e : scene().elements(family)) {
                if (!e.visible || e.caption.trimmed().isEmpty() || e.opaque)
                    continue;
                const QFont font = GraphScene::font(e);
                const QFontMetricsF metrics(font);
                const int flags = int(e.alignment) | (e.wordWrap ? Qt::TextWordWrap : 0);
                const QRectF twips = metrics.boundingRect(e.rect(), flags, e.caption);
                const QRect px = QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel).toAlignedRect();
                found.push_back({family, e.caption, px, processColour(e.foreColour), metrics.height() / kTwipsPerPixel});
            }
        }
        return found;
    }
};

TEST_P(GraphReading, ScalesAndTitlesStandOutFromTheShow)
{
    drawThree();
    const QImage picture = window->picture();
    ASSERT_EQ(picture.size(), GetParam());
    const std::vector<PaintedText> painted = texts();
    // Five labels on each scale, the axis title and the graph title.
    ASSERT_GE(painted.size(), 12u);
    for (const PaintedText &t : painted) {
        const double ratio = tallix::testing::groundContrast(picture, t.pixels, t.colour);
        EXPECT_GE(ratio, chart::neededContrast(t.pixelHeight))
            << t.family.toStdString() << " \"" << t.caption.toStdString() << "\" at " << t.pixels.x() << ","
            << t.pixels.y();
    }
    writePicture(QStringLiteral("reading-%1x%2").arg(GetParam().width()).arg(GetParam().height()));
}

TEST_P(GraphReading, NoTextOverAnother)
{
    drawThree();
    const std::vector<PaintedText> painted = texts();
    for (size_t i = 0; i < painted.size(); ++i)
        for (size_t j = i + 1; j < painted.size(); ++j)
            EXPECT_FALSE(painted[i].pixels.adjusted(1, 1, -1, -1).intersects(painted[j].pixels.adjusted(1, 1, -1, -1)))
                << painted[i].caption.toStdString() << " over " << painted[j].caption.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, GraphReading, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)),
    [](const ::testing::TestParamInfo<QSize> &info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });

}  // namespace
}  // namespace tallix::rirare

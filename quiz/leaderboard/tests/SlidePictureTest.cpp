// The board's picture for a slide (INSERT): drawn at the shape of its place on the slide, on 4:3
// and 16:9 slides from either screen, its texts large enough to read on the slide.
#include "charts/ChartPicture.h"
#include "quiz/leaderboard/BoardShow.h"
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"

#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

// The height, in picture pixels, of the first band of rows holding ink (the first line of text).
int firstInkBand(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int first = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(line[x]) > 128 && qGray(line[x]) < 128;
        if (ink && first < 0)
            first = y;
        if (!ink && first >= 0)
            return y - first;
    }
    return first < 0 ? 0 : image.height() - first;
}

TEST(SlidePicture, TheBoardIsDrawnAtTheShapeOfItsPlaceWithTextOfTenPointsOrMore)
{
    const QSizeF slides[] = {{720, 540}, {960, 540}};
    const QRect screens[] = {{0, 0, 1280, 800}, {0, 0, 1920, 1080}};
    const DisplayArea areas[] = {{0.8f, 0.5f, 0.1f, 0.1f}, {0.3472f, 0.345f, 0.6f, 0.6f}};
    const QList<BoardRow> ranked{{QStringLiteral("Ann Smith"), QStringLiteral("12"), true, true, {}, {}, {}},
        {QStringLiteral("Keypad 7"), QStringLiteral("9"), true, true, {}, {}, {}},
        {QStringLiteral("Bob"), QStringLiteral("4"), true, true, {}, {}, {}}};
    for (const QSizeF &slide : slides)
        for (const QRect &screen : screens)
            for (const DisplayArea &area : areas) {
                SCOPED_TRACE(QStringLiteral("slide %1x%2, screen %3x%4, area %5x%6")
                                 .arg(slide.width()).arg(slide.height()).arg(screen.width()).arg(screen.height())
                                 .arg(area.width).arg(area.height).toStdString());
                BoardLayout layout = boardLayout(3);
                layout.displayArea = area;
                for (int r = 0; r < 3; ++r)
                    layout.rowTextLayout[r] = {{0.05, 0.1 + 0.28 * r}, {0.7, 0.1 + 0.28 * r}};
                FrmTChartDisplay w(BoardHooks{}, false);
                const QRectF place = BoardOnSlide(slide, area);
                w.setGeometry(BoardWindowForSlide(screen, slide, area, layout.boardFontSize, w.logicalDpiY()));
                BuildOptions options;
                options.noBackground = true;
                BuildQuizChart(w, layout, ranked, options);
                const QImage picture = charts::ChartSlidePicture(w.TChart(0));
                ASSERT_FALSE(picture.isNull());
                // The picture's pixels have the shape of its place on the slide.
                const double pictureShape = double(picture.width()) / picture.height();
                EXPECT_NEAR(pictureShape / (place.width() / place.height()), 1.0, 0.01);
                // A text's ink, measured in the picture, on the slide.
                const double inkPoints = firstInkBand(picture) * place.height() / picture.height();
                EXPECT_GE(inkPoints, 10.0);
                // The whole board lies within the show of the slide on the screen.
                EXPECT_TRUE(screen.contains(w.geometry()));
            }
}

}  // namespace
}  // namespace tallix::leaderboard

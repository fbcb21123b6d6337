/*
 * Checks composeOverShow() and inspectChartOverSlide() on small painted images, so the colour
 * expected at each tested pixel is known beforehand. The first test feeds the composed picture to
 * the inspection; the others cover a slide without a chart, a picture of the wrong size and a show
 * grabbed at double resolution.
 */
#include "demo/DemoPicture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using tallix::demo::composeOverShow;
using tallix::demo::inspectChartOverSlide;

QImage slidePicture()
{
    QImage slide(400, 300, QImage::Format_RGB32);
    slide.fill(QColor(240, 244, 250));
    QPainter p(&slide);
    p.fillRect(20, 20, 360, 40, QColor(30, 60, 120));  // a title bar
    return slide;
}

QImage chartPicture()
{
    QImage chart(200, 100, QImage::Format_RGB32);
    chart.fill(QColor(40, 40, 48));  // a dark chart panel
    QPainter p(&chart);
    p.fillRect(20, 40, 30, 60, Qt::red);
    p.fillRect(70, 20, 30, 80, Qt::green);
    p.fillRect(120, 60, 30, 40, Qt::blue);
    return chart;
}

TEST(DemoPicture, ChartLandsWhereItsWindowStandsOverTheShow)
{
    const QImage slide = slidePicture();
    // The show at (100,50) on the screen, the chart window at (200,150): 100,100 into the show.
    const QImage picture
        = composeOverShow(slide, QRect(100, 50, 400, 300), chartPicture(), QRect(200, 150, 200, 100));
    ASSERT_EQ(picture.size(), slide.size());
    // Picture pixel (130,190) is chart pixel (30,90), inside the red bar. The next two checks sit
    // on either side of the chart's top left corner.
    EXPECT_EQ(picture.pixelColor(130, 190), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(100, 100), QColor(40, 40, 48));
    EXPECT_EQ(picture.pixelColor(99, 99), slide.pixelColor(99, 99));
    EXPECT_EQ(picture.pixelColor(30, 30), QColor(30, 60, 120));

    const auto found = inspectChartOverSlide(
        picture, slide, QRect(100, 100, 200, 100), {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    EXPECT_GT(found.changedInBox, 0.9);
    EXPECT_EQ(found.changedOutside, 0);
    // One entry per colour asked for, in the same order; yellow was never painted.
    EXPECT_EQ(found.coloursFound, (QList<bool>{true, true, true, false}));
}

TEST(DemoPicture, ABareSlideHoldsNoChart)
{
    const QImage slide = slidePicture();
    const auto found = inspectChartOverSlide(slide, slide, QRect(100, 100, 200, 100), {Qt::red});
    EXPECT_EQ(found.changedInBox, 0);
    EXPECT_EQ(found.coloursFound, QList<bool>{false});
    // A picture of another size is no picture of this slide.
    const auto other = inspectChartOverSlide(chartPicture(), slide, QRect(0, 0, 10, 10), {Qt::red});
    // The picture does hold a red bar, but at 200x100 against the slide's 400x300 it is not
    // searched.
    EXPECT_EQ(other.coloursFound, QList<bool>{false});
}

TEST(DemoPicture, AGrabAtTwiceThePixelsIsScaledToTheShow)
{
    QImage show(800, 600, QImage::Format_RGB32);
    show.fill(Qt::black);
    QImage chart(100, 100, QImage::Format_RGB32);
    chart.fill(Qt::yellow);
    const QImage picture = composeOverShow(show, QRect(0, 0, 400, 300), chart, QRect(100, 100, 50, 50));
    // 800 pixels for a show 400 wide is a factor of 2, so the window at 100 to 149 covers pixels
    // 200 to 299: 250 is inside, 190 and 310 are outside.
    EXPECT_EQ(picture.pixelColor(250, 250), QColor(Qt::yellow));
    EXPECT_EQ(picture.pixelColor(190, 190), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(310, 310), QColor(Qt::black));
}

}  // namespace

// The chart as a window: after-draw, legend-text, mouse and key events, the series animation
// and picture export.

#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"

#include "platform/chart/tests/ChartTestNames.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tallix::chart;
using namespace tallix::chart::samples;

namespace t_chart_test {

// A chart of 800 by 500 with one bar series of 10, 30 and 20. It stays hidden until a test calls
// show(), so tests that need no window skip the wait. Several tests count on point 1 being the
// highest bar and point 2 the last one.
class ShownChart : public ::testing::Test
{
protected:
    ShownChart()
    {
        chart.resize(800, 500);
        chart.setAnimationInterval(0);
        buildBarChart(chart, {10, 30, 20});
    }
    // Waits up to five seconds for the window system to expose the window. Mouse places and drawn
    // positions are meaningful only after that, so callers stop when it answers false.
    bool show()
    {
        chart.show();
        return QTest::qWaitForWindowExposed(&chart, 5000);
    }
    TChart chart;
};

TEST_F(ShownChart, EveryDrawRaisesAfterDraw)
{
    QSignalSpy drawn(&chart, &TChart::OnAfterDraw);
    ASSERT_TRUE(show());
    // The first draw may already have happened inside show(). wait() sees only signals that come
    // later, so a count above zero is accepted as well.
    ASSERT_TRUE(drawn.wait(5000) || drawn.count() > 0);
    const int before = int(drawn.count());
    // The count is compared without running the event loop, so Repaint must draw at once and
    // exactly once.
    chart.Repaint();
    EXPECT_EQ(drawn.count(), before + 1);
}

TEST_F(ShownChart, AnimationGrowsInStepsAndRaisesAfterDraw)
{
    ASSERT_TRUE(show());
    ChartSeries &s = chart.Series(0);
    // The resting place of the highest bar, taken before the animation moves it.
    const int fullTop = s.CalcYPos(1);
    // The tool type is given as a bare number here; the next test uses the enumerator.
    const int t = chart.Tools().Add(14);
    SeriesAnimationTool &anim = chart.Tools().Items(t).asSeriesAnimation();
    anim.setSeries(s);
    anim.setSteps(10);
    anim.setStartAtMin(false);
    anim.setDrawEvery(0);
    std::vector<int> tops;
    // Only draws made while a series is animated are recorded. Ordinary draws find no animated
    // series and would add the resting place to the list.
    QObject::connect(&chart, &TChart::OnAfterDraw, &chart, [&] {
        if (chart.animatedSeries())
            tops.push_back(s.CalcYPos(1));
    });
    // Created after show(), so that it counts the draws of the animation and not those of the
    // window appearing.
    QSignalSpy drawn(&chart, &TChart::OnAfterDraw);
    // Everything below is checked right after this call, so Execute must go through all its steps
    // before it returns.
    anim.Execute();
    EXPECT_EQ(chart.Error(), ChartError::None);
    EXPECT_GE(drawn.count(), 10);
    // front() and back() need a filled list, so this check ends the test. Pixel rows count
    // downwards, so a rising bar has a falling top: the first value must be the greater one.
    ASSERT_GE(tops.size(), 3u);
    EXPECT_GT(tops.front(), tops.back());  // the bar rises
    EXPECT_EQ(s.CalcYPos(1), fullTop);  // and ends at its value
    EXPECT_EQ(chart.animatedSeries(), nullptr);
}

// show() is not called. The five steps must still give at least five draws, so the animation may
// not depend on the window being exposed.
TEST_F(ShownChart, AnimationRunsOnAHiddenChartToo)
{
    const int t = chart.Tools().Add(ToolType::SeriesAnimation);
    chart.Tools().Items(t).asSeriesAnimation().setSeries(chart.Series(0));
    chart.Tools().Items(t).asSeriesAnimation().setSteps(5);
    QSignalSpy drawn(&chart, &TChart::OnAfterDraw);
    chart.Tools().Items(t).asSeriesAnimation().Execute();
    EXPECT_GE(drawn.count(), 5);
}

TEST_F(ShownChart, AnimationWithoutASeriesFails)
{
    const int t = chart.Tools().Add(14);
    SeriesAnimationTool &anim = chart.Tools().Items(t).asSeriesAnimation();
    // The tool is given a real series first, which is then removed. It therefore has to notice at
    // Execute that its series is gone, and report that through the chart's Error.
    anim.setSeries(chart.Series(0));
    chart.RemoveAllSeries();
    anim.Execute();
    EXPECT_EQ(chart.Error(), ChartError::Unexpected);
}

TEST_F(ShownChart, LegendAsksForEachText)
{
    // Builds the chart anew with one series, so the series added next is the second and the legend
    // has two entries.
    buildBarChart(chart, {10, 30});
    const int k = chart.AddSeries(SeriesClass::Bar);
    chart.Series(k).Add(4);
    chart.Series(k).Add(6);
    chart.Legend().setVisible(true);
    std::vector<int> asked;
    // The handler may change the text through the pointer. It does so for index 0 only, so entry 1
    // must keep its default name.
    QObject::connect(&chart, &TChart::OnGetLegendText, &chart, [&](int style, int index, QString *text) {
        EXPECT_EQ(style, int(LegendStyle::Series));
        asked.push_back(index);
        if (index == 0)
            *text = QStringLiteral("Live Votes");
    });
    // Asking for the items raises the event once for each entry, in order. No draw is needed.
    const auto items = chart.legendItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("Live Votes"));
    EXPECT_EQ(items[1].text, QStringLiteral("Series1"));
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

// A press and what the chart must report for it.
struct MouseCase
{
    const char *name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // Expected first argument: 1 for the left button, 2 for the right one.
    int code;
    // Expected second argument: 0 without a modifier, 1 with Shift, 4 with Ctrl.
    int shift;
};

// Must stay in the namespace of MouseCase, or GoogleTest does not find it.
void PrintTo(const MouseCase &c, std::ostream *os)
{
    *os << c.name;
}

// ShownChart is already a test class, so the parameter is added through WithParamInterface.
// TestWithParam would bring in a second Test base.
class ChartMouse
    : public ShownChart
    , public ::testing::WithParamInterface<MouseCase>
{
};

TEST_P(ChartMouse, MouseDownDeliversButtonShiftAndPlace)
{
    const MouseCase &c = GetParam();
    ASSERT_TRUE(show());
    QSignalSpy down(&chart, &TChart::OnMouseDown);
    QTest::mousePress(&chart, c.button, c.modifiers, QPoint(30, 40));
    // The release completes the click and must not raise a second mouse-down.
    QTest::mouseRelease(&chart, c.button, c.modifiers, QPoint(30, 40));
    // takeFirst() needs an entry, so a missing event ends the test here.
    ASSERT_EQ(down.count(), 1);
    const QList<QVariant> args = down.takeFirst();
    EXPECT_EQ(args.at(0).toInt(), c.code);
    EXPECT_EQ(args.at(1).toInt(), c.shift);
    EXPECT_EQ(args.at(2).toInt(), 30);
    EXPECT_EQ(args.at(3).toInt(), 40);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ChartMouse,
    ::testing::Values(MouseCase{"left", Qt::LeftButton, Qt::NoModifier, 1, 0},
        MouseCase{"right", Qt::RightButton, Qt::NoModifier, 2, 0},
        MouseCase{"shift_left", Qt::LeftButton, Qt::ShiftModifier, 1, 1},
        MouseCase{"ctrl_right", Qt::RightButton, Qt::ControlModifier, 2, 4}),
    tallix::chart::testing::CaseName());

// A click must be reported for what lies under it: a bar with its series and point, empty ground
// as background.
TEST_F(ShownChart, ClickOnABarNamesSeriesAndPoint)
{
    ASSERT_TRUE(show());
    QSignalSpy series(&chart, &TChart::OnClickSeries);
    QSignalSpy background(&chart, &TChart::OnClickBackground);
    // The box comes from the drawn layout, so it is read after show(). Bar 1 is the highest and
    // gives the click the most room.
    const QRectF bar = chart.Series(0).geometry().boxes[1];
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, bar.center().toPoint());
    ASSERT_EQ(series.count(), 1);
    EXPECT_EQ(series.at(0).at(0).toInt(), 0);
    EXPECT_EQ(series.at(0).at(1).toInt(), 1);
    // A spot close to the corner, away from the bars.
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(background.count(), 1);
}

TEST_F(ShownChart, MouseMoveDeliversPixels)
{
    ASSERT_TRUE(show());
    QSignalSpy moved(&chart, &TChart::OnMouseMove);
    QTest::mouseMove(&chart, QPoint(50, 60));
    // More than one move may arrive, so the last one is checked. The place is in arguments 1 and 2
    // here, while mouse-down has it in 2 and 3.
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(1).toInt(), 50);
    EXPECT_EQ(moved.last().at(2).toInt(), 60);
}

struct KeyCase
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The code of the key, not of the typed character: the A key without Shift still gives 65, the
    // code of the capital letter.
    int code;
    // Same values as for the mouse, with 2 for Alt.
    int shift;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

// Joins the shown chart and the parameter in the same way as ChartMouse.
class ChartKeys
    : public ShownChart
    , public ::testing::WithParamInterface<KeyCase>
{
};

// The key is sent straight to the widget, so the chart need not be shown or have the focus.
TEST_P(ChartKeys, KeyDownDeliversCodeAndShift)
{
    const KeyCase &c = GetParam();
    QSignalSpy keys(&chart, &TChart::OnKeyDown);
    QTest::keyPress(&chart, c.key, c.modifiers);
    // A modifier arrives as a key of its own first (16 Shift, 17 Ctrl, 18 Alt).
    ASSERT_EQ(keys.count(), c.shift ? 2 : 1);
    // last() skips the event of the modifier key itself, which comes before the one under test.
    EXPECT_EQ(keys.last().at(0).toInt(), c.code);
    EXPECT_EQ(keys.last().at(1).toInt(), c.shift);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChartKeys,
    ::testing::Values(KeyCase{"a", Qt::Key_A, Qt::NoModifier, 65, 0},
        KeyCase{"shift_s", Qt::Key_S, Qt::ShiftModifier, 83, 1},
        KeyCase{"alt_q", Qt::Key_Q, Qt::AltModifier, 81, 2},
        KeyCase{"ctrl_z", Qt::Key_Z, Qt::ControlModifier, 90, 4},
        KeyCase{"page_down", Qt::Key_PageDown, Qt::NoModifier, 34, 0},
        KeyCase{"escape", Qt::Key_Escape, Qt::NoModifier, 27, 0}),
    tallix::chart::testing::CaseName());

TEST_F(ShownChart, ExportsReadablePictures)
{
    // The folder and its files are removed when the test ends.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chart.png"));
    const QString jpg = dir.filePath(QStringLiteral("chart.jpg"));
    ASSERT_TRUE(chart.Export().SaveToPNGFile(png));
    ASSERT_TRUE(chart.Export().SaveToFile(jpg));
    // Reading the files back shows that they hold the right format and size, which a returned true
    // alone would not.
    QImageReader pngReader(png);
    EXPECT_EQ(pngReader.format(), QByteArray("png"));
    EXPECT_EQ(pngReader.read().size(), QSize(800, 500));
    QImageReader jpgReader(jpg);
    EXPECT_EQ(jpgReader.format(), QByteArray("jpeg"));
    EXPECT_EQ(jpgReader.read().size(), QSize(800, 500));
    // Writes over the same file, so the size read next also shows that the old picture was
    // replaced.
    ASSERT_TRUE(chart.Export().SaveToPNGFile(png, 400, 250));
    EXPECT_EQ(QImageReader(png).read().size(), QSize(400, 250));
    // A picture at another size leaves the chart's own positions alone.
    EXPECT_EQ(chart.chartLayout().size, QSize(800, 500));

    // The folder "missing" does not exist in a new temporary folder, and the export must fail
    // rather than report success.
    EXPECT_FALSE(chart.Export().SaveToPNGFile(dir.filePath(QStringLiteral("missing/chart.png"))));
}

TEST_F(ShownChart, ChartWithoutPanelColourExportsSeeThrough)
{
    // A back image would cover the panel colour this test is about.
    chart.Panel().BackImageClear();
    chart.Panel().setColor(kNoColor);
    const QImage image = chart.Export().Picture();
    // Alpha runs from 0, see-through, to 255, opaque. The pixel lies near the corner, where only
    // the panel is drawn.
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    chart.Panel().setColor(oleRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(chart.Export().Picture().pixel(1, 1)), 255);
}

TEST_F(ShownChart, ASeeThroughTextBoxKeepsItsFrame)
{
    chart.Panel().BackImageClear();
    chart.Panel().setColor(kNoColor);
    auto &text = chart.Tools().Items(chart.Tools().Add(ToolType::Annotation)).asAnnotation();
    text.setText(QStringLiteral("Framed"));
    text.Shape().setLeft(100);
    text.Shape().setTop(100);
    // Transparency 100 takes away the fill but not the frame, whereas setTransparent(true) further
    // down takes away both.
    text.Shape().setTransparency(100);
    text.Shape().Frame().setColor(oleRgb(255, 0, 0));
    // Draws a new picture on each call, so a setting changed between two calls is seen. The box is
    // read after drawing, when its bounds are known.
    const auto redOnTheEdge = [&] {
        const QImage image = chart.Export().Picture();
        const QRect box = text.Shape().ShapeBounds().rect();
        int red = 0;
        // Leaves out six pixels at each end to keep clear of the corners. A box from 100 that is
        // 80 wide is scanned from 106 to 172.
        for (int x = box.left() + 6; x < box.right() - 6; ++x) {
            const QRgb c = image.pixel(x, box.top());
            // Counts only nearly opaque, clearly red pixels: white fails on green, and an
            // unpainted pixel on alpha.
            red += qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) < 60 ? 1 : 0;
        }
        return red;
    };
    EXPECT_GT(redOnTheEdge(), 5);
    // Hidden frame, or a transparent shape: no frame; the box itself is never filled.
    text.Shape().Frame().setVisible(false);
    EXPECT_EQ(redOnTheEdge(), 0);
    // The frame is switched on again, so that the zero that follows can only come from the
    // transparent shape.
    text.Shape().Frame().setVisible(true);
    text.Shape().setTransparent(true);
    EXPECT_EQ(redOnTheEdge(), 0);
    const QImage image = chart.Export().Picture();
    const QRect box = text.Shape().ShapeBounds().rect();
    EXPECT_EQ(qAlpha(image.pixel(box.left() + 2, box.bottom() - 2)), 0);
}

TEST_F(ShownChart, CopyPutsThePictureOnTheClipboard)
{
    QClipboard *cb = QGuiApplication::clipboard();
    ASSERT_NE(cb, nullptr);
    // The picture is released at the end of this statement, so its memory is free again. The
    // pointer is only compared later, never read through.
    const uchar *block = chart.Export().Picture().constBits();
    chart.Export().CopyToClipboardMetafile(true);
    const QMimeData *mime = cb->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).size(), QSize(800, 500));
    // The clipboard keeps a copy: the next chart is drawn in the memory kept for charts again.
    EXPECT_EQ(chart.Export().Picture().constBits(), block);
}

TEST_F(ShownChart, BackImageLoadFailsOnABrokenFile)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bcktemp.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing writes the text out before the loader opens the file.
    f.close();
    EXPECT_FALSE(chart.Panel().BackImageLoad(bad));
    EXPECT_EQ(chart.Error(), ChartError::Unexpected);
    // A failed load must not leave a partly read image behind.
    EXPECT_TRUE(chart.Panel().backImage().isNull());
}

// The right-most column of the picture that holds a pixel close to this colour, or -1.
int rightmostOf(const QImage &image, QRgb colour)
{
    // Going from right to left, the first match is already the answer. Every second row is enough
    // for a bar more than one pixel high.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); y += 2) {
            const QRgb p = image.pixel(x, y);
            // The three channel differences are added up: 10, 20 and 10 still match, a sum of 41
            // does not. Alpha plays no part.
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour))
                    + std::abs(qBlue(p) - qBlue(colour))
                <= 40)
                return x;
        }
    return -1;
}

TEST_F(ShownChart, PictureAtAnotherSizeIsLaidOutForThatSize)
{
    // Kept to show at the end that pictures of other sizes did not move the chart's own bars.
    const int before = chart.Series(0).CalcXPos(2);
    const QRgb third = toQColor(answerColour(2)).rgb();
    const QImage own = chart.Export().Picture();
    const QImage large = chart.Export().Picture(1600, 1000);
    ASSERT_EQ(large.size(), QSize(1600, 1000));
    // The colour of the third bar marks the right end of the bars. A result of -1 would mean it
    // was not found, so the test stops before comparing.
    const int ownRight = rightmostOf(own, third);
    const int largeRight = rightmostOf(large, third);
    ASSERT_GT(ownRight, 0);
    // The last bar stands as far right in the large picture, not in its left half (labels keep
    // their size, so the margin is a share of the width).
    EXPECT_NEAR(largeRight, 2 * ownRight, 1600 * 0.03);
    // The tolerance is three percent of the width, here 12 pixels: an own right edge of 750 must
    // come out between 363 and 387.
    const QImage small = chart.Export().Picture(400, 250);
    EXPECT_NEAR(rightmostOf(small, third), ownRight / 2, 400 * 0.03);
    // The chart's own positions stay those of its own size.
    EXPECT_EQ(chart.Series(0).CalcXPos(2), before);
    EXPECT_EQ(chart.chartLayout().size, QSize(800, 500));
}

// A chart leaves its window's background unpainted only under an opaque panel: through a
// see-through one, and after the panel turns see-through again, the window shows.
TEST(ChartOverItsWindow, TheWindowShowsThroughASeeThroughPanelOnly)
{
    QWidget window;
    window.resize(400, 300);
    QPalette palette = window.palette();
    // A strong colour that the chart does not use, so a pixel of it can only be the window's.
    palette.setColor(QPalette::Window, QColor(250, 0, 250));
    window.setPalette(palette);
    TChart chart(&window);
    // The chart covers the left half of the window only; the point beside it must show the window
    // in every round.
    chart.setGeometry(0, 0, 200, 300);
    buildBarChart(chart, {10, 30, 20});
    chart.Panel().BackImageClear();
    const QPoint corner(3, 3);  // no title, axis or bar there
    const QPoint beside(300, 150);
    // See-through comes twice, so the change back from an opaque panel is tested as well.
    for (const OleColor panel : {kNoColor, oleRgb(255, 255, 255), kNoColor}) {
        chart.Panel().setColor(panel);
        // grab() draws the window with its children into a picture, without showing it.
        const QImage shot = window.grab().toImage();
        const QColor expected = panel == kNoColor ? QColor(250, 0, 250) : QColor(Qt::white);
        EXPECT_EQ(shot.pixelColor(corner).rgb(), expected.rgb()) << "panel " << panel;
        EXPECT_EQ(shot.pixelColor(beside).rgb(), QColor(250, 0, 250).rgb());
    }
}

}  // namespace t_chart_test

/*
 * Checks that a graph scene which keeps finished pictures of its runs of elements paints the same
 * as one painted element by element. The fixture fills a scene and can paint it by either route;
 * the tests compare the images and read lastRunCounts() to see how many runs were drawn and how
 * many reused. Those counts belong to the latest paint, so a test reads them before it paints
 * again. Labels and their shadows form one run, which is why five element families give four runs.
 */
#include "rirare/graph/forms/GraphScene.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>

#include <functional>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The size also sets the tolerance used in the tests: 480 * 320 / 500 lets 307 pixels differ,
// about 0.2 percent.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// A scene with long runs of hatched cells, lines, end points and labels with shadows, over a backdrop that is
// dark on its left half.
class SceneRunsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backdrop = QImage(kWidth, kHeight, QImage::Format_RGB32);
        backdrop.fill(Qt::white);
        QPainter(&backdrop).fillRect(0, 0, kWidth / 2, kHeight, QColor(20, 20, 40));
        scene.addFamily(QStringLiteral("overlayCell"), ElementKind::Shape);
        // The step across and down equals a cell's width and height, so the 16 cells touch without
        // gaps and reach from 150 to 6750 across and from 150 to 4750 down.
        for (int i = 0; i < 16; ++i) {
            GraphElement &cell = scene.load(QStringLiteral("overlayCell"));
            cell.left = 150 + (i % 4) * 1650;
            cell.top = 150 + (i / 4) * 1150;
            cell.width = 1650;
            cell.height = 1150;
            cell.opaque = true;
            cell.backColour = 0x8080C0 + i * 0x000404;
            cell.fillStyle = 2 + i % 6;
            cell.fillColour = 0x404040;
            cell.visible = true;
        }
        scene.addFamily(QStringLiteral("pairLine"), ElementKind::Line);
        scene.addFamily(QStringLiteral("pairBlob"), ElementKind::Shape);
        scene.addFamily(QStringLiteral("itemLabel"), ElementKind::Label);
        scene.addFamily(QStringLiteral("itemLabelShadow"), ElementKind::Label);
        for (int i = 0; i < 24; ++i) {
            GraphElement &line = scene.load(QStringLiteral("pairLine"));
            line.x1 = 300 + i * 250;
            line.y1 = 400 + (i * 97) % 4000;
            line.x2 = 6500 - i * 100;
            line.y2 = 300 + (i * 173) % 4200;
            line.borderColour = 0x0000C0 + i * 8;
            line.borderWidth = 1 + i % 2;
            line.visible = true;
        }
        for (int i = 0; i < 24; ++i) {
            GraphElement &blob = scene.load(QStringLiteral("pairBlob"));
            blob.circle = true;
            blob.fillStyle = 0;
            blob.fillColour = 0x00A000;
            blob.left = 200 + i * 270;
            blob.top = 300 + (i * 131) % 4000;
            blob.width = blob.height = 150;
            blob.visible = true;
        }
        // Each shadow lies 15 twips right of and below its label. For i = 7 the label is in column
        // 2, row 1, at left 150 + 2 * 1400 = 2950 and top 200 + 1100 = 1300, and its shadow is at
        // 2965 and 1315.
        for (int i = 0; i < 20; ++i) {
            GraphElement &shadow = scene.load(QStringLiteral("itemLabelShadow"));
            GraphElement &label = scene.load(QStringLiteral("itemLabel"));
            for (GraphElement *e : {&shadow, &label}) {
                e->caption = QStringLiteral("Risk %1").arg(i + 1);
                e->fontName = QStringLiteral("DejaVu Sans");
                e->fontSize = 9;
                e->left = 150 + (i % 5) * 1400 + (e == &shadow ? 15 : 0);
                e->top = 200 + (i / 5) * 1100 + (e == &shadow ? 15 : 0);
                e->width = 1200;
                e->height = 300;
                e->visible = true;
            }
            label.foreColour = 0x202020;
            shadow.foreColour = 0xDFDFDF;
        }
    }

    // The backdrop is both drawn under the scene and handed to it, because the labels are painted
    // by what lies behind them.
    QImage painted() const
    {
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, backdrop);
        scene.paint(painter, backdrop);
        return image;
    }
    // The scene painted element by element: recorded as drawing commands, then played.
    QImage paintedDirectly() const
    {
        QPicture recording;
        {
            // The inner block ends this painter before the recording is played; a QPicture is
            // complete only once its painter has ended.
            QPainter painter(&recording);
            scene.paint(painter, backdrop);
        }
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, backdrop);
        recording.play(&painter);
        return image;
    }

    GraphScene scene;
    QImage backdrop;
};

// Pixels that differ by more than antialiasing's rounding.
int differingPixels(const QImage &a, const QImage &b)
{
    // A channel difference of 24 still counts as equal and 25 does not, and alpha is not compared,
    // so a result of 0 means equal within that margin, not bit for bit. Both images must have the
    // same size.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > 24 || qAbs(qGreen(p) - qGreen(q)) > 24 || qAbs(qBlue(p) - qBlue(q)) > 24)
                ++count;
        }
    return count;
}

// The second painted() must find all four kept pictures although the scene was painted into a
// recording in between.
TEST_F(SceneRunsTest, RunsFromPicturesPaintAsElementByElement)
{
    const QImage first = painted();
    EXPECT_EQ(scene.lastRunCounts().drawn, 4);
    EXPECT_LE(differingPixels(first, paintedDirectly()), kWidth * kHeight / 500);
    const QImage again = painted();
    EXPECT_EQ(scene.lastRunCounts().reused, 4);
    EXPECT_EQ(scene.lastRunCounts().drawn, 0);
    EXPECT_EQ(differingPixels(first, again), 0);
}

// Each change between two paints shows in the second, as a scene painted anew shows it.
TEST_F(SceneRunsTest, AChangeBetweenTwoPaintsIsPainted)
{
    struct Change
    {
        const char *what;
        std::function<void(GraphScene &)> make;
        int drawnAgain;  // the runs the change touches
    };
    // Each entry expects one run drawn again, as the other runs keep their pictures.
    const Change changes[] = {
        {"a hatched cell refilled", [](GraphScene &s) { s.at(QStringLiteral("overlayCell"), 2).fillStyle = 6; }, 1},
        {"a line moved", [](GraphScene &s) { s.at(QStringLiteral("pairLine"), 3).x2 = 200; }, 1},
        {"a line recoloured", [](GraphScene &s) { s.at(QStringLiteral("pairLine"), 5).borderColour = 0x00FFFF; }, 1},
        {"an end point hidden", [](GraphScene &s) { s.at(QStringLiteral("pairBlob"), 7).visible = false; }, 1},
        {"a label renamed", [](GraphScene &s) { s.at(QStringLiteral("itemLabel"), 2).caption = QStringLiteral("Flood"); }, 1},
        {"a label's shadow gone with its label",
            [](GraphScene &s) {
                s.at(QStringLiteral("itemLabel"), 4).visible = false;
                s.at(QStringLiteral("itemLabelShadow"), 4).visible = false;
            },
            1},
        {"a label moved onto the dark half", [](GraphScene &s) { s.at(QStringLiteral("itemLabel"), 10).left = 200; }, 1},
        {"lines and labels hidden together",
            [](GraphScene &s) {
                // Hides every line but only enlarges one label. One run is still the right count:
                // with no line visible there is nothing to draw for the lines, so only the label
                // run is drawn anew.
                for (GraphElement &e : s.elements(QStringLiteral("pairLine")))
                    e.visible = false;
                s.at(QStringLiteral("itemLabel"), 6).fontSize = 14;
            },
            1},
    };
    for (const Change &change : changes) {
        // Sets the elements up again so that the changes do not add up, which relies on
        // addFamily() starting a family afresh. The paint that follows fills the kept pictures;
        // without it the count after the change would not tell which runs the change touched.
        SetUp();
        const QImage before = painted();
        change.make(scene);
        const QImage after = painted();
        EXPECT_EQ(scene.lastRunCounts().drawn, change.drawnAgain) << change.what;
        // A small change left unpainted could stay within the 307 pixels allowed below, so the
        // change must also be seen to alter the picture at all.
        EXPECT_GT(differingPixels(before, after), 0) << change.what;
        EXPECT_LE(differingPixels(after, paintedDirectly()), kWidth * kHeight / 500) << change.what;
    }
}

TEST_F(SceneRunsTest, ANewBackdropPaintsTheLabelsAgain)
{
    // Painted only to fill the kept pictures.
    painted();
    // Darkens the light right half too, so the ground under the labels there changes while no
    // element does.
    backdrop.fill(QColor(20, 20, 40));
    const QImage after = painted();
    EXPECT_EQ(scene.lastRunCounts().reused, 3) << "the cells, lines and end points do not read the backdrop";
    EXPECT_EQ(scene.lastRunCounts().drawn, 1);
    EXPECT_LE(differingPixels(after, paintedDirectly()), kWidth * kHeight / 500);
}

// The paint in the middle shows no end points, so their kept picture must survive a paint that
// does not use it.
TEST_F(SceneRunsTest, HiddenAndShownAgainTakesTheKeptPictures)
{
    const QImage shown = painted();
    for (GraphElement &e : scene.elements(QStringLiteral("pairBlob")))
        e.visible = false;
    painted();
    // Leaves entry 0 hidden, since the elements the setup shows are those loaded after it.
    for (qsizetype i = 1; i < scene.count(QStringLiteral("pairBlob")); ++i)
        scene.elements(QStringLiteral("pairBlob"))[i].visible = true;
    const QImage again = painted();
    EXPECT_EQ(scene.lastRunCounts().reused, 4);
    EXPECT_EQ(differingPixels(shown, again), 0);
}

}  // namespace
}  // namespace tallix::rirare

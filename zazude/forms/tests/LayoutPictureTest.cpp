/*
 * Paints the layout windows onto a plain slide picture, saves the results as PNG files and checks
 * them by sampled colours instead of comparing whole images. The setup writes three votes and the
 * slide; a test then fills the slots with reshowOf before it opens the windows, since opening
 * reads them from the shared state. overTheShow puts the window grabs together into one picture,
 * and distinctColours tells a drawn chart from a flat area. The 3D editor is grabbed on its own.
 */
#include "testing/Pictures.h"
#include "zazude/forms/frmEdit3DView.h"
#include "zazude/forms/tests/LayoutTestFixture.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSet>

namespace tallix::zazude::testing {
namespace {

// Samples every second pixel both ways; a flat fill gives 1. Clipping to the image keeps pixel()
// in range, and an area wholly outside gives 0 because the loops never run.
int distinctColours(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

const QColor kSlide(24, 60, 110);

class LayoutPictures : public LayoutFixture
{
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        QImage slide(show.rect.size(), QImage::Format_RGB32);
        slide.fill(kSlide);
        QPainter p(&slide);
        p.fillRect(40, 30, 720, 60, QColor(235, 235, 235));
        zazude.state().SlideShowPicture = slide;
        writeVote(QStringLiteral("q1"), voteOfType(3));
        writeVote(QStringLiteral("q2"), voteOfType(5, 5));
        writeVote(QStringLiteral("q3"), voteOfType(2, 3));
    }

    // The show with every layout window drawn where it stands (and the menu, when open).
    QImage overTheShow(const QMenu *menu = nullptr)
    {
        // Painting on a copy leaves the slide in the state bare. Windows stand in screen
        // coordinates, so the show's corner is taken off: with the show at 100,50, a window at
        // 140,170 is painted at 40,120.
        QImage picture = zazude.state().SlideShowPicture.copy();
        QPainter p(&picture);
        for (const auto &w : zazude.ChartSetupWindows)
            if (w)
                p.drawPixmap(w->frameGeometry().topLeft() - show.rect.topLeft(), w->grab());
        if (menu && menu->isVisible())
            p.drawPixmap(menu->pos() - show.rect.topLeft(), const_cast<QMenu *>(menu)->grab());
        return picture;
    }
};

TEST_F(LayoutPictures, LayoutWindowsWithTheMenuOpen)
{
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")},
        {QRectF(0.05, 0.2, 0.4, 0.35), QRectF(0.55, 0.2, 0.4, 0.35), QRectF(0.3, 0.6, 0.4, 0.35)});
    ASSERT_EQ(open(), 3);
    window(2)->TimerUpdate_Timer();
    FormTChartSetup *w = window(1);
    const QPoint at = w->frameGeometry().center();
    // The menu takes its place from this hook, so the result does not depend on where the real
    // mouse is.
    w->cursorPos = [at] {
        return at;
    };
    w->TChart_MouseDown(0, 2, 0, 10, 10);
    ASSERT_TRUE(w->menuSetup()->isVisible());
    // Taken while the menu is still open, because overTheShow leaves out a hidden menu.
    const QImage picture = overTheShow(w->menuSetup());
    EXPECT_TRUE(picture.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("zazude")))
                                 .filePath(QStringLiteral("layout-windows-menu.png"))));
    w->menuSetup()->hide();

    // Every window draws a chart (many colours), and the slide shows between them.
    for (int k = 0; k < 3; ++k) {
        const QRect r = window(k)->frameGeometry().translated(-show.rect.topLeft());
        EXPECT_GT(distinctColours(picture, r), 4) << k;
    }
    // This is pixel 400,595 of the 800 by 600 picture, below the lowest slot, which ends at (0.6 +
    // 0.35) * 600 = 570.
    EXPECT_EQ(picture.pixelColor(show.rect.width() / 2, show.rect.height() - 5), kSlide);
    // The menu is painted where the cursor was.
    EXPECT_NE(picture.pixelColor(at - show.rect.topLeft() + QPoint(10, 5)), kSlide);
}

TEST_F(LayoutPictures, ChartSetupWindowsWithTheirAnnotations)
{
    reshowOf({QStringLiteral("q1"), QStringLiteral("q2")},
        {QRectF(0.05, 0.3, 0.42, 0.5), QRectF(0.53, 0.3, 0.42, 0.5)});
    ASSERT_EQ(OpenLayoutWindows(zazude,
                  false,
                  [](int i) { return QStringLiteral("Vote %1 - 12/03/2026 at 10:15:00").arg(i + 1); }),
        2);
    for (int k = 0; k < 2; ++k) {
        auto &tools = window(k)->TChart(0).Tools();
        // The annotation is read as the last tool, so an empty list must stop the test before
        // Count() - 1 becomes -1.
        ASSERT_GT(tools.Count(), 0);
        EXPECT_EQ(tools.Items(tools.Count() - 1).asAnnotation().Text(),
            QStringLiteral("Vote %1 - 12/03/2026 at 10:15:00").arg(k + 1));
    }
    const QImage picture = overTheShow();
    EXPECT_TRUE(picture.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("zazude")))
                                 .filePath(QStringLiteral("chart-setup-annotations.png"))));
    EXPECT_GT(distinctColours(picture, window(0)->frameGeometry().translated(-show.rect.topLeft())), 4);
}

TEST_F(LayoutPictures, The3DEditor)
{
    reshowOf({QStringLiteral("q1")});
    ASSERT_EQ(open(), 1);
    // The editor finds its window through this index, so it is set before Form_Load.
    zazude.state().CurrentSetupWindow = 0;
    frmEdit3DView editor(zazude);
    editor.Form_Load();
    editor.show();
    const QImage shot = editor.grab().toImage();
    EXPECT_TRUE(shot.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("zazude")))
                              .filePath(QStringLiteral("edit-3d-view.png"))));
    EXPECT_GE(shot.width(), 300);
    EXPECT_GT(distinctColours(shot, shot.rect()), 3);
    const QImage chart = window(0)->grab().toImage();
    EXPECT_TRUE(chart.save(QDir(::tallix::testing::pictureFolder(QStringLiteral("zazude")))
                               .filePath(QStringLiteral("edit-3d-view-chart.png"))));
}

}  // namespace
}  // namespace tallix::zazude::testing

// Pictures of the background, overlays, vote layout and graph properties windows.

#include "rirare/prefs/BarColours.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/forms/rubberRectForm.h"
#include "rirare/prefs/forms/xyVoteGraphProperties.h"
#include "rirare/prefs/forms/tests/CountingColourHost.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "rirare/results/forms/Painting.h"
#include "testing/Pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Shows the window and drains the event queue before grabbing, so that layout and first paint are
// done. Both checks are non-fatal: a picture that cannot be saved fails the test, but the later
// pictures are still written.
void writePicture(QWidget &window, const QString &name)
{
    window.show();
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    EXPECT_FALSE(image.isNull());
    // QImage::save takes the file format from the suffix, so the name must end in one that Qt can
    // write, such as .png.
    EXPECT_TRUE(
        image.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name));
}

// The first pair with sixteen cells dressed with overlays.
RirareProcess dressedProcess(const QString &folder)
{
    // The folder must end in "/", as the callers pass it.
    RirareProcess p = testing::samplePreferencesProcess(folder);
    p.plotPairs[0] = 1;
    p.plotPairs[1] = 2;
    testing::dressOverlays(p);
    return p;
}

TEST(SetupPictures, OverlayCanvasRegularAndSkew)
{
    QTemporaryDir dir;
    RirareProcess p = dressedProcess(dir.path() + QLatin1Char('/'));
    overlays regular(p, dir.path() + QLatin1Char('/'));
    // 16 cells are 4 by 4. The click on button 1 below makes them 25, or 5 by 5, so the regular
    // picture has to be written first.
    EXPECT_EQ(regular.cells().size(), 16);
    EXPECT_EQ(regular.segments().size(), 5);
    writePicture(regular, QStringLiteral("overlays-regular.png"));
    regular.optionRirareGraphPlotting()->button(1)->click();
    EXPECT_EQ(regular.cells().size(), 25);
    writePicture(regular, QStringLiteral("overlays-skew.png"));
}

TEST(SetupPictures, BackgroundPreviews)
{
    QTemporaryDir dir;
    RirareProcess p = testing::samplePreferencesProcess(dir.path() + QLatin1Char('/'));
    testing::CountingColourHost hooks;
    hooks.folder = dir.path() + QLatin1Char('/');
    {
        // The block destroys this window before the process is changed. Each later setting
        // likewise gets a new window, built after the process holds it.
        colourChooser w(p, hooks);
        writePicture(w, QStringLiteral("background-preview-one-colour.png"));
    }
    p.backgroundGradient = 1;
    for (int direction = 0; direction < 2; ++direction) {
        p.gradientDirection = qint16(direction);
        colourChooser w(p, hooks);
        writePicture(w,
            direction == 0 ? QStringLiteral("background-preview-horizontal.png")
                           : QStringLiteral("background-preview-vertical.png"));
    }
    // A picture named bare is the one in the process file's folder.
    QImage wall(64, 36, QImage::Format_RGB32);
    // The picture is 64 by 36 and is painted at 320 by 180, five times larger both ways. With
    // equal proportions no border is left, so nearly the whole area can be expected to be green.
    wall.fill(QColor(30, 140, 60));
    ASSERT_TRUE(wall.save(dir.path() + QStringLiteral("/wall.png")));
    p.backgroundPicturePath = QStringLiteral("wall.png");
    // backgroundGradient is still 1 from the loop above, so this also checks that a named picture
    // wins over the two-colour background.
    const QImage painted = processBackground(p, QSize(320, 180));
    EXPECT_GT(tallix::testing::shareNear(painted, QColor(30, 140, 60), 10), 0.99);
    EXPECT_TRUE(painted.save(tallix::testing::pictureFolder(QStringLiteral("rirare"))
        + QStringLiteral("/background-preview-picture.png")));
}

TEST(SetupPictures, VoteLayoutDefaultsAndTemplates)
{
    RirareProcess p = testing::samplePreferencesProcess();
    rubberRectForm w(p);
    writePicture(w, QStringLiteral("vote-layout-defaults.png"));
    // One window goes through all three pictures, each template replacing the layout before it.
    // The window is destroyed without close(), which would ask whether to save the layout.
    w.templatesLeftToRight()->trigger();
    writePicture(w, QStringLiteral("vote-layout-left-to-right.png"));
    w.templatesTopToBottom()->trigger();
    writePicture(w, QStringLiteral("vote-layout-top-to-bottom.png"));
}

// The model screen of the vote layout window: its ground reads the text area's yellow and the
// graph area's green captions, and the corner handles stand out from it.
TEST(SetupPictures, VoteLayoutCaptionsReadOnTheModelScreen)
{
    RirareProcess p = testing::samplePreferencesProcess();
    rubberRectForm w(p);
    w.show();
    QApplication::processEvents();
    LayoutCanvas *canvas = w.findChild<LayoutCanvas *>();
    ASSERT_NE(canvas, nullptr);
    // Only the canvas is grabbed, so the contrast is measured over the model screen and not over
    // the controls around it.
    const QImage picture = canvas->grab().toImage();
    for (const QColor &caption : {QColor(255, 255, 0), QColor(0, 0xC0, 0), canvas->palette().windowText().color()})
        EXPECT_GE(tallix::testing::groundContrast(picture, picture.rect(), caption), 4.5) << caption.name().toStdString();
}

TEST(SetupPictures, GraphPropertiesSample)
{
    RirareProcess p = testing::samplePreferencesProcess();
    setDefaultBarColours(p);
    xyVoteGraphProperties w(p, nullptr, 11);
    writePicture(w, QStringLiteral("graph-properties-built-in.png"));
    // No bar has been clicked, so the colour spread over the bars is the one the window starts
    // with.
    w.Command1()->click();
    writePicture(w, QStringLiteral("graph-properties-apply-to-all.png"));
}

}  // namespace
}  // namespace tallix::rirare

// The slide background taken from the real show: the slide without its shapes, the shapes as
// they were afterwards.

#include "rirare/specialvotes/forms/blankForm.h"

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "rirare/store/RirareProcess.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

QList<int> visibility(const ppt::Slide &slide)
{
    QList<int> seen;
    for (const ppt::Shape &shape : slide.Shapes().all())
        seen << shape.Visible();
    return seen;
}

TEST(SlideGrabShow, TheBackgroundHasNoShapesAndTheShapesStayAsTheyWere)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1, QStringLiteral("0,0,640,480")));
    const ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    ASSERT_TRUE(slide.isValid());
    ASSERT_GE(slide.Shapes().Count(), 3);
    // One shape hidden before: it stays hidden.
    ASSERT_TRUE(slide.Shapes().Item(QStringLiteral("Logo")).setVisible(false));
    const QList<int> before = visibility(slide);
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    const QImage withShapes = desk::grabWindow(show->handle);
    ASSERT_FALSE(withShapes.isNull());

    RirareProcess process;
    const QString install = tallix::installFolder();
    process.backgroundPicturePath = install + QStringLiteral("tmpbg.bmp");
    blankForm cover;
    cover.process = &process;
    cover.installFolder = install;
    cover.currentSlide = 1;
    cover.settleMs = 100;
    cover.setGeometry(show->rect);
    ASSERT_TRUE(cover.DoBackground(false, true)) << qPrintable(cover.lastError());

    EXPECT_EQ(visibility(slide), before);
    const QImage background = cover.Picture();
    ASSERT_FALSE(background.isNull());
    background.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/background-of-show.png"));
    EXPECT_EQ(QImageReader(process.backgroundPicturePath).size(), withShapes.size());
    // The title's place shows the slide's own background, not the title.
    const double scale = double(withShapes.width()) / 720;
    const QRect title = QRectF(54 * scale, 167 * scale, 612 * scale, 113 * scale).toRect();
    EXPECT_GT(tallix::testing::changedShare(withShapes, background, title), 0.01);
    const QImage after = desk::grabWindow(show->handle);
    EXPECT_LT(tallix::testing::changedShare(withShapes, after, after.rect()), 0.01);
}

TEST(SlideGrabShow, WithoutAShowTheShowIsStartedAtTheEditedSlide)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.talk.isValid() && tallix::testing::copySampleFolder(QStringLiteral("demo"), suite.talk.path()) && desk::join());
    suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
        {suite.talk.path() + QStringLiteral("/demo.ppt"), QStringLiteral("--geometry"), QStringLiteral("0,0,640,480")});
    ASSERT_TRUE(suite.slidehost.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([] { return desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *")).has_value(); }, 20000, 50));

    RirareProcess process;
    const QString install = tallix::installFolder();
    process.backgroundPicturePath = install + QStringLiteral("tmpbg.bmp");
    blankForm cover;
    cover.process = &process;
    cover.installFolder = install;
    cover.settleMs = 100;
    cover.resize(640, 480);
    ASSERT_TRUE(cover.DoBackground(false, true)) << qPrintable(cover.lastError());
    EXPECT_GE(cover.currentSlide, 1);
    const ppt::Application app = ppt::Application::attach();
    ASSERT_GT(app.SlideShowWindows().Count(), 0);
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    EXPECT_EQ(slide.SlideIndex(), cover.currentSlide);
    for (const ppt::Shape &shape : slide.Shapes().all())
        EXPECT_NE(shape.Visible(), 0) << qPrintable(shape.Name());
    EXPECT_FALSE(cover.Picture().isNull());
}

}  // namespace
}  // namespace tallix::rirare

// The slide background taken from the real show: the slide without its shapes, the shapes as
// they were afterwards.

#include "rirare/specialvotes/forms/blankForm.h"

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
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

// A process set to the slide background and its cover over the show's place.
struct CoverOverShow
{
    explicit CoverOverShow(const QRect &place, int slide = 1)
    {
        const QString install = tallix::installFolder();
        process.backgroundPicturePath = install + QStringLiteral("tmpbg.bmp");
        cover.process = &process;
        cover.installFolder = install;
        cover.currentSlide = slide;
        cover.settleMs = 100;
        cover.setGeometry(place);
    }
    RirareProcess process;
    FakeBackgroundCoverHost host;
    blankForm cover{host};
};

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

    CoverOverShow over(show->rect);
    blankForm &cover = over.cover;
    ASSERT_TRUE(cover.DoBackground(false, true)) << qPrintable(cover.lastError());

    EXPECT_EQ(visibility(slide), before);
    const QImage background = cover.Picture();
    ASSERT_FALSE(background.isNull());
    background.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/background-of-show.png"));
    EXPECT_EQ(QImageReader(over.process.backgroundPicturePath).size(), withShapes.size());
    // The title's place shows the slide's own background, not the title.
    const double scale = double(withShapes.width()) / 720;
    const QRect title = QRectF(54 * scale, 167 * scale, 612 * scale, 113 * scale).toRect();
    EXPECT_GT(tallix::testing::changedShare(withShapes, background, title), 0.01);
    const QImage after = desk::grabWindow(show->handle);
    EXPECT_LT(tallix::testing::changedShare(withShapes, after, after.rect()), 0.01);
}

// The show as the audience sees it while the shapes are hidden for the grab.
class WatchedShow : public SlideShowAccess
{
public:
    std::unique_ptr<SlideShowAccess> inner = presentationSlideShow();
    QImage duringGrab;

    bool showRuns() override { return inner->showRuns(); }
    int selectedSlide() override { return inner->selectedSlide(); }
    void startShow(int slide) override { inner->startShow(slide); }
    qint64 showWindow() override { return inner->showWindow(); }
    void setTopMost(qint64 window, bool topMost) override { inner->setTopMost(window, topMost); }
    Hide hideShapes(QString *error) override
    {
        const Hide hidden = inner->hideShapes(error);
        duringGrab = inner->grab(inner->showWindow());
        return hidden;
    }
    void restoreShapes() override { inner->restoreShapes(); }
    void gotoSlide(int slide) override { inner->gotoSlide(slide); }
    QImage grab(qint64 window) override { return inner->grab(window); }
};

// The shapes are hidden on the show itself for the short time of the grab (the cover is out of
// the way then, as the grab needs): the audience sees the bare slide for about a quarter of a
// second. The alternative, drawing the slide without the show, would need the presentation
// program's own renderer inside the workshop; the pictures are kept for a person to judge.
TEST(SlideGrabShow, TheAudienceSeesTheBareSlideOnlyDuringTheGrab)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1, QStringLiteral("0,0,640,480")));
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    const QImage before = desk::grabWindow(show->handle);

    CoverOverShow over(show->rect);
    blankForm &cover = over.cover;
    auto watched = std::make_unique<WatchedShow>();
    WatchedShow *watch = watched.get();
    cover.slideShow = std::move(watched);
    ASSERT_TRUE(cover.DoBackground(false, true));

    const QString folder = tallix::testing::pictureFolder(QStringLiteral("rirare"));
    before.save(folder + QStringLiteral("/audience-before-grab.png"));
    watch->duringGrab.save(folder + QStringLiteral("/audience-during-grab.png"));
    EXPECT_LT(tallix::testing::changedShare(watch->duringGrab, cover.Picture(), cover.Picture().rect()), 0.01);
    EXPECT_LT(tallix::testing::changedShare(before, desk::grabWindow(show->handle), before.rect()), 0.01);
}

TEST(SlideGrabShow, WithoutAShowTheShowIsStartedAtTheEditedSlide)
{
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.talk.isValid() && tallix::testing::copySampleFolder(QStringLiteral("demo"), suite.talk.path()) && desk::join());
    suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
        {suite.talk.path() + QStringLiteral("/demo.ppt"), QStringLiteral("--geometry"), QStringLiteral("0,0,640,480")});
    ASSERT_TRUE(suite.slidehost.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([] { return desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *")).has_value(); }, 20000, 50));

    CoverOverShow over(QRect(0, 0, 640, 480), 0);
    blankForm &cover = over.cover;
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

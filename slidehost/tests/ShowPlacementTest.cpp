// The slide-show window covers the slide, not the screen around it: whatever a program places over
// the show (the vote's chart and votes-cast windows) lands on the slide, on any screen shape.

#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "testing/TestEnv.h"
#include "vote/forms/ShowWindows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using tallix::ppt::testing::copySample;
using tallix::ppt::testing::SlideHostProcess;
using tallix::ppt::testing::waitFor;

namespace {

// The last star takes the presentation's name, as in "PowerPoint Slide Show - demo.ppt".
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

struct PlacementCase
{
    const char *name;
    QRect screen;  // the show's screen area
    QSizeF slide;  // points
    bool wholeScreen;  // no --geometry: the program's screen is this size
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

// The slide fitted and centred in the screen, worked out here apart from the program.
QRectF expectedSlide(const PlacementCase &c)
{
    // The smaller ratio is used, so that the slide fits both ways. For a slide of 720 x 540 on
    // 1280 x 800 the ratios are 1.78 and 1.48; at 1.48 the slide becomes 1066.7 x 800 and starts
    // at x = (1280 - 1066.7) / 2 = 106.7.
    const double scale = std::min(c.screen.width() / c.slide.width(), c.screen.height() / c.slide.height());
    const QSizeF size = c.slide * scale;
    return QRectF(c.screen.x() + (c.screen.width() - size.width()) / 2,
        c.screen.y() + (c.screen.height() - size.height()) / 2,
        size.width(),
        size.height());
}

// Compares the four edges, each on its own. The usual margin of 1.5 leaves room for a fractional
// edge, such as 106.7, that a window can only meet in whole pixels.
bool near(const QRectF &a, const QRectF &b, double margin = 1.5)
{
    return std::abs(a.left() - b.left()) <= margin && std::abs(a.top() - b.top()) <= margin
        && std::abs(a.right() - b.right()) <= margin && std::abs(a.bottom() - b.bottom()) <= margin;
}

std::string text(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Gives each test its own copy of the sample and a host process that is not started yet.
// resizeSlides and useScreen have to be called before m_host.start: the file is read and the
// environment handed over by the started process.
class ShowProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = copySample(m_dir.path());
        ASSERT_TRUE(tallix::desk::join());
    }

    // The sample with its slide size changed to the case's.
    void resizeSlides(const QSizeF &size)
    {
        // The file is closed before it is opened for writing, as an open QFile refuses a second
        // open. The members other than the two sizes go back with their values unchanged.
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        o.insert(QStringLiteral("slideWidth"), size.width());
        o.insert(QStringLiteral("slideHeight"), size.height());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
    }

    // Makes the program's (offscreen) screen the given size.
    void useScreen(const QRect &screen)
    {
        const QString platform = tallix::testing::offscreenScreenPlatform(m_dir.path(), screen);
        ASSERT_FALSE(platform.isEmpty());
        // Begins with the system's environment because setProcessEnvironment replaces the child's
        // whole environment; with the one variable alone the process would lose PATH and the rest.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        m_host.process().setProcessEnvironment(env);
    }

    // Declared before the host, so it is destroyed after it: the folder outlives the process that
    // has its file open.
    QTemporaryDir m_dir;
    QString m_file;
    SlideHostProcess m_host;
};

class ShowPlacement
    : public ShowProcess
    , public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(ShowPlacement, WindowsPlacedOverTheShowLandOnTheSlide)
{
    const PlacementCase c = GetParam();
    resizeSlides(c.slide);
    QStringList args{m_file, QStringLiteral("--show")};
    // Either the program's own screen has the case's size and the show is given no area, or the
    // area is passed as "x,y,width,height", for instance "40,30,1280,720".
    if (c.wholeScreen) {
        useScreen(c.screen);
    } else {
        args << QStringLiteral("--geometry")
             << QStringLiteral("%1,%2,%3,%4")
                    .arg(c.screen.x())
                    .arg(c.screen.y())
                    .arg(c.screen.width())
                    .arg(c.screen.height());
    }
    const tallix::ppt::Application app = m_host.start(args);
    ASSERT_TRUE(app.isAttached());
    const QRectF slide = expectedSlide(c);

    // The window registry, which the vote's windows are placed by.
    std::optional<tallix::desk::WindowInfo> show;
    // Waits for the right place and not just for a window, so one that is registered first and
    // moved afterwards passes too.
    ASSERT_TRUE(waitFor([&] {
        show = tallix::desk::findWindowLike(kShowPattern);
        return show && near(show->rect, slide);
    })) << (show ? text(show->rect) : std::string("no show window"))
        << " against " << text(slide);

    // The automation interface, in points.
    ASSERT_EQ(app.SlideShowWindows().Count(), 1);
    const tallix::ppt::SlideShowWindow window = app.SlideShowWindows().Item(1);
    // A pixel of 1/96 inch is 0.75 points, so dividing gives pixels: a Width of 800 points is
    // 1066.7 pixels.
    const QRectF reported(
        window.Left() / 0.75, window.Top() / 0.75, window.Width() / 0.75, window.Height() / 0.75);
    EXPECT_TRUE(near(reported, slide)) << text(reported) << " against " << text(slide);

    // The show's picture, which the result chart lays over its own background, is the slide.
    const QImage picture = tallix::desk::grabWindow(show->handle);
    EXPECT_TRUE(
        std::abs(picture.width() - slide.width()) <= 2 && std::abs(picture.height() - slide.height()) <= 2)
        << picture.width() << "x" << picture.height();

    // Placement as the vote places its chart, votes-cast box and help.
    tallix::vote::ShowWindows windows;
    // This object lives in the test's process while the show belongs to the host's, so ShowRect
    // has to find the show from outside.
    windows.EnablePowerPointWindows(true);
    EXPECT_TRUE(near(windows.ShowRect(), slide));
    // The members stand in the order in which PlaceChartWindow takes them: top before left, height
    // before width.
    struct Place
    {
        float top, left, height, width;
    };
    for (const Place &p : {Place{0, 0, 1, 1},
             Place{0.05f, 0.1f, 0.8f, 0.8f},
             Place{-1, -1, 0.3f, 0.4f},
             Place{-2, -2, 0.5f, 0.5f},
             Place{0.7f, 0.74f, 0.25f, 0.25f}}) {
        QWidget placed;
        placed.resize(200, 100);
        windows.PlaceChartWindow(&placed, p.top, p.left, p.height, p.width);
        // The frame is measured with the window, so a title bar reaching past the slide would fail
        // as well.
        const QRectF at = placed.frameGeometry();
        EXPECT_TRUE(slide.adjusted(-1.5, -1.5, 1.5, 1.5).contains(at))
            << "placed at " << text(at) << " outside the slide " << text(slide) << " (" << p.top << ","
            << p.left << "," << p.height << "," << p.width << ")";
    }
    EXPECT_TRUE(m_host.quit(app));
}

// The cases leave bands at the sides, above and below, or none. A slide of 960 x 540 on 1280 x 800
// is scaled by 1.33 to 1280 x 720 and starts at y = 40. WideSlideOn16x9 fills its area exactly,
// but from 40,30, so a lost offset shows.
INSTANTIATE_TEST_SUITE_P(Screens, ShowPlacement,
    ::testing::Values(PlacementCase{"Wide16x10", QRect(0, 0, 1280, 800), QSizeF(720, 540), true},
        PlacementCase{"Wide16x9", QRect(0, 0, 1280, 720), QSizeF(720, 540), false},
        PlacementCase{"Square4x3", QRect(0, 0, 1024, 768), QSizeF(720, 540), false},
        PlacementCase{"WideSlideOn4x3", QRect(0, 0, 1024, 768), QSizeF(960, 540), false},
        PlacementCase{"WideSlideOn16x9", QRect(40, 30, 1280, 720), QSizeF(960, 540), false},
        PlacementCase{"WideSlideOn16x10", QRect(0, 0, 1280, 800), QSizeF(960, 540), true}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

TEST_F(ShowProcess, AShowWhoseSlideSizeChangesFollowsTheSlide)
{
    const tallix::ppt::Application app = m_host.start(
        {m_file, QStringLiteral("--show"), QStringLiteral("--geometry"), QStringLiteral("0,0,1280,800")});
    ASSERT_TRUE(app.isAttached());
    // Set while the show is already running, so the window has to be placed anew and not only at
    // the start.
    ASSERT_TRUE(app.ActivePresentation().PageSetup().setSlideWidth(960));
    // Only the screen and the slide size count here; expectedSlide does not look at the name or
    // the last member. The result is 1280 x 720 at 0,40.
    const QRectF slide = expectedSlide({"", QRect(0, 0, 1280, 800), QSizeF(960, 540), false});
    std::optional<tallix::desk::WindowInfo> show;
    EXPECT_TRUE(waitFor([&] {
        show = tallix::desk::findWindowLike(kShowPattern);
        return show && near(show->rect, slide);
    })) << (show ? text(show->rect) : std::string("no show window"))
        << " against " << text(slide);
}

}  // namespace

// A presentation's pictures must lie inside its folder once links are followed: a picture (or a
// picture folder) that is a symbolic link out of it refuses the presentation, as a path that
// leaves the folder does.

#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tallix::ppt::testing::copySample;
using tallix::ppt::testing::SlideHostProcess;
using tallix::ppt::testing::waitFor;

namespace {

// Three of the cases turn logo.png itself into a link; FolderOut replaces the whole demo_pictures
// folder by one, so the picture's own name is then no link at all.
enum class Link { PictureOut, FolderOut, PictureInside, DanglingOut };

struct LinkCase
{
    const char *name;
    Link link;
    // Expected result for both ways of opening, the command line and Presentations.Open.
    bool opens;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureLink : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(PictureLink, OnlyPicturesInsideThePresentationFolderAreRead)
{
    const LinkCase c = GetParam();
    QTemporaryDir presentation, outside;
    ASSERT_TRUE(presentation.isValid() && outside.isValid());
    const QString file = copySample(presentation.path());
    const QString logo = presentation.filePath(QStringLiteral("demo_pictures/logo.png"));
    // A picture elsewhere that the presentation must not read: all green.
    QImage secret(40, 40, QImage::Format_RGB32);
    // Pure green is (0, 255, 0), well within the limits of the pixel count below.
    secret.fill(Qt::green);
    ASSERT_TRUE(secret.save(outside.filePath(QStringLiteral("logo.png"))));
    switch (c.link) {
    case Link::PictureOut:
        // The picture has to go first: QFile::link does not overwrite an existing file.
        ASSERT_TRUE(QFile::remove(logo));
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("logo.png")), logo));
        break;
    case Link::FolderOut:
        ASSERT_TRUE(QDir(presentation.filePath(QStringLiteral("demo_pictures"))).removeRecursively());
        ASSERT_TRUE(QFile::link(outside.path(), presentation.filePath(QStringLiteral("demo_pictures"))));
        break;
    case Link::PictureInside:
        // The real picture moves one level up, out of demo_pictures but still in the presentation
        // folder, so the link resolves to a place inside.
        ASSERT_TRUE(QFile::rename(logo, presentation.filePath(QStringLiteral("kept.png"))));
        ASSERT_TRUE(QFile::link(presentation.filePath(QStringLiteral("kept.png")), logo));
        break;
    case Link::DanglingOut:
        ASSERT_TRUE(QFile::remove(logo));
        // No gone.png is ever written, so there is nothing to read through this link, and the
        // presentation is expected to open.
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("gone.png")), logo));
        break;
    }

    SlideHostProcess host;
    const tallix::ppt::Application app = host.start({file,
        QStringLiteral("--show"),
        QStringLiteral("1"),
        QStringLiteral("--geometry"),
        QStringLiteral("0,0,720,540")});
    ASSERT_TRUE(app.isAttached());
    // A refused file still leaves the host running and attached, with no presentation in it.
    EXPECT_EQ(app.Presentations().Count(), c.opens ? 1 : 0);
    // Opening it through the automation interface goes by the same rule.
    const tallix::ppt::Presentation opened = app.Presentations().Open(file);
    EXPECT_EQ(opened.isValid(), c.opens);
    if (!c.opens) {
        EXPECT_EQ(opened.lastError().description,
            QStringLiteral(
                "Presentations.Open : demo.ppt is not a valid presentation: slide 1, shape 3: picture "
                "\"demo_pictures/logo.png\" lies outside the presentation folder"));
    }
    if (c.opens) {
        // The title slide on show never carries the picture from outside.
        ASSERT_TRUE(tallix::desk::join());
        std::optional<tallix::desk::WindowInfo> show;
        // The result is kept in show, so that once the wait succeeds it can be dereferenced below.
        ASSERT_TRUE(waitFor([&] {
            show = tallix::desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
            return show.has_value();
        }));
        const QImage shown = tallix::desk::grabWindow(show->handle).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(shown.isNull());
        int green = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor px = shown.pixelColor(x, y);
                // All three channels must fit: white has green at 255 too, but fails on its red
                // and blue.
                green += px.green() > 200 && px.red() < 60 && px.blue() < 60;
            }
        }
        // Up to 19 stray pixels are let pass; the green picture has 40 x 40 = 1600 before any
        // scaling.
        EXPECT_LT(green, 20);
    }
    EXPECT_TRUE(host.quit(app));
}

// The name function puts these words into the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Links, PictureLink,
    ::testing::Values(LinkCase{"PictureLinkedOut", Link::PictureOut, false},
        LinkCase{"PictureFolderLinkedOut", Link::FolderOut, false},
        LinkCase{"DanglingLinkOut", Link::DanglingOut, true},
        LinkCase{"PictureLinkedInside", Link::PictureInside, true}),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

}  // namespace

// The title slide the wizard leaves in a running slidehost: after the slide on show, its title
// shrunk to fit, the vote's trigger on it; and a picture of it in the show.

#include "rirare/setup/forms/WizardSlide.h"

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SampleSlideHost.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"

#include <QImage>

using namespace tallix;
using namespace tallix::rirare;

namespace wizard_slide_test {

// Both helpers ask the running host again at each call, so they see slides added since the last
// one. Slide numbers count from 1, as in PowerPoint's object model.
class WizardSlide : public ppt::testing::SampleSlideHost
{
protected:
    ppt::Presentation presentation() const { return m_app.ActivePresentation(); }
    ppt::Slide slide(int i) const { return presentation().Slides().Item(i); }
};

TEST_F(WizardSlide, LongTitleShrinksAndTheTriggerFollowsTheCurrentSlide)
{
    // With slide 2 on show, the new slide has to come in as number 3; that index is read again
    // further down.
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    const int before = presentation().Slides().Count();
    // The file is put there beforehand so that its removal by insertTitleSlide can be seen.
    const QString terminated = tallix::installFolder() + QStringLiteral("voteterminated.txt");
    ASSERT_TRUE(writeWholeFile(terminated, QStringLiteral("1")).ok);
    const QString title = QStringLiteral("Risks of moving the whole production of the northern plant to the new site "
                                         "during the busiest quarter of the year, with every supplier and customer "
                                         "affected in turn");
    const QString error = insertTitleSlide(title, QStringLiteral("IM-1.mtx"), tallix::installFolder());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    ASSERT_EQ(presentation().Slides().Count(), before + 1);
    const ppt::Slide added = slide(3);
    EXPECT_EQ(added.Layout(), 1);
    const ppt::Shape titleShape = added.Shapes().Title();
    const ppt::TextRange text = titleShape.TextFrame().TextRange();
    EXPECT_EQ(text.Text(), title);
    // BoundHeight is the height of the text as laid out, so this compares the wrapped title with
    // its box. The next check sets the lower limit the shrinking has to respect.
    EXPECT_LE(text.BoundHeight(), titleShape.Height());
    EXPECT_GE(text.Font().Size(), kSmallestTitleSize);
    const ppt::Shape trigger = added.Shapes().Item(QStringLiteral("rirare"));
    ASSERT_TRUE(trigger.isValid());
    EXPECT_TRUE(trigger.ActionSettings(1).Run().contains(QStringLiteral("IM-1.mtx")));
    EXPECT_FALSE(fileExists(terminated));
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 3);

    // The slide in the show, for a person to look at.
    ASSERT_TRUE(desk::join());
    ASSERT_TRUE(presentation().SlideShowSettings().Run().isValid());
    std::optional<desk::WindowInfo> show;
    // The show's window comes up in its own time, so it is polled for, and its handle is kept for
    // the grab.
    ASSERT_TRUE(waitUntil(
        [&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    ASSERT_TRUE(presentation().SlideShowWindow().View().GotoSlide(3));
    QImage picture;
    ASSERT_TRUE(waitUntil(
        [&] {
            // A grab may still be null just after the slide change, so it is repeated until it
            // gives a picture.
            picture = desk::grabWindow(show->handle);
            return !picture.isNull();
        },
        10000, 50));
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare-wizard")) + QStringLiteral("/title-slide.png"));
    EXPECT_FALSE(tallix::testing::inkBox(picture.convertToFormat(QImage::Format_RGB32), picture.rect()).isEmpty());
}

// A plain TEST without the fixture, so it starts no host. insertTitleSlide reports through its
// return value: empty means done, text is the error.
TEST(WizardSlideOffline, WithoutThePresentationProgramTheFailureIsReported)
{
    EXPECT_FALSE(presentationIsOpen());
    EXPECT_FALSE(insertTitleSlide(QStringLiteral("T"), QStringLiteral("IM-1.mtx"), tallix::installFolder()).isEmpty());
}

}  // namespace wizard_slide_test

// slidehost's save question on a real X server: a presentation changed through the automation
// interface, File > Exit by the presenter's keys (XTest) brings "Do you want to save the
// changes to demo.ppt?" drawn on the screen with its three answers; Escape keeps slidehost and its slide, Alt+Y
// saves it and ends. Judged from captures of the whole screen.

#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Wait.h"
#include "slidehost/PresentationFile.h"
#include "tests/xroads/XRoad.h"
#include "testing/TestEnv.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

const QString kSaveBoxTitle = QStringLiteral("^Microsoft PowerPoint$");
const QString kEditingTitle = QStringLiteral("^Microsoft PowerPoint - ");

class SaveQuestionRoad : public ScreenXRoad
{
protected:
    void TearDown() override
    {
        if (m_host.state() != QProcess::NotRunning) {
            m_host.kill();
            m_host.waitForFinished(5000);
        }
    }
    // File > Exit with the keys, until the question stands on the screen.
    std::optional<quint32> exitAsks(quint32 editing)
    {
        std::optional<quint32> box;
        waitUntil(
            [&] {
                if (m_x.focus(editing))
                    m_x.keys({QStringLiteral("alt+f"), QStringLiteral("x")});
                return (box = m_x.waitForWindow(kSaveBoxTitle, 15000)).has_value() || m_host.state() == QProcess::NotRunning;
            },
            60000, 10);
        return box;
    }

    QProcess m_host;
};

TEST_P(SaveQuestionRoad, ExitAsksEscapeKeepsTheSlideAndYesSavesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = ppt::testing::copySample(dir.path());
    m_host.start(tallix::testing::programPath(QStringLiteral("slidehost")), {file});
    const std::optional<quint32> editing = m_x.waitForWindow(kEditingTitle);
    ASSERT_TRUE(editing.has_value());
    ppt::Application app;
    ASSERT_TRUE(waitUntil([&] { return (app = ppt::Application::attach(500)).isAttached(); }, 60000, 50));
    const int slides = app.ActivePresentation().Slides().Count();
    ASSERT_TRUE(app.ActivePresentation().Slides().Add(slides + 1, 12).isValid());

    std::optional<quint32> box = exitAsks(*editing);
    ASSERT_TRUE(box.has_value()) << "Exit asked nothing";
    QRect place;
    const QImage picture = drawnCapture(m_x, *box, place);
    picture.save(roadPictures() + QStringLiteral("/question.png"));
    EXPECT_TRUE(looksDrawn(picture, place)) << "the question is not drawn";
    EXPECT_TRUE(QRect(QPoint(0, 0), m_screen).contains(m_x.frame(*box))) << "the question stands off the screen";
    EXPECT_EQ(m_x.title(*box), QStringLiteral("Microsoft PowerPoint"));
    // The question and its three answers are what the box shows.
    ASSERT_TRUE(desk::join());
    // The desk hears of the box from slidehost, which can be after the X server shows it.
    // A visible one: a window of the title the desk still lists hidden is not the box.
    std::optional<desk::WindowInfo> asked;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.visible && w.title == QLatin1String("Microsoft PowerPoint"))
                    asked = w;
            return asked.has_value();
        },
        30000,
        50))
        << "the desk lists no box";
    QStringList texts;
    for (const desk::ShownText &t : desk::windowTexts(asked->handle))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Do you want to save the changes to demo.ppt?"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Yes")) && texts.contains(QStringLiteral("&No")) && texts.contains(QStringLiteral("Cancel")))
        << texts.join(u'|').toStdString();
    ASSERT_TRUE(m_x.focus(*box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(kSaveBoxTitle).has_value(); }, 30000, 50)) << "Escape left the question";
    EXPECT_EQ(m_host.state(), QProcess::Running) << "Escape ended slidehost";
    ASSERT_TRUE(m_x.findWindow(kEditingTitle).has_value());
    EXPECT_EQ(app.ActivePresentation().Slides().Count(), slides + 1);

    box = exitAsks(*editing);
    ASSERT_TRUE(box.has_value()) << "Exit asked nothing the second time";
    drawnCapture(m_x, *box, place);
    ASSERT_TRUE(m_x.focus(*box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+y")}));
    ASSERT_TRUE(tallix::testing::hasEnded(m_host, 60000)) << "Yes did not end slidehost";
    slidehost::Presentation saved;
    ASSERT_TRUE(slidehost::loadPresentation(file, saved).ok);
    EXPECT_EQ(saved.slides.size(), slides + 1);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, SaveQuestionRoad,
    ::testing::Combine(::testing::Values(false, true), ::testing::Values(0, 1)), ScreenXRoad::nameOf);

}  // namespace
}  // namespace tallix::xroads

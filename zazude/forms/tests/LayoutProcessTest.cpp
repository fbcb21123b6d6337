// The layout windows over slidehost's real slide show: placed on it, held inside it, and Close
// All ends the show edit through the presentation program.

#include "common/forms/ScriptedPrompt.h"
#include "formats/ZazudeFile.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "zazude/forms/FormTChartSetup.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTimer>

namespace tallix::zazude::testing {
namespace {

// Runs the layout windows inside the test process while the slide show belongs to a separate one,
// so effects across that border are awaited with a time limit instead of checked at once. The
// state is filled by hand in place of reading the reshow file. Prompts go to m_script, which lets
// a test prove that no box was asked for.
class LayoutOverSlidehost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(reshow_slide::Q1, QStringLiteral("0,0,800,600")));
        setPrompt(&m_script);
        auto &st = m_zazude.state();
        st.PresentationFolder = m_suite.folder();
        st.CommandFileName = QStringLiteral("reshow1.rsh");
        st.zazudeVotList = QStringList{QStringLiteral("q1"), QStringLiteral("q2")};
        st.ZazudeChartCount = 2;
        formats::SizeReshowArrays(st, 2);
        // A slot holds name, width, height, left and top, the numbers as fractions of the show. On
        // 800 by 600 the first window is about 320 by 240 at 40,60, and the second starts at 440.
        st.ZazudeChartSlots[0] = {QStringLiteral("q1"), 0.4f, 0.4f, 0.05f, 0.1f};
        st.ZazudeChartSlots[1] = {QStringLiteral("q2"), 0.4f, 0.4f, 0.55f, 0.1f};
        // A bare widget stands in for the set-up form, carrying the form's object name and a timer
        // child with the expected name. Its becoming visible is how the tests see that the layout
        // has ended.
        m_form.setObjectName(QStringLiteral("VoteSetup"));
        auto *timer = new QTimer(&m_form);
        timer->setObjectName(QStringLiteral("tmr_MakeMeTop"));
        timer->setSingleShot(true);
        m_zazude.VoteSetupForm = &m_form;
        // Replaced by an empty function so that ending the layout cannot end the test process.
        m_zazude.exitProgram = [](int) {
        };
    }
    void TearDown() override
    {
        // The windows refer to m_zazude, so they are deleted before the members go. After a test
        // that closed the layout the list is empty and nothing is deleted here. The prompt is then
        // unhooked because m_script is about to be destroyed.
        for (const auto &w : m_zazude.ChartSetupWindows)
            delete w.data();
        setPrompt(nullptr);
    }

    // Looks the show up afresh at each call, so an empty result means that no show window stands
    // on the desk at that moment.
    std::optional<desk::WindowInfo> showWindow() const
    {
        return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    }

    ReshowProcesses m_suite;
    ScriptedPrompt m_script;
    Zazude m_zazude;
    QWidget m_form;
};

TEST_F(LayoutOverSlidehost, ADraggedWindowSnapsBackAndCloseAllEndsTheShowEdit)
{
    ASSERT_EQ(OpenLayoutWindows(m_zazude), 2);
    const auto show = showWindow();
    ASSERT_TRUE(show.has_value());
    FormTChartSetup *w = m_zazude.ChartSetupWindows.value(0).data();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(m_zazude.ChartSetupWindows[1]->TimerUpdate()->isActive());
    EXPECT_GT(w->ShownSlideNumber, 0);

    // Dragged half out through the window registry, as another program would.
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(w->windowTitle()).has_value(); }, 10000));
    qint64 handle = 0;
    // Both layout windows carry the same title, so the title and process id do not single one out;
    // the top left corner does.
    for (const auto &info : desk::windows())
        if (info.pid == QCoreApplication::applicationPid() && info.title == w->windowTitle()
            && info.rect.topLeft() == w->frameGeometry().topLeft())
            handle = info.handle;
    ASSERT_NE(handle, 0);
    const QSize size = w->frameGeometry().size();
    // Half the width hangs out on the left: with the show at 0,0 and a window 320 wide, left
    // becomes -160. The snap moves left back to 0 and keeps the size and the top of 200, so the
    // slot ends with Left 0 and Top 200 / 600, about 0.333.
    ASSERT_TRUE(desk::setWindowRect(handle, QRect(QPoint(show->rect.left() - size.width() / 2, 200), size)));
    const auto &slot = m_zazude.state().ZazudeChartSlots[0];
    ASSERT_TRUE(waitUntil(
        [&] { return w->frameGeometry().left() == show->rect.left() && slot.Left == 0.0f; }, 10000));
    EXPECT_EQ(w->frameGeometry().size(), size);
    EXPECT_NEAR(slot.Top, double(200 - show->rect.top()) / show->rect.height(), 1e-6);

    // Another slide: the show comes back to the layout's slide.
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    app.SlideShowWindows().Item(1).View().GotoSlide(reshow_slide::End);
    ASSERT_TRUE(waitUntil(
        [&] { return app.SlideShowWindows().Item(1).View().Slide().SlideNumber() == w->ShownSlideNumber; },
        10000));

    // Closing empties the window list, so w is not used after this call.
    w->menuCloseAll_Click();
    ASSERT_TRUE(waitUntil([&] { return m_form.isVisible(); }, 10000));
    EXPECT_TRUE(m_zazude.ChartSetupWindows.isEmpty());
    // EndShowEdit ended the show in the presentation program.
    EXPECT_TRUE(waitUntil([&] { return !showWindow().has_value(); }, 10000));
    EXPECT_TRUE(m_script.unexpected().isEmpty())
        << m_script.unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(LayoutOverSlidehost, AnEndedShowIsStartedAgainOnTheLayoutsSlide)
{
    ASSERT_EQ(OpenLayoutWindows(m_zazude), 2);
    // Read before the show is ended, to have the number that the restarted show must come back to.
    const int slide = m_zazude.ChartSetupWindows[0]->ShownSlideNumber;
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    app.SlideShowWindows().Item(1).View().Exit();
    ASSERT_TRUE(waitUntil(
        [&] {
            // The count is tested first because Item(1) has no window to give while the show is
            // down.
            return app.SlideShowWindows().Count() > 0
                && app.SlideShowWindows().Item(1).View().Slide().SlideNumber() == slide;
        },
        15000));
    EXPECT_EQ(m_zazude.ChartSetupWindows.size(), 2);
}

// A picture for a person to look at: the layout windows over slidehost's show, the menu open.
TEST_F(LayoutOverSlidehost, PictureOfTheLayoutOverTheShowWithTheMenuOpen)
{
    ASSERT_EQ(OpenLayoutWindows(m_zazude), 2);
    const auto show = showWindow();
    ASSERT_TRUE(show.has_value());
    QImage picture = desk::grabWindow(show->handle);
    ASSERT_FALSE(picture.isNull());
    FormTChartSetup *w = m_zazude.ChartSetupWindows.value(1).data();
    const QPoint at = w->frameGeometry().center();
    w->cursorPos = [at] {
        return at;
    };
    w->TChart_MouseDown(0, 2, 0, 10, 10);
    ASSERT_TRUE(w->menuSetup()->isVisible());
    {
        // The inner block ends the painter before the picture is saved and compared. The menu is
        // drawn last so that it lies over the windows.
        QPainter p(&picture);
        for (const auto &window : m_zazude.ChartSetupWindows)
            p.drawPixmap(window->frameGeometry().topLeft() - show->rect.topLeft(), window->grab());
        p.drawPixmap(w->menuSetup()->pos() - show->rect.topLeft(), w->menuSetup()->grab());
    }
    w->menuSetup()->hide();
    const QString folder = ::tallix::testing::pictureFolder(QStringLiteral("zazude"));
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("layout-over-show-menu.png"))));
    // The windows stand on the show: the picture differs from the show under each of them.
    const QImage bare = desk::grabWindow(show->handle);
    for (const auto &window : m_zazude.ChartSetupWindows) {
        const QRect r = window->frameGeometry().translated(-show->rect.topLeft()).intersected(picture.rect());
        // QImage::copy takes a null rectangle to mean the whole image, so a window outside the
        // picture has to fail here instead of comparing two full pictures.
        ASSERT_FALSE(r.isEmpty());
        EXPECT_NE(picture.copy(r), bare.copy(r));
    }
}

// The presentation program gone counts as no show: it cannot be started again, so the layout
// ends once, as Close All ends it, without a box.
TEST_F(LayoutOverSlidehost, ThePresentationProgramGoneEndsTheLayoutOnce)
{
    ASSERT_EQ(OpenLayoutWindows(m_zazude), 2);
    m_suite.slidehost.kill();
    m_suite.slidehost.waitForFinished(5000);
    ASSERT_TRUE(waitUntil([&] { return m_form.isVisible(); }, 15000));
    EXPECT_TRUE(m_zazude.ChartSetupWindows.isEmpty());
    // Leaves time for late timer ticks, which could otherwise ask something after the checks are
    // done.
    pumpFor(200);
    EXPECT_TRUE(m_script.asked().isEmpty());
}

// The program from its definition dialog: Results display opens the layout windows over the show,
// a window dragged half out snaps back, and closing the layout ends the show edit and brings the
// dialog back.
TEST_F(ReshowSuiteTest, TheProgramsLayoutSnapsBackAndReturnsToTheDialog)
{
    startShow(reshow_slide::Q1);
    auto app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    // The show is ended but the presentation stays open, so the show found later is one that was
    // started after the program was launched.
    app.SlideShowWindows().Item(1).View().Exit();
    ASSERT_TRUE(waitUntil([&] { return app.SlideShowWindows().Count() == 0; }, 10000));
    ASSERT_TRUE(app.ActiveWindow().View().GotoSlide(reshow_slide::Reshow));

    ZazudeRun run;
    ASSERT_TRUE(run.start(QStringLiteral("reshow1.rsh"), m_suite.folder()));
    const QString caption = QDir::toNativeSeparators(m_suite.file(QStringLiteral("reshow1.rsh")));
    const QString layoutTitle = QStringLiteral("Right Click for Menu - Close All to return to reshow setup");
    // Matches on the process id as well as the title, so windows of the test or of other programs
    // are not counted. Hidden windows are left out, which is how the dialog counts as gone while
    // the layout is up.
    auto windowsOf = [&](const QString &title) {
        QList<desk::WindowInfo> found;
        for (const auto &info : desk::windows())
            if (info.pid == run.pid() && info.title == title && info.visible)
                found.append(info);
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return windowsOf(caption).size() == 1; }, 20000));
    // In this key notation % stands for Alt, so this presses Alt+R in the dialog.
    ASSERT_TRUE(desk::sendKeys(windowsOf(caption).first().handle, QStringLiteral("%r")));
    ASSERT_TRUE(waitUntil([&] { return windowsOf(layoutTitle).size() == 2; }, 20000));
    const auto show = showWindow();
    ASSERT_TRUE(show.has_value());
    EXPECT_TRUE(windowsOf(caption).isEmpty());

    const desk::WindowInfo layout = windowsOf(layoutTitle).first();
    // Either of the two windows may come first in the list, so the rectangle is reckoned from the
    // show's left edge, which puts half of it outside in both cases.
    const QRect halfOut(
        QPoint(show->rect.left() - layout.rect.width() / 2, layout.rect.top()), layout.rect.size());
    ASSERT_TRUE(desk::setWindowRect(layout.handle, halfOut));
    EXPECT_TRUE(waitUntil(
        [&] {
            // Yields nothing once the window is gone, so it is tested before the rectangle is
            // read.
            const auto now = desk::windowInfo(layout.handle);
            return now && now->rect.left() == show->rect.left() && now->rect.size() == layout.rect.size();
        },
        10000));

    // Closed from outside: the whole layout ends as Close All ends it.
    desk::closeWindowsByTitle(layoutTitle, 10000);
    ASSERT_TRUE(waitUntil([&] { return windowsOf(caption).size() == 1; }, 10000));
    EXPECT_TRUE(windowsOf(layoutTitle).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !showWindow().has_value(); }, 10000));

    ASSERT_TRUE(desk::sendKeys(windowsOf(caption).first().handle, QStringLiteral("%a")));
    // Compared as an optional, so a run that gives no exit code in time fails just as a code other
    // than 0 does.
    EXPECT_EQ(run.waitForExit(20000), std::optional<int>(0));
}

}  // namespace
}  // namespace tallix::zazude::testing

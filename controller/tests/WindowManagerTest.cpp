/*
 * Checks how the presentation program's windows are recognised, listed, locked and restored, and
 * how the taskbar and cursor follow. The title and taskbar rules are static functions, run over
 * tables of strings and rectangles without any window. The PowerPointWindows tests open real Qt
 * windows in the desk registry, where the manager finds them by title. Window changes take effect
 * with a delay, so the tests poll with waitUntil before they go on. The taskbar test lists the
 * windows again after each change, as HideShowTaskbar is to follow the show that was listed.
 */
#include "controller/WindowManager.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::controller {
namespace {

struct TitleCase
{
    const char *name;
    const char *title;
    const char *pattern;
    bool matches;
};

void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleRule : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(TitleRule, MatchesUpperCasedTitles)
{
    const TitleCase &c = GetParam();
    // Both strings are upper-cased before the call; the AnyCase row relies on this.
    EXPECT_EQ(WindowManager::titleMatches(
                  QString::fromUtf8(c.title).toUpper(), QString::fromUtf8(c.pattern).toUpper()),
        c.matches);
}

// The show pattern accepts more than its own text: "PowerPoint - talk.ppt" and the viewer's title
// match it without containing "Slide Show", while the ordinary frame title does not. A pattern
// without asterisks has to equal the whole title, so "Rirare" does not find "Rirare tool".
INSTANTIATE_TEST_SUITE_P(WindowSearch, TitleRule,
    ::testing::Values(
        TitleCase{"ShowTitleIsShow", "PowerPoint Slide Show - [talk.ppt]", "*PowerPoint Slide Show -*", true},
        TitleCase{"FrameIsNoShow", "Microsoft PowerPoint - [talk.ppt]", "*PowerPoint Slide Show -*", false},
        TitleCase{"ShortShowTitle", "PowerPoint - talk.ppt", "*PowerPoint Slide Show -*", true},
        TitleCase{"ViewerTitle",
            "Microsoft PowerPoint - [PowerPoint Viewer - talk]",
            "*PowerPoint Slide Show -*",
            true},
        TitleCase{"FrameIsFrame", "Microsoft PowerPoint - [talk.ppt]", "*Microsoft*PowerPoint*", true},
        TitleCase{"WholeTitleOnly", "Rirare tool", "Rirare", false},
        TitleCase{"AnyCase", "rIRARE", "Rirare", true}),
    [](const ::testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

struct TaskbarCase
{
    const char *name;
    QRect bar;
    QRect show;
    bool over;
};

void PrintTo(const TaskbarCase &c, std::ostream *os)
{
    *os << c.name;
}

class TaskbarRule : public ::testing::TestWithParam<TaskbarCase>
{
};

TEST_P(TaskbarRule, CornerInsideTheShow)
{
    EXPECT_EQ(WindowManager::taskbarCorners(GetParam().bar, GetParam().show), GetParam().over);
}

// A bar at y 1040 with height 40 fills rows 1040 to 1079, inside a show of 1080 rows. A show 1040
// high ends at row 1039, just above it. On the second monitor the show starts at column 1920, one
// past the bar's last column, 1919.
INSTANTIATE_TEST_SUITE_P(Taskbar, TaskbarRule,
    ::testing::Values(
        TaskbarCase{"BottomOfFullScreenShow", QRect(0, 1040, 1920, 40), QRect(0, 0, 1920, 1080), true},
        TaskbarCase{"ShowOnSecondMonitor", QRect(0, 1040, 1920, 40), QRect(1920, 0, 1920, 1080), false},
        TaskbarCase{"ShowAboveTheBar", QRect(0, 1040, 1920, 40), QRect(0, 0, 1920, 1040), false},
        TaskbarCase{"LeftBar", QRect(0, 0, 60, 1080), QRect(0, 0, 1920, 1080), true}),
    [](const ::testing::TestParamInfo<TaskbarCase> &info) { return std::string(info.param.name); });

class FakeTaskbar : public Taskbar
{
public:
    // The flag is not owned and has to outlive the manager that takes over this object; the test
    // therefore declares it before the manager.
    explicit FakeTaskbar(bool *visible)
        : m_visible(visible)
    { }
    QRect rect() const override { return QRect(0, 1000, 4000, 40); }
    void setVisible(bool on) override { *m_visible = on; }

private:
    bool *m_visible;
};

// Windows titled as the presentation program's, registered in the desk registry by this process.
class PowerPointWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use frame
        // without checking it.
        ASSERT_TRUE(desk::join());
        frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    }

    std::unique_ptr<QWidget> openWindow(const QString &title, const QRect &geometry)
    {
        return tallix::testing::openDeskWindow(title, geometry);
    }

    std::unique_ptr<QWidget> frame;
};

TEST_F(PowerPointWindows, ListsFramesAndShowsAndLocksThem)
{
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 1000, 1000));
    WindowManager wm;
    wm.ListPowerPointWindows();
    // The show's title contains "PowerPoint" as well, yet it counts only as a show and not as a
    // second frame.
    ASSERT_EQ(wm.powerPointHandles().size(), 1);
    ASSERT_EQ(wm.slideShowHandles().size(), 1);
    EXPECT_EQ(wm.powerPointHandles()[0], desk::findWindowExact(frame->windowTitle())->handle);
    EXPECT_EQ(wm.slideShowHandles()[0], desk::findWindowExact(show->windowTitle())->handle);
    EXPECT_TRUE(wm.WindowExists(QStringLiteral("*PowerPoint Slide Show -*")));

    // False disables the frame and the show alike, and true enables both again; neither is hidden.
    wm.RestorePowerPointWindows(false);
    EXPECT_TRUE(waitUntil([&] { return !frame->isEnabled() && !show->isEnabled(); }, 10000));
    wm.RestorePowerPointWindows(true);
    EXPECT_TRUE(waitUntil([&] { return frame->isEnabled() && show->isEnabled(); }, 10000));
}

TEST_F(PowerPointWindows, NoWindowsGiveSingleZeroLists)
{
    frame->hide();
    // The registry has to lose the frame first, or the listing below could still find it.
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(QStringLiteral("*PowerPoint*")); }, 10000));
    WindowManager wm;
    wm.ListPowerPointWindows();
    // No window is reported as a list holding the single handle 0, not as an empty list, so code
    // that walks the handles has to expect 0.
    EXPECT_EQ(wm.powerPointHandles(), QList<qint64>{0});
    EXPECT_EQ(wm.slideShowHandles(), QList<qint64>{0});
    EXPECT_TRUE(wm.powerPointRect().isNull());
    QWidget about;
    about.resize(300, 170);
    wm.RestorePowerPointWindow(&about, true);
    // With no frame to centre on, the box is not shown even though true was passed.
    EXPECT_FALSE(about.isVisible());
}

TEST_F(PowerPointWindows, AboutBoxBringsBackAMinimisedFrameAndMinimisesItAgain)
{
    frame->showMinimized();
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto w = desk::findWindowExact(frame->windowTitle());
            return w && w->minimized;
        },
        10000));
    WindowManager wm;
    QWidget about;
    about.resize(300, 170);
    wm.RestorePowerPointWindow(&about, true);
    // The state of the minimised frame is kept as 2 although the call has just brought the window
    // back.
    EXPECT_EQ(wm.powerPointShowState(), 2);
    EXPECT_TRUE(waitUntil([&] { return !frame->isMinimized(); }, 10000));
    EXPECT_TRUE(about.isVisible());
    const QRect r = wm.powerPointRect();
    // Integer centres of rectangles are rounded, so a small difference is allowed.
    EXPECT_NEAR(about.frameGeometry().center().x(), r.center().x(), 2);
    EXPECT_NEAR(about.frameGeometry().center().y(), r.center().y(), 2);

    wm.ReminimisePowerPoint();
    EXPECT_TRUE(waitUntil([&] { return frame->isMinimized(); }, 10000));
}

TEST_F(PowerPointWindows, TaskbarHidesUnderAShowAndComesBackAtItsEnd)
{
    bool visible = true;
    WindowManager wm(std::make_unique<FakeTaskbar>(&visible));
    wm.ListPowerPointWindows();
    wm.HideShowTaskbar(false);
    EXPECT_TRUE(visible);  // no show: the bar stays
    EXPECT_FALSE(wm.slideShowRunning());

    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 2000, 1100));
    wm.ListPowerPointWindows();
    // The argument is false in all three phases; the listed windows make the difference. The bar's
    // left corner at (0, 1000) lies within the 2000 x 1100 show, so it is hidden, though its right
    // end reaches far beyond. Once no show is listed, the same call brings the bar back.
    wm.HideShowTaskbar(false);
    EXPECT_FALSE(visible);
    EXPECT_TRUE(wm.taskbarHidden());
    EXPECT_TRUE(wm.slideShowRunning());

    show->hide();
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(QStringLiteral("*Slide Show*")); }, 10000));
    wm.ListPowerPointWindows();
    wm.HideShowTaskbar(false);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(wm.taskbarHidden());
}

TEST(WindowManagerCursor, ConfinesToTheFormAndShowsFully)
{
    QWidget form;
    form.setGeometry(200, 300, 90, 90);
    form.show();
    WindowManager::ConfineCursorToForm(&form);
    EXPECT_TRUE(desk::cursorConfined());
    desk::releaseCursor();
    // Hidden twice, so that undoing a single hide is not enough to pass the check below.
    desk::hideCursor();
    desk::hideCursor();
    WindowManager::ShowCursorFully();
    EXPECT_GE(desk::cursorDisplayCount(), 0);
}

}  // namespace
}  // namespace tallix::controller

/*
 * Exercises the controller's tray part without a user or a real notification area. TrayTest puts a
 * ControllerTray on the fixture's core, so tasks sent to the command server reach the menu through
 * the shared task array, and menu lines go back to the same server. Timer ticks, balloon clicks
 * and menu clicks are made by calling their handlers, which keeps the tests independent of real
 * time. The parameterised cases at the end check how a setup message is split into balloon title
 * and body.
 */
#include "controller/ControllerTray.h"
#include "controller/TrayText.h"
#include "controller/tests/ControllerFixture.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::controller::testing {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The tray on a controller core, its menu lines handed to the command server.
class TrayTest : public ControllerFixture
{
protected:
    // The tray works on the core's own task array, so tasks added after construction still show up
    // in its menu.
    TrayTest()
        : tray(core.state().tasks, callbacks())
    {
        tray.DownToTray();
    }

    ControllerTray::Callbacks callbacks()
    {
        ControllerTray::Callbacks c;
        c.about = [this] {
            trace << QStringLiteral("about");
        };
        c.quit = [this] {
            trace << QStringLiteral("quit");
        };
        // A line handed over here need not have run when the click returns, so tests call drain()
        // before they read the state.
        c.execute = [this](const QString &line) {
            core.server().execute(line);
        };
        c.keypadSetup = [this] {
            trace << QStringLiteral("keypad setup");
            core.server().execute(QStringLiteral("init"));
        };
        return c;
    }

    // The captions of the menu's visible entries, separators as "-".
    QStringList shownItems() const
    {
        QStringList items;
        for (QAction *a : tray.TaskMenu()->actions())
            if (a->isVisible())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }

    // Declared before tray, because tray's callbacks write to it and tray must be destroyed first.
    QStringList trace;
    ControllerTray tray;
};

TEST_F(TrayTest, EmptyTaskListShowsKeypadSetupAboutAndExitOnly)
{
    EXPECT_EQ(tray.tip(), QStringLiteral("About tallix controller"));
    tray.DoTaskMenu();
    EXPECT_EQ(shownItems(), (QStringList{"Keypad Setup", "About", "-", "Exit"}));
    tray.TaskMenu()->close();
    // Entries are found by object name, which ties the check to the callback behind an entry and
    // not to its caption. A name without an entry would leave its word out of the trace.
    for (const char *name : {"TaskKeypadSetup", "TaskAbout", "TaskQuit"})
        for (QAction *a : tray.TaskMenu()->actions())
            if (a->objectName() == QLatin1String(name))
                a->trigger();
    EXPECT_EQ(trace, (QStringList{"keypad setup", "about", "quit"}));
}

TEST_F(TrayTest, TasksAddedByClientsFillTheMenu)
{
    send(QStringLiteral("AddTask=Vote,Votes cast"));
    send(QStringLiteral("AddTask=Charts,Zazude charts"));
    tray.DoTaskMenu();
    // The newest task comes first: Charts was added last. The separator above Keypad Setup is
    // there only when tasks are listed; the empty list has just the one before Exit.
    EXPECT_EQ(shownItems(), (QStringList{"Charts", "Vote", "-", "Keypad Setup", "About", "-", "Exit"}));
    tray.TaskMenu()->close();
}

TEST_F(TrayTest, ChoosingATaskWhoseWindowHasGoneDropsIt)
{
    ASSERT_TRUE(desk::join());
    QWidget votes;
    votes.setWindowTitle(QStringLiteral("Votes cast"));
    votes.show();
    // The desk lookup has to see the window before the click, or Vote would be dropped just like
    // Old.
    ASSERT_TRUE(
        waitUntil([] { return desk::findWindowExact(QStringLiteral("Votes cast")).has_value(); }, 10000));
    send(QStringLiteral("AddTask=Vote,Votes cast"));
    send(QStringLiteral("AddTask=Old,Closed window"));

    // Old was added last and so holds index 0, the entry behind Task1. Dropping it moves Vote up
    // to index 0, which is why the same click reaches Vote the second time.
    tray.Task1_Click();  // "Old": its window is gone
    drain();
    EXPECT_EQ(core.state().tasks[0].caption, QStringLiteral("Vote"));
    tray.Task1_Click();  // "Vote": its window is there
    drain();
    EXPECT_EQ(core.state().tasks[0].caption, QStringLiteral("Vote"));
    EXPECT_FALSE(tray.DoSwitchTo(0));
    EXPECT_FALSE(tray.DoSwitchTo(12));
}

TEST_F(TrayTest, BalloonFieldsAreCutAndAnimationClearsIt)
{
    // Both fields are one stretch over their limits: 70 characters are cut to 63 and 300 to 255.
    // The balloon's state is kept even where no icon can be placed.
    tray.ShowBalloon(1, QString(70, QLatin1Char('t')), QString(300, QLatin1Char('b')));
    EXPECT_EQ(tray.balloonTitle(), QString(63, QLatin1Char('t')));
    EXPECT_EQ(tray.balloonText().size(), 255);
    EXPECT_TRUE(tray.balloonShowing());
    EXPECT_TRUE(tray.balloonTimerActive());
    // One animation step ends the balloon, moves the icon from its start to frame 2 and sets the
    // animation's own tip.
    tray.tmr_IconAnimate_Timer();
    EXPECT_FALSE(tray.balloonShowing());
    EXPECT_EQ(tray.iconIndex(), 2);
    EXPECT_EQ(tray.tip(), QStringLiteral("tallix Controller"));
}

TEST_F(TrayTest, AnimationCyclesSixFrames)
{
    QList<int> frames;
    for (int i = 0; i < 7; ++i) {
        tray.tmr_IconAnimate_Timer();
        frames << tray.iconIndex();
    }
    // Seven steps are enough to see the wrap: after 6 comes 1, not 0. Index 0 is the still icon
    // and is reached only by ModifyIcon(0) here.
    EXPECT_EQ(frames, (QList<int>{2, 3, 4, 5, 6, 1, 2}));
    tray.ModifyIcon(0);
    EXPECT_EQ(tray.iconIndex(), 0);
    EXPECT_EQ(tray.iconAnimateTimer().interval(), 250);
    EXPECT_FALSE(tray.iconAnimateTimer().isActive());
}

TEST_F(TrayTest, BalloonEndsAfterItsTimeWithTheNormalTip)
{
    tray.ShowSetupBalloon(QStringLiteral("Receiver problem") + kCrLf + QStringLiteral("Port 3 is busy"));
    EXPECT_EQ(tray.balloonIcon(), 3);
    tray.balloonTimerTick();
    EXPECT_FALSE(tray.balloonShowing());
    EXPECT_FALSE(tray.balloonTimerActive());
    EXPECT_EQ(tray.tip(), QStringLiteral("About tallix controller"));
}

TEST_F(TrayTest, ClickOnASetupBalloonOpensKeypadSetup)
{
    tray.ShowSetupBalloon(QStringLiteral("Receiver problem"));
    tray.ClearBalloon();
    EXPECT_EQ(tray.tip().trimmed(), QString());
    // The click must still lead to Keypad Setup after ClearBalloon() has blanked the tip, so the
    // tray has to remember the setup balloon beyond its display.
    tray.balloonUserClick();
    drain();
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setup")));
    EXPECT_EQ(tray.tip(), QStringLiteral("About tallix controller"));
    EXPECT_FALSE(tray.balloonTimerActive());
}

TEST(TrayPlatform, NoNotificationAreaMeansNoBalloons)
{
    // The array must outlive the tray that works on it. The callbacks are left empty, so
    // DownToTray() has to manage without calling them.
    std::array<TaskEntry, kTaskSlots> tasks;
    ControllerTray tray(tasks, {});
    tray.DownToTray();
    // The offscreen test platform has no notification area.
    EXPECT_FALSE(tray.iconPlaced());
    EXPECT_FALSE(tray.BalloonTipsSupported());
}

struct SetupCase
{
    const char *name;
    const char *message;
    const char *title;
    const char *body;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SetupCase. Failures then show the case name instead of raw bytes.
void PrintTo(const SetupCase &c, std::ostream *os)
{
    *os << c.name;
}

class SetupBalloon : public ::testing::TestWithParam<SetupCase>
{
};

TEST_P(SetupBalloon, BodyKeepsTheTellingLines)
{
    const SetupCase &c = GetParam();
    const BalloonText b = setupBalloonText(QString::fromUtf8(c.message));
    EXPECT_EQ(b.title, QString::fromUtf8(c.title));
    EXPECT_EQ(b.body, QString::fromUtf8(c.body));
}

// The first line becomes the title. With nothing after it, the body is an empty line and the click
// hint. In Replug the lines after the "remove and plug" line give way to the hint, so "line a" and
// "line b" vanish. A blank line right below the title is dropped, but one after a, b and c stays.
// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Tray, SetupBalloon,
    ::testing::Values(
        SetupCase{"TitleOnly", "Receiver problem", "Receiver problem", "\r\nClick here to load Keypad Setup"},
        SetupCase{"BlankLinesNearTheTopSkipped",
            "Base not found\r\n\r\nCheck the cable\r\nPlease open Keypad Setup",
            "Base not found",
            "Check the cable"},
        SetupCase{"Replug",
            "Port error\r\nCOM3 did not answer\r\nIt may be necessary to remove and plug the receiver in "
            "again\r\nline "
            "a\r\nline b",
            "Port error",
            "COM3 did not answer\r\nIt may be necessary to remove and plug the receiver in again\r\nClick "
            "here to "
            "load Keypad Setup"},
        SetupCase{"LaterBlankLineKept", "T\r\na\r\nb\r\nc\r\n\r\nd", "T", "a\r\nb\r\nc\r\n\r\nd"}),
    [](const ::testing::TestParamInfo<SetupCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::testing

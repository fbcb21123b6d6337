/*
 * Checks the wiring of the complete tallix_controller form: a command goes into its command
 * server, and the effect is read from the tray, the hot key form, a status label or a file. The
 * send() helper runs the server's ticks by hand, so no event loop is needed. The last test covers
 * a quit that releases what the form holds and leaves the end to a timer.
 */
#include "common/Files.h"
#include "controller/tallix_controller.h"
#include "platform/system/Folders.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

// Runs a command through the form's command server as a client's execute would.
void send(tallix_controller &form, const QString &command)
{
    // execute() leaves work for the execute timer, so the ticks are made here until that timer is
    // off. The limit of 20 keeps a command that never settles from hanging the test.
    form.core().server().execute(command);
    for (int tick = 0; tick < 20 && form.core().state().executeTimer.isEnabled(); ++tick)
        form.core().server().executeTick();
}

TEST(ControllerUiForm, VoteAnimationRunsTheIconTimerAndStopsOnTheStillIcon)
{
    tallix_controller form;
    auto *timer = form.findChild<QTimer *>(QStringLiteral("tmr_IconAnimate"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 250);
    form.setVoteAnimation(true);
    EXPECT_TRUE(timer->isActive());
    // Moves the icon off 0 first; without this step the later check for 0 could pass although
    // stopping did nothing.
    form.tray().tmr_IconAnimate_Timer();
    EXPECT_NE(form.tray().iconIndex(), 0);
    form.setVoteAnimation(false);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(form.tray().iconIndex(), 0);
}

TEST(ControllerUiForm, ClientBalloonReachesTheTray)
{
    tallix_controller form;
    // The parts are text, title and icon, separated by "@@", so the text comes before the title.
    send(form, QStringLiteral("balloonhelp=Votes are in@@Results@@1"));
    EXPECT_TRUE(form.tray().balloonShowing());
    EXPECT_EQ(form.tray().balloonTitle(), QStringLiteral("Results"));
    EXPECT_EQ(form.tray().balloonText(), QStringLiteral("Votes are in"));
    EXPECT_EQ(form.tray().balloonIcon(), 1);
}

TEST(ControllerUiForm, HookWordsLoadAndUnloadTheHotKeyForm)
{
    tallix_controller form;
    auto *status = form.findChild<QLabel *>(QStringLiteral("lblHookStatus"));
    ASSERT_NE(status, nullptr);
    send(form, QStringLiteral("SETHOOK"));
    ASSERT_NE(form.hotKeyForm(), nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Hot Key Enabled"));
    send(form, QStringLiteral("SETHOOK"));  // loaded once
    // One REMOVEHOOK is enough after two SETHOOKs: loads are not counted.
    send(form, QStringLiteral("REMOVEHOOK"));
    EXPECT_EQ(form.hotKeyForm(), nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Hot Key Disabled"));
}

TEST(ControllerUiForm, SlideRequestClearsTheSlideFileEvenWhenTheShowIsHeld)
{
    tallix_controller form;
    const QString folder = form.core().state().installFolder;
    // The folder and the file name are joined without adding a separator, so installFolder has to
    // bring its own.
    ASSERT_TRUE(createMarker(folder + QStringLiteral("currentSlide.txt"), QStringLiteral("4")));
    // This marker is what holds the show. The slide file must be removed all the same, or the old
    // slide number 4 would remain for a later reader.
    ASSERT_TRUE(createMarker(folder + QStringLiteral("flashpollactive.txt"), QString()));
    send(form, QStringLiteral("NEXTSLIDE"));
    EXPECT_FALSE(fileExists(folder + QStringLiteral("currentSlide.txt")));
}

TEST(ControllerUiForm, QuietQuitReleasesTheHotKeyAndTheIconAndSchedulesTheEnd)
{
    tallix_controller form;
    send(form, QStringLiteral("SETHOOK"));
    ASSERT_NE(form.hotKeyForm(), nullptr);
    // Has to be set before the click, since the test has nobody to answer a question.
    form.core().state().quitWithoutAsking = true;
    form.TaskQuit_Click();
    EXPECT_EQ(form.hotKeyForm(), nullptr);
    EXPECT_FALSE(form.tray().iconPlaced());
    // The quit only starts the close timer, so the form is still alive for these checks.
    EXPECT_TRUE(form.closeController().closeTimer().isActive());
    form.closeController().closeTimer().stop();  // the test process stays
}

}  // namespace
}  // namespace tallix::controller

// The launcher as its starters run it: beside the presentation program and the controller.
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "testing/TestEnv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::launchers {
namespace {

using ppt::testing::waitFor;

class PadLauncherProcess : public ::testing::Test
{
protected:
    // Each test needs the desk before it can look for windows, so a failed join ends the test
    // here.
    void SetUp() override { ASSERT_TRUE(desk::join()); }

    // Launchers are killed before the slide host quits and before the installation's programs are
    // ended, so a launcher still at work cannot start another program behind the clean-up. Each
    // wait is limited to 5 seconds.
    void TearDown() override
    {
        for (QProcess *p : {&m_launcher, &m_second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        // Tests that never start the presentation leave m_app unattached, and there is then
        // nothing to quit.
        if (m_app.isAttached())
            m_slidehost.quit(m_app);
        tallix::testing::endProgramsOfThisInstall();
    }

    // Opens a copy of the sample in a temporary folder, then waits up to 20 seconds for the window
    // title, since an attached application does not yet mean a window on the desk.
    void startPresentation()
    {
        ASSERT_TRUE(m_presentationDir.isValid());
        m_app = m_slidehost.start({ppt::testing::copySample(m_presentationDir.path())});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
        ASSERT_TRUE(
            waitFor([] { return desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value(); }, 20000));
    }

    static void launch(QProcess &process, const QString &word)
    {
        // Standard output goes on to the test's own output, while standard error stays readable
        // from the QProcess; SecondLauncherClosesTheFirst reads the launcher's message there.
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        // An empty word becomes no argument at all, not an empty one.
        process.start(tallix::installFolder() + QStringLiteral("padlauncher"),
            word.isEmpty() ? QStringList() : QStringList{word});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    static bool controllerUp()
    {
        return desk::findWindowExact(QStringLiteral("tallix_controller")).has_value();
    }
    // Counts the windows because controllerUp() gives the same answer for one controller as for
    // two.
    static int controllerWindows()
    {
        int n = 0;
        for (const desk::WindowInfo &w : desk::windows())
            n += w.title == QLatin1String("tallix_controller") ? 1 : 0;
        return n;
    }
    static bool launcherWindowUp() { return desk::findWindowLike(QStringLiteral("padlauncher")).has_value(); }

    QTemporaryDir m_presentationDir;
    ppt::testing::SlideHostProcess m_slidehost;
    ppt::Application m_app;
    QProcess m_launcher;
    QProcess m_second;
};

// No presentation is started here. The launcher still leaves with code 0, so a starter cannot tell
// this end from a successful one by the exit code.
TEST_F(PadLauncherProcess, WithoutThePresentationProgramNothingStarts)
{
    launch(m_launcher, QStringLiteral("init"));
    ASSERT_TRUE(tallix::testing::hasEnded(m_launcher, 30000));
    EXPECT_EQ(m_launcher.exitCode(), 0);
    EXPECT_FALSE(controllerUp());
    EXPECT_FALSE(launcherWindowUp());
}

TEST_F(PadLauncherProcess, StartsTheControllerAndRelaysTheWord)
{
    startPresentation();
    // With a controller left over, the launcher would just relay the word, and the splash awaited
    // below would not appear.
    ASSERT_FALSE(controllerUp());
    launch(m_launcher, QStringLiteral("init"));
    // Starters wait on the launcher's window while it runs.
    EXPECT_TRUE(
        waitFor([this] { return launcherWindowUp() || m_launcher.state() == QProcess::NotRunning; }, 20000));
    // "tallix" is the title of the splash; the launcher's own window is the one found by
    // "padlauncher".
    EXPECT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("tallix")).has_value(); }, 20000))
        << "no splash";
    // Starters wait while the launcher's window is up (it stays until the launcher ends).
    EXPECT_TRUE(launcherWindowUp());
    ASSERT_TRUE(tallix::testing::hasEnded(m_launcher, 60000));
    EXPECT_EQ(m_launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(controllerUp());
    EXPECT_FALSE(launcherWindowUp());
    // "Init" reached the controller: its keypad set-up opens.
    EXPECT_TRUE(
        waitFor([] { return desk::findWindowExact(QStringLiteral("Keypad Setup")).has_value(); }, 30000));
}

TEST_F(PadLauncherProcess, ControllerRunningGetsNoSecondOneAndUnknownWordsSendNothing)
{
    startPresentation();
    launch(m_launcher, QString());
    ASSERT_TRUE(tallix::testing::hasEnded(m_launcher, 60000));
    ASSERT_TRUE(controllerUp());
    ASSERT_EQ(controllerWindows(), 1);

    // A mixed-case word is no word; the controller is up, so nothing starts and no splash shows.
    launch(m_second, QStringLiteral("Init"));
    // Waiting for the end also frees m_second for the launch below, as a QProcess that is still
    // running refuses another start.
    ASSERT_TRUE(tallix::testing::hasEnded(m_second, 60000));
    EXPECT_EQ(controllerWindows(), 1);
    // Had "Init" been taken for "init", the controller would open this window, as it does in the
    // test above.
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("Keypad Setup")).has_value());

    // "powerpointclosed" with the controller running is relayed: the controller ends.
    launch(m_second, QStringLiteral("powerpointclosed"));
    ASSERT_TRUE(tallix::testing::hasEnded(m_second, 60000));
    // The controller ends in its own time after the launcher has gone, hence a wait and not a
    // single look.
    EXPECT_TRUE(waitFor([] { return !controllerUp(); }, 30000));
}

// The peer opens the five titles the launcher closes, one of them hidden, and "Votes", which
// differs from "Vote" by one letter and must stay open.
TEST_F(PadLauncherProcess, CloseAllClosesTheVotingProgramsWindowsOnly)
{
    startPresentation();
    QProcess peer;
    peer.start(tallix::testing::helperFolder() + QStringLiteral("/desk_peer"),
        {QStringLiteral("--window=Vote"),
            QStringLiteral("--window=Zazude"),
            QStringLiteral("--hidden=Quiz"),
            QStringLiteral("--window=Team"),
            QStringLiteral("--window=Rirare"),
            QStringLiteral("--window=Votes")});
    ASSERT_TRUE(peer.waitForStarted(10000));
    ASSERT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("Votes")).has_value(); }, 20000));

    launch(m_launcher, QStringLiteral("closealltallixapps"));
    ASSERT_TRUE(tallix::testing::hasEnded(m_launcher, 60000));
    EXPECT_TRUE(controllerUp()) << "the controller is started first";
    // The peer reports each window closed.
    QString report;
    EXPECT_TRUE(waitFor(
        [&] {
            // Each read returns just the output that came since the last one, so the pieces are
            // joined before the five reports are counted.
            report += QString::fromUtf8(peer.readAllStandardOutput());
            return report.count(QStringLiteral("closed ")) >= 5;
        },
        20000))
        << report.toStdString();
    // The line break after the title matters: without it "closed Votes" would also pass for
    // "closed Vote".
    for (const char *title : {"Vote", "Zazude", "Quiz", "Team", "Rirare"})
        EXPECT_TRUE(report.contains(QStringLiteral("closed %1\n").arg(QString::fromLatin1(title)))) << title;
    EXPECT_FALSE(report.contains(QStringLiteral("closed Votes"))) << report.toStdString();
    // The peer belongs to this test alone and TearDown does not know it, so it is ended here.
    peer.kill();
    peer.waitForFinished(5000);
}

TEST_F(PadLauncherProcess, SecondLauncherClosesTheFirst)
{
    startPresentation();
    launch(m_launcher, QString());
    // The second launcher is held back until the first is seen at its splash, so that there is a
    // running launcher to close.
    ASSERT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("tallix")).has_value(); }, 20000))
        << "the first launcher shows its splash";
    launch(m_second, QString());
    ASSERT_TRUE(tallix::testing::hasEnded(m_launcher, 30000));
    EXPECT_TRUE(QString::fromUtf8(m_launcher.readAllStandardError())
                    .contains(QStringLiteral("closed by a later launcher")))
        << "the first launcher was not closed";
    ASSERT_TRUE(tallix::testing::hasEnded(m_second, 60000));
    // Closing the first launcher must not cost the user the controller: the second one finishes
    // the job.
    EXPECT_TRUE(controllerUp());
    EXPECT_FALSE(launcherWindowUp());
}

}  // namespace
}  // namespace tallix::launchers

/*
 * Runs Zazude against a running presentation program and checks what it leaves behind: first as a
 * process of its own, then as an object inside the test, last on a reshow definition. Each test
 * hands over one comma-separated argument string and judges the outcome from outside, by marker
 * files in the install folder, the vote status, the enabled state of the presentation windows and
 * the slide on show. The in-process tests need the slide show first, then the controller, then
 * ZazudeMain. The desk and the install folder are shared between tests, and effects that cross a
 * process border are polled with waitUntil instead of being read once.
 */
#include "common/Files.h"
#include "common/VoteStatus.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/Zazude.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using testing::presentationWindowsEnabled;
using vote::testing::SuiteProcesses;

// The name is appended without a separator, so installFolder() has to end in one.
QString installed(const char *name)
{
    return installFolder() + QLatin1String(name);
}

// One visible but disabled show window is enough. With no show window the answer is false, so a
// lock cannot be reported on an empty desk.
bool presentationWindowsLocked()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("slidehost") && w.visible
            && w.title.contains(QLatin1String("Slide Show")) && !w.enabled)
            return true;
    return false;
}

// The argument string of a padhost started from this test's install folder, once one runs
// (other tests' controllers run from their own folders).
std::optional<QString> controllerArguments()
{
    for (qint64 pid : desk::processesNamed(QStringLiteral("padhost"))) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // A process can end between the listing and this open; it is then passed over and the next
        // one is tried.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The kernel separates the arguments with zero bytes: "/x/padhost\0LoadHook\0" gives the
        // program at 0 and its first argument at 1. value() yields an empty array past the end, so
        // a controller without arguments returns an empty string, which differs from nullopt, no
        // controller at all.
        const QList<QByteArray> parts = f.readAll().split('\0');
        if (QString::fromLocal8Bit(parts.value(0)).startsWith(installFolder()))
            return QString::fromLocal8Bit(parts.value(1));
    }
    return std::nullopt;
}

// Items count from 1, and a show must be running when this is called.
int showSlide()
{
    const ppt::Application app = ppt::Application::attach();
    return app.SlideShowWindows().Item(1).View().Slide().SlideNumber();
}

class ZazudeProcess : public ::testing::Test
{
protected:
    // A failed assertion leaves the test body early, so the process is killed here; otherwise it
    // could still act on the desk during the next test.
    void TearDown() override
    {
        if (m_zazude.state() != QProcess::NotRunning) {
            m_zazude.kill();
            m_zazude.waitForFinished(5000);
        }
    }

    void start(const QString &arguments)
    {
        m_zazude.setProcessChannelMode(QProcess::ForwardedChannels);
        // The whole string travels as a single argument, commas included.
        m_zazude.start(tallix::testing::programPath(QStringLiteral("Zazude")), {arguments});
        // A failed assertion returns from start() only; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(m_zazude.waitForStarted(10000));
    }

    // Zazude has ended by itself, or is asked to (a close request is one of its ways out).
    bool ended()
    {
        // The process gets two seconds to end unaided before its windows are asked to close, and
        // then twenty more. False means that it outlasted both.
        if (waitUntil([&] { return m_zazude.state() == QProcess::NotRunning; }, 2000, 50))
            return true;
        desk::closeWindowsByTitle(QStringLiteral("Zazude"));
        return waitUntil([&] { return m_zazude.state() == QProcess::NotRunning; }, 20000, 50);
    }

    QProcess m_zazude;
};

TEST_F(ZazudeProcess, WithoutAPresentationWindowItEndsAtOnceTouchingNothing)
{
    ASSERT_TRUE(desk::join());
    // The status is stored in quotes and read back without them. Finding "earlier" again after the
    // run shows that Zazude did not write a status of its own.
    ASSERT_TRUE(createMarker(installed("voteTerminated.txt"), QStringLiteral("\"earlier\"")));
    start(QStringLiteral("q1.tlx,Display,,SLIDE2"));
    ASSERT_TRUE(waitUntil([&] { return m_zazude.state() == QProcess::NotRunning; }, 20000, 50));
    EXPECT_EQ(m_zazude.exitCode(), 0);
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("earlier"));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_FALSE(controllerArguments().has_value());
}

TEST_F(ZazudeProcess, MissingControllerIsStartedWithLoadHookAndEveryThingIsGivenBack)
{
    SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(2));
    // Without this check a controller left running from before would satisfy the wait below, and
    // the test would not prove that Zazude started one.
    ASSERT_FALSE(controllerArguments().has_value());
    start(QStringLiteral("q1.tlx,Display,,SLIDE2"));
    ASSERT_TRUE(waitUntil([] { return controllerArguments().has_value(); }, 20000, 50));
    // An empty optional compares unequal to a string, so this also fails if the controller has
    // gone again.
    EXPECT_EQ(controllerArguments(), QStringLiteral("LoadHook"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_zazude.exitCode(), 0);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
}

TEST_F(ZazudeProcess, DisplayWithoutAShowEndsWithTheWord)
{
    SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(2));
    ASSERT_TRUE(suite.startController());
    // The show ends before Zazude comes: only the editing window is left.
    ppt::Application::attach().SlideShowWindows().Item(1).View().Exit();
    // The show closes in another process. Starting Zazude before its window is gone could let it
    // still find a show.
    ASSERT_TRUE(waitUntil(
        [] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
        10000,
        50));
    start(QStringLiteral("q1.tlx,Display,,SLIDE2"));
    // ended() is not used here, because it would send a close request; Zazude has to stop by
    // itself.
    ASSERT_TRUE(waitUntil([&] { return m_zazude.state() == QProcess::NotRunning; }, 30000, 50));
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
}

// The program module in this process over the real presentation program and controller: what
// holds while a mode runs, and what the end gives back.
class ZazudeInProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(2));
        ASSERT_TRUE(m_suite.startController());
        // The real exit would take the test program down with it. Counting instead lets each test
        // check that the end was reached exactly once.
        m_zazude.exitProgram = [this](int) {
            ++m_exits;
        };
        // ReadVoteStatus reads this file, so a "Vote finished" from an earlier test would make the
        // status checks pass without any work done.
        deleteMarker(installed("voteTerminated.txt"));
    }

    tallix::testing::ScopedPrompt m_prompt;
    SuiteProcesses m_suite;
    Zazude m_zazude;
    int m_exits = 0;
};

TEST_F(ZazudeInProcess, DisplayRunsLockedWithItsMarkerAndTheEndGivesAllBack)
{
    bool markerWhileRunning = false;
    bool lockedWhileRunning = false;
    // Stands in for the real display, so the checks run at the moment the mode is active. It has
    // to call EndZazude itself, as that is what gives everything back.
    m_zazude.runDisplay = [&](Zazude &z) {
        markerWhileRunning = fileExists(installed("zaZudeActive.txt"));
        lockedWhileRunning = waitUntil(presentationWindowsLocked, 10000);
        EXPECT_EQ(z.state().PresentationFolder, m_suite.talk.path());
        EXPECT_EQ(z.state().ZazudeSlideNumber, 2);
        EXPECT_TRUE(z.AcknowledgesVoteData());
        z.EndZazude();
    };
    // The fields are the file, the mode, an empty third one and the slide. SLIDE2 agrees with the
    // slide the show was started on, so the display goes ahead.
    m_zazude.ZazudeMain(QStringLiteral("q1.tlx,Display,,SLIDE2"));
    EXPECT_TRUE(markerWhileRunning);
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
    // Not asked to go on: the show stays.
    EXPECT_EQ(showSlide(), 2);
}

TEST_F(ZazudeInProcess, ADisplayTargetOutsideThePresentationFolderIsRefused)
{
    bool displayed = false;
    m_zazude.runDisplay = [&](Zazude &) {
        displayed = true;
    };
    // Answers the expected message, so the refusal does not wait for a person.
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find ../q1.tlx"));
    m_zazude.ZazudeMain(QStringLiteral("../q1.tlx,Display,,SLIDE2"));
    EXPECT_FALSE(displayed);
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
}

// The show stands on slide 2 while the argument names slide 1. The display is skipped, and
// ZazudeOnFinish is 0, so the end does not move the show on.
TEST_F(ZazudeInProcess, ShowOnAnotherSlideEndsWithoutMovingIt)
{
    bool displayed = false;
    m_zazude.runDisplay = [&](Zazude &) {
        displayed = true;
    };
    m_zazude.ZazudeMain(QStringLiteral("q1.tlx,Display,,SLIDE1"));
    EXPECT_FALSE(displayed);
    EXPECT_EQ(m_exits, 1);
    EXPECT_EQ(m_zazude.state().ZazudeOnFinish, 0);
    EXPECT_EQ(showSlide(), 2);
}

TEST_F(ZazudeInProcess, AShowThatCannotBeAskedForItsSlideIsReportedAndEndsTheReshow)
{
    // Another presentation is the active one: the active presentation has no show to ask.
    ASSERT_TRUE(ppt::Application::attach().Presentations().Add().isValid());
    bool displayed = false;
    m_zazude.runDisplay = [&](Zazude &) {
        displayed = true;
    };
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Module: CheckPPTSlideNumber*"));
    m_zazude.ZazudeMain(QStringLiteral("q1.tlx,Display,,SLIDE2"));
    EXPECT_FALSE(displayed);
    EXPECT_EQ(m_exits, 1);
    ASSERT_EQ(m_prompt.asked().size(), 1);
    const PromptQuestion &report = m_prompt.asked().first();
    EXPECT_EQ(report.title, QStringLiteral("Zazude Unexpected Error"));
    // The count is 1 because the show of the first presentation is still open, although the active
    // presentation has none. The view type is left out of the comparison.
    EXPECT_TRUE(report.text.contains(QStringLiteral("\r\n\r\nAdditional Info: PPT.SlideShowWindows.Count = 1\r\n"
                                                    "PPT.ActiveWindow.View.Type = ")))
        << report.text.toStdString();
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
    EXPECT_EQ(showSlide(), 2);
}

// The argument NULL leads to the set-up with ZazudeOnFinish at 1, and the end then takes the show
// from slide 2 to 3.
TEST_F(ZazudeInProcess, EndOfASetUpMovesTheShowOnThroughTheController)
{
    m_zazude.openSetup = [](Zazude &z) {
        EXPECT_EQ(z.state().ZazudeOnFinish, 1);
        z.EndZazude();
    };
    m_zazude.ZazudeMain(QStringLiteral("NULL"));
    EXPECT_EQ(m_exits, 1);
    // The move goes through the controller, another process, so the new slide may appear only
    // after ZazudeMain has returned.
    EXPECT_TRUE(waitUntil([] { return showSlide() == 3; }, 10000, 50));
    EXPECT_TRUE(m_zazude.finishRan());
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
}

TEST_F(ZazudeInProcess, ASeriesKeepsTheShowWhereItIs)
{
    // This marker is the one difference from the set-up test above; with it present the finish
    // step does not run and the show stays on slide 2.
    ASSERT_TRUE(createMarker(installed("chainpollRunning.txt"), QString()));
    m_zazude.openSetup = [](Zazude &z) {
        z.EndZazude();
    };
    m_zazude.ZazudeMain(QStringLiteral("NULL"));
    EXPECT_EQ(m_exits, 1);
    EXPECT_FALSE(m_zazude.finishRan());
    EXPECT_EQ(showSlide(), 2);
    EXPECT_EQ(ReadVoteStatus(installFolder()), QStringLiteral("Vote finished"));
    // The marker lies in the shared install folder and would hold back the finish step in later
    // tests.
    deleteMarker(installed("chainpollRunning.txt"));
}

TEST_F(ZazudeInProcess, PeekChartIsReachedAndEndsCleanly)
{
    bool chooser = false;
    m_zazude.openPeekChart = [&](Zazude &z) {
        chooser = true;
        z.EndZazude();
    };
    m_zazude.ZazudeMain(QStringLiteral("peekchart"));
    EXPECT_TRUE(chooser);
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    EXPECT_FALSE(fileExists(installed("zaZudeActive.txt")));
}

TEST_F(ZazudeInProcess, AQuickReshowGoesBackToItsSlideAndHidesTheSlideItAdded)
{
    // Only the flags are set and no slide is really added, so the slide that gets hidden is the
    // last one the talk already has.
    m_zazude.openPeekChart = [](Zazude &z) {
        z.state().PeekchartZazude = true;
        z.state().PeekchartSlideAdded = true;
        z.state().PeekchartReturnSlide = 1;
        z.EndZazude();
    };
    m_zazude.ZazudeMain(QStringLiteral("PEEKCHART"));
    EXPECT_EQ(m_exits, 1);
    EXPECT_FALSE(m_zazude.finishRan());
    EXPECT_TRUE(waitUntil([] { return showSlide() == 1; }, 10000, 50));
    const ppt::Slides slides = ppt::Application::attach().ActivePresentation().Slides();
    // Slides count from 1, so Item(Count()) is the last. Hidden is an Office tri-state whose true
    // is -1, hence the comparison with 0.
    EXPECT_NE(slides.Item(slides.Count()).SlideShowTransition().Hidden(), 0);
}

TEST(ZazudeReshowSlide, ADefinitionInAnyCaseReachesTheDisplayOnItsSlide)
{
    tallix::testing::ScopedPrompt prompt;
    SuiteProcesses suite(QStringLiteral("reshow"), QStringLiteral("reshow.ppt"));
    ASSERT_TRUE(suite.startSlideShow(4));
    ASSERT_TRUE(suite.startController());
    Zazude zazude;
    int exits = 0;
    zazude.exitProgram = [&](int) {
        ++exits;
    };
    QString target;
    zazude.runDisplay = [&](Zazude &z) {
        target = z.CommandFilePath();
        z.EndZazude();
    };
    // The argument gives no slide, yet the state ends up with 4, where the show stands. The
    // capitals resolve to the name as spelt on disk, reshow1.rsh.
    zazude.ZazudeMain(QStringLiteral("RESHOW1.RSH,Display"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(target, suite.talk.path() + QStringLiteral("/reshow1.rsh"));
    EXPECT_EQ(zazude.state().ZazudeSlideNumber, 4);
}

}  // namespace
}  // namespace tallix::zazude

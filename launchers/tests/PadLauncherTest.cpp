/*
 * Checks the launcher's decisions without a desktop, a controller or a presentation program. The
 * word parser is tested alone first. After that PadLauncher::Main runs for real on FakeLauncher,
 * whose overrides answer from flags and count the actions asked of them, while a ScopedPrompt made
 * before each launcher supplies the message box answers and records the questions. Flags and
 * answers have to be set before Main is called; outcome, counters and sent commands are read
 * afterwards. The splash form is tested by itself at the end.
 */
#include "launchers/PadLauncher.h"
#include "launchers/LauncherWords.h"
#include "launchers/frmLoadController.h"
#include "testing/ScopedPrompt.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallix::launchers {
namespace {

using Outcome = PadLauncher::Outcome;

// Matching is by the whole line and by case: "init " with its blank and "init,x" are neither
// trimmed nor split, and give an empty command with both flags off.
TEST(LauncherWords, ExactWordsOnly)
{
    struct Case
    {
        const char *line;
        const char *command;
        bool powerPointClosed;
        bool closeAll;
    };
    // The command is the spelling sent to the controller, which may differ from the word typed:
    // "init" becomes "Init", while "powerpointclosed" goes unchanged and sets its flag as well.
    // "closealltallixapps" has no command, since the launcher itself does that work.
    const Case cases[] = {
        {"sethook", "SetHook", false, false},
        {"removehook", "RemoveHook", false, false},
        {"init", "Init", false, false},
        {"powerpointclosed", "powerpointclosed", true, false},
        {"closealltallixapps", "", false, true},
        {"SetHook", "", false, false},
        {"init ", "", false, false},
        {"", "", false, false},
        {"init,x", "", false, false},
    };
    for (const Case &c : cases) {
        const LauncherWord w = ParseLauncherWord(QString::fromLatin1(c.line));
        EXPECT_EQ(w.command, QString::fromLatin1(c.command)) << c.line;
        EXPECT_EQ(w.powerPointClosed, c.powerPointClosed) << c.line;
        EXPECT_EQ(w.closeAllApps, c.closeAll) << c.line;
    }
    // The list is compared with its order, so a title added or moved in the launcher has to be
    // changed here too.
    EXPECT_EQ(TallixAppWindowTitles(),
        (QStringList{QStringLiteral("Vote"),
            QStringLiteral("Zazude"),
            QStringLiteral("Quiz"),
            QStringLiteral("Team"),
            QStringLiteral("Rirare")}));
}

// The launcher over a world of flags: a controller that comes up after a given number of starts.
class FakeLauncher : public PadLauncher
{
public:
    FakeLauncher()
        : PadLauncher(QStringLiteral("/install/"))
    {
        // Both times are members of the base class and so are set in the body, not in the
        // initializer list. Zero keeps the runs short, even the one with three failing starts.
        splashMs = 0;
        controllerWaitMs = 0;
    }

    bool controller = false;
    bool powerPoint = true;
    bool installed = true;
    int startsUntilUp = 1;  // 0: never
    int starts = 0;
    bool other = false;
    int closedOther = 0;
    int closedApps = 0;

protected:
    bool controllerWindowExists() override { return controller; }
    bool powerPointRuns() override { return powerPoint; }
    bool padhostInstalled() override { return installed; }
    // Reports success even if the controller stays down, so a failed start shows itself through
    // controllerWindowExists() alone. With startsUntilUp at 2 the first call leaves the flag off
    // and the second sets it; with 0 it stays off however often this is called.
    bool startPadhost() override
    {
        ++starts;
        if (startsUntilUp > 0 && starts >= startsUntilUp)
            controller = true;
        return true;
    }
    bool otherInstanceRuns() override { return other; }
    // Counts the call but leaves the flag other as it was, so the other instance still seems to
    // run if it is asked for again.
    void closeOtherInstance() override { ++closedOther; }
    void closeAppWindows() override { ++closedApps; }
    // Nothing leaves the test. The tests read commandsSent(), which the base class fills without
    // help from this override.
    void sendCommand(const QString &) override { }
    // Goes to the real splash, so that splashShown() and splash() report what the launcher did.
    void showSplash() override { PadLauncher::showSplash(); }
};

TEST(PadLauncherRun, WordsAndTheController)
{
    struct Case
    {
        const char *name;
        const char *line;
        bool controller;
        bool powerPoint;
        Outcome outcome;
        int starts;
        QStringList sent;
        int closedApps;
    };
    // The rows fix these rules: a running controller is enough, with or without PowerPoint;
    // without a controller PowerPoint must run, or nothing starts. An empty or unknown word still
    // starts the controller but sends nothing, and "powerpointclosed" does not start one just to
    // tell it so.
    const Case cases[] = {
        {"nothing runs", "init", false, false, Outcome::NoPowerPoint, 0, {}, 0},
        {"controller up", "init", true, true, Outcome::Done, 0, {QStringLiteral("Init")}, 0},
        {"controller up, no PowerPoint",
            "sethook",
            true,
            false,
            Outcome::Done,
            0,
            {QStringLiteral("SetHook")},
            0},
        {"started for a word",
            "removehook",
            false,
            true,
            Outcome::Done,
            1,
            {QStringLiteral("RemoveHook")},
            0},
        {"empty word", "", false, true, Outcome::Done, 1, {}, 0},
        {"mixed case is unknown", "SetHook", false, true, Outcome::Done, 1, {}, 0},
        {"closed PowerPoint, no controller", "powerpointclosed", false, true, Outcome::Done, 0, {}, 0},
        {"closed PowerPoint",
            "powerpointclosed",
            true,
            true,
            Outcome::Done,
            0,
            {QStringLiteral("powerpointclosed")},
            0},
        {"close all, controller started first", "closealltallixapps", false, true, Outcome::Done, 1, {}, 1},
    };
    for (const Case &c : cases) {
        testing::ScopedPrompt prompt;
        FakeLauncher launcher;
        launcher.controller = c.controller;
        launcher.powerPoint = c.powerPoint;
        EXPECT_EQ(launcher.Main(QString::fromLatin1(c.line)), c.outcome) << c.name;
        EXPECT_EQ(launcher.starts, c.starts) << c.name;
        // Each start of the controller shows the splash once, so one expected number serves for
        // both counts.
        EXPECT_EQ(launcher.splashShown(), c.starts) << c.name;
        EXPECT_EQ(launcher.commandsSent(), c.sent) << c.name;
        EXPECT_EQ(launcher.closedApps, c.closedApps) << c.name;
        EXPECT_EQ(launcher.splash(), nullptr) << "unloaded at the end: " << c.name;
        // None of these rows leads to a question; a message box here means that a run took the
        // path of a failure.
        EXPECT_TRUE(prompt.asked().isEmpty()) << c.name;
    }
}

TEST(PadLauncherRun, RetriesTwiceThenGivesUp)
{
    {
        testing::ScopedPrompt prompt;
        // Three failed starts need three answers: the first two boxes offer another try, the last
        // one just reports that it is over.
        prompt.answerMsgBox(MsgResult::Retry, QStringLiteral("The tallix controller failed to load"))
            .answerMsgBox(MsgResult::Retry, QStringLiteral("The tallix controller failed to load"))
            .answerMsgBox(MsgResult::Ok, QStringLiteral("The tallix controller is unable to load*"));
        FakeLauncher launcher;
        launcher.startsUntilUp = 0;
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::ControllerFailed);
        // The first start and two retries make three; the retry count leaves out the first.
        EXPECT_EQ(launcher.starts, 3);
        EXPECT_EQ(launcher.retryCount(), 2);
        EXPECT_TRUE(launcher.commandsSent().isEmpty());
        EXPECT_EQ(prompt.asked().at(0).style, Msg::RetryCancel | Msg::Critical);
        EXPECT_EQ(prompt.asked().at(0).title, QStringLiteral("tallix"));
    }
    {
        // Up on the second start.
        testing::ScopedPrompt prompt;
        // One answer is enough: the first start fails, Retry leads to the second, and that one
        // brings the controller up, so the word is still sent.
        prompt.answerMsgBox(MsgResult::Retry, QStringLiteral("The tallix controller failed to load"));
        FakeLauncher launcher;
        launcher.startsUntilUp = 2;
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::Done);
        EXPECT_EQ(launcher.starts, 2);
        EXPECT_EQ(launcher.commandsSent(), QStringList{QStringLiteral("Init")});
    }
    {
        testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Cancel, QStringLiteral("The tallix controller failed to load"));
        FakeLauncher launcher;
        launcher.startsUntilUp = 0;
        // Cancel ends the run after one start, with an outcome of its own, distinct from running
        // out of retries.
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::Cancelled);
        EXPECT_EQ(launcher.starts, 1);
    }
}

TEST(PadLauncherRun, MissingControllerProgramAndSecondInstance)
{
    {
        testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok,
            QStringLiteral("Cannot find module *padhost*It may be necessary to reinstall tallix"));
        FakeLauncher launcher;
        launcher.installed = false;
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::PadhostMissing);
        // The program is looked for before any start is tried, so a missing one uses up no
        // retries.
        EXPECT_EQ(launcher.starts, 0);
        EXPECT_EQ(prompt.asked().at(0).title, QStringLiteral("File Missing"));
    }
    {
        testing::ScopedPrompt prompt;
        FakeLauncher launcher;
        // With the controller already up, closing the other instance is the one extra step, and
        // the run then goes on to its normal end.
        launcher.other = true;
        launcher.controller = true;
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::Done);
        EXPECT_EQ(launcher.closedOther, 1);
        // Another launcher and the starters find this window by its title, so the text is part of
        // the agreement between the programs.
        EXPECT_EQ(launcher.appWindow()->windowTitle(), QStringLiteral("padlauncher"));
    }
    {
        // Asked to close by a later launcher: it ends without acting.
        testing::ScopedPrompt prompt;
        FakeLauncher launcher;
        launcher.controller = true;
        launcher.splashMs = 0;
        // The queued call is delivered once events are processed inside Main, so the close arrives
        // in the middle of the run. Main has to process events before it sends the word, even with
        // no splash time and the controller up.
        QMetaObject::invokeMethod(
            &launcher, [&launcher] { launcher.appWindow()->close(); }, Qt::QueuedConnection);
        EXPECT_EQ(launcher.Main(QStringLiteral("init")), Outcome::Closed);
        EXPECT_TRUE(launcher.commandsSent().isEmpty());
    }
}

TEST(LoadControllerSplash, DotsDuringTheAnimation)
{
    frmLoadController splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("tallix"));
    EXPECT_EQ(splash.size(), QSize(308, 163));
    EXPECT_EQ(splash.lblLoading()->text(), QStringLiteral("Loading Controller"));
    splash.Loading(1200);
    // The number of dots depends on where the animation stopped, so just the fixed beginning of
    // the caption is compared.
    EXPECT_TRUE(splash.lblLoading()->text().startsWith(QStringLiteral("Loading Controller")));
    EXPECT_EQ(splash.borderColour(), QColor(53, 53, 113));
}

}  // namespace
}  // namespace tallix::launchers

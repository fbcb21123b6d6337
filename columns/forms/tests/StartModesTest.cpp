/*
 * Runs the start routine of Columns on different command lines, with the world around it replaced
 * by lambdas that answer from the fixture's fields or record into them. A test sets what exists
 * (windows, a running show, the sole instance), calls run() and then reads the programs started,
 * the forms opened, the windows disabled and enabled, and the ends. Lists and counters add up over
 * several runs in one test unless the test clears them. The form registry outlives a test, so
 * TearDown() empties it. The last test does without the fixture and checks a new vote's colours.
 */
#include "columns/ColumnsState.h"
#include "columns/InstallFiles.h"
#include "columns/forms/ColumnsStart.h"
#include "columns/forms/VoteSetup.h"
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "testing/ScopedPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::columns;

namespace start_modes_test {

// The start routine against a made-up desk: a presentation program with the add-in in one
// temporary folder and the presentation in another, the controller running or not.
class StartModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // isValid() is false when a temporary folder could not be made; a failed ASSERT in SetUp()
        // keeps the test body from running.
        ASSERT_TRUE(m_install.isValid() && m_presentation.isValid());
        // A start moves the current folder into the presentation's. TearDown() goes back to this
        // one before the temporary folders are deleted.
        m_cwd = QDir::currentPath();
        // windowExists compares these as plain text, asterisks included, so they have to be
        // spelled just as the start asks for them.
        windows = {QStringLiteral("*powerpoint*"), QStringLiteral("tallix_controller")};
    }
    void TearDown() override
    {
        QDir::setCurrent(m_cwd);
        // A registered form holds the address of this fixture and would point to a destroyed
        // object in the next test. Registering nullptr takes the form away.
        for (const char *mode : {"FLASHPOLL", "WIZARD", "CONVERTSLIDE", "IMPORT"})
            registerModeForm(QString::fromLatin1(mode), nullptr);
    }

    // The lambdas read the fixture's fields when they are called, so a test can change a field up
    // to the moment of run(), and the fixture has to outlive the start object.
    StartEnvironment environment()
    {
        StartEnvironment env;
        env.windowExists = [this](const QString &pattern) {
            return windows.contains(pattern);
        };
        env.takeInstanceLock = [this] {
            return soleInstance;
        };
        env.attach = [this]() -> std::optional<StartEnvironment::Presentation> {
            return StartEnvironment::Presentation{installFolder(), presentationFolder};
        };
        // The program is noted and reported as started, but nothing is run.
        env.startProgram = [this](const QString &program) {
            started << program;
            return true;
        };
        env.checkControllerLink = [this] {
            ++linkChecks;
        };
        env.endSlideShows = [this] {
            ++showsEnded;
        };
        env.enablePowerPointWindows = [this](bool on) {
            enables << on;
        };
        // A slide number means that a show is running, no value that there is none.
        env.showSlideIndex = [this]() -> std::optional<int> {
            return showRunning ? std::optional<int>(2) : std::nullopt;
        };
        // Keeps the test of a launcher that never finishes short: its wait is over after 300 ms.
        env.launcherWaitMs = 300;
        return env;
    }

    // Runs the start on a command line; true when a window opened.
    bool run(const QString &commandLine)
    {
        // Each call makes a new start object and then destroys the one before, but state is
        // carried on, so what one run leaves in it is there for the next.
        m_start = std::make_unique<ColumnsStart>(state, environment());
        m_start->debugPromptAllowed = debugPrompt;
        // An end is counted and the call returns, unlike a real exit, so code of the start routine
        // that follows it still runs here.
        m_start->exitProcess = [this](int) {
            ++ends;
        };
        return m_start->Main(commandLine);
    }

    // A form registered for a mode, remembering the modes it was asked for.
    void registerForm(const QString &mode)
    {
        // m_forms owns the widget and the caller gets a bare pointer, valid until the fixture is
        // destroyed.
        registerModeForm(mode, [this](ColumnsState &, const QString &asked) {
            opened << asked;
            m_forms.push_back(std::make_unique<QWidget>());
            return m_forms.back().get();
        });
    }

    QString installFolder() const { return m_install.path() + QLatin1Char('/'); }

    QTemporaryDir m_install;
    QTemporaryDir m_presentation;
    // Initialised from m_presentation and so has to be declared after it.
    QString presentationFolder = m_presentation.path();
    ColumnsState state;
    QStringList windows;
    bool soleInstance = true;
    bool showRunning = true;
    bool debugPrompt = false;
    QStringList started;
    QStringList opened;
    // In order of the calls: false when PowerPoint's windows are disabled, true when they are
    // given back.
    QList<bool> enables;
    int linkChecks = 0;
    int showsEnded = 0;
    int ends = 0;
    int quietEnds = 0;
    std::unique_ptr<ColumnsStart> m_start;
    std::vector<std::unique_ptr<QWidget>> m_forms;
    QString m_cwd;
};

TEST_F(StartModes, ModesOpenTheirFormsOrEndWithAMessage)
{
    struct Case
    {
        const char *commandLine;
        const char *registered;  // a mode whose form exists, or nullptr
        const char *opens;  // the mode the form was asked for, or nullptr
        const char *message;  // Like pattern of the one message, or nullptr
    };
    // A mode may follow a file name after a comma and may be in small letters: import asks the
    // registry for IMPORT. A word that is no mode is taken for a file name. That goes for null in
    // small letters too, while NULL opens a new vote in a test below.
    const Case cases[] = {
        {"WIZARD", "WIZARD", "WIZARD", nullptr},
        {"x.tlx,WIZARD", "WIZARD", "WIZARD", nullptr},
        {"CONVERTSLIDE", "CONVERTSLIDE", "CONVERTSLIDE", nullptr},
        {"import", "IMPORT", "IMPORT", nullptr},
        {"FLASHPOLL", "FLASHPOLL", "FLASHPOLL", nullptr},
        {"WIZARD", nullptr, nullptr, "The question wizard is not part of this version of Columns.*"},
        {"IMPORT", nullptr, nullptr, "The question import is not part of this version of Columns.*"},
        {"FLASHPOLL,AUTO,SHOWMENU", nullptr, nullptr, "The quick question is not part of this version*"},
        {"null", nullptr, nullptr, "Cannot opent the file null"},
        {"notes.txt", nullptr, nullptr, "Cannot opent the file notes.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        // Lives for one row, so the message expected by a row is not carried into the next.
        tallix::testing::ScopedPrompt prompt;
        if (c.message)
            prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
        if (c.registered)
            registerForm(QString::fromLatin1(c.registered));
        opened.clear();
        enables.clear();
        ends = 0;
        const bool open = run(QString::fromLatin1(c.commandLine));
        EXPECT_EQ(open, c.opens != nullptr);
        EXPECT_EQ(opened, c.opens ? QStringList{QString::fromLatin1(c.opens)} : QStringList());
        // An opened form keeps the program running, so no end is counted; each other row ends
        // once.
        EXPECT_EQ(ends, c.opens ? 0 : 1);
        // The windows taken at the start are given back at every end.
        EXPECT_EQ(enables, c.opens ? QList<bool>{false} : QList<bool>({false, true}));
        // The first row registers WIZARD and the sixth needs it missing, so the form is taken away
        // again after each row.
        if (c.registered)
            registerModeForm(QString::fromLatin1(c.registered), nullptr);
    }
    // The CONVERTSLIDE row sets this option, as the next test shows. Empty here means that a later
    // run on the same state has cleared it.
    EXPECT_EQ(state.LaunchOption, QString());
}

TEST_F(StartModes, ConvertSlideTellsTheWizardThroughTheOption)
{
    registerForm(QStringLiteral("CONVERTSLIDE"));
    ASSERT_TRUE(run(QStringLiteral("convertslide")));
    EXPECT_EQ(state.LaunchOption, QStringLiteral("CONVERTSLIDE"));
    ASSERT_EQ(m_forms.size(), 1u);
    EXPECT_TRUE(m_forms.front()->isVisible());
}

TEST_F(StartModes, QuickQuestionNeedsARunningShow)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(
        MsgResult::Ok, QStringLiteral("The slide show for the active presentation is not running*"));
    // With the form registered, the missing show is what is left to stop the start.
    registerForm(QStringLiteral("FLASHPOLL"));
    showRunning = false;
    EXPECT_FALSE(run(QStringLiteral("FLASHPOLL,AUTO,gen_yesno")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("tallix Flashpoll"));
}

TEST_F(StartModes, NewVoteOpensTheEditorWithTheNewVoteDefaults)
{
    ASSERT_TRUE(run(QStringLiteral("NULL")));
    ASSERT_NE(m_start->voteSetup(), nullptr);
    EXPECT_TRUE(m_start->voteSetup()->isVisible());
    // The name has no folder, so it stands for a file in the current folder, which is now the
    // presentation's.
    EXPECT_EQ(state.VoteFilePath, QStringLiteral("untitled.tlx"));
    // The current folder is reported with symbolic links resolved, and a temporary path may
    // contain some, so the expected path is resolved as well.
    EXPECT_EQ(QDir::currentPath(), QDir(presentationFolder).canonicalPath());
    EXPECT_EQ(state.PresentationFolder, presentationFolder);
    EXPECT_EQ(state.InstallFolder, installFolder());
    EXPECT_EQ(state.VoteDefinition.VoteType, 5);
    EXPECT_EQ(state.VoteDefinition.StartFrom, 1);
    EXPECT_EQ(state.VoteDefinition.VoteBoxLeft, -1);
    EXPECT_EQ(linkChecks, 1);
    EXPECT_EQ(enables, QList<bool>{false});
    EXPECT_EQ(ends, 0);
    // Its end gives the windows back and drops the editor's marker.
    ASSERT_TRUE(WriteStyleSheetActive(installFolder()).ok);
    m_start->end();
    EXPECT_EQ(enables, QList<bool>({false, true}));
    // The test wrote the marker itself just before end(), so its absence shows that end() removed
    // it.
    EXPECT_FALSE(fileExists(StyleSheetActivePath(installFolder())));
    EXPECT_EQ(ends, 1);
}

TEST_F(StartModes, AVoteFileIsTakenByItsNameInThePresentationFolder)
{
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *q1.tlx"));
        // The folder in the command line is dropped and q1.tlx is looked for beside the
        // presentation. It is not there, yet after the message the editor opens all the same, with
        // an empty path.
        ASSERT_TRUE(run(QStringLiteral("C:\\elsewhere\\q1.tlx")));
        EXPECT_TRUE(state.VoteFilePath.isEmpty());
        EXPECT_EQ(state.VoteFileFolder, presentationFolder);
    }
    ASSERT_TRUE(writeWholeFile(presentationFolder + QStringLiteral("/q1.TLX"), QString()).ok);
    ColumnsState fresh;
    // The second run works on the same state, so the mode left by the first is cleared beforehand.
    state.LaunchMode.clear();
    ASSERT_TRUE(run(QStringLiteral("q1.TLX")));
    // The ending in capitals is accepted and kept as it was typed.
    EXPECT_EQ(fileNameOf(state.VoteFilePath), QStringLiteral("q1.TLX"));
}

TEST_F(StartModes, TheDebugPromptIsForDevelopersAndTakesOnlyItsFourWords)
{
    registerForm(QStringLiteral("WIZARD"));
    {
        // Without the debug setting "MAKE" asks nothing; the mode stands (and fails as a file).
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot opent the file x"));
        EXPECT_FALSE(run(QStringLiteral("x,MAKE")));
    }
    // The developers' setting in tlx.ini opens it.
    ASSERT_TRUE(writeWholeFile(tallix::installFolder() + QStringLiteral("tlx.ini"),
        QStringLiteral("[COLUMNS]\r\nDEBUG PROMPT=1\r\n"))
                    .ok);
    {
        tallix::testing::ScopedPrompt prompt;
        // The first text is the typed answer, the second the question it belongs to. The answer
        // opens WIZARD although it is not in capitals.
        prompt.answerInput(
            QStringLiteral("Wizard"), QStringLiteral("What type? Setup, Display, Wizard, ConvertSlide"));
        EXPECT_TRUE(run(QStringLiteral("x,MAKE")));
        EXPECT_EQ(opened, QStringList{QStringLiteral("WIZARD")});
    }
    // This is the program's own install folder and not the fixture's temporary one, so a file left
    // there would switch the prompt on for later tests.
    QFile::remove(tallix::installFolder() + QStringLiteral("tlx.ini"));
    // From here the flag on the start object opens the prompt, without the ini file.
    debugPrompt = true;
    // The first two answers are not among the four words, so the mode does not change. Setup is
    // one of them, but it leads to the vote file x, which cannot be opened; all three end with the
    // same message.
    for (const char *answer : {"Wizard,IMPORT", "IMPORT", "Setup"}) {
        SCOPED_TRACE(answer);
        tallix::testing::ScopedPrompt prompt;
        prompt.answerInput(QString::fromLatin1(answer));
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot opent the file x"));
        EXPECT_FALSE(run(QStringLiteral("x,MAKE")));
    }
}

TEST_F(StartModes, ASecondInstanceEndsSilentlyUnlessItIsAWizard)
{
    soleInstance = false;
    // The marker stands for the one the first instance has written.
    ASSERT_TRUE(WriteStyleSheetActive(installFolder()).ok);
    EXPECT_FALSE(run(QStringLiteral("NULL")));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(quietEnds, 1);
    // The first instance's windows and marker are left alone.
    EXPECT_TRUE(enables.isEmpty());
    EXPECT_TRUE(fileExists(StyleSheetActivePath(installFolder())));

    registerForm(QStringLiteral("WIZARD"));
    ends = 0;
    EXPECT_TRUE(run(QStringLiteral("WIZARD")));
    // A wizard may run beside the first instance. Its end gives back the PowerPoint windows it
    // took but leaves the marker, which belongs to the other instance.
    m_start->end();
    EXPECT_TRUE(fileExists(StyleSheetActivePath(installFolder())));
    EXPECT_EQ(enables, QList<bool>({false, true}));
}

TEST_F(StartModes, WithoutPowerPointColumnsEndsAtOnce)
{
    windows.clear();
    EXPECT_FALSE(run(QStringLiteral("NULL")));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(quietEnds, 1);
    EXPECT_TRUE(enables.isEmpty());
    // The start gives up before it takes PowerPoint's windows or checks the link, so there is
    // nothing to undo.
    EXPECT_EQ(linkChecks, 0);
}

TEST_F(StartModes, AMissingControllerIsStartedThroughTheLauncherWithATimeOut)
{
    // PowerPoint's window stays in the list; without it the start would end before it came to the
    // controller.
    windows.removeAll(QStringLiteral("tallix_controller"));
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("padlauncher application is not installed"));
        EXPECT_FALSE(run(QStringLiteral("NULL")));
        // The launcher's file is looked for first, so nothing is started when it is missing.
        EXPECT_TRUE(started.isEmpty());
        EXPECT_EQ(ends, 1);
    }
    ASSERT_TRUE(writeWholeFile(installFolder() + QStringLiteral("padlauncher"), QString()).ok);
    // A launcher that never finishes: the wait gives up with a message, and Columns ends.
    windows << QStringLiteral("padlauncher");
    {
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The keypad controller could not be started*"));
        // The window list does not change during the run, so the launcher seems to be there until
        // the wait runs out.
        EXPECT_FALSE(run(QStringLiteral("NULL")));
        EXPECT_EQ(started, QStringList{QStringLiteral("padlauncher")});
        // Counted over both runs: one end for the missing launcher and one for the wait that ran
        // out.
        EXPECT_EQ(ends, 2);
    }
    // A launcher that comes and goes: the start goes on to the link, which starts the controller.
    windows.removeAll(QStringLiteral("padlauncher"));
    EXPECT_TRUE(run(QStringLiteral("NULL")));
    // The run that timed out and this one each started the launcher; the first run started
    // nothing.
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(linkChecks, 1);
}

TEST_F(StartModes, ANetworkPresentationIsRefused)
{
    // attach hands this out as the presentation's folder, so the path does not have to exist.
    presentationFolder = QStringLiteral("//server/share/talks");
    ASSERT_TRUE(WriteStyleSheetActive(installFolder()).ok);
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("I am sorry, but we do not support UNC paths*"));
    EXPECT_FALSE(run(QStringLiteral("NULL")));
    EXPECT_EQ(showsEnded, 1);
    EXPECT_EQ(ends, 1);
    // The start holds the instance lock here, so unlike a second instance it removes the marker
    // when it ends.
    EXPECT_FALSE(fileExists(StyleSheetActivePath(installFolder())));
}

// A new vote's own colours are the palette in every slot, whatever the slots held before: the
// first one was left black.
TEST(StartColours, ANewVoteTakesThePaletteInEverySlot)
{
    ColumnsState state;
    // Both arrays are filled with black first, so a slot that is not written shows up and cannot
    // pass on a value it already had.
    state.VoteDefinition.ChartColours.fill(0);
    state.VoteDefinition.AnswerColours.fill(0);
    // Takes the system environment and not the fixture's lambdas; the colours are written straight
    // into the state passed in.
    StartEnvironment::system().presentationColours(state);
    EXPECT_EQ(state.VoteDefinition.AnswerColours, formats::DefaultPalette());
    EXPECT_EQ(state.VoteDefinition.ChartColours, formats::DefaultPalette());
}

}  // namespace start_modes_test

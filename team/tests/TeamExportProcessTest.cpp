// team EXPORT over the real presentation program and controller: the team sample's workbook, the
// overwrite question and the cancelled dialog, the ends without rounds or results, and the
// program itself started as the presentation's menu entry starts it.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"
#include "platform/workbook/Workbook.h"
#include "quiz/forms/QuizOutputs.h"
#include "team/forms/Team.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

using zazude::testing::presentationWindowsEnabled;

// Runs the export inside the test process against a running show and controller, with the prompts
// answered in advance, the opening of the saved file recorded and the program's end counted. gtest
// builds a new fixture for each test, so counts and answers start afresh.
class TeamExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the start, so that old.xls is in the copied folder from the first. It holds
        // plain text, not a workbook, which lets the tests tell it from a written one.
        m_suite.afterCopy = [](const QString &folder) {
            return writeWholeFile(folder + QStringLiteral("/old.xls"), QStringLiteral("keep me")).ok;
        };
        ASSERT_TRUE(m_suite.startSlideShow(1));
        ASSERT_TRUE(m_suite.startController());
        m_previousOpener = quiz::savedFileOpener();
        // savedFileOpener() gives a reference to a function shared beyond this fixture, so the one
        // put in here has to be taken out again in TearDown; later tests would otherwise call into
        // a fixture that is gone.
        quiz::savedFileOpener() = [this](const QString &path) {
            m_opened << path;
            return true;
        };
        m_team.exitProgram = [this](int) { ++m_exits; };
    }
    void TearDown() override { quiz::savedFileOpener() = m_previousOpener; }

    QString file(const char *name) const { return m_suite.talk.path() + QLatin1Char('/') + QLatin1String(name); }

    void expectEnded()
    {
        EXPECT_EQ(m_exits, 1);
        // The windows belong to another process and are enabled again in their own time, hence the
        // wait of up to 10 seconds.
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    }

    // Members are destroyed in reverse order, so m_team goes before the suite's processes and the
    // prompt.
    tallix::testing::ScopedPrompt m_prompt;
    vote::testing::SuiteProcesses m_suite{QStringLiteral("team"), QStringLiteral("team.ppt")};
    Team m_team;
    int m_exits = 0;
    QStringList m_opened;
    std::function<bool(const QString &)> m_previousOpener;
};

TEST_F(TeamExport, WritesTheSamplesRoundToTheChosenWorkbook)
{
    const QString path = file("teams.xls");
    m_prompt.answerSaveFile(path, QStringLiteral("Please choose a name for the results file"));
    m_team.TeamMain(QStringLiteral("team.tqz,EXPORT"));
    expectEnded();
    const auto book = workbook::Workbook::Open(path);
    ASSERT_TRUE(book);
    workbook::Worksheet &s = *book->Worksheets(1);
    // The sample's one round: teams from teams.tqt, q1 and q2 with q2's weights 2 and 3.
    struct Cell
    {
        const char *cell;
        QVariant value;
    };
    // Rows 3 to 5 stand in the order Red, Blue, Green, not by rank: Blue's 3 points come before
    // Green's 7.
    for (const Cell &c : {Cell{"D2", QStringLiteral("team.tqz")}, Cell{"A3", QStringLiteral("Red Team")},
             Cell{"B3", 3.0}, Cell{"E3", 5.0}, Cell{"F3", 10.0}, Cell{"J3", 10.0}, Cell{"A4", QStringLiteral("Blue Team")},
             Cell{"F4", 3.0}, Cell{"A5", QStringLiteral("Green Team")}, Cell{"B5", 4.0}, Cell{"I5", 4.0},
             Cell{"J5", 7.0}, Cell{"A7", QStringLiteral("Round Details")}, Cell{"A9", QStringLiteral("q1.tlx")},
             Cell{"A12", QStringLiteral("Team Members")}, Cell{"C17", 10.0}})
        EXPECT_EQ(s.Range(QLatin1String(c.cell)).Value(), c.value) << c.cell;
    // q1 keeps 1 as its top weight, q2 gives 3: Red's 10 of 3 x 4.
    EXPECT_NEAR(s.Range("D3").Value().toDouble(), 10.0 / 12, 1e-6);
    // The proposed name: the presentation folder, the moment and the kind of results.
    const PromptQuestion &asked = m_prompt.asked().first();
    // The recorded title of a save question holds the proposed path. Only its start and end are
    // checked, since the moment between them changes from run to run.
    EXPECT_TRUE(asked.title.startsWith(m_suite.talk.path() + QLatin1Char('/'))) << asked.title.toStdString();
    EXPECT_TRUE(asked.title.endsWith(QLatin1String(" - Team Quiz Results.xls"))) << asked.title.toStdString();
    EXPECT_EQ(m_opened, QStringList{path});
}

TEST_F(TeamExport, NoAndCancelLeaveEverythingAsItWas)
{
    struct Case
    {
        const char *what;
        std::optional<QString> chosen;
        bool asksToOverwrite;
    };
    const Case cases[] = {
        {"No to the overwrite question", file("old.xls"), true},
        {"the dialog cancelled", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_prompt.answerSaveFile(c.chosen);
        if (c.asksToOverwrite)
            m_prompt.answerMsgBox(MsgResult::No, QStringLiteral("The file, *, already exists*"));
        Team team;
        int exits = 0;
        team.exitProgram = [&](int) { ++exits; };
        team.TeamMain(QStringLiteral("team.tqz,EXPORT"));
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    }
    EXPECT_EQ(readWholeFile(file("old.xls")).text, "keep me");
    // old.xls is still the only workbook file in the folder, so the cancelled run left no new one
    // behind.
    EXPECT_EQ(QDir(m_suite.talk.path()).entryList({QStringLiteral("*.xls")}), QStringList{"old.xls"});
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(TeamExport, YesReplacesTheOldWorkbookOnlyWhenSaved)
{
    m_prompt.answerSaveFile(file("old.xls"))
        .answerMsgBox(MsgResult::Yes, QStringLiteral("The file, *, already exists*"));
    m_team.TeamMain(QStringLiteral("team.tqz,EXPORT"));
    expectEnded();
    // The old file was plain text; that it now opens as a workbook with Red Team in A3 shows it
    // was replaced.
    const auto book = workbook::Workbook::Open(file("old.xls"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Worksheets(1)->Range("A3").Value(), QVariant(QStringLiteral("Red Team")));
}

// Stands apart from the fixture because each case starts a different sample, or the same one
// without its votes.
TEST(TeamExportStart, WithoutRoundsOrResultsTheExportEndsWithItsMessage)
{
    struct Case
    {
        const char *sample;
        const char *presentation;
        bool removeResults;
        const char *message;
    };
    const Case cases[] = {
        {"quiz", "quiz.ppt", false, "There are no quiz slides in this presentation.*Show Results Table"},
        {"team", "team.ppt", true, "Could not find */votes.rec"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sample);
        tallix::testing::ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QLatin1String(c.message));
        vote::testing::SuiteProcesses suite{QLatin1String(c.sample), QLatin1String(c.presentation)};
        if (c.removeResults)
            suite.afterCopy = [](const QString &folder) { return QFile::remove(folder + QStringLiteral("/votes.rec")); };
        ASSERT_TRUE(suite.startSlideShow(1));
        ASSERT_TRUE(suite.startController());
        Team team;
        int exits = 0;
        team.exitProgram = [&](int) { ++exits; };
        team.TeamMain(QStringLiteral("EXPORT"));
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(QDir(suite.talk.path()).entryList({QStringLiteral("*.xls")}).isEmpty());
        EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    }
}

TEST(TeamExportProgram, TheMenusCommandLineWritesTheWorkbook)
{
    vote::testing::SuiteProcesses suite{QStringLiteral("team"), QStringLiteral("team.ppt")};
    ASSERT_TRUE(suite.startSlideShow(1));
    ASSERT_TRUE(suite.startController());
    // The program's questions are windows on the desk, answered with keys.
    qputenv("TALLIX_PROMPTS", "windows");
    const desk::StartResult started = desk::startProgram(QStringLiteral("c:\\tallix\\team.exe EXPORT"));
    // The started program has its copy of the environment by now. Unsetting the variable keeps
    // later tests in this process from getting their questions as windows.
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    std::optional<desk::WindowInfo> dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The process id keeps out a window of the same title that belongs to another program.
            for (const desk::WindowInfo &w : desk::windows())
                if (w.pid == started.pid && w.title == QLatin1String("Please choose a name for the results file") && w.visible)
                    dialog = w;
            return dialog.has_value();
        },
        30000,
        50))
        << "no save dialog";
    const QString saved = suite.talk.path() + QStringLiteral("/teams.xls");
    // ^a selects the proposed name, so the typed path replaces it instead of being added to it.
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("^a") + saved + QStringLiteral("{ENTER}")));
    // Where the desktop opens no workbook (offscreen) the presenter is told; the note is answered.
    const bool ended = waitUntil(
        [&] {
            // The note is answered inside the wait because it can come at any moment before the
            // end, or not at all. Each round presses ENTER in a visible window titled team and
            // then gives the program 100 ms to exit.
            for (const desk::WindowInfo &w : desk::windows())
                if (w.pid == started.pid && w.title == QLatin1String("team") && w.visible)
                    desk::sendKeys(w.handle, QStringLiteral("{ENTER}"));
            return desk::waitForExit(started.pid, 100).has_value();
        },
        60000, 100);
    // A program that has not ended after 60 seconds is stopped before the checks, so it does not
    // run on into later tests; `ended` still reports the failure.
    if (!ended)
        desk::endProgram(started.pid);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(waitUntil(presentationWindowsEnabled, 10000));
    const auto book = workbook::Workbook::Open(saved);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Worksheets(1)->Range("A3").Value(), QVariant(QStringLiteral("Red Team")));
    EXPECT_EQ(book->Worksheets(1)->Range("J5").Value(), QVariant(7.0));
}

}  // namespace
}  // namespace tallix::team

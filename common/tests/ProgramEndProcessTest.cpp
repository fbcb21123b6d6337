// The suite's programs end their own way, whatever ends them: a signal to the program, or the
// presentation program they serve going away; and a marker its writer left behind when it was
// killed holds nothing back. Real programs, started by slidehost as the presenter starts them.

#include "common/Files.h"
#include "common/Markers.h"
#include "common/ProcessTable.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"
#include "zazude/forms/tests/ReshowSuite.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace tallix {
namespace {

using vote::testing::SuiteProcesses;

// How a case's program comes: V pressed in the show on the slide, or a macro of the add-in.
struct ProgramCase
{
    const char *name;
    const char *sample;  // folder under samples/
    const char *presentation;
    int slide;
    const char *program;
    const char *macro;  // empty: V in the show
    const char *title;  // its main window
    const char *marker;  // the marker it keeps while up; empty for none
};

void PrintTo(const ProgramCase &c, std::ostream *os)
{
    *os << c.name;
}

const ProgramCase kPrograms[] = {
    {"TeamBoard", "team", "team.ppt", 5, "team", "", "tallix - Quiz Results", "quizActive.txt"},
    {"TeamWizard", "team", "team.ppt", 1, "team", "TeamWizard", "Team Wizard", ""},
    {"QuizBoard", "quiz", "quiz.ppt", 5, "Quiz", "", "tallix - Quiz Results", "quizActive.txt"},
    {"QuizWizard", "quiz", "quiz.ppt", 1, "Quiz", "QuizWizard", "Quiz Wizard", ""},
    {"Reshow", "reshow", "reshow.ppt", 4, "Zazude", "", "tallix Zazude", "zaZudeActive.txt"},
    {"PeekChart", "reshow", "reshow.ppt", 1, "Zazude", "peekChart",
        "Peekchart - Select the votes you would like to reshow", "peekshowactive.txt"},
    {"Vote", "demo", "demo.ppt", 2, "vote", "", "Voting...", ""},
    {"QuickQuestion", "demo", "demo.ppt", 1, "Columns", "Flashpoll", "Flashpoll", "flashpollactive.txt"},
    {"VoteEditor", "demo", "demo.ppt", 3, "Columns", "VotePreferences", "Vote Preferences", "StyleSheetActive.txt"},
};

std::optional<desk::WindowInfo> windowTitled(const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.visible && w.title == title)
            return w;
    return std::nullopt;
}

std::optional<desk::WindowInfo> slideShow()
{
    return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
}

qint64 parentOf(qint64 pid)
{
    const QString stat = readWholeFile(QStringLiteral("/proc/%1/stat").arg(pid)).text;
    return stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).section(QLatin1Char(' '), 1, 1).toLongLong();
}

class ProgramEnd : public ::testing::TestWithParam<ProgramCase>
{
protected:
    void SetUp() override
    {
        const ProgramCase &c = GetParam();
        m_suite = std::make_unique<SuiteProcesses>(QString::fromLatin1(c.sample), QString::fromLatin1(c.presentation));
        if (QLatin1String(c.sample) == QLatin1String("reshow"))
            m_suite->afterCopy = zazude::testing::pointHistoricSourcesAt;
        // A reshow takes the newest run without asking.
        ASSERT_TRUE(writeWholeFile(installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#\r\n")).ok);
        ASSERT_TRUE(m_suite->startSlideShow(c.slide));
        ASSERT_TRUE(m_suite->startController());
        m_app = ppt::Application::attach(10000);
        ASSERT_TRUE(m_app.isAttached());
    }
    void TearDown() override
    {
        m_app.release();
        m_suite.reset();
    }

    // Starts the case's program from slidehost; its main window, once up.
    std::optional<desk::WindowInfo> startProgram()
    {
        const ProgramCase &c = GetParam();
        const QString title = QString::fromLatin1(c.title);
        std::optional<desk::WindowInfo> window;
        if (*c.macro)
            m_app.Run(QString::fromLatin1(c.macro));
        QElapsedTimer sinceKey;
        waitUntil(
            [&] {
                if ((window = windowTitled(title)))
                    return true;
                // V again while the program has not come (a first press can meet a show still
                // drawing its slide); only this test's counts, other tests run the same programs.
                if (!*c.macro && tallix::testing::programsOfThisInstall(QString::fromLatin1(c.program)).isEmpty()
                    && (!sinceKey.isValid() || sinceKey.elapsed() > 3000)) {
                    if (const auto show = slideShow()) {
                        desk::sendKeys(show->handle, QStringLiteral("v"));
                        sinceKey.start();
                    }
                }
                return false;
            },
            120000,
            200);
        if (!window)
            ADD_FAILURE() << seen();
        return window;
    }

    // What stood on the desk and what the programs said, for a program that did not come.
    std::string seen()
    {
        std::string text = "windows:";
        for (const desk::WindowInfo &w : desk::windows())
            text += " [" + w.program.toStdString() + " " + w.title.toStdString() + (w.visible ? " shown]" : "]");
        text += "\n" + std::string(GetParam().program) + " running: "
            + std::to_string(tallix::testing::programsOfThisInstall(QString::fromLatin1(GetParam().program)).size());
        for (QProcess *p : {&m_suite->slidehost, &m_suite->padhost})
            text += "\n" + (p->readAllStandardOutput() + p->readAllStandardError()).toStdString();
        return text;
    }

    QString markerPath() const
    {
        return *GetParam().marker ? findFileNoCase(installFolder(), QString::fromLatin1(GetParam().marker)) : QString();
    }

    std::unique_ptr<SuiteProcesses> m_suite;
    ppt::Application m_app;
};

// SIGTERM to the program while its main window is up: it takes its own way out (no marker left,
// the presentation enabled again) and its starter, slidehost or padhost, reaps it.
TEST_P(ProgramEnd, TerminationTakesTheProgramsOwnWayOut)
{
    const std::optional<desk::WindowInfo> window = startProgram();
    ASSERT_TRUE(window.has_value());
    const qint64 pid = window->pid;
    ASSERT_GT(pid, 0);
    // Started by slidehost (a macro) or by the controller (V in the show).
    const qint64 starter = parentOf(pid);
    EXPECT_TRUE(starter == m_suite->slidehost.processId() || starter == m_suite->padhost.processId()) << starter;
    if (*GetParam().marker) {
        ASSERT_TRUE(waitUntil([&] { return fileExists(markerPath()); }, 10000, 20));
        EXPECT_EQ(markerWriter(markerPath()), std::optional<qint64>(pid));
    }
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    // Gone from the process table: ended, and reaped by slidehost.
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 20000, 50))
        << "still " << (processRunning(pid) ? "running" : "a zombie");
    if (*GetParam().marker) {
        EXPECT_FALSE(fileExists(markerPath()));
    }
    EXPECT_TRUE(waitUntil([] { return slideShow() && slideShow()->enabled; }, 10000, 50));
}

// slidehost killed where it stands: the program it served ends by itself, its marker taken
// with it.
TEST_P(ProgramEnd, ProgramEndsWhenItsPresentationProgramIsKilled)
{
    const std::optional<desk::WindowInfo> window = startProgram();
    ASSERT_TRUE(window.has_value());
    const qint64 pid = window->pid;
    ASSERT_GT(pid, 0);
    if (*GetParam().marker) {
        ASSERT_TRUE(waitUntil([&] { return fileExists(markerPath()); }, 10000, 20));
    }
    m_suite->slidehost.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(m_suite->slidehost, 10000));
    EXPECT_TRUE(waitUntil([&] { return !processRunning(pid); }, 30000, 50));
    if (*GetParam().marker) {
        EXPECT_FALSE(fileExists(markerPath()));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramEnd, ::testing::ValuesIn(kPrograms),
    [](const ::testing::TestParamInfo<ProgramCase> &info) { return std::string(info.param.name); });

// The quick question's editor killed: its marker names a process that is gone, so padhost moves
// the show on NEXTSLIDE as before, and a padhost started afterwards clears the marker.
TEST(StaleMarker, KilledQuickQuestionHoldsNoSlideBack)
{
    SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1));
    ASSERT_TRUE(suite.startController());
    ppt::Application app = ppt::Application::attach(10000);
    ASSERT_TRUE(app.isAttached());
    app.Run(QStringLiteral("Flashpoll"));
    const QString marker = installFolder() + QStringLiteral("flashpollactive.txt");
    ASSERT_TRUE(waitUntil([&] { return markerWriter(marker).has_value(); }, 40000, 50));
    const qint64 writer = *markerWriter(marker);
    ASSERT_TRUE(activeMarkerHeld(marker));
    ASSERT_EQ(::kill(pid_t(writer), SIGKILL), 0);
    ASSERT_TRUE(waitUntil([&] { return !processRunning(writer); }, 10000, 20));
    ASSERT_TRUE(fileExists(marker));

    const auto position = [&] { return app.SlideShowWindows().Item(1).View().CurrentShowPosition(); };
    ASSERT_EQ(position(), 1);
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_EQ(link.link.linkExecute(QStringLiteral("NEXTSLIDE")), dde::DdeError::None);
    EXPECT_TRUE(waitUntil([&] { return position() == 2; }, 15000, 50));

    // A controller started again finds the marker stale and deletes it.
    link.link.setLinkMode(dde::LinkMode::None);
    suite.padhost.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(suite.padhost, 20000));
    ASSERT_TRUE(fileExists(marker));
    ASSERT_TRUE(suite.startController());
    EXPECT_TRUE(waitUntil([&] { return !fileExists(marker); }, 15000, 50));
}

}  // namespace
}  // namespace tallix

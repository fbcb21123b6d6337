/*
 * Checks how the program ends, which word it leaves about the vote, and how its link to the
 * controller behaves, using real files in the install folder and a DDE server in the test process.
 * The end tests count exits and then read the marker files and the status word; the parameterised
 * ones run end and finish through a table of settings. The link tests change the server's item and
 * compare the commands that come back. The last group has no server and expects ResetLink to fail
 * with a message box.
 */
#include "common/Files.h"
#include "common/VoteStatus.h"
#include "common/forms/comms.h"
#include "platform/dde/DdeServer.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"
#include "testing/TestEnv.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

// Zazude's program module in this process, its end caught instead of ending the process, its
// install folder the test's own.
class ZazudeEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_zazude.exitProgram = [this](int) {
            ++m_exits;
        };
        m_zazude.state().AddinFolder = installFolder();
        // A word left in the folder would decide the next test, because the first word written is
        // the one that stays.
        for (const char *name :
            {"voteTerminated.txt", "zaZudeActive.txt", "voteActive.txt", "chainpollRunning.txt"})
            deleteMarker(file(name));
    }

    QString file(const char *name) const { return installFolder() + QLatin1String(name); }
    bool exists(const char *name) const { return fileExists(file(name)); }
    QString word() const { return ReadVoteStatus(installFolder()); }

    tallix::testing::ScopedPrompt m_prompt;
    Zazude m_zazude;
    int m_exits = 0;
};

TEST_F(ZazudeEnd, ActiveMarkerHoldsItsRecord)
{
    m_zazude.WriteZazudeActiveMarker();
    QFile f(file("zaZudeActive.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Zazude Active\"\r\n") + QByteArray::number(QCoreApplication::applicationPid()) + "\r\n");
}

TEST_F(ZazudeEnd, TheFirstWordStaysAndOnlyItClearsTheMarkers)
{
    m_zazude.WriteZazudeActiveMarker();
    ASSERT_TRUE(createMarker(file("voteActive.txt"), QString()));
    m_zazude.WriteVoteStatus(QStringLiteral("Vote finished"));
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
    EXPECT_FALSE(exists("zaZudeActive.txt"));
    EXPECT_FALSE(exists("voteActive.txt"));
    // A marker made after the first word stays: the second word does nothing at all.
    m_zazude.WriteZazudeActiveMarker();
    m_zazude.WriteVoteStatus(QStringLiteral("doVote"));
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
    EXPECT_TRUE(exists("zaZudeActive.txt"));
}

TEST_F(ZazudeEnd, EndClearsTheMarkerWritesTheWordAndEndsOnce)
{
    m_zazude.WriteZazudeActiveMarker();
    auto *chart = new FormTChartDisplay(m_zazude);
    chart->show();
    m_zazude.ChartWindows.append(chart);
    m_zazude.EndZazude();
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(m_zazude.ending());
    EXPECT_FALSE(exists("zaZudeActive.txt"));
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
    // The list holds guarded pointers, so the end may either delete the chart window or hide it;
    // the check accepts both.
    EXPECT_TRUE(m_zazude.ChartWindows.value(0).isNull() || !m_zazude.ChartWindows.value(0)->isVisible());
    // A second way out (a key after the end) changes nothing.
    m_zazude.EndZazude();
    EXPECT_EQ(m_exits, 1);
}

TEST_F(ZazudeEnd, AnEarlierWordIsKept)
{
    m_zazude.WriteVoteStatus(QStringLiteral("Vote finished Esc pressed"));
    m_zazude.EndZazude();
    EXPECT_EQ(word(), QStringLiteral("Vote finished Esc pressed"));
}

TEST_F(ZazudeEnd, BeforeTheInstallFolderIsKnownNothingIsTouched)
{
    ASSERT_TRUE(createMarker(file("zaZudeActive.txt"), QStringLiteral("\"Zazude Active\"")));
    // Only the module loses the folder. file() asks installFolder() itself, so the checks can
    // still look where a marker would have been removed or a word written.
    m_zazude.state().AddinFolder.clear();
    m_zazude.EndZazude();
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(exists("zaZudeActive.txt"));
    EXPECT_FALSE(exists("voteTerminated.txt"));
}

TEST_F(ZazudeEnd, SlideOfTheControllersFileAndAnEmptyFileGivesNone)
{
    // A slide known from the command line keeps PowerPoint from being asked.
    m_zazude.state().ZazudeSlideNumber = 4;
    ASSERT_TRUE(createMarker(file("currentSlide.txt"), QStringLiteral("5")));
    // The file's 5 wins over the 4 of the state. An empty or a missing file gives -1 and not 4, so
    // the state's number is no fallback.
    EXPECT_EQ(m_zazude.GetCurrentSlideIndex(), 5);
    ASSERT_TRUE(createMarker(file("currentSlide.txt"), QString()));
    EXPECT_EQ(m_zazude.GetCurrentSlideIndex(), -1);
    deleteMarker(file("currentSlide.txt"));
    EXPECT_EQ(m_zazude.GetCurrentSlideIndex(), -1);
    EXPECT_EQ(m_exits, 0);
}

// One row of settings with the expected outcome, run through both tests of ZazudeFinish. The name
// becomes part of the test's name, so it must be unique and hold no spaces.
struct FinishCase
{
    const char *name;
    const char *mode;
    const char *origin;
    int onFinish;
    bool series;
    bool finishRuns;  // the end calls FinishZazude
    const char *finishWord;  // the word FinishZazude alone leaves ("" for none)
};

void PrintTo(const FinishCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZazudeFinish
    : public ZazudeEnd
    , public ::testing::WithParamInterface<FinishCase>
{
protected:
    void SetUp() override
    {
        // Must come first: it deletes chainpollRunning.txt, the marker of a running series, which
        // is created again below for the cases that need it.
        ZazudeEnd::SetUp();
        const FinishCase &c = GetParam();
        m_zazude.state().ZazudeMode = QString::fromUtf8(c.mode);
        m_zazude.state().ZazudeOrigin = QString::fromUtf8(c.origin);
        m_zazude.state().ZazudeOnFinish = c.onFinish;
        if (c.series) {
            ASSERT_TRUE(createMarker(file("chainpollRunning.txt"), QString()));
        }
    }
};

// The end writes its own "Vote finished" first, so that word stays whether or not it goes on.
TEST_P(ZazudeFinish, TheEndGoesOnOnlyWhenAskedAndOutsideASeries)
{
    m_zazude.EndZazude();
    // The word can't tell whether FinishZazude ran, because its "End of Zazude" would come second
    // and be dropped. finishRan() is asked instead.
    EXPECT_EQ(m_zazude.finishRan(), GetParam().finishRuns);
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
}

// Without EndZazude before it, the word of FinishZazude is the first and so becomes visible.
// Neither the finish setting nor a running series holds it back, and the program isn't ended.
TEST_P(ZazudeFinish, FinishAloneWritesItsWordUnlessStartedByVote)
{
    m_zazude.FinishZazude();
    EXPECT_EQ(word(), QString::fromUtf8(GetParam().finishWord));
    EXPECT_EQ(m_exits, 0);
}

// Each later row changes one input of GoOn, so a failure points at that input. The last row shows
// that the mode "Series vote" alone doesn't count as a running series; the marker file does.
INSTANTIATE_TEST_SUITE_P(Zazude, ZazudeFinish,
    ::testing::Values(FinishCase{"GoOn", "Display", "", 1, false, true, "End of Zazude"},
        FinishCase{"StayOnTheSlide", "Display", "", 0, false, false, "End of Zazude"},
        FinishCase{"SeriesRunning", "Display", "", 1, true, false, "End of Zazude"},
        FinishCase{"LaunchedFromVote", "Display", "LaunchedFromVote", 1, false, true, ""},
        FinishCase{"SeriesVoteModeStillWrites", "Series vote", "", 1, false, true, "End of Zazude"}),
    [](const ::testing::TestParamInfo<FinishCase> &info) { return std::string(info.param.name); });

// ---- the controller link ----

class ZazudeLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.setItemText(QStringLiteral("txt_data"), QString());
        m_server.setExecuteHandler([this](const QString &command, int) {
            m_received << command;
            return true;
        });
        ASSERT_TRUE(m_server.listen()) << m_server.errorString().toStdString();
        // The form is told that the controller runs, so it links to the server above and starts no
        // program. acknowledgeData reads m_acknowledge at each call, so a test can switch it
        // midway.
        m_form.controllerWindowExists = [] {
            return true;
        };
        m_form.acknowledgeData = [this] {
            return m_acknowledge;
        };
    }

    // The controller's item changes; the form has it once the server's send has landed.
    void controllerSays(const QString &text)
    {
        m_server.setItemText(QStringLiteral("txt_data"), text);
        ASSERT_TRUE(waitUntil([&] { return m_form.txt_data()->text() == text; }, 10000));
        // The form's answer travels back through the server after the text has landed; the extra
        // 50 ms let it, or an unwanted one, arrive before the checks.
        pumpFor(50);
    }

    tallix::testing::ScopedPrompt m_prompt;
    dde::DdeServer m_server{QStringLiteral("tallix_controller"), QStringLiteral("VoteControl")};
    forms::comms m_form{forms::LinkStyle::Reshow};
    QStringList m_received;
    bool m_acknowledge = true;
};

TEST_F(ZazudeLink, LoadChecksOnceAndAcknowledgesBatchesWhileAllowed)
{
    m_form.Form_Load();
    EXPECT_EQ(m_received, QStringList{QStringLiteral("CheckLink")});
    m_received.clear();

    const QString batch = QStringLiteral("[3;1]\r\n[7;2]\r\n\r\n");
    controllerSays(batch);
    EXPECT_EQ(m_received, QStringList{QStringLiteral("Clear//") + batch});
    m_received.clear();

    // The controller's set-up replies are no batch.
    controllerSays(QStringLiteral("baseType=SERIAL\r\n"));
    controllerSays(QStringLiteral("max_kpads=650\r\n"));
    controllerSays(QString());
    EXPECT_TRUE(m_received.isEmpty()) << m_received.join(QLatin1Char('|')).toStdString();

    // Not while no reshow is shown, or the chooser is up.
    m_acknowledge = false;
    controllerSays(QStringLiteral("[4;1]\r\n\r\n"));
    EXPECT_TRUE(m_received.isEmpty());
}

TEST_F(ZazudeLink, ARefusedCommandIsDroppedAndOthersGoOut)
{
    m_form.Form_Load();
    // Replaces the handler from SetUp; returning false is the server's refusal. A single REFUSED
    // in the list means that it wasn't sent again, and NextSlide,3 still goes out after it.
    m_server.setExecuteHandler([this](const QString &command, int) {
        m_received << command;
        return command != QLatin1String("REFUSED");
    });
    m_received.clear();
    m_form.SendCommandtoController(QStringLiteral("REFUSED"));
    m_form.SendCommandtoController(QStringLiteral("NextSlide,3"));
    EXPECT_EQ(m_received, (QStringList{"REFUSED", "NextSlide,3"}));
}

TEST(ZazudeLinkFailures, RefusedByARunningControllerIsTriedTwiceThenReported)
{
    ASSERT_TRUE(desk::join());
    tallix::testing::ScopedPrompt prompt;
    // A window with the controller's title but no server behind it: the form finds a running
    // controller and yet gets no link.
    QWidget stale;
    stale.setWindowTitle(QStringLiteral("tallix_controller"));
    stale.show();
    ASSERT_TRUE(waitUntil(forms::ControllerWindowExists, 10000));
    forms::comms form(forms::LinkStyle::Reshow);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No link with voting control utility"));
    EXPECT_FALSE(form.ResetLink());
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].style, Msg::OkOnly | Msg::Critical);
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("tallix Zazude"));
}

TEST(ZazudeLinkFailures, AControllerThatCannotStartIsReported)
{
    ASSERT_TRUE(desk::join());
    tallix::testing::ScopedPrompt prompt;
    // Takes away the program ResetLink would start, while the check below denies that a controller
    // window exists, so the start is tried and fails.
    ASSERT_TRUE(QFile::remove(installFolder() + QStringLiteral("padhost")));
    forms::comms form(forms::LinkStyle::Reshow);
    form.controllerWindowExists = [] {
        return false;
    };
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No link with voting control utility"));
    EXPECT_FALSE(form.ResetLink());
    EXPECT_TRUE(form.controllerUnavailable());
}

TEST(ZazudeLinkFailures, AControllerWhoseWindowDoesNotComeIsWaitedForWithinItsTimeOut)
{
    ASSERT_TRUE(desk::join());
    tallix::testing::ScopedPrompt prompt;
    forms::comms form(forms::LinkStyle::Reshow);
    form.controllerWindowExists = [] {
        return false;
    };
    // The window check never turns true, so only this limit ends the wait; 300 ms keeps the test
    // short.
    form.controllerStartTimeoutMs = 300;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No link with voting control utility"));
    EXPECT_FALSE(form.ResetLink());
    EXPECT_TRUE(form.controllerUnavailable());
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
}  // namespace tallix::zazude

/*
 * Runs a comms form in the Brief link style through its relink procedure and checks what the user
 * is asked and what the caller can read afterwards. The fixture tests use the suite's own
 * programs, a stand-alone window or a replaced window lookup to steer resetBrief into its
 * branches: linked, controller started, controller unavailable, link refused. Message boxes are
 * answered from a script laid down before the call that raises them. The last test serves the link
 * itself, so that it can count the commands that arrive.
 */
#include "common/forms/comms.h"
#include "platform/dde/DdeServer.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"
#include "vote/tests/SuiteProcesses.h"

#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::forms {
namespace {

using dde::LinkMode;

// The brief client (the slide editor's) against the real controller and presentation programs.
class BriefLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before a test opens the link: resetBrief runs the event loop while it starts a
        // controller, and a reply delivered then would otherwise go unrecorded.
        m_form.dataChanged = [this](const QString &text) {
            m_texts << text;
        };
    }

    bool linkChecked()
    {
        // The brief style returns without waiting for the reply, so the test has to keep the loop
        // running until the text comes.
        return waitUntil([this] { return m_texts.contains(QStringLiteral("Link Check OK")); }, 10000);
    }

    tallix::testing::ScopedPrompt m_prompt;
    vote::testing::SuiteProcesses m_suite;
    comms m_form{LinkStyle::Brief};
    QStringList m_texts;
};

TEST_F(BriefLink, RunningControllerTakesTheCheckWithoutAWait)
{
    ASSERT_TRUE(m_suite.startSlideShow(1));
    ASSERT_TRUE(m_suite.startController());
    m_form.Form_Load();
    EXPECT_EQ(m_form.txt_data()->linkMode(), LinkMode::Automatic);
    EXPECT_FALSE(m_form.controllerUnavailable());
    EXPECT_TRUE(linkChecked());
}

TEST_F(BriefLink, MissingControllerIsStartedAndWaitedFor)
{
    ASSERT_TRUE(m_suite.startSlideShow(1));
    // A controller already up would take the link on the first pass, and the start would not be
    // tested.
    ASSERT_FALSE(ControllerWindowExists());
    QElapsedTimer took;
    took.start();
    m_form.Form_Load();
    EXPECT_TRUE(ControllerWindowExists());
    // Once the window is up, resetBrief pauses for kBriefSettleMs before it links again, so a
    // successful start cannot take less than 2000 ms.
    EXPECT_GE(took.elapsed(), link_timing::kBriefSettleMs);
    EXPECT_EQ(m_form.txt_data()->linkMode(), LinkMode::Automatic);
    EXPECT_TRUE(linkChecked());
    m_form.SendCommandtoController(QStringLiteral("CheckLink"));
    // Ends the controller started here.
    m_form.SendCommandtoController(QStringLiteral("PowerPointClosed"));
}

TEST_F(BriefLink, ControllerThatCannotStartIsReportedAndTheCallerTold)
{
    ASSERT_TRUE(m_suite.startSlideShow(1));
    // With the program file gone the start itself fails, so startController returns false without
    // waiting for a window.
    ASSERT_TRUE(QFile::remove(tallix::installFolder() + QStringLiteral("padhost")));
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The voting control utility could not be started."));
    EXPECT_FALSE(m_form.ResetLink());
    EXPECT_TRUE(m_form.controllerUnavailable());
    EXPECT_EQ(m_prompt.asked().value(0).title, QStringLiteral("tallix Slide Editor"));
}

TEST_F(BriefLink, WaitForTheControllersWindowTimesOut)
{
    ASSERT_TRUE(m_suite.startSlideShow(1));
    // The lookup stays false even if a controller comes up, so startController can only run out of
    // time, which ends in the same message as a failed start.
    m_form.controllerWindowExists = [] {
        return false;
    };
    m_form.controllerStartTimeoutMs = 300;
    m_prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The voting control utility could not be started."));
    EXPECT_FALSE(m_form.ResetLink());
    EXPECT_TRUE(m_form.controllerUnavailable());
}

TEST_F(BriefLink, RefusedLinkRetriesOnRetryAndGoesOnAfterCancel)
{
    // A window of the controller's title, but nothing serves the link.
    ASSERT_TRUE(desk::join());
    QWidget stale;
    stale.setWindowTitle(QStringLiteral("tallix_controller"));
    stale.show();
    ASSERT_TRUE(waitUntil(ControllerWindowExists, 10000));
    // Two Retry answers bring the count to 2, below kBriefRetries, and Cancel ends the loop: three
    // questions. As the window exists, no start is tried and controllerUnavailable stays false.
    m_prompt.answerMsgBox(MsgResult::Retry, QStringLiteral("No link with voting control utility"))
        .answerMsgBox(MsgResult::Retry, QStringLiteral("No link with voting control utility"))
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("No link with voting control utility"));
    EXPECT_FALSE(m_form.ResetLink());
    EXPECT_FALSE(m_form.controllerUnavailable());
    ASSERT_EQ(m_prompt.asked().size(), 3);
    EXPECT_EQ(m_prompt.asked()[0].style, Msg::RetryCancel | Msg::Critical);
    EXPECT_EQ(m_prompt.asked()[0].title, QStringLiteral("tallix Slide Editor"));
}

TEST(BriefLinkServer, CheckIsSentOnceAndARefusedCommandIsNotSentAgain)
{
    tallix::testing::ScopedPrompt prompt;
    dde::DdeServer server(QStringLiteral("tallix_controller"), QStringLiteral("VoteControl"));
    server.setItemText(QStringLiteral("txt_data"), QString());
    QStringList received;
    server.setExecuteHandler([&](const QString &command, int) {
        received << command;
        return command != QLatin1String("REFUSED");
    });
    ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
    comms form(LinkStyle::Brief);
    // Keeps a failed link from starting a real controller.
    form.controllerWindowExists = [] { return true; };
    form.Form_Load();
    EXPECT_EQ(received, QStringList{QStringLiteral("CheckLink")});
    form.SendCommandtoController(QStringLiteral("REFUSED"));
    form.SendCommandtoController(QStringLiteral("ENDWIZARD"));
    // A relink would have put another CheckLink into this list, so the three entries show that the
    // refusal caused neither a relink nor a resend.
    EXPECT_EQ(received, (QStringList{"CheckLink", "REFUSED", "ENDWIZARD"}));
}

}  // namespace
}  // namespace tallix::forms

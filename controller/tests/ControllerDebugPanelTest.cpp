/*
 * Drives the controller's debug panel by calling its click and timer handlers directly and checks
 * what reached the controller core. Commands wait in the core's queue, so the tests that start,
 * stop or type one run drain() before they look at the vote state or the data. The simulated votes
 * and the null vote switch take effect without it. The controls are looked up by name under one
 * group box that is never shown.
 */
#include "controller/ControllerDebugPanel.h"
#include "controller/tests/ControllerFixture.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallix::controller::testing {
namespace {

class DebugPanelTest : public ControllerFixture
{
protected:
    DebugPanelTest()
    {
        // Giving the layout a parent installs it on the frame, so the frame has a layout before
        // the panel is built in it.
        new QVBoxLayout(&frame);
        command = new QPlainTextEdit(&frame);
        panel = new ControllerDebugPanel(&frame, command, core);
        panel->setNullVoteHandler([this](bool) { ++nullVoteChanges; });
    }
    QPushButton *nullVotesButton()
    {
        return frame.findChild<QPushButton *>(QStringLiteral("cmd_NullVotesDebug"));
    }

    // As a member of the derived class, the frame goes with its children before the base fixture
    // destroys the core that the panel works on.
    QGroupBox frame;
    QPlainTextEdit *command = nullptr;
    ControllerDebugPanel *panel = nullptr;
    int nullVoteChanges = 0;
};

TEST_F(DebugPanelTest, StartVoteQueuesTheCommandTwiceAndOneVoteStarts)
{
    panel->Cmd_start_Click(1);
    drain();
    EXPECT_EQ(simulated->startCount(), 1);
    EXPECT_TRUE(core.state().vote.voteRunning);
    panel->cmd_Stop_Click();
    drain();
    EXPECT_FALSE(core.state().vote.voteRunning);
}

TEST_F(DebugPanelTest, ATypedCommandRunsAsAClientsWould)
{
    command->setPlainText(QStringLiteral("CHECKLINK"));
    panel->cmd_sendcmd_Click();
    drain();
    EXPECT_EQ(core.data(), QStringLiteral("Link Check OK"));
}

TEST_F(DebugPanelTest, ATypedCommandKeepsWhatClientsQueuedAndRunsOnce)
{
    core.server().execute(QStringLiteral("votename=/p/q1.tlx"));
    command->setPlainText(QStringLiteral("STARTVOTE"));
    panel->cmd_sendcmd_Click();
    core.server().execute(QStringLiteral("options=4"));
    drain();
    EXPECT_EQ(core.state().vote.voteName, QStringLiteral("/p/q1.tlx"));
    EXPECT_EQ(core.state().vote.options, 4);
    EXPECT_EQ(simulated->startCount(), 1);
}

TEST_F(DebugPanelTest, SimulatedVotesStopAfterNinetyNineAndTheCounterStaysInRange)
{
    panel->Cmd_start_Click(0);
    EXPECT_TRUE(panel->createVotesTimer().isActive());
    // The ticks must come from the loop below alone, so the real timer is stopped. The vote is
    // marked as running by hand, since nothing drains the queue here.
    panel->createVotesTimer().stop();
    core.state().vote.voteRunning = true;
    // 40000 passes go far beyond the 99 votes and also beyond 32767, the top of a signed 16-bit
    // number, so a counter that grew with each tick would show.
    for (int tick = 0; tick < 40000; ++tick)
        panel->tmr_createVotes_Timer();
    const QStringList lines = core.data().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 99);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("1;")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("99;")));
    for (const QString &line : lines) {
        // Takes what follows the first semicolon: a line "7;3" gives key 3.
        const int key = line.section(QLatin1Char(';'), 1).toInt();
        EXPECT_TRUE(key >= 0 && key <= 10) << line.toStdString();
    }
    EXPECT_FALSE(core.state().vote.voteRunning);
    EXPECT_EQ(panel->simulatedVoteCounter(), ControllerDebugPanel::kSimulatedVotes);
}

TEST_F(DebugPanelTest, TheNullVoteSwitchSetsThePercentageAndTheButton)
{
    // Text that is no number counts as 0. The percentage is read again at each switch-on: the
    // first click takes "abc" as 0, the second switches off, the third takes 30.
    frame.findChild<QLineEdit *>(QStringLiteral("txt_NullVoteDebugPercent"))->setText(QStringLiteral("abc"));
    panel->cmd_NullVotesDebug_Click();
    EXPECT_TRUE(panel->nullVoteDebugOn());
    EXPECT_EQ(nullVotesButton()->text(), QStringLiteral("Debug is ON"));
    EXPECT_EQ(core.state().nullVoteDebugPercent, 0);
    panel->cmd_NullVotesDebug_Click();
    EXPECT_EQ(nullVotesButton()->text(), QStringLiteral("Debug is OFF"));
    frame.findChild<QLineEdit *>(QStringLiteral("txt_NullVoteDebugPercent"))->setText(QStringLiteral("30"));
    panel->cmd_NullVotesDebug_Click();
    EXPECT_EQ(core.state().nullVoteDebugPercent, 30);
    EXPECT_EQ(nullVoteChanges, 3);
}

TEST_F(DebugPanelTest, TheDebugAccessStringIsASettingWithTheMakersDefault)
{
    const QString folder = core.state().installFolder;
    // The temporary install folder holds no tlx.ini yet, so this is the default; the second call
    // finds the file and returns its value, so nothing is remembered between calls.
    EXPECT_EQ(ControllerDebugPanel::debugAccessString(folder), QStringLiteral("MORVA"));
    QFile ini(folder + QStringLiteral("tlx.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ORBITKEY OPTIONS]\r\nDEBUG ACCESS STRING,QWERT\r\n");
    ini.close();
    EXPECT_EQ(ControllerDebugPanel::debugAccessString(folder), QStringLiteral("QWERT"));
}

}  // namespace
}  // namespace tallix::controller::testing

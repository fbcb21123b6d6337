#include "controller/tests/PadhostFleetwood.h"

namespace {

using tallix::controller::testing::PadhostWithFleetwood;
using tallix::ppt::testing::waitFor;

using PadhostFleetwoodReceiver = PadhostWithFleetwood;

// One Fleetwood block line: keypad 1 of block A pressed "3", keypad 2 "2".
QByteArray blockLine()
{
    QByteArray keys(50, ' ');
    keys[0] = '3';
    keys[1] = '2';
    return "A" + keys + "YZZ\r\n";
}

TEST_F(PadhostFleetwoodReceiver, OpensTheBaseOfTheSettingsAndPassesItsKeyPresses)
{
    const QString info = ask(QStringLiteral("BASEINFO"));
    EXPECT_TRUE(info.contains(QStringLiteral("offset=0,0,1,50,False\r\nbaseType=FWSR\r\n")))
        << info.toStdString();
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("options=4")), tallix::dde::DdeError::None);
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("StartVote")), tallix::dde::DdeError::None);
    // The vote start opens the port and sends the base its set-up: reset, block A, 4 keys.
    ASSERT_TRUE(waitFor([&] { return m_pty.received().contains("RSAK4"); }, 20000))
        << m_pty.received().toStdString();
    m_pty.send(blockLine());
    ASSERT_TRUE(waitFor([&] { return dataHeld(QStringLiteral("[1;3]")); }, 20000))
        << m_texts.join('|').toStdString();
    EXPECT_TRUE(dataHeld(QStringLiteral("[2;2]")));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace

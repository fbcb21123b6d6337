#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/PadhostProcess.h"
#include "controller/tests/Pty.h"
#include "controller/setup/tests/PadhostKeypadSetup.h"
#include "platform/crypto/TextCipher.h"

#include <QTimer>

namespace tallix::controller::setup::testing {
namespace {

QByteArray blockLine(std::initializer_list<std::pair<int, char>> presses)
{
    QByteArray keysOfBlock(50, ' ');
    for (const auto &[keypad, key] : presses)
        keysOfBlock[keypad - 1] = key;
    return "A" + keysOfBlock + "YZZ\r\n";
}

// The presentation program's "tallix" menu opens Keypad Setup in the running controller.
TEST_F(PadhostKeypadSetup, ThePresentationProgramsMenuOpensKeypadSetup)
{
    m_app.Run(QStringLiteral("KeypadSetup"));
    ASSERT_TRUE(waitFor([this] { return dialogReady(); }, 60000)) << "Keypad Setup did not load";
    keys(QStringLiteral("{ESC}"));
    waitClosed();
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

TEST_F(PadhostKeypadSetup, AutoAssignTypeARangeSaveVoteAndCancel)
{
    openSetup();
    EXPECT_TRUE(waitFor([] { return powerPointEnabled(false); }, 10000)) << "PowerPoint stayed enabled";

    // Auto Assign: the dialog is disabled while it scans, and enabled again when done.
    m_announce.start(150);
    // Alt+S presses Auto Assign: the letter is its alone (Alt+A is Cancel's).
    const qsizetype probedBefore = m_fleetwood.received().size();
    keys(QStringLiteral("%s"));
    // The scan has begun: the dialog is seen disabled, or (on a loaded machine, where the desk's
    // view may miss the short disabled spell) the receivers have been probed since the press.
    ASSERT_TRUE(waitFor(
        [&] {
            return (dialog() && !dialog()->enabled) || m_fleetwood.received().mid(probedBefore).contains("ati");
        },
        20000));
    ASSERT_TRUE(waitFor([this] { return dialogReady(); }, 120000));
    m_announce.stop();

    typeRange(kFleetwoodPort, QStringLiteral("11"), QStringLiteral("40"));
    keys(QStringLiteral("{ENTER}"));  // OK
    waitClosed();

    // The receiver settings hold the Fleetwood base on COM 7 alone, in the typed range.
    const QString plain = crypto::DecryptText(
        QString::fromLatin1(kDefaultPortFilePassword), readWholeFile(file(QStringLiteral("port.tlc"))).text);
    EXPECT_EQ(plain,
        QStringLiteral("Port=7\r\nBaseType=FWSR\r\nGridLo=11\r\nGridHi=40\r\nDuplicate=False\r\n"
                       "PopUpOn=False\r\nPopup=0\r\nHow many=10\r\nLo=11\r\nHi=40\r\nClose=0\r\n"
                       "ClosePercent=100\r\nScrollingDisplay=False\r\n"));
    QStringList expectedKeypads;
    for (int k = 11; k <= 40; ++k)
        expectedKeypads << QString::number(k);
    EXPECT_EQ(readWholeFile(file(QStringLiteral("ActiveKeypads.dat"))).text, expectedKeypads.join(','));
    const QString ini = readWholeFile(file(QStringLiteral("tlx.ini"))).text;
    EXPECT_TRUE(ini.contains(QStringLiteral("[ORBITKEY OPTIONS]"))) << ini.toStdString();
    for (const char *line : {"DETECTOR STATUS,0",
             "KEYPAD BEEP,0",
             "SCAN MODE,0",
             "AUTO OFF,0",
             "CONTROL KEYPAD,0",
             "ADVANCED MENU,0"})
        EXPECT_TRUE(ini.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(waitFor([] { return powerPointEnabled(true); }, 10000)) << "PowerPoint stayed disabled";

    // A vote counts the presses of the new range only.
    const QString info = ask(QStringLiteral("BASEINFO"));
    EXPECT_TRUE(info.contains(QStringLiteral("baseType=FWSR"))) << info.toStdString();
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("options=4")), dde::DdeError::None);
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("StartVote")), dde::DdeError::None);
    ASSERT_TRUE(waitFor([&] { return m_fleetwood.received().contains("RSAK4"); }, 20000))
        << m_fleetwood.received().toStdString();
    ask(QStringLiteral("BASEINFO"));
    m_fleetwood.send(blockLine({{5, '2'}, {12, '3'}, {40, '1'}}));
    ASSERT_TRUE(waitFor(
        [&] {
            return m_texts.join('|').contains(QStringLiteral("[12;3]"))
                && m_texts.join('|').contains(QStringLiteral("[40;1]"));
        },
        20000))
        << m_texts.join('|').toStdString();
    EXPECT_FALSE(m_texts.join('|').contains(QStringLiteral("[5;"))) << m_texts.join('|').toStdString();
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("EndVote")), dde::DdeError::None);

    // Cancel after edits leaves the stored set-up in force; the stored receiver is not probed.
    const QString sealed = readWholeFile(file(QStringLiteral("port.tlc"))).text;
    const qsizetype sentBefore = m_fleetwood.received().size();
    openSetup();
    EXPECT_FALSE(m_fleetwood.received().mid(sentBefore).contains("ati"));
    typeRange(kSilentPort, QStringLiteral("1"), QStringLiteral("9"));
    keys(QStringLiteral("{ESC}"));
    waitClosed();
    EXPECT_EQ(readWholeFile(file(QStringLiteral("port.tlc"))).text, sealed);
    EXPECT_TRUE(waitFor([] { return powerPointEnabled(true); }, 10000));
    EXPECT_TRUE(ask(QStringLiteral("BASEINFO")).contains(QStringLiteral("baseType=FWSR")));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace
}  // namespace tallix::controller::setup::testing

// Keypad Setup opened by the controller's INIT and worked with the keyboard alone: Tab leaves
// the port grid, the Alt letters reach the other controls, and Alt+A closes as Cancel does
// without starting a scan.
#include "controller/PortSettingsReader.h"
#include "controller/setup/tests/PadhostKeypadSetup.h"
#include "platform/crypto/TextCipher.h"

namespace tallix::controller::setup::testing {
namespace {

using SetupByKeyboard = PadhostKeypadSetup;

// The modem probes a port has been sent so far.
qsizetype probes(Pty &port)
{
    return port.received().count("ati");
}

TEST_F(SetupByKeyboard, ReachedByInitWorkedAndClosedWithKeysAlone)
{
    openSetup();

    // The focus stands in the grid. Tab leaves it for Refresh Ports, which the space bar presses:
    // the ports are scanned again.
    const qsizetype before = probes(m_silent);
    keys(QStringLiteral("{TAB} "));
    ASSERT_TRUE(waitFor([&] { return probes(m_silent) > before && dialogReady(); }, 120000))
        << "Tab did not leave the grid for Refresh Ports";

    // Alt+S assigns the ports (the Fleetwood base is found); a range is typed into its row.
    m_announce.start(150);
    const qsizetype scanned = m_fleetwood.received().size();
    keys(QStringLiteral("%s"));
    ASSERT_TRUE(waitFor(
        [&] { return (dialog() && !dialog()->enabled) || m_fleetwood.received().mid(scanned).contains("ati"); },
        20000));
    ASSERT_TRUE(waitFor([this] { return dialogReady(); }, 120000));
    m_announce.stop();
    typeRange(kFleetwoodPort, QStringLiteral("11"), QStringLiteral("40"));

    // "Show how many" (Alt+H) takes 15, the scrolling display (Alt+D) is ticked, voting closes at
    // a share of the keypads (Alt+V); Alt+O saves.
    keys(QStringLiteral("%h^a15"));
    keys(QStringLiteral("%d"));
    keys(QStringLiteral("%v"));
    keys(QStringLiteral("%o"));
    waitClosed();
    const QString plain = crypto::DecryptText(
        QString::fromLatin1(kDefaultPortFilePassword), readWholeFile(file(QStringLiteral("port.tlc"))).text);
    for (const char *line : {"Port=7\r\n", "GridLo=11\r\n", "GridHi=40\r\n", "How many=15\r\n", "Close=1\r\n",
             "ClosePercent=100\r\n", "ScrollingDisplay=True\r\n"})
        EXPECT_TRUE(plain.contains(QLatin1String(line))) << line << "\n" << plain.toStdString();

    // Opened again, Alt+A is Cancel: the dialog closes, the settings stay, nothing is scanned.
    const QString sealed = readWholeFile(file(QStringLiteral("port.tlc"))).text;
    openSetup();
    const qsizetype fleetwoodBefore = m_fleetwood.received().size();
    const qsizetype silentBefore = m_silent.received().size();
    keys(QStringLiteral("%a"));
    waitClosed();
    EXPECT_EQ(readWholeFile(file(QStringLiteral("port.tlc"))).text, sealed);
    EXPECT_FALSE(m_silent.received().mid(silentBefore).contains("ati"));
    EXPECT_FALSE(m_fleetwood.received().mid(fleetwoodBefore).contains("ati"));
    EXPECT_TRUE(waitFor([] { return powerPointEnabled(true); }, 10000));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

}  // namespace
}  // namespace tallix::controller::setup::testing

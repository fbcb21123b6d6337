#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/PadhostProcess.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"

#include <QTimer>

namespace tallix::controller::setup::testing {
namespace {

using controller::testing::PadhostWithSlideHost;
using controller::testing::Pty;
using drivers::SerialPortMap;
using ppt::testing::waitFor;

constexpr qint32 kFleetwoodPort = 7;
constexpr qint32 kSilentPort = 8;
const QString kTitle = QStringLiteral("Keypad Setup");

// padhost beside slidehost with a Fleetwood base on a pseudo-terminal as COM 7 and a silent one
// as COM 8; Keypad Setup is driven with keys through the desk, as an operator would.
class PadhostKeypadSetup : public PadhostWithSlideHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fleetwood.ok());
        ASSERT_TRUE(m_silent.ok());
        qputenv(key(kFleetwoodPort).constData(), m_fleetwood.device().toLocal8Bit());
        qputenv(key(kSilentPort).constData(), m_silent.device().toLocal8Bit());
        // While the ports are scanned the base announces itself.
        QObject::connect(&m_announce, &QTimer::timeout, [this] { m_fleetwood.send("REPLY\r\n"); });
        PadhostWithSlideHost::SetUp();
    }

    void TearDown() override
    {
        m_announce.stop();
        PadhostWithSlideHost::TearDown();
        qunsetenv(key(kFleetwoodPort).constData());
        qunsetenv(key(kSilentPort).constData());
    }

    static QByteArray key(qint32 port) { return SerialPortMap::environmentKey(port).toLatin1(); }
    static QString file(const QString &name) { return tallix::installFolder() + name; }

    std::optional<desk::WindowInfo> dialog() const { return desk::findWindowExact(kTitle); }
    bool dialogReady() const
    {
        const std::optional<desk::WindowInfo> w = dialog();
        return w && w->visible && w->enabled;
    }
    // Every window of the presentation program is enabled.
    static bool powerPointEnabled(bool enabled)
    {
        bool any = false;
        for (const desk::WindowInfo &w : desk::windows()) {
            if (!w.title.contains(QLatin1String("PowerPoint")) || !w.visible)
                continue;
            any = true;
            if (w.enabled != enabled)
                return false;
        }
        return any;
    }
    void keys(const QString &text)
    {
        const std::optional<desk::WindowInfo> w = dialog();
        ASSERT_TRUE(w.has_value());
        desk::sendKeys(w->handle, text);
    }
    // The grid row of a COM port: the ports in ascending order, as the dialog lists them.
    static int rowOf(qint32 port)
    {
        int row = 1;
        for (const auto &[number, path] : SerialPortMap::presentPorts()) {
            if (number == port)
                return row;
            ++row;
        }
        return -1;
    }
    void openSetup()
    {
        ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), dde::DdeError::None);
        ASSERT_TRUE(waitFor([this] { return dialogReady(); }, 60000)) << "Keypad Setup did not load";
    }
    // Types a range into the number cells of the port's row (the grid's current cell is the first
    // row's type cell once the dialog is ready).
    void typeRange(qint32 port, const QString &lo, const QString &hi)
    {
        const int row = rowOf(port);
        ASSERT_GT(row, 0);
        QString navigate = QStringLiteral("{RIGHT}");
        if (row > 1)
            navigate = QStringLiteral("{DOWN %1}{RIGHT}").arg(row - 1);
        keys(navigate + QStringLiteral("{F2}"));
        keys(lo);
        keys(QStringLiteral("{RIGHT}"));
        keys(hi);
        keys(QStringLiteral("{ENTER}"));
    }
    void waitClosed()
    {
        ASSERT_TRUE(waitFor([this] { return !dialog().has_value() || !dialog()->visible; }, 60000))
            << "Keypad Setup did not close";
    }

    Pty m_fleetwood;
    Pty m_silent;
    QTimer m_announce;
};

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
    // Alt+A presses Auto Assign: the letter is its alone.
    const qsizetype probedBefore = m_fleetwood.received().size();
    keys(QStringLiteral("%a"));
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

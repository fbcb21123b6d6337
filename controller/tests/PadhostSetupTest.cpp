#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/tests/PadhostProcess.h"
#include "platform/crypto/TextCipher.h"

#include <QFile>
#include <QFileInfo>

namespace {

using tallix::ppt::testing::waitFor;
using namespace tallix;
using namespace tallix::controller;

// padhost beside slidehost, started on a receiver settings file written first.
class PadhostSettings : public controller::testing::PadhostWithSlideHost
{
protected:
    // Call before SetUp of the base, or leave empty for no settings file.
    void writeSettings(
        const QString &plain, const QString &password = QString::fromLatin1(kDefaultPortFilePassword))
    {
        m_sealed = crypto::EncryptText(password, plain);
        ASSERT_TRUE(writeWholeFile(portFile(), m_sealed).ok);
    }
    static QString portFile() { return tallix::installFolder() + QStringLiteral("port.tlc"); }
    static bool windowTitled(const QString &title)
    {
        return waitFor([&] { return desk::findWindowExact(title).has_value(); }, 20000);
    }

    QString m_sealed;
};

// A settings file padhost must not take: it starts on the keyboard default and says why.
struct BadSettingsCase
{
    const char *name;
    QString plain;
    const char *password;
};

void PrintTo(const BadSettingsCase &c, std::ostream *os)
{
    *os << c.name;
}

QString manyPorts(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=50\r\n").arg(i + 1);
    return text;
}

class PadhostBadSettings
    : public PadhostSettings
    , public ::testing::WithParamInterface<BadSettingsCase>
{
protected:
    void SetUp() override
    {
        writeSettings(GetParam().plain, QString::fromLatin1(GetParam().password));
        PadhostSettings::SetUp();
    }
};

TEST_P(PadhostBadSettings, StartsOnTheDefaultsAndReportsTheFile)
{
    const QString info = ask(QStringLiteral("BaseInfo"));
    EXPECT_TRUE(info.startsWith(QStringLiteral("offset=0,0,1,50,False\r\nbaseType=KBOARD\r\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("numKeypads=50\r\n")));
    EXPECT_TRUE(windowTitled(QStringLiteral("Receiver Settings")));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
    // The file stays as it was, for the right password or Keypad Setup.
    EXPECT_EQ(readWholeFile(portFile()).text, m_sealed);
}

const BadSettingsCase kBadSettings[] = {
    {"SixteenBitCountOfReceivers", manyPorts(32768), kDefaultPortFilePassword},
    {"HugeKeypadRange",
        QStringLiteral("Port=3\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=10000000\r\n"),
        kDefaultPortFilePassword},
    {"LowestKeypadAtTheIntegerLimit",
        QStringLiteral("Port=3\r\nBaseType=FWSR\r\nGridLo=-2147483648\r\nGridHi=50\r\n"),
        kDefaultPortFilePassword},
    {"AnotherPassword",
        QStringLiteral("Port=3\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=80\r\n"),
        "not the setting"},
};

INSTANTIATE_TEST_SUITE_P(Files, PadhostBadSettings, ::testing::ValuesIn(kBadSettings),
    [](const ::testing::TestParamInfo<BadSettingsCase> &info) { return std::string(info.param.name); });

using PadhostRecords = PadhostSettings;

// Whatever folder a vote name names, the response record goes to the presentation's folder.
TEST_F(PadhostRecords, AVoteNameNeverChoosesTheFolderOfTheResponseRecord)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString presentation = m_presentationDir.path();
    int votes = 0;
    for (const QString &name : {outside.path() + QStringLiteral("/q1.tlx"), QStringLiteral("../../q1.tlx")}) {
        for (const QString &command : {QStringLiteral("votename=") + name,
                 QStringLiteral("options=4"),
                 QStringLiteral("StartVote"),
                 QStringLiteral("EndVote")})
            ASSERT_EQ(m_client.linkExecute(command), dde::DdeError::None);
        ++votes;
        ASSERT_TRUE(waitFor(
            [&] {
                return readWholeFile(presentation + QStringLiteral("/response.rec"))
                           .text.count(QStringLiteral("\r\n"))
                    == votes;
            },
            20000))
            << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/response.rec")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(presentation).absolutePath() + QStringLiteral("/response.rec")));
    const QString records = readWholeFile(presentation + QStringLiteral("/response.rec")).text;
    EXPECT_EQ(records.count(QLatin1Char('"') + presentation + QStringLiteral("/q1.tlx\",4,50,")), 2)
        << records.toStdString();
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

// The window registry restarting leaves nobody listed for a moment: padhost stays.
TEST_F(PadhostRecords, StaysWhileTheWindowRegistryRestarts)
{
    // The registry leaves at once when its socket is removed; the programs start a new one and
    // list their windows again.
    const QString socket = tallix::runtimeFolder() + QStringLiteral("/desk");
    ASSERT_TRUE(QFileInfo::exists(socket));
    ASSERT_TRUE(QFile::remove(socket));
    ASSERT_TRUE(waitFor(
        [&] {
            return QFileInfo::exists(socket)
                && desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value();
        },
        20000));
    // Several of padhost's checks go by (one every two seconds).
    QTest::qWait(6000);
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));
}

// The keypad maker's receivers: SHOWDEBUG opens their debug views, INIT opens Keypad Setup.
class PadhostMakerBases : public PadhostSettings
{
protected:
    void SetUp() override
    {
        writeSettings(QStringLiteral("Port=9\r\nBaseType=ORBITKEY\r\nGridLo=1\r\nGridHi=50\r\n"
                                     "Port=8\r\nBaseType=ORBITKEY V1 (GREY)\r\nGridLo=1\r\nGridHi=50\r\n"
                                     "Port=4242\r\nBaseType=ORBITKEY BASE V3\r\nGridLo=1\r\nGridHi=50\r\n"
                                     "Lo=1\r\nHi=150\r\n"));
        PadhostSettings::SetUp();
    }
};

TEST_F(PadhostMakerBases, ShowDebugAndInitOpenRealWindows)
{
    // None of the bases is there: each is reported, and padhost runs on.
    EXPECT_TRUE(windowTitled(QStringLiteral("tallix Controller")));
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("SHOWDEBUG")), dde::DdeError::None);
    EXPECT_TRUE(windowTitled(QStringLiteral("ORBITKEYv3 Control")));
    EXPECT_TRUE(windowTitled(QStringLiteral("OrbitKey v1 Debug - Com Port 8")));
    EXPECT_TRUE(windowTitled(QStringLiteral("OrbitKey Base Debug - Base 4242")));
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), dde::DdeError::None);
    EXPECT_TRUE(windowTitled(QStringLiteral("Keypad Setup")));
    // The dialog takes input once its load has ended; INIT again keeps the one dialog.
    const auto setupWindows = [] {
        QList<desk::WindowInfo> found;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.title == QLatin1String("Keypad Setup") && w.visible)
                found << w;
        return found;
    };
    ASSERT_TRUE(waitFor(
        [&] {
            const QList<desk::WindowInfo> found = setupWindows();
            return found.size() == 1 && found.first().enabled;
        },
        60000));
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), dde::DdeError::None);
    EXPECT_EQ(ask(QStringLiteral("CheckLink")), QStringLiteral("Link Check OK"));
    EXPECT_EQ(setupWindows().size(), 1);
}

}  // namespace

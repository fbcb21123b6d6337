#include "common/Files.h"
#include "common/TlxIni.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/PadhostProcess.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"

#include <QRegularExpression>
#include <QSet>

namespace tallix::controller::drivers::testing {
namespace {

using controller::testing::PadhostWithSlideHost;
using controller::testing::Pty;

constexpr qint32 kComPort = 7;

// A receiver on a pseudo-terminal that tlx.ini maps as COM 7, a noisy stream it sends during a
// vote, and the answers (keypad number, value) padhost must pass on: all of them and no other.
// The last frame of each stream is its last answer, so once it is seen the noise before it
// has been read.
struct WireCase
{
    const char *name;
    const char *baseType;
    int gridHi;
    QByteArray stream;
    QSet<std::pair<int, int>> answers;
};

void PrintTo(const WireCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray fleetwoodLine(std::initializer_list<std::pair<int, char>> keys)
{
    QByteArray line(50, '-');
    for (const auto &[keypad, key] : keys)
        line[keypad - 1] = key;
    return "A" + line + "YZZ\r\n";
}

class PadhostWire
    : public PadhostWithSlideHost
    , public ::testing::WithParamInterface<WireCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pty.ok());
        // The port is found through the install folder's settings, not the environment.
        qunsetenv(SerialPortMap::environmentKey(kComPort).toLatin1().constData());
        TlxIni ini(tallix::installFolder() + QStringLiteral("tlx.ini"));
        ini.setValue(QLatin1String(SerialPortMap::kIniSection),
            QStringLiteral("COM%1").arg(kComPort),
            m_pty.device(),
            QLatin1Char('='));
        ASSERT_TRUE(ini.save().ok);
        const QString settings = QStringLiteral(
            "Port=%1\r\nBaseType=%2\r\nGridLo=1\r\nGridHi=%3\r\nDuplicate=False\r\nOffSet=0\r\n"
            "PopUpOn=False\r\nPopup=0\r\nHow many=10\r\nLo=1\r\nHi=%3\r\nClose=0\r\nClosePercent=100\r\n"
            "ScrollingDisplay=False\r\n")
                                     .arg(kComPort)
                                     .arg(QString::fromLatin1(GetParam().baseType))
                                     .arg(GetParam().gridHi);
        const QString encrypted
            = crypto::EncryptText(QString::fromLatin1(kDefaultPortFilePassword), settings);
        ASSERT_TRUE(writeWholeFile(tallix::installFolder() + QStringLiteral("port.tlc"), encrypted).ok);
        PadhostWithSlideHost::SetUp();
    }

    // Every answer the data item has held.
    QSet<std::pair<int, int>> answers() const
    {
        static const QRegularExpression answer(QStringLiteral("\\[(\\d+);(-?\\d+)\\]"));
        QSet<std::pair<int, int>> found;
        for (const QString &text : m_texts) {
            for (const QRegularExpressionMatch &m : answer.globalMatch(text))
                found.insert({m.captured(1).toInt(), m.captured(2).toInt()});
        }
        return found;
    }

    Pty m_pty;
};

TEST_P(PadhostWire, PassesEveryAnswerOfANoisyStreamAndNoOther)
{
    const WireCase &c = GetParam();
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("options=9")), dde::DdeError::None);
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("StartVote")), dde::DdeError::None);
    if (QByteArray(c.baseType).startsWith("FW")) {
        // The vote start opens the base's port and sends its set-up.
        ASSERT_TRUE(ppt::testing::waitFor([&] { return m_pty.received().contains("RSAK9"); }, 20000))
            << m_pty.received().toStdString();
    }
    // Commands run in order: once BASEINFO is answered the vote is running.
    ask(QStringLiteral("BASEINFO"));
    m_pty.send(c.stream);
    ASSERT_TRUE(ppt::testing::waitFor([&] { return answers().contains(c.answers); }, 20000))
        << m_texts.join('|').toStdString();
    EXPECT_EQ(answers(), c.answers) << m_texts.join('|').toStdString();
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Receivers, PadhostWire,
    ::testing::Values(WireCase{"Pdk",
                          "PDK",
                          300,
                          "A"
                          "xyFDz3w"
                          "#"
                          "xyFCz2w"
                          "\r\n"
                          "xyEDz0w"
                          "7"
                          "xyE2z1w",
                          {{1, 1}, {2, 2}, {18, 4}, {17, 3}}},
        WireCase{"ResponseCard",
            "RESPONSECARD",
            300,
            "7"
            "0000123"
            "12345"
            "0002983"
            "#"
            "0000454"
            "5"
            "0000011",
            {{12, 3}, {298, 3}, {45, 4}, {1, 1}}},
        WireCase{"Fleetwood",
            "FWSR",
            50,
            "REPLY" + fleetwoodLine({{1, '3'}, {2, '2'}}) + QByteArray("\0", 1) + "REPLY K9"
                + fleetwoodLine({{7, '5'}}),
            {{1, 3}, {2, 2}, {7, 5}}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::drivers::testing

/*
 * Runs the sound player against four kinds of file name and checks that it neither plays nor
 * complains where there is no audio device. Each case writes its file into a temporary folder,
 * then drives one player through naming, playing, stopping and being dropped. A Said object takes
 * over the process-wide Qt message handler meanwhile, so warnings raised along the way can be
 * counted afterwards. What is asserted about playing and messages depends on whether the machine
 * has an output device.
 */
#include "platform/sound/MediaPlayer.h"
#include "platform/system/Wait.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using tallix::sound::MediaPlayer;

namespace {

// A global, because a Qt message handler is a plain function pointer and can carry no object.
QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug and info lines pass uncounted, which covers the player's own note on a file it cannot
    // play.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages << message;
}

// Messages of the player at warning level and above while it lives.
class Said
{
public:
    Said()
    {
        g_messages.clear();
        // The player's device query swaps in a handler of its own and then puts this one back, so
        // the warnings of that query are not recorded here.
        m_previous = qInstallMessageHandler(recordMessage);
    }
    ~Said() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return g_messages; }

private:
    QtMessageHandler m_previous = nullptr;
};

// A quarter of a second of silence as 8 kHz 16-bit mono PCM.
QByteArray silentWave()
{
    // At 8000 samples a second, 2000 samples last 0.25 s and take 4000 bytes.
    const quint32 samples = 2000;
    QByteArray data;
    const auto put32 = [&data](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    };
    const auto put16 = [&data](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    };
    data.append("RIFF");
    // The size field counts what follows it: 36 bytes of remaining header plus 4000 of data gives
    // 4036, in a file of 4044 bytes.
    put32(36 + samples * 2);
    data.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    data.append("data");
    put32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    return data;
}

struct SoundCase
{
    const char *name;
    const char *file;  // empty: no file name at all
    QByteArray content;  // null: the file is not there
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class MediaPlayerTest : public ::testing::TestWithParam<SoundCase>
{
};

TEST_P(MediaPlayerTest, PlaysOrStaysSilentWithoutAWord)
{
    const SoundCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path;
    if (*c.file) {
        path = dir.filePath(QString::fromLatin1(c.file));
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
    }
    // Declared outside the block, so that messages from the player's destructor are recorded too.
    Said said;
    {
        MediaPlayer player;
        EXPECT_TRUE(player.fileName().isEmpty());
        player.setFileName(path);
        EXPECT_EQ(player.fileName(), path);
        EXPECT_FALSE(player.playing());  // a name alone plays nothing
        player.play();
        tallix::pumpFor(50);
        // With a device the outcome depends on the file and on timing, so nothing is asserted
        // then.
        if (!MediaPlayer::audioOutputAvailable()) {
            EXPECT_FALSE(player.playing());
        }
        player.stop();
        tallix::pumpFor(20);
        EXPECT_FALSE(player.playing());
        // Played again after a stop, then dropped while it may still play.
        player.play();
    }
    if (!MediaPlayer::audioOutputAvailable()) {
        EXPECT_TRUE(said.messages().isEmpty()) << said.messages().join(QLatin1Char('\n')).toStdString();
    }
}

// The broken file gives its length, 16, because the text holds zero bytes and would otherwise end
// at the first. The lambda makes the case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(Files, MediaPlayerTest,
    ::testing::Values(SoundCase{"NoFileName", "", QByteArray()},
        SoundCase{"MissingFile", "gone.wav", QByteArray()},
        SoundCase{"BrokenFile", "broken.wav", QByteArray("RIFF\x10\0\0\0WAVEjunk", 16)},
        SoundCase{"SilentWave", "quiet.wav", silentWave()}),
    [](const ::testing::TestParamInfo<SoundCase> &info) { return std::string(info.param.name); });

TEST(MediaPlayer, ANewNameStopsTheOldSound)
{
    MediaPlayer player;
    player.setFileName(QStringLiteral("/nowhere/a.wav"));
    player.play();
    player.setFileName(QStringLiteral("/nowhere/b.wav"));
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.fileName(), QStringLiteral("/nowhere/b.wav"));
    // Without a name, play() returns before it touches any player.
    player.setFileName(QString());
    EXPECT_TRUE(player.fileName().isEmpty());
    player.play();
    EXPECT_FALSE(player.playing());
}

}  // namespace

#include "platform/sound/MediaPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace tallix::sound {

namespace {

Q_LOGGING_CATEGORY(lcSound, "tallix.sound", QtWarningMsg)

// The back end decodes in the process itself; the GStreamer one needs plug-ins that a machine
// may lack and then fails inside the player. A choice made outside the program is kept.
void chooseBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// The device query of the audio service warns on its own when no sound server runs; a machine
// without sound is an ordinary case here, so the warnings of that one query are dropped.
QtMessageHandler g_previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg && g_previousHandler)
        g_previousHandler(type, context, message);
}

bool queryAudioOutput()
{
    chooseBackend();
    g_previousHandler = qInstallMessageHandler(quietHandler);
    const bool available = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return available;
}

}  // namespace

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent)
{ }

MediaPlayer::~MediaPlayer()
{
    if (m_player)
        m_player->stop();
}

bool MediaPlayer::audioOutputAvailable()
{
    static const bool available = queryAudioOutput();
    return available;
}

void MediaPlayer::setFileName(const QString &path)
{
    if (path == m_fileName)
        return;
    if (m_player)
        m_player->stop();
    m_fileName = path;
    m_sourceSet = false;
}

bool MediaPlayer::ensurePlayer()
{
    if (m_player)
        return true;
    if (!audioOutputAvailable())
        return false;
    m_output = std::make_unique<QAudioOutput>();
    m_player = std::make_unique<QMediaPlayer>();
    m_player->setAudioOutput(m_output.get());
    connect(
        m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &why) {
            qCDebug(lcSound).noquote() << "cannot play" << m_fileName << ":" << why;
        });
    return true;
}

void MediaPlayer::play()
{
    if (m_fileName.isEmpty() || !ensurePlayer())
        return;
    if (!m_sourceSet) {
        m_player->setSource(QUrl::fromLocalFile(m_fileName));
        m_sourceSet = true;
    }
    m_player->setPosition(0);
    m_player->play();
}

void MediaPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool MediaPlayer::playing() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

}  // namespace tallix::sound

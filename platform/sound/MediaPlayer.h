#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace tallix::sound {

// Plays one sound file, as a form's media player control does: a file name (empty when none is
// set), play and stop. Setting the name loads nothing and plays nothing. Without an audio output
// device the player stays silent and says nothing; a file that cannot be played is passed over
// the same way.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &path);
    void play();
    void stop();
    // Sound is being played at the moment.
    bool playing() const;

    // Whether the machine has an audio output device (asked once per process).
    static bool audioOutputAvailable();

private:
    bool ensurePlayer();

    QString m_fileName;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_sourceSet = false;
};

}  // namespace tallix::sound

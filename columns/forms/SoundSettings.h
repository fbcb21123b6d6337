#pragma once

#include "columns/forms/SetupSection.h"

#include <QString>

namespace tallix::sound {
class MediaPlayer;
}

namespace tallix::columns {

class SetupForm;

// True when a sound file names a regular file on this machine; a URL never does.
bool IsLocalSoundFile(const QString &path);

// The editor's settings of the vote's sound: the file the vote plays, and a player to hear it
// (it plays only when asked).
class SoundSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    ~SoundSettings() override;
    void build() override;

    // Shows the vote's sound: its file name, and the player when the file is there.
    void ShowSoundFile();
    // The player made ready for the file, shown and enabled.
    void giveToPlayer(const QString &path);

    // 0 browse, 1 clear.
    void cmd_sound_Click(int index);

    // What the window shows for no sound, and the open dialog's filter.
    struct Texts
    {
        QString none;
        QString filter = QStringLiteral("Sounds (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid");
    };
    void setTexts(Texts texts) { m_texts = std::move(texts); }

    sound::MediaPlayer &player() const { return *m_player; }

private:
    void browse();
    void clear();

    sound::MediaPlayer *m_player = nullptr;
    Texts m_texts;
};

}  // namespace tallix::columns

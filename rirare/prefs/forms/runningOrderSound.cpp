// The Preferences window's end-of-vote sound: its file and the preview player.
#include "rirare/prefs/forms/runningOrderFrm.h"

#include "common/Prompt.h"
#include "platform/sound/MediaPlayer.h"
#include "rirare/store/MtxCodec.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tallix::rirare {

// The path must name an existing file, so a folder or a missing file fails whatever its ending.
// Only the text after the last dot counts, in either case: "gong.final.MP3" gives "MP3" and
// passes.
bool isSoundFile(const QString &path)
{
    static const QStringList kinds{
        QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("wma"), QStringLiteral("mid")};
    const QFileInfo file(path);
    return file.isFile() && kinds.contains(file.suffix(), Qt::CaseInsensitive);
}

void runningOrderFrm::connectSound()
{
    PreferenceTabs &t = m_tabs;
    // The play handler, soundSwitched and browseSound all use m_player without a null test, so
    // this has to run before any of them can.
    m_player = std::make_unique<sound::MediaPlayer>();
    connect(t.chk_EndOfVoteSound, &QCheckBox::toggled, this, &runningOrderFrm::soundSwitched);
    connect(t.cmd_EndOfVoteSoundBrowse, &QPushButton::clicked, this, &runningOrderFrm::browseSound);
    connect(t.WMP, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            m_player->play();
        else
            m_player->stop();
    });
}

void runningOrderFrm::soundSwitched(bool on)
{
    QToolButton *play = m_tabs.WMP;
    // Releasing a pressed play button fires its toggled handler, which stops the player. A button
    // that is already up fires nothing, hence the explicit stop that follows, before the file name
    // changes.
    play->setChecked(false);
    m_player->stop();
    // Only a sound file goes to the player; any other stored name is passed over.
    m_player->setFileName(on && isSoundFile(m_process.endSoundFile) ? m_process.endSoundFile : QString());
    play->setEnabled(on);
    play->setVisible(on);
}

void runningOrderFrm::browseSound()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Select Sound File");
    options.folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Sounds/OtherSounds");
    options.filter = QStringLiteral("Sounds (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid");
    const std::optional<QString> chosen = prompt().openFileName(options);
    // Cancel keeps the sound there is.
    if (!chosen || chosen->isEmpty())
        return;
    if (!isSoundFile(*chosen)) {
        const TopMostLift lift(this);
        prompt().msgBox(QStringLiteral("Please choose a sound file (.wav, .mp3, .wma or .mid)."),
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    // The choice goes into m_process as soon as the dialog closes, with its full path; the text
    // box gets only the file name. The player is then stopped and given the new file, so playing
    // it takes a fresh press.
    m_process.endSoundFile = *chosen;
    m_tabs.txt_EndOfVoteSound->setText(QFileInfo(*chosen).fileName());
    m_tabs.WMP->setChecked(false);
    m_player->stop();
    m_player->setFileName(*chosen);
}

}  // namespace tallix::rirare

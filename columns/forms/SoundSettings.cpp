/*
 * Builds the frame that picks, shows and clears the vote's sound, and hands the chosen file to a
 * small player. The full path lives in VoteDefinition.SoundFile in the shared state, while the
 * read-only box shows its last part. build has to run first, since the other methods use the
 * player and the named controls it creates. ShowSoundFile carries the state to the controls; the
 * Browse and Clear buttons go the other way and change the state and the controls together.
 */
#include "columns/forms/SoundSettings.h"

#include "columns/ColumnsState.h"
#include "columns/forms/SetupForm.h"
#include "columns/forms/VoteSetup.h"
#include "common/Prompt.h"
#include "platform/sound/MediaPlayer.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace tallix::columns {

namespace {

// The part after the last "\" or "/".
QString namePart(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare "a.wav" is returned whole (mid
    // from 0). In "C:\snd/a.wav" the later separator wins and "a.wav" is left.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// The part before the last "\" or "/", without it.
QString folderPart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // A bare file name has no folder and gives an empty string; "C:\snd\a.wav" gives "C:\snd".
    return cut < 0 ? QString() : path.left(cut);
}

}  // namespace

bool IsLocalSoundFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // "http:", "file:", "smb:" ... (a one-letter drive such as "C:" is no scheme).
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(path).hasMatch())
        return false;
    // A folder or a missing file gives false here, and a relative path is looked up from the
    // current folder.
    return QFileInfo(path).isFile();
}

SoundSettings::~SoundSettings() = default;

void SoundSettings::build()
{
    // Another set-up window holds the frame; the editor's stands on its "Live Display" tab.
    auto *frame = editor() ? nullptr : form().find<QGroupBox>(S("frame_sound"));
    if (!frame) {
        frame = new QGroupBox(S("Sound"), editor() ? setup().tabPage(5) : &window());
        frame->setObjectName(S("frame_sound"));
    }
    // A frame found by name must come without a layout: Qt does not put a second one on a widget.
    auto *layout = new QGridLayout(frame);

    auto *name = new QLineEdit(S("txt_sound"), frame);
    name->setObjectName(S("txt_sound"));
    name->setReadOnly(true);
    layout->addWidget(name, 0, 0, 1, 2);
    // "C&lear": Alt+C stays with the wizard's "&Cancel".
    const char *const captions[] = {"&Browse", "C&lear"};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(S(captions[i]), frame);
        button->setObjectName(controlName(S("cmd_sound"), i));
        layout->addWidget(button, 1, i);
        onClick(button, [this, i] { cmd_sound_Click(i); });
    }

    // The preview player: it plays when its Play is pressed, never by itself.
    m_player = new sound::MediaPlayer(this);
    auto *wmp = new QWidget(frame);
    wmp->setObjectName(S("WMP"));
    auto *wmpLayout = new QHBoxLayout(wmp);
    wmpLayout->setContentsMargins(0, 0, 0, 0);
    auto *play = new QPushButton(S("Play"), wmp);
    play->setObjectName(S("WMP_Play"));
    auto *stop = new QPushButton(S("Stop"), wmp);
    stop->setObjectName(S("WMP_Stop"));
    wmpLayout->addWidget(play);
    wmpLayout->addWidget(stop);
    connect(play, &QPushButton::clicked, m_player, [this] { m_player->play(); });
    connect(stop, &QPushButton::clicked, m_player, [this] { m_player->stop(); });
    // Hidden until giveToPlayer has a file for it.
    wmp->hide();
    layout->addWidget(wmp, 2, 0, 1, 2);

    // The editor fills the name box when it loads a vote, through ShowSoundFile. Another window
    // gets the "no sound" text here, so setTexts has to be called before build for its text to
    // appear.
    if (editor())
        setup().tabLayout(5)->addWidget(frame);
    else
        form().setText(S("txt_sound"), -1, m_texts.none);
}

void SoundSettings::giveToPlayer(const QString &path)
{
    m_player->setFileName(path);
    form().setEnabled(S("WMP"), -1, true);
    form().setVisible(S("WMP"), -1, true);
}

void SoundSettings::ShowSoundFile()
{
    const QString &file = state().VoteDefinition.SoundFile;
    if (IsLocalSoundFile(file)) {
        form().setText(S("txt_sound"), -1, namePart(file));
        giveToPlayer(file);
        return;
    }
    form().setText(S("txt_sound"), -1, m_texts.none);
    // The player offers only a sound the vote has.
    m_player->stop();
    m_player->setFileName(QString());
    form().setVisible(S("WMP"), -1, false);
}

void SoundSettings::cmd_sound_Click(int index)
{
    if (index == 0)
        browse();
    else if (index == 1)
        clear();
}

void SoundSettings::browse()
{
    // A file dialog can change the current folder of the whole process, so it is noted here and
    // put back at the end, also after a cancel.
    const QString remembered = QDir::currentPath();
    const QString &current = state().VoteDefinition.SoundFile;
    FileDialogOptions options;
    options.title = S("Select Sound File");
    options.folder = current.isEmpty() ? state().InstallFolder + S("sounds") : folderPart(current);
    options.filter = m_texts.filter;
    options.filterIndex = 1;
    const std::optional<QString> chosen = prompt().openFileName(options);
    // A URL is no sound file of this machine: taken as no choice.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // A cancelled dialog, an empty name and a URL all leave the vote's sound as it was.
    if (chosen && !chosen->isEmpty() && !scheme.match(*chosen).hasMatch()) {
        state().VoteDefinition.SoundFile = *chosen;
        form().setText(S("txt_sound"), -1, namePart(*chosen));
        if (IsLocalSoundFile(*chosen))
            giveToPlayer(*chosen);
    }
    QDir::setCurrent(remembered);
}

void SoundSettings::clear()
{
    // Stopped before the player is hidden, or the sound would run on with its Stop button out of
    // reach.
    m_player->stop();
    form().setVisible(S("WMP"), -1, false);
    state().VoteDefinition.SoundFile.clear();
    form().setText(S("txt_sound"), -1, m_texts.none);
}

}  // namespace tallix::columns

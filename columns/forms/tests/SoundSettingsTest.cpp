/*
 * Checks how the vote editor treats a vote's sound: which paths count as a sound file, what the
 * text box and the player show, and what Browse and Clear write back. The tests call
 * ShowSoundFile() or press the form's buttons with the file dialog answered in advance, then
 * compare def().SoundFile, the txt_sound text and the player. These three may differ, because a
 * path that cannot be used can stay in the vote without being shown or loaded. The last test takes
 * the sound from a stored vote.
 */
#include "columns/forms/SoundSettings.h"
#include "columns/forms/tests/SettingsFixture.h"
#include "platform/sound/MediaPlayer.h"

#include <QUrl>

using namespace tallix;
using namespace tallix::columns;

namespace {

// Keeps the folder each file dialog starts in.
class FolderPrompt : public tallix::testing::ScopedPrompt
{
public:
    // Notes the folder before passing the call on, so a cancelled dialog leaves its entry too.
    std::optional<QString> openFileName(const FileDialogOptions &options) override
    {
        folders << options.folder;
        return ScopedPrompt::openFileName(options);
    }
    // One entry per dialog in the order they opened; at(1) is the second dialog of a test.
    QStringList folders;
};

class SoundSettingsTest : public tallix::columns::testing::SettingsFixture
{
protected:
    SoundSettingsTest()
    {
        open();
        // Four letters are enough for content, as the tests need the file to exist and not to
        // play.
        writeText(QStringLiteral("bell.wav"), QStringLiteral("RIFF"));
        QDir().mkpath(state.InstallFolder + QStringLiteral("sounds"));
    }
    SoundSettings &section() { return setup->soundSettings(); }
    sound::MediaPlayer &player() { return section().player(); }
};

TEST_F(SoundSettingsTest, TheVotesSoundIsShownAndOfferedOnlyWhenItIsAFileHere)
{
    struct Case
    {
        QString soundFile;
        QString shown;  // txt_sound
        bool player;
    };
    const QString bell = pathOf(QStringLiteral("bell.wav"));
    const Case cases[] = {
        {bell, QStringLiteral("bell.wav"), true},
        {pathOf(QStringLiteral("gone.wav")), QString(), false},
        {QString(), QString(), false},
        {QUrl::fromLocalFile(bell).toString(), QString(), false},  // file:///...
        {QStringLiteral("http://example.com/bell.wav"), QString(), false},
        {QStringLiteral("C:\\sounds\\bell.wav"), QString(), false},
        {folder(), QString(), false},  // a folder is no sound
    };
    // One editor serves all the rows. The first loads the player, so the second also shows that a
    // missing file empties it again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.soundFile.toStdString());
        def().SoundFile = c.soundFile;
        section().ShowSoundFile();
        EXPECT_EQ(text("txt_sound"), c.shown);
        EXPECT_EQ(shown("WMP"), c.player);
        EXPECT_EQ(player().fileName(), c.player ? c.soundFile : QString());
        EXPECT_FALSE(player().playing());  // nothing plays by itself
        EXPECT_EQ(def().SoundFile, c.soundFile);  // the vote keeps its setting
    }
}

TEST_F(SoundSettingsTest, BrowseStartsInTheSoundsFolderOrBesideTheSoundAndKeepsTheCurrentFolder)
{
    const QString current = QDir::currentPath();
    const QString other = pathOf(QStringLiteral("other"));
    QDir().mkpath(other);
    ASSERT_TRUE(writeWholeFile(other + QStringLiteral("/horn.mp3"), QStringLiteral("ID3")).ok);

    FolderPrompt prompt;
    prompt.answerOpenFile(other + QStringLiteral("/horn.mp3"), QStringLiteral("Select Sound File"));
    // Index 0 of cmd_sound is Browse and index 1 is Clear.
    form().press(QStringLiteral("cmd_sound"), 0);
    ASSERT_EQ(prompt.asked().size(), 1);
    // The vote has no sound yet, so the dialog falls back to the sounds folder of the
    // installation.
    EXPECT_EQ(prompt.folders.at(0), state.InstallFolder + QStringLiteral("sounds"));
    EXPECT_EQ(def().SoundFile, other + QStringLiteral("/horn.mp3"));
    EXPECT_EQ(text("txt_sound"), QStringLiteral("horn.mp3"));
    EXPECT_TRUE(shown("WMP"));
    EXPECT_FALSE(player().playing());
    // Relative paths depend on the process's current folder, so choosing a file elsewhere must not
    // move it.
    EXPECT_EQ(QDir::currentPath(), current);

    // Cancel: nothing changes; the dialog started beside the sound.
    prompt.answerOpenFile(std::nullopt);
    form().press(QStringLiteral("cmd_sound"), 0);
    EXPECT_EQ(prompt.folders.at(1), other);
    EXPECT_EQ(def().SoundFile, other + QStringLiteral("/horn.mp3"));
    EXPECT_EQ(QDir::currentPath(), current);

    // A name that is not there is kept and shown, without the player taking it.
    prompt.answerOpenFile(other + QStringLiteral("/typed.wav"));
    form().press(QStringLiteral("cmd_sound"), 0);
    // Browse differs here from ShowSoundFile(), which leaves the box empty for a missing file.
    EXPECT_EQ(def().SoundFile, other + QStringLiteral("/typed.wav"));
    EXPECT_EQ(text("txt_sound"), QStringLiteral("typed.wav"));
    // The player still holds the file of the first choice, so the vote and the player name
    // different files at this point.
    EXPECT_EQ(player().fileName(), other + QStringLiteral("/horn.mp3"));

    // A URL is never taken for the vote's sound.
    prompt.answerOpenFile(QStringLiteral("https://example.com/x.wav"));
    form().press(QStringLiteral("cmd_sound"), 0);
    // A missing local file was accepted above, but a URL is dropped and the vote stays at
    // typed.wav.
    EXPECT_EQ(def().SoundFile, other + QStringLiteral("/typed.wav"));

    // Clear, then Browse starts in the sounds folder again.
    form().press(QStringLiteral("cmd_sound"), 1);
    EXPECT_TRUE(def().SoundFile.isEmpty());
    EXPECT_TRUE(text("txt_sound").isEmpty());
    EXPECT_FALSE(shown("WMP"));
    prompt.answerOpenFile(std::nullopt);
    form().press(QStringLiteral("cmd_sound"), 0);
    // With the sound cleared there is no file to start beside, so the first folder is used again.
    EXPECT_EQ(prompt.folders.last(), state.InstallFolder + QStringLiteral("sounds"));
    EXPECT_EQ(QDir::currentPath(), current);
}

TEST(SoundFileTest, OnlyARegularFileOfThisMachineIsASoundFile)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(writeWholeFile(wav, QStringLiteral("RIFF")).ok);
    EXPECT_TRUE(IsLocalSoundFile(wav));
    EXPECT_FALSE(IsLocalSoundFile(QString()));
    EXPECT_FALSE(IsLocalSoundFile(dir.path()));
    // This names the very file that passed above, so the form of the text decides and not whether
    // the file exists.
    EXPECT_FALSE(IsLocalSoundFile(QStringLiteral("file://") + wav));
    EXPECT_FALSE(IsLocalSoundFile(QStringLiteral("smb://host/share/a.wav")));
}

}  // namespace

namespace {

using StoredSoundVoteTest = tallix::columns::testing::SettingsFixture;

TEST_F(StoredSoundVoteTest, AStoredVoteShowsItsSoundWithoutPlayingIt)
{
    writeText(QStringLiteral("gong.wav"), QStringLiteral("RIFF"));
    formats::VoteDefinition vote = columnVote(3);
    // Set before openStored(), so the path comes to the editor with the vote. The box and the
    // player have to be filled by opening alone, as the test does not call ShowSoundFile().
    vote.SoundFile = pathOf(QStringLiteral("gong.wav"));
    openStored(QStringLiteral("s.tlx"), vote);
    EXPECT_EQ(text("txt_sound"), QStringLiteral("gong.wav"));
    EXPECT_TRUE(shown("WMP"));
    EXPECT_EQ(setup->soundSettings().player().fileName(), pathOf(QStringLiteral("gong.wav")));
    EXPECT_FALSE(setup->soundSettings().player().playing());
}

}  // namespace

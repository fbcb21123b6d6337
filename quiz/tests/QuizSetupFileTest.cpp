/*
 * Saves quiz settings to a set-up file and loads them back, and loads hand-written files of an
 * older or shorter form. Loading fills a settings object that may already hold values, so the
 * tests check both what a file overrides and what it leaves standing. Failed saves must return a
 * message and leave the target as it was. The last test covers the per-place layout arrays, whose
 * length follows the number of places shown.
 */
#include "quiz/QuizSetupFile.h"
#include "quiz/tests/QuizFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDevice>

namespace tallix::quiz {
namespace {

class QuizSetupFileTest : public testing::QuizFolder
{
protected:
    // Loading drops votes that are not in the folder, so the votes named by the tests have to
    // exist before a set-up file is read.
    void SetUp() override
    {
        for (const char *name : {"q1.tlx", "q2.tlx", "q3.tlx"})
            writeVote(QString::fromLatin1(name), QStringLiteral("1"));
    }

    // Gives many fields a value other than the default, so that a field lost on saving or loading
    // shows up as a difference.
    QuizSettings sample() const
    {
        QuizSettings s;
        s.Votes = {QStringLiteral("q1.tlx"), QStringLiteral("q3.tlx")};
        s.KeypadsShown = 3;
        s.Area = {0.5f, 0.25f, -1, -1};
        // Sizes the per-place arrays from KeypadsShown, so it has to come after that is set and
        // before a row is written. With 3 places, rows 0 and 2 keep -1 as their positions.
        ResetQuizLayoutArrays(s);
        s.RowTextLayout[1] = {{0.1, 0.2}, {0.7, 0.2}};
        s.BoardTextColour = 0x00FF00;
        s.BoardFontName = QStringLiteral("Courier New");
        s.BoardFontBold = true;
        s.BoardFontSize = 30;
        s.BoardFontStrikethrough = true;
        s.OnFinish = 0;
        s.AutoStart = false;
        s.UseWeightings = 1;
        s.ShowOnlyMaxScorers = true;
        s.KeypadsStartFrom = 2;
        // The comma and the quotes are the characters that separate and enclose fields in the
        // file, so these texts break if they are written without escaping or split carelessly.
        s.TextToAdd = {QStringLiteral("Score, \"so far\": "), QStringLiteral(" pts, total")};
        return s;
    }
};

TEST_F(QuizSetupFileTest, SavedSettingsComeBackWholeWithTheirTexts)
{
    const QuizSettings saved = sample();
    ASSERT_TRUE(SaveQuizSetup(path(QStringLiteral("quiz.quz")), saved).ok);
    QuizSettings loaded;
    const QuizSetupLoad load = LoadQuizSetup(path(QStringLiteral("quiz.quz")), folder(), loaded);
    EXPECT_TRUE(load.found);
    EXPECT_EQ(load.autoStartChecked, std::optional<bool>(false));
    EXPECT_EQ(loaded.Votes, saved.Votes);
    EXPECT_EQ(loaded.KeypadsShown, 3);
    EXPECT_FLOAT_EQ(loaded.Area.Width, 0.5f);
    EXPECT_FLOAT_EQ(loaded.Area.Top, -1);
    ASSERT_EQ(loaded.RowTextLayout.size(), 3);
    EXPECT_DOUBLE_EQ(loaded.RowTextLayout[1].score.x, 0.7);
    // Row 0 was never placed; its -1 must survive the round trip and not turn into a real
    // position.
    EXPECT_DOUBLE_EQ(loaded.RowTextLayout[0].label.x, -1);
    EXPECT_EQ(loaded.BoardTextColour, 0x00FF00);
    EXPECT_EQ(loaded.BoardFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(loaded.BoardFontBold, std::optional<bool>(true));
    EXPECT_EQ(loaded.BoardFontSize, 30);
    EXPECT_TRUE(loaded.BoardFontStrikethrough);
    EXPECT_EQ(loaded.OnFinish, 0);
    EXPECT_FALSE(loaded.AutoStart);
    EXPECT_EQ(loaded.UseWeightings, 1);
    EXPECT_TRUE(loaded.ShowOnlyMaxScorers);
    EXPECT_EQ(loaded.ShowParticipantLabels, 1);
    EXPECT_EQ(loaded.KeypadsStartFrom, 2);
    // Texts holding "," or a quote are not cut.
    EXPECT_EQ(loaded.TextToAdd[0], saved.TextToAdd[0]);
    EXPECT_EQ(loaded.TextToAdd[1], saved.TextToAdd[1]);
}

TEST_F(QuizSetupFileTest, FileOfTheOlderLayoutLoadsWithItsDefaults)
{
    // Nine records, no font set: the bold field is empty; a deleted vote and names reaching out
    // of the folder are dropped.
    writeFile(QStringLiteral("old.quz"),
        QStringLiteral("4\r\n\"Q2.tlx\"\r\n\"gone.tlx\"\r\n\"../q1.tlx\"\r\n\"sub\\q3.tlx\"\r\n"
                       "0,.25,0,0,0\r\n20,20,255\r\n\"Arial\",,#FALSE#,0\r\n1,1\r\n1\r\n\"autostart=True\"\r\n"));
    QuizSettings loaded;
    // The file has no record for these texts. Setting them beforehand shows that loading leaves
    // them alone and does not blank them.
    loaded.TextToAdd = {QStringLiteral("a"), QStringLiteral("b")};
    const QuizSetupLoad load = LoadQuizSetup(path(QStringLiteral("old.quz")), folder(), loaded);
    // The vote on disk is q2.tlx: the name is matched without regard to case and kept as the file
    // spells it.
    EXPECT_EQ(loaded.Votes, QStringList{QStringLiteral("Q2.tlx")});
    EXPECT_EQ(loaded.KeypadsShown, 5);  // a stored 0
    EXPECT_EQ(loaded.RowTextLayout.size(), 5);
    EXPECT_FLOAT_EQ(loaded.Area.Left, 0.25f);
    EXPECT_EQ(loaded.BoardTextColour, 255);
    EXPECT_FALSE(loaded.BoardFontBold.has_value());
    EXPECT_EQ(loaded.BoardFontSize, 0);
    EXPECT_EQ(load.autoStartChecked, std::optional<bool>(true));
    EXPECT_EQ(loaded.UseWeightings, 0);
    EXPECT_FALSE(loaded.ShowNumberOfMaxScorers);
    EXPECT_EQ(loaded.KeypadsStartFrom, 1);
    EXPECT_EQ(loaded.TextToAdd[0], QStringLiteral("a"));
    EXPECT_EQ(loaded.TextToAdd[1], QStringLiteral("b"));
}

TEST_F(QuizSetupFileTest, WithoutAFileNothingChangesAndTheWizardTakesLowerCase)
{
    // Starts from filled settings, since with default ones a load that reset them would go
    // unnoticed.
    QuizSettings settings = sample();
    EXPECT_FALSE(LoadQuizSetup(path(QStringLiteral("none.quz")), folder(), settings).found);
    EXPECT_EQ(settings.Votes.size(), 2);
    EXPECT_EQ(settings.KeypadsShown, 3);

    writeFile(QStringLiteral("w.quz"), QStringLiteral("1\r\n\"Q2.TLX\"\r\n"));
    QuizSettings wizard;
    // The last argument asks for lower-case names, as opposed to the spelling kept in the
    // older-layout test. The file ends right after its vote names, and the votes are still taken.
    LoadQuizSetup(path(QStringLiteral("w.quz")), folder(), wizard, true);
    EXPECT_EQ(wizard.Votes, QStringList{QStringLiteral("q2.tlx")});
}

TEST_F(QuizSetupFileTest, ReadOnlyFileIsLeftAsItWasAndSaysSo)
{
    const QString file = path(QStringLiteral("quiz.quz"));
    writeFile(QStringLiteral("quiz.quz"), QStringLiteral("old\r\n"));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Remembered because a save must not lift the write protection to get its way; both the
    // content and the permissions are compared afterwards.
    const QFileDevice::Permissions before = QFileInfo(file).permissions();
    const QuizSetupSave save = SaveQuizSetup(file, sample());
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.message, file + QStringLiteral(" is read only - not saving quiz setup"));
    EXPECT_EQ(read(QStringLiteral("quiz.quz")), QStringLiteral("old\r\n"));
    EXPECT_EQ(QFileInfo(file).permissions(), before);
}

TEST_F(QuizSetupFileTest, FailedWriteIsReportedAsAFailure)
{
    // A folder that is not there, and a target taken by a folder (it stays as it is).
    const QuizSetupSave missing = SaveQuizSetup(path(QStringLiteral("gone/quiz.quz")), sample());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("could not be saved"))) << missing.message.toStdString();
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("taken.quz")));
    EXPECT_FALSE(SaveQuizSetup(path(QStringLiteral("taken.quz")), sample()).ok);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("taken.quz"))).isDir());
}

TEST(QuizLayoutArrays, ANewNumberOfPlacesKeepsThePlacesThatRemain)
{
    QuizSettings s;
    ResetQuizLayoutArrays(s);
    ASSERT_EQ(s.RowTextLayout.size(), 5);
    EXPECT_DOUBLE_EQ(s.RowTextLayout[4].label.x, -1);
    EXPECT_DOUBLE_EQ(s.RowChartSize[4].width, 3000);
    s.RowTextLayout[1] = {{0.2, 0.3}, {0.6, 0.3}};
    // Going from 5 places to 2 and then to 7 keeps row 1, which lies within the smallest size,
    // with its score at 0.6. Rows added on growing start at -1 again, as row 6 shows.
    s.KeypadsShown = 2;
    ResetQuizLayoutArrays(s);
    s.KeypadsShown = 7;
    ResetQuizLayoutArrays(s);
    ASSERT_EQ(s.RowTextLayout.size(), 7);
    EXPECT_DOUBLE_EQ(s.RowTextLayout[1].score.x, 0.6);
    EXPECT_DOUBLE_EQ(s.RowTextLayout[6].label.y, -1);
}

}  // namespace
}  // namespace tallix::quiz

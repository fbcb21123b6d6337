/*
 * Checks that a team quiz set-up survives being written to a file and read back, and what the
 * reader does with short, damaged or out-of-range content. The tests start from one filled sample,
 * save it or take its text from TeamSetupText, and load the result into fresh settings. Several of
 * them edit that text by line number or by exact match, so a change to the order or spelling of
 * the records must be followed here. Each test works in its own temporary folder.
 */
#include "common/Files.h"
#include "team/TeamSetupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

TeamQuizSettings sampleSettings()
{
    TeamQuizSettings s;
    s.TeamsShown = 3;
    // Must come after TeamsShown and before the entries below are set: it prepares the layout
    // arrays for that many places, and entries not set later keep their default, such as the -1
    // read back for the first label.
    ResetTeamLayoutArrays(s);
    // The order of the values is easy to mistake: the second is the height and the fourth the top,
    // as the reading test confirms.
    s.Area = {0.5f, 0.25f, 0.1f, 0.2f};
    s.TextPositions[1].label = {0.1, 0.2};
    s.TeamChartSizes[2] = QSizeF(2000, 500);
    s.FontName = QStringLiteral("Verdana");
    s.FontBold = true;
    s.FontSize = 20;
    s.FontColour = 255;
    s.QuizVotes = {QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")};
    s.Teams = {{QStringLiteral("Red"), QStringLiteral(":3:5:8:12:"), 4}, {QStringLiteral("Blue"), QStringLiteral(":"), 0},
        {QStringLiteral("Green"), QStringLiteral(":7:"), 1}};
    s.AssignedTeamFile = QStringLiteral("teams.tqt");
    s.UseEditedTeamNames = true;
    s.OnFinish = 0;
    s.ScoresDisplay = 2;
    s.Autostart = false;
    s.ResultsDisplay = 1;
    s.BarColour = 255;
    s.UseWeightings = 1;
    s.TextBeforeScore = QStringLiteral("Score ");
    s.TextAfterScore = QStringLiteral(" pts");
    return s;
}

TEST(TeamSetupFile, ASavedSetupReadsBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    const TeamQuizSettings s = sampleSettings();
    ASSERT_TRUE(SaveTeamQuizSetup(path, s).ok);
    // The member line is printed: digits and commas, the last number between blanks.
    EXPECT_TRUE(readWholeFile(path).text.contains(QStringLiteral("\"Red\",4\r\n3,5,8, 12 \r\n\"Blue\",0\r\n\"Green\",1\r\n 7 \r\n")))
        << readWholeFile(path).text.toStdString();

    TeamQuizSettings r;
    const TeamSetupLoad load = LoadTeamQuizSetup(path, r);
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.problem.has_value()) << load.problem->toStdString();
    EXPECT_EQ(r.TeamsShown, 3);
    EXPECT_FLOAT_EQ(r.Area.Top, 0.2f);
    EXPECT_FLOAT_EQ(r.Area.Height, 0.25f);
    EXPECT_DOUBLE_EQ(r.TextPositions[1].label.y, 0.2);
    EXPECT_DOUBLE_EQ(r.TextPositions[0].label.x, -1);
    EXPECT_EQ(r.TeamChartSizes[2], QSizeF(2000, 500));
    EXPECT_EQ(r.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(r.FontBold, std::optional<bool>(true));
    EXPECT_EQ(r.FontColour, 255);
    EXPECT_EQ(r.QuizVotes, s.QuizVotes);
    ASSERT_EQ(r.Teams.size(), 3);
    EXPECT_EQ(r.Teams[0].Members, QStringLiteral(":3:5:8:12:"));
    EXPECT_EQ(r.Teams[0].MemberCount, 4);
    EXPECT_EQ(r.Teams[1].MemberCount, 0);
    EXPECT_EQ(r.Teams[2].Name, QStringLiteral("Green"));
    EXPECT_EQ(r.Teams[2].Members, QStringLiteral(":7:"));
    EXPECT_EQ(r.AssignedTeamFile, QStringLiteral("teams.tqt"));
    EXPECT_TRUE(r.UseEditedTeamNames);
    EXPECT_EQ(r.OnFinish, 0);
    EXPECT_EQ(r.ScoresDisplay, 2);
    EXPECT_FALSE(r.Autostart);
    EXPECT_EQ(r.ResultsDisplay, 1);
    EXPECT_EQ(r.BarColour, 255);
    EXPECT_EQ(r.UseWeightings, 1);
    // The blank at the end of this text, and the one at the start of the next, must survive, since
    // they separate the score from the words around it.
    EXPECT_EQ(r.TextBeforeScore, QStringLiteral("Score "));
    EXPECT_EQ(r.TextAfterScore, QStringLiteral(" pts"));
}

TEST(TeamSetupFile, AShortFileKeepsWhatItDoesNotHoldAndBadRecordsGiveOneMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    const QString full = TeamSetupText(sampleSettings());
    // Up to the font record only (area, three positions, spare values, font).
    const QStringList lines = full.split(QStringLiteral("\r\n"));
    // One line for the area, three for the positions, one of spare values and one for the font
    // make six, so the file ends before the votes.
    ASSERT_TRUE(writeWholeFile(path, lines.mid(0, 6).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).ok);
    TeamQuizSettings r;
    // Set before loading to show that the reader leaves alone what the file does not reach.
    // OnFinish below shows the same: the sample has 0, but the default 1 remains.
    r.QuizVotes = {QStringLiteral("kept.tlx")};
    const TeamSetupLoad load = LoadTeamQuizSetup(path, r);
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.problem.has_value());
    EXPECT_EQ(r.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(r.QuizVotes, QStringList{QStringLiteral("kept.tlx")});
    EXPECT_EQ(r.OnFinish, 1);

    // Two unreadable records: one message naming the file.
    QStringList bad = lines;
    // Words where numbers belong, and further down a quote that is never closed: two different
    // ways for a record to be unreadable.
    bad[0] = QStringLiteral("x,y,z");
    bad[5] = QStringLiteral("\"Arial,#FALSE#");
    ASSERT_TRUE(writeWholeFile(path, bad.join(QStringLiteral("\r\n"))).ok);
    TeamQuizSettings b;
    const TeamSetupLoad badLoad = LoadTeamQuizSetup(path, b);
    ASSERT_TRUE(badLoad.problem.has_value());
    EXPECT_TRUE(badLoad.problem->contains(path));
    EXPECT_EQ(b.Teams.size(), 3);  // the rest is still read
}

TEST(TeamSetupFile, NamesThatLeaveThePresentationFolderAreDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    TeamQuizSettings s = sampleSettings();
    QString text = TeamSetupText(s);
    // The text is changed after it has been made, so the bad names reach the reader whatever the
    // writer does with them. The refused vote drops out of the list and q1.tlx stays, while the
    // refused team file leaves an empty name.
    text.replace(QStringLiteral("\"q2.tlx\""), QStringLiteral("\"../q2.tlx\""));
    text.replace(QStringLiteral("\"teams.tqt\""), QStringLiteral("\"C:\\\\x\\\\teams.tqt\""));
    ASSERT_TRUE(writeWholeFile(path, text).ok);
    TeamQuizSettings r;
    LoadTeamQuizSetup(path, r);
    EXPECT_EQ(r.QuizVotes, QStringList{QStringLiteral("q1.tlx")});
    EXPECT_TRUE(r.AssignedTeamFile.isEmpty());
}

TEST(TeamSetupFile, AWizardStartKeepsAssignedTeamNamesButNotTheirMembers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    ASSERT_TRUE(SaveTeamQuizSetup(path, sampleSettings()).ok);
    TeamQuizSettings r;
    // The last argument asks for a wizard start. Red was saved with four members and comes back
    // with its name, a count of 0 and an empty member text.
    LoadTeamQuizSetup(path, r, true);
    ASSERT_EQ(r.Teams.size(), 3);
    EXPECT_EQ(r.Teams[0].Name, QStringLiteral("Red"));
    EXPECT_EQ(r.Teams[0].MemberCount, 0);
    EXPECT_TRUE(r.Teams[0].Members.isEmpty());
}

TEST(TeamSetupFile, AReadOnlySetupIsNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    ASSERT_TRUE(writeWholeFile(path, QStringLiteral("old")).ok);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const TeamSetupSave save = SaveTeamQuizSetup(path, sampleSettings());
    EXPECT_FALSE(save.ok);
    EXPECT_EQ(save.message, path + QStringLiteral(" is read only - not saving quiz setup"));
    // The old content shows that the save gave up before it opened the file for writing, which
    // would have emptied it.
    EXPECT_EQ(readWholeFile(path).text, QStringLiteral("old"));
}

TEST(TeamSetupFile, AChartSizeOfNothingReadsAsTheStandardSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("team.tqz"));
    TeamQuizSettings s = sampleSettings();
    s.TeamChartSizes[0] = QSizeF(0, 0);
    s.ResultsDisplay = 1;
    QString text = TeamSetupText(s);
    // The display value stands on the line just before the first chart size, so the 0,0 set above
    // helps to find it. If the match failed, the value would stay 1 and the last check would
    // notice.
    text.replace(QStringLiteral("\r\n1\r\n0,0\r\n"), QStringLiteral("\r\n5\r\n0,0\r\n"));  // results display 5
    ASSERT_TRUE(writeWholeFile(path, text).ok);
    TeamQuizSettings r;
    LoadTeamQuizSetup(path, r);
    // A size of nothing is replaced by 3000 by 800, and the unknown display value 5 falls back to
    // 0.
    EXPECT_EQ(r.TeamChartSizes[0], QSizeF(3000, 800));
    EXPECT_EQ(r.ResultsDisplay, 0);
}

}  // namespace
}  // namespace tallix::team

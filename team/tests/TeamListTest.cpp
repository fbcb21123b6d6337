/*
 * Checks the text form of team lists: one line per team, its name, a comma and its keypads between
 * colons. A single member is picked out of such a list, whole texts are parsed into teams with
 * their counts, and a saved file is read back. The save test also shows that a refused save leaves
 * the earlier file untouched.
 */
#include "common/Files.h"
#include "team/TeamList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::team {
namespace {

TEST(TeamList, GetTeamMemberReadsAMemberWithOrWithoutOuterColons)
{
    EXPECT_EQ(GetTeamMember(QStringLiteral(":3:5:12:"), 2), 5);
    EXPECT_EQ(GetTeamMember(QStringLiteral("3:5:12:"), 3), 12);
    EXPECT_EQ(GetTeamMember(QStringLiteral(":"), 1), 0);
    // Places count from 1. Place 0, a place past the last member and an empty list all give 0.
    EXPECT_EQ(GetTeamMember(QStringLiteral(":3:5:12:"), 0), 0);
    EXPECT_EQ(GetTeamMember(QStringLiteral(":3:5:12:"), 4), 0);
}

TEST(TeamList, ATeamFileReadsItsTeamsAndCountsTheirMembers)
{
    struct Case
    {
        const char *text;
        int teams;
    };
    const Case cases[] = {
        {"Red,:3:5:12:\r\nBlue,:\r\nGreen,:7:\r\n", 3},
        {"Red,:3:5:12:\r\nBlue,:\r\nGreen,:7:", 3},  // no line end after the last team
        {"Red,:3:5:12:\r\nBlue,:\r\nGreen,:7:\r\n,", 3},  // a closing "," is no team
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TeamList teams = ParseTeamFile(QString::fromLatin1(c.text));
        // Must hold before teams[0] to teams[2] are read below.
        ASSERT_EQ(teams.size(), c.teams);
        EXPECT_EQ(teams[0].Name, QStringLiteral("Red"));
        EXPECT_EQ(teams[0].MemberCount, 3);
        EXPECT_EQ(teams[1].MemberCount, 0);
        EXPECT_EQ(teams[2].Members, QStringLiteral(":7:"));
        EXPECT_EQ(teams[2].MemberCount, 1);
    }
}

TEST(TeamList, ASavedTeamFileReadsBackAndAFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("my teams.tqt"));
    TeamList teams{{QStringLiteral("Red"), QStringLiteral(":3:5:"), 2}, {QStringLiteral("Blue"), QStringLiteral(":"), 0}};
    ASSERT_TRUE(SaveTeamFile(path, teams).ok);
    // The count is not in the file; parsing works it out again from the colons.
    EXPECT_EQ(readWholeFile(path).text, QStringLiteral("Red,:3:5:\r\nBlue,:\r\n"));
    const TeamList back = ParseTeamFile(readWholeFile(path).text);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].Members, QStringLiteral(":3:5:"));

    // A name with a comma would split its line: refused, the file stays as it was.
    teams[1].Name = QStringLiteral("Blue, the best");
    const TeamFileSave refused = SaveTeamFile(path, teams);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("comma")));
    EXPECT_EQ(readWholeFile(path).text, QStringLiteral("Red,:3:5:\r\nBlue,:\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace tallix::team

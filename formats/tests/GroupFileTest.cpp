/*
 * Checks the one-record group files, which tie a group to a vote file and an answer value, and the
 * save that replaces a vote's groups. A save is given the group files found beforehand, writes the
 * new groups first and only then deletes the listed ones that belong to the same vote and were not
 * written again. That order is what keeps the old groups when a name is refused or a write fails.
 * Each test works in a temporary folder of its own.
 */
#include "formats/GroupFile.h"
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

class GroupFiles : public ::testing::Test
{
protected:
    // Ends in a slash because file names are joined straight onto it.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString text(const QString &name) const { return readWholeFile(dir.filePath(name)).text; }
    QTemporaryDir dir;
};

TEST_F(GroupFiles, RecordIsTheQuotedVoteFileAndTheBareValue)
{
    EXPECT_EQ(
        GroupFileText({QStringLiteral("Question 4.tlx"), 2}), QStringLiteral("\"Question 4.tlx\",2\r\n"));
    // The third member puts quotes round the value. The fourth, used below, does so by itself,
    // even with the third false.
    EXPECT_EQ(GroupFileText({QStringLiteral("Q 7.tlx"), 3, true}), QStringLiteral("\"Q 7.tlx\",\"3\"\r\n"));
    // A merged file's group: one blank after the comma, no line end.
    EXPECT_EQ(GroupFileText({QStringLiteral("MergeInfo.tlx"), 0, false, true}),
        QStringLiteral("\"MergeInfo.tlx\", \"0\""));
    // Other writers quote the value; both read the same.
    for (const QString &record : {QStringLiteral("\"Dept.tlx\",3\r\n"),
             QStringLiteral("\"Dept.tlx\",\"3\"\r\n"),
             QStringLiteral("Dept.tlx, 3")}) {
        // Each pass overwrites the same file, so the reader sees one record at a time; quotes and
        // the blank after the comma must not reach the fields.
        ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("a.grp")), record));
        const auto group = ReadGroupFile(dir.filePath(QStringLiteral("a.grp")));
        ASSERT_TRUE(group.has_value()) << record.toStdString();
        EXPECT_EQ(group->VoteFile, QStringLiteral("Dept.tlx"));
        EXPECT_EQ(group->AnswerValue, 3);
    }
    // No group comes back for an empty file, a missing value, an empty vote file name, text in
    // place of the number, or a number as large as 99999.
    for (const QString &damaged : {QString(),
             QStringLiteral("Dept.tlx"),
             QStringLiteral(",3"),
             QStringLiteral("\"Dept.tlx\",x"),
             QStringLiteral("\"Dept.tlx\",99999")}) {
        ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("a.grp")), damaged));
        EXPECT_FALSE(ReadGroupFile(dir.filePath(QStringLiteral("a.grp"))).has_value())
            << damaged.toStdString();
    }
}

TEST_F(GroupFiles, NamesAreBareFileNames)
{
    // GroupNameProblem gives the text of the problem, so an empty result means the name can be
    // used.
    EXPECT_TRUE(GroupNameProblem(QStringLiteral("Sales")).isEmpty());
    EXPECT_TRUE(GroupNameProblem(QStringLiteral("Sales.grp")).isEmpty());
    // A typed ".grp" is part of the name and is not dropped, so the file ends in it twice.
    EXPECT_EQ(
        GroupFilePath(folder(), QStringLiteral("Sales.grp")), folder() + QStringLiteral("Sales.grp.grp"));
    for (const QString &bad : {QString(),
             QStringLiteral(".."),
             QStringLiteral("."),
             QStringLiteral("../x"),
             QStringLiteral("a/b"),
             QStringLiteral("a\\b"),
             QStringLiteral("a:b"),
             QStringLiteral("a*"),
             QStringLiteral("a?"),
             QStringLiteral("a\"b"),
             QStringLiteral("<a>"),
             QStringLiteral("a|b"),
             QStringLiteral("a,b"),
             QStringLiteral("a\nb"),
             QStringLiteral("a\tb")})
        EXPECT_FALSE(GroupNameProblem(bad).isEmpty()) << bad.toStdString();
}

TEST_F(GroupFiles, SaveWritesNewGroupsThenDeletesOldOnesOfThisVote)
{
    // Finance is in the old and the new set, Old only in the old one, Other names the vote file in
    // another case, and Broken has no readable record.
    ASSERT_TRUE(WriteGroupFile(dir.filePath(QStringLiteral("Finance.grp")), {QStringLiteral("Dept.tlx"), 3}));
    ASSERT_TRUE(WriteGroupFile(dir.filePath(QStringLiteral("Old.grp")), {QStringLiteral("Dept.tlx"), 2}));
    ASSERT_TRUE(WriteGroupFile(dir.filePath(QStringLiteral("Other.grp")), {QStringLiteral("dept.tlx"), 1}));
    ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("Broken.grp")), QStringLiteral("no record")));
    // Taken before the save, so it cannot hold Sales.grp. Broken.grp is counted too: files are
    // listed without regard to what they contain.
    const QStringList old = GroupFilesIn(folder());
    ASSERT_EQ(old.size(), 4);

    const GroupSaveResult saved = SaveVoteGroups(folder(),
        QStringLiteral("Dept.tlx"),
        old,
        {{QStringLiteral("Sales"), 1}, {QStringLiteral("Finance"), 3}});
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(text(QStringLiteral("Sales.grp")), QStringLiteral("\"Dept.tlx\",1\r\n"));
    EXPECT_EQ(text(QStringLiteral("Finance.grp")), QStringLiteral("\"Dept.tlx\",3\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Old.grp"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Other.grp"))));  // another case: another vote
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Broken.grp"))));  // passed over
    // Only Old.grp: Finance.grp was listed for this vote as well, but it was written again and so
    // must not be deleted.
    EXPECT_EQ(saved.deleted.size(), 1);

    // Saved without groups: all of this vote's go.
    ASSERT_TRUE(SaveVoteGroups(folder(), QStringLiteral("Dept.tlx"), GroupFilesIn(folder()), {}).ok);
    // The second save got a fresh list, which now includes the Sales.grp written by the first.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Sales.grp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Finance.grp"))));
}

TEST_F(GroupFiles, AFailedWriteOrABadNameKeepsTheOldGroups)
{
    ASSERT_TRUE(WriteGroupFile(dir.filePath(QStringLiteral("Old.grp")), {QStringLiteral("Dept.tlx"), 2}));
    const QStringList old = GroupFilesIn(folder());
    // Joined to the folder, this name would put the file one level above it, which is where the
    // last check of this part looks.
    GroupSaveResult saved
        = SaveVoteGroups(folder(), QStringLiteral("Dept.tlx"), old, {{QStringLiteral("../escape"), 1}});
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Old.grp"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("../escape.grp"))));

    // The name is good but the folder does not exist, so this time it is the write that fails.
    // Old.grp, still in the old list, must outlive that too.
    saved = SaveVoteGroups(folder() + QStringLiteral("missing/"),
        QStringLiteral("Dept.tlx"),
        old,
        {{QStringLiteral("Sales"), 1}});
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Old.grp"))));
}

}  // namespace
}  // namespace tallix::formats

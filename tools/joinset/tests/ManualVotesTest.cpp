/*
 * Checks the helpers behind the manual votes editor, from the command text that names a vote file
 * to the finished results text. Small .tlx files are written to a temporary folder and read back
 * as layouts, and these decide the row labels and which cells take a count. The last test needs no
 * files: it builds the vote list by hand and supplies the counts through a function of row and
 * value.
 */
#include "tools/joinset/ManualVotes.h"
#include "tools/joinset/tests/VoteFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::joinset {
namespace {

using testing::Kind;
using testing::writeVote;

TEST(ManualVotes, VoteFileOfAction)
{
    // The name ends at the comma, or at the end of the text where there is none. Its letters keep
    // the case they were typed in.
    EXPECT_EQ(VoteFileOfAction(QStringLiteral("c:\\tallix\\vote.exe q1.tlx,Display")), QStringLiteral("q1.tlx"));
    EXPECT_EQ(VoteFileOfAction(QStringLiteral("C:\\TALLIX\\VOTE.EXE Q2.TLX")), QStringLiteral("Q2.TLX"));
    EXPECT_EQ(VoteFileOfAction(QStringLiteral("run q3.tlx,x")), QStringLiteral("q3.tlx"));
    // An action with no .tlx name in it gives a null or empty string, not the program's own name.
    EXPECT_EQ(VoteFileOfAction(QStringLiteral("vote.exe")), QString());
    EXPECT_TRUE(IsVoteFileName(QStringLiteral("a.TLX")));
    EXPECT_FALSE(IsVoteFileName(QStringLiteral("a.rsh")));
}

TEST(ManualVotes, LayoutsLabelsAndEditableCells)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(writeVote(folder + QStringLiteral("s.tlx"), Kind::Series, 2, 1, 3));
    ASSERT_TRUE(writeVote(folder + QStringLiteral("r.tlx"), Kind::Rating, 5, 1, 4));
    ASSERT_TRUE(writeVote(folder + QStringLiteral("t.tlx"), Kind::Text, 3, 1));
    ASSERT_TRUE(writeVote(folder + QStringLiteral("q.tlx"), Kind::Standard, 4, 0));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("other")));
    ASSERT_TRUE(writeVote(folder + QStringLiteral("other/far.tlx"), Kind::Standard, 12, 1));

    VoteListEntry e;
    // The file on disk is s.tlx: the lookup ignores case, while the entry keeps the spelling it
    // was asked for, as the label below shows.
    ASSERT_TRUE(ReadVoteLayout(folder, QStringLiteral("S.TLX"), e));
    EXPECT_EQ(e.Kind, QStringLiteral("SERIES"));
    EXPECT_EQ(e.RowCount, 3);
    // Rows count from 0 and labels from 1, so row 1 is Iteration 2.
    EXPECT_EQ(RowLabel(e, 1), QStringLiteral("S.TLX   [Iteration 2]"));
    ASSERT_TRUE(ReadVoteLayout(folder, QStringLiteral("r.tlx"), e));
    EXPECT_EQ(e.Kind, QStringLiteral("RANK"));
    EXPECT_EQ(e.RowCount, 4);
    EXPECT_EQ(RowLabel(e, 3), QStringLiteral("r.tlx   [Item 4]"));
    // A text vote's lowest value is the definition's own.
    ASSERT_TRUE(ReadVoteLayout(folder, QStringLiteral("t.tlx"), e));
    EXPECT_EQ(e.Kind, QStringLiteral("TEXT"));
    EXPECT_EQ(e.FirstValue, 1);
    ASSERT_TRUE(ReadVoteLayout(folder, QStringLiteral("q.tlx"), e));
    EXPECT_TRUE(e.Kind.isEmpty());
    EXPECT_EQ(RowLabel(e, 0), QStringLiteral("q.tlx"));
    // Numbered from 0 with 4 answers: values 0 to 3.
    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(CellEditable(e, v), v <= 3) << v;
    // A name with a folder is read where it names.
    ASSERT_TRUE(ReadVoteLayout(folder, folder + QStringLiteral("other/far.tlx"), e));
    EXPECT_EQ(e.Answers, 12);
    // With 12 answers numbered from 1, value 0 lies below the first, while 10 is still in range.
    EXPECT_FALSE(CellEditable(e, 0));
    EXPECT_TRUE(CellEditable(e, 10));
    EXPECT_FALSE(ReadVoteLayout(folder, QStringLiteral("missing.tlx"), e));
}

TEST(ManualVotes, TimesValidAndDistinct)
{
    const QTime clock(9, 58, 41);
    // The clock's seconds are dropped and the second argument is added as seconds, so each row
    // gets its own time. 125 is 2 min 5 s, which takes 09:58 to 10:00:05.
    EXPECT_EQ(ManualTimeText(clock, 0), QStringLiteral("09:58:00"));
    EXPECT_EQ(ManualTimeText(clock, 1), QStringLiteral("09:58:01"));
    EXPECT_EQ(ManualTimeText(clock, 60), QStringLiteral("09:59:00"));
    EXPECT_EQ(ManualTimeText(clock, 125), QStringLiteral("10:00:05"));
    // Past midnight the time wraps to a valid one instead of reaching 24:00.
    EXPECT_EQ(ManualTimeText(QTime(23, 59, 0), 61), QStringLiteral("00:00:01"));
}

TEST(ManualVotes, FileText)
{
    QList<VoteListEntry> votes;
    votes << VoteListEntry{QStringLiteral("s.tlx"), 2, 3, QStringLiteral("SERIES"), 1};
    votes << VoteListEntry{QStringLiteral("q.tlx"), 4, 1, QString(), 1};
    votes << VoteListEntry{QStringLiteral("ten.tlx"), 10, 1, QString(), 1};
    votes << VoteListEntry{QStringLiteral("big.tlx"), 12, 1, QString(), 1};
    // Rows: s round 1 empty, s round 2 (2 and 1), s round 3 empty, q (2, -, 1.7, -), ten (A once),
    // big (value 10 twice; values above 10 have no column).
    const auto count = [](int row, int value) -> QString {
        // Rows run on through all votes: s has three rounds and takes rows 0 to 2, so its round 2
        // is row 1.
        if (row == 1)
            return value == 1 ? QStringLiteral("2") : value == 2 ? QStringLiteral("1") : QString();
        // 1.7 counts as one vote: the line expected for q holds 1;1;3; and three keypads.
        if (row == 3)
            return value == 1 ? QStringLiteral("2") : value == 3 ? QStringLiteral("1.7") : QString();
        // Row 4 gives 1 and row 5 gives 2.
        if (row == 4 || row == 5)
            return value == 10 ? QString::number(row - 3) : QString();
        return QString();
    };
    const QDateTime when(QDate(2008, 3, 7), QTime(9, 5, 3));
    // Rounds without counts write no line and use up no second, so four lines run from :00 to :03.
    // A round's number follows its path after a semicolon, and value 10 is written as A.
    EXPECT_EQ(ManualVotesText(votes, count, QStringLiteral("/shows/talk"), when),
        QStringLiteral("\"/shows/talk/s.tlx;2\",\"2\",\"3\",\"1;1;2;\",\"09:05:00\",\"07\\03\\2008\"\r\n"
                       "\"/shows/talk/q.tlx\",\"4\",\"3\",\"1;1;3;\",\"09:05:01\",\"07\\03\\2008\"\r\n"
                       "\"/shows/talk/ten.tlx\",\"10\",\"1\",\"A;\",\"09:05:02\",\"07\\03\\2008\"\r\n"
                       "\"/shows/talk/big.tlx\",\"12\",\"2\",\"A;A;\",\"09:05:03\",\"07\\03\\2008\"\r\n"));
}

}  // namespace
}  // namespace tallix::joinset

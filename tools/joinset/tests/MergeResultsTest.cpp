#include "tools/joinset/MergeResults.h"

#include <gtest/gtest.h>

namespace tallix::joinset {
namespace {

const QDateTime kWhen(QDate(2008, 3, 7), QTime(9, 5, 3));

QString merged(const QList<QByteArray> &files)
{
    QList<MergeFile> read;
    for (const QByteArray &f : files)
        read << ReadMergeFile(f);
    QList<VoteKey> names;
    CollectVoteNames(names, read);
    return MergedResultsText(read, names, kWhen);
}

TEST(MergeResults, WorkedMerge)
{
    const QByteArray file0 = "\"C:\\Talks\\Q1.tlx\",4,3,\"1;-;2;\",\"10:00:00\",\"01/02/2008\"\r\n"
                             "\"C:\\Talks\\Q2.tlx\",4,3,\"-;-;3;\",\"10:01:00\",\"01/02/2008\"\r\n";
    const QByteArray file1 = "\"/talks/Q1.tlx\",4,2,\"2;1;\",\"11:00:00\",\"02/02/2008\"\r\n"
                             "\"/talks/Q2.tlx\",4,2,\"X;-;\",\"11:01:00\",\"02/02/2008\"\r\n"
                             "\"/talks/Q1.tlx\",4,2,\"1;-;\",\"11:02:00\",\"02/02/2008\"\r\n";
    EXPECT_EQ(merged({file0, file1}),
        QStringLiteral("\"\\Q2.tlx\",4,5,\"-;-;3;X;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\Q1.tlx\",4,5,\"1;-;2;1;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,5,\"0;-;0;1;-;\",\"09:05:03\",\"07/03/2008\"\r\n"));
}

TEST(MergeResults, KeypadsPaddedAndMissingVotes)
{
    // Votes of 2 and 3 keypads in one file: the file gives 3 keypads to every vote; a vote only
    // the second file holds gets no-answer entries for the first file's keypads. Entries of
    // two characters ("10;") count as one keypad each.
    const QByteArray file0 = "\"Q1.tlx\",10,2,\"10;9;\",\"t\",\"d\"\r\n\"Q2.tlx\",10,3,\"1;2;3;\",\"t\",\"d\"\r\n";
    const QByteArray file1 = "\"Q3.tlx\",2,1,\"X;\",\"t\",\"d\"\r\n";
    EXPECT_EQ(merged({file0, file1}),
        QStringLiteral("\"\\Q2.tlx\",10,4,\"1;2;3;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\Q1.tlx\",10,4,\"10;9;-;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\Q3.tlx\",2,4,\"-;-;-;X;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,4,\"0;0;0;1;\",\"09:05:03\",\"07/03/2008\"\r\n"));
}

TEST(MergeResults, RoundsOfOneCharacterLines)
{
    // Three rounds of A written at one time in the one-character layout stay three records, each
    // under the name A; a quoted path holding a comma shifts no field.
    const QByteArray file0 = "\"C:\\a,b\\A.tlx\",3,2,\"12\",\"10:00:00\",\"d\"\r\n"
                             "\"C:\\a,b\\A.tlx\",3,2,\"2-\",\"10:00:00\",\"d\"\r\n"
                             "\"C:\\a,b\\A.tlx\",3,2,\"-3\",\"10:00:00\",\"d\"\r\n";
    const QByteArray file1 = "\"A.tlx\",3,1,\"1\",\"12:00:00\",\"d\"\r\n\"A.tlx\",3,1,\"2\",\"12:00:00\",\"d\"\r\n";
    const QString text = merged({file0, file1});
    EXPECT_EQ(text,
        QStringLiteral("\"\\A.tlx\",3,3,\"-;3;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\A.tlx\",3,3,\"2;-;2;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\A.tlx\",3,3,\"1;2;1;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,3,\"0;0;1;\",\"09:05:03\",\"07/03/2008\"\r\n"));
}

TEST(MergeResults, ARunsFirstRoundIsARecordApartFromASingleLine)
{
    // Two rounds of A at one time in file 0, A voted once in file 1: three records, the single
    // line merged into none of the rounds.
    const QByteArray file0 = "\"A.tlx\",3,2,\"12\",\"10:00:00\",\"d\"\r\n\"A.tlx\",3,2,\"2-\",\"10:00:00\",\"d\"\r\n";
    const QByteArray file1 = "\"A.tlx\",3,1,\"3\",\"12:00:00\",\"d\"\r\n";
    EXPECT_EQ(merged({file0, file1}),
        QStringLiteral("\"\\A.tlx\",3,3,\"2;-;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\A.tlx\",3,3,\"1;2;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\A.tlx\",3,3,\"-;-;3;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,3,\"0;0;1;\",\"09:05:03\",\"07/03/2008\"\r\n"));
}

TEST(MergeResults, LaterLineWinsAndNamesKeptAcrossMerges)
{
    const QByteArray file0 = "\"Q1.tlx\",2,1,\"1;\",\"t\",\"d\"\r\n\"Q1.tlx\",2,1,\"2;\",\"t2\",\"d\"\r\n";
    const QByteArray file1 = "\"Q2.tlx\",2,1,\"1;\",\"t\",\"d\"\r\n";
    QList<VoteKey> names{{QStringLiteral("Old.tlx"), 0}};
    QList<MergeFile> files{ReadMergeFile(file0), ReadMergeFile(file1)};
    ASSERT_EQ(files[0].Votes.size(), 1);
    EXPECT_EQ(files[0].Votes[0].Entries, QStringList{QStringLiteral("2")});
    CollectVoteNames(names, files);
    // A name of an earlier merge that no file holds writes nothing.
    EXPECT_EQ(MergedResultsText(files, names, kWhen),
        QStringLiteral("\"\\Q1.tlx\",2,2,\"2;-;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\Q2.tlx\",2,2,\"-;1;\",\"09:05:03\",\"07/03/2008\"\r\n"
                       "\"\\MergeInfo.tlx\",2,2,\"0;1;\",\"09:05:03\",\"07/03/2008\"\r\n"));
    EXPECT_TRUE(IsMergedResults("\"\\Q1.tlx\",2"));
    EXPECT_FALSE(IsMergedResults("\"C:\\Q1.tlx\",2"));
}

TEST(MergeResults, KeypadTotalsPast16Bits)
{
    QByteArray big = "\"Q1.tlx\",2,40000,\"";
    for (int i = 0; i < 40000; ++i)
        big += "1;";
    big += "\",\"t\",\"d\"\r\n";
    const QString text = merged({big, big});
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"\\Q1.tlx\",2,80000,\"1;1;")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"\\MergeInfo.tlx\",2,80000,\"0;")));
}

}  // namespace
}  // namespace tallix::joinset

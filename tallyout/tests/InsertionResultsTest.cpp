/*
 * Checks how stored runs are picked out of a votes.rec and loaded into the state of a slide. A
 * test writes the file, lists the runs of one vote and then loads a run by its number, counted
 * from 1. One SlideWork serves both ends: its Vote settings go into the listing, and its Run
 * receives the responses. Those settings therefore have to be in place before list() is called,
 * and the tests list again after writing new lines. The last test stands apart, with folders of
 * its own, and covers the history flag and historic files.
 */
#include "common/Files.h"
#include "tallyout/InsertionResults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

// A presentation folder with a votes.rec of the given lines.
class ResultsFolder : public ::testing::Test
{
protected:
    // Opening for writing empties the file, so a second call replaces the lines. The file is
    // closed when f goes out of scope, which puts the text on disk before list() reads it.
    void write(const QStringList &lines)
    {
        QFile f(m_dir.path() + QStringLiteral("/votes.rec"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    StoredRuns list(const QString &name)
    {
        return ListStoredRuns(m_dir.path(), work.Vote, name);
    }
    // Cuts the responses to the run's own keypads, so entries past LastKeypad play no part in a
    // comparison.
    QList<float> responses() const { return work.Run.Responses.mid(0, work.Run.LastKeypad); }

    QTemporaryDir m_dir;
    // Kept across the loads of one test on purpose: values left over from an earlier run would
    // show in the next.
    SlideWork work;
};

// The name after the last slash or backslash must match whole, in any case. Of these five lines
// the first and the fourth qualify; aq1.tlx, OldQ1.tlx and q1.tlx.bak only contain the name.
TEST_F(ResultsFolder, ALineBelongsToAVoteByItsFileNameOnly)
{
    write({QStringLiteral("\"C:\\Talks\\Q1.TLX\",3,2,\"1;2;\",\"10:00\",\"01/01/2024\""),
        QStringLiteral("\"C:\\Talks\\aq1.tlx\",3,2,\"3;3;\",\"10:01\",\"01/01/2024\""),
        QStringLiteral("\"OldQ1.tlx\",3,2,\"3;3;\",\"10:02\",\"01/01/2024\""),
        QStringLiteral("\"/home/p/q1.tlx\",3,2,\"2;1;\",\"10:03\",\"\""),
        QStringLiteral("\"q1.tlx.bak\",3,2,\"3;3;\",\"10:04\",\"01/01/2024\"")});
    const StoredRuns runs = list(QStringLiteral("q1.tlx"));
    ASSERT_TRUE(runs.opened);
    ASSERT_EQ(runs.count(), 2);
    // The texts come newest first, while run numbers follow the file, so run 2 below is the first
    // text. Its time of 10:03 is not shown, because the empty date makes both read as not
    // recorded.
    EXPECT_EQ(runs.texts(),
        QStringList({QStringLiteral("Date not recorded at Time not recorded"), QStringLiteral("01/01/2024 at 10:00")}));
    ASSERT_TRUE(LoadRunLine(runs, 2, 0, work));
    EXPECT_EQ(responses(), QList<float>({2, 1}));
    // Numbers run from 1 to count(), so with two runs both 3 and 0 are refused.
    EXPECT_FALSE(LoadRunLine(runs, 3, 0, work));
    EXPECT_FALSE(LoadRunLine(runs, 0, 0, work));
}

TEST_F(ResultsFolder, EveryReadStartsAtNoAnswerAndReadsAbstainsInBothForms)
{
    write({QStringLiteral("\"q1.tlx\",4,5,\"1;X;-;A;3;\",\"10:00\",\"d\""),
        QStringLiteral("\"q1.tlx\",4,5,\"1X-A3\",\"10:01\",\"d\""),
        QStringLiteral("\"q1.tlx\",4,5,\"4;4;4;\",\"10:02\",\"d\""),
        QStringLiteral("\"q1.tlx\",4,5,\"2;;2;2;2;\",\"10:03\",\"d\"")});
    const StoredRuns runs = list(QStringLiteral("q1.tlx"));
    ASSERT_EQ(runs.count(), 4);
    ASSERT_TRUE(LoadRunLine(runs, 1, 0, work));
    // X reads as -2, a dash as -1 and A as 10. The second line writes the same answers without
    // semicolons and must give the same list.
    EXPECT_EQ(responses(), QList<float>({1, -2, -1, 10, 3}));
    ASSERT_TRUE(LoadRunLine(runs, 2, 0, work));
    EXPECT_EQ(responses(), QList<float>({1, -2, -1, 10, 3}));
    // Keypads 4 and 5 have no item: no answer, not the last chart's values.
    ASSERT_TRUE(LoadRunLine(runs, 3, 0, work));
    EXPECT_EQ(responses(), QList<float>({4, 4, 4, -1, -1}));
    ASSERT_TRUE(LoadRunLine(runs, 4, 0, work));
    // The empty item between two semicolons keeps its place: keypad 2 has no answer and the later
    // answers do not move up.
    EXPECT_EQ(responses(), QList<float>({2, -1, 2, 2, 2}));
    // One entry more than the five keypads, each set to 1.
    EXPECT_EQ(work.Run.KeypadIncluded, QList<qint16>(6, 1));
}

// The first line lacks its sixth field; the others have a keypad count that is negative, not a
// whole number or above 32767.
TEST_F(ResultsFolder, RefusesLinesThatWouldSizeTablesWrongly)
{
    const char *bad[] = {
        "\"q1.tlx\",4,2,\"1;1;\",\"10:00\"",
        "\"q1.tlx\",4,-3,\"1;1;\",\"10:00\",\"d\"",
        "\"q1.tlx\",4,abc,\"1;1;\",\"10:00\",\"d\"",
        "\"q1.tlx\",4,32768,\"1;1;\",\"10:00\",\"d\"",
        "\"q1.tlx\",4,2147483647,\"1;1;\",\"10:00\",\"d\"",
        "\"q1.tlx\",4,2.5,\"1;1;\",\"10:00\",\"d\"",
    };
    for (const char *line : bad) {
        write({QString::fromUtf8(line)});
        const StoredRuns runs = list(QStringLiteral("q1.tlx"));
        // Marker values: a refused line must leave the earlier responses as they were.
        work.Run.Responses = {7, 7};
        // Asks for the last run listed, so the check holds whether the listing drops the line or
        // keeps it. With none listed the number is 0, which is refused as well.
        EXPECT_FALSE(LoadRunLine(runs, runs.count(), 0, work)) << line;
        EXPECT_EQ(work.Run.Responses, QList<float>({7, 7})) << line;
    }
    // The largest count accepted. One stored answer is enough, since the keypads without an item
    // read as no answer.
    write({QStringLiteral("\"q1.tlx\",4,32767,\"1;\",\"10:00\",\"d\"")});
    EXPECT_TRUE(LoadRunLine(list(QStringLiteral("q1.tlx")), 1, 0, work));
    EXPECT_EQ(work.Run.LastKeypad, 32767);
}

TEST_F(ResultsFolder, RatingItemsComeFromTheChosenRun)
{
    // Set before list(), which hands work.Vote to the listing; the five lines then form two runs
    // instead of five.
    work.Vote.VoteType = 7;
    work.Vote.RateItemCount = 3;
    write({QStringLiteral("\"r.tlx;1of3\",5,2,\"1;1;\",\"t1\",\"d\""),
        QStringLiteral("\"r.tlx;2of3\",5,2,\"2;2;\",\"t1\",\"d\""),
        QStringLiteral("\"r.tlx;3of3\",5,2,\"3;3;\",\"t1\",\"d\""),
        QStringLiteral("\"r.tlx;1of2\",5,2,\"4;4;\",\"t2\",\"d\""),
        QStringLiteral("\"r.tlx;2of2\",5,2,\"5;5;\",\"t2\",\"d\"")});
    const StoredRuns runs = list(QStringLiteral("R.TLX"));
    ASSERT_EQ(runs.count(), 2);
    // The arguments are the run and then the item. Run 1 with item 2 gives the 2of3 line, and run
    // 2 with item 1 gives the 1of2 line with its answers of 4.
    ASSERT_TRUE(LoadRatingItemResults(runs, 1, 2, work));
    EXPECT_EQ(responses(), QList<float>({2, 2}));
    ASSERT_TRUE(LoadRatingItemResults(runs, 2, 1, work));
    EXPECT_EQ(responses(), QList<float>({4, 4}));
    // An item the run does not hold reads as no keypads.
    ASSERT_TRUE(LoadRatingItemResults(runs, 2, 3, work));
    // Run 2 holds two items although the vote has three. The load still succeeds, and the zero
    // keypad count is what marks the item as absent.
    EXPECT_EQ(work.Run.LastKeypad, 0);
}

TEST_F(ResultsFolder, ASequenceRunIsOneBlockFromIterationOne)
{
    // Three iterations are expected, so the lines marked of3 can fill the vote's rounds, while the
    // complete block of five is listed but cannot be loaded.
    work.Vote.VoteKind = 2;
    work.Vote.VoteType = 2;
    work.Vote.SequenceIterations = 3;
    write({QStringLiteral("\"s.tlx;2of3\",4,2,\"9;9;\",\"t0\",\"d\""),
        QStringLiteral("\"s.tlx;1of3\",4,2,\"1;1;\",\"t1\",\"d\""),
        QStringLiteral("\"s.tlx;2of3\",4,2,\"2;2;\",\"t1\",\"d\""),
        QStringLiteral("\"s.tlx;1of3\",4,3,\"3;3;3;\",\"t2\",\"d\""),
        QStringLiteral("\"s.tlx;2of3\",4,3,\"4;4;4;\",\"t2\",\"d\""),
        QStringLiteral("\"s.tlx;3of3\",4,3,\"1;2;3;\",\"t2\",\"d\""),
        QStringLiteral("\"s.tlx;1of5\",4,2,\"1;1;\",\"t3\",\"d\""),
        QStringLiteral("\"s.tlx;2of5\",4,2,\"1;1;\",\"t3\",\"d\""),
        QStringLiteral("\"s.tlx;3of5\",4,2,\"1;1;\",\"t3\",\"d\""),
        QStringLiteral("\"s.tlx;4of5\",4,2,\"1;1;\",\"t3\",\"d\""),
        QStringLiteral("\"s.tlx;5of5\",4,2,\"1;1;\",\"t3\",\"d\"")});
    const StoredRuns runs = list(QStringLiteral("s.tlx"));
    // The run cut short after iteration 2 is no run; the stray iteration 2 belongs to none.
    ASSERT_EQ(runs.count(), 2);
    ASSERT_TRUE(LoadSequenceResults(runs, 1, work));
    // The outer index counts iterations from 0, so t[0] holds the line marked 1of3.
    const auto &t = work.Run.IterationResponses;
    EXPECT_EQ(t[0].mid(0, 3), QList<float>({3, 3, 3}));
    EXPECT_EQ(t[1].mid(0, 3), QList<float>({4, 4, 4}));
    EXPECT_EQ(t[2].mid(0, 3), QList<float>({1, 2, 3}));
    // Five iterations do not fit three rounds.
    EXPECT_FALSE(LoadSequenceResults(runs, 2, work));
}

// The older form: a block is its first line and the lines after it, whatever they name; a line of
// another vote is used all the same and reported with the count found so far.
TEST_F(ResultsFolder, AnOlderSequenceBlockReportsALineOfAnotherVote)
{
    work.Vote.VoteKind = 2;
    work.Vote.VoteType = 2;
    work.Vote.SequenceIterations = 4;
    write({QStringLiteral("\"s.tlx\",4,2,\"1;1;\",\"t1\",\"d\""),
        QStringLiteral("\"s.tlx\",4,2,\"2;2;\",\"t1\",\"d\""),
        QStringLiteral("\"other.tlx\",4,2,\"3;3;\",\"t1\",\"d\""),
        QStringLiteral("\"s.tlx\",4,2,\"4;4;\",\"t1\",\"d\"")});
    const StoredRuns runs = list(QStringLiteral("s.tlx"));
    // These lines carry no iteration marks, so the four iterations of the vote decide that four
    // lines make one run.
    ASSERT_EQ(runs.count(), 1);
    QStringList messages;
    // The load succeeds in spite of the message. The third line belongs to other.tlx, so the count
    // reported is the 2 found before it, although the fourth line matches again.
    ASSERT_TRUE(LoadSequenceResults(runs, 1, work, &messages));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Could not find all vote results for s.tlx.\r\nExpecting 4, found 2.")});
    const auto &t = work.Run.IterationResponses;
    EXPECT_EQ(t[2].mid(0, 2), QList<float>({3, 3}));
    EXPECT_EQ(t[3].mid(0, 2), QList<float>({4, 4}));
    // A block of the vote's own lines says nothing.
    write({QStringLiteral("\"s.tlx\",4,2,\"1;1;\",\"t1\",\"d\""), QStringLiteral("\"s.tlx\",4,2,\"2;2;\",\"t1\",\"d\""),
        QStringLiteral("\"s.tlx\",4,2,\"3;3;\",\"t1\",\"d\""), QStringLiteral("\"s.tlx\",4,2,\"4;4;\",\"t1\",\"d\"")});
    // The earlier message must go first, or the check for silence below would fail.
    messages.clear();
    ASSERT_TRUE(LoadSequenceResults(list(QStringLiteral("s.tlx")), 1, work, &messages));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(InsertionFields, HistoryFlagAndHistoricFilesOutsideTheFolder)
{
    QTemporaryDir install;
    const QString folder = install.path() + QLatin1Char('/');
    // With no history.txt the flag is on; only the file written next, holding #FALSE#, turns it
    // off.
    EXPECT_TRUE(ReadHistoryFlag(folder));
    ASSERT_TRUE(tallix::createMarker(folder + QStringLiteral("history.txt"), QStringLiteral("#FALSE#")));
    EXPECT_FALSE(ReadHistoryFlag(folder));

    QTemporaryDir outside;
    QDir(install.path()).mkdir(QStringLiteral("talk"));
    const QString talk = install.path() + QStringLiteral("/talk");
    ASSERT_TRUE(tallix::createMarker(talk + QStringLiteral("/Old.rec"), QString()));
    ASSERT_TRUE(tallix::createMarker(outside.path() + QStringLiteral("/x.rec"), QString()));
    QString why;
    // Old.rec is found although the case differs, and success leaves the reason empty.
    EXPECT_FALSE(HistoricResultsFile(talk, QStringLiteral("old.REC"), &why).isEmpty());
    EXPECT_TRUE(why.isEmpty());
    // Three ways to leave the folder: a full path, parent steps with slashes and parent steps with
    // backslashes. Each must give an empty path and a reason.
    for (const QString &bad : {outside.path() + QStringLiteral("/x.rec"), QStringLiteral("../talk/../x.rec"),
             QStringLiteral("..\\..\\x.rec")}) {
        why.clear();
        EXPECT_TRUE(HistoricResultsFile(talk, bad, &why).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
    QStringList missing;
    charts::ChartRunState run;
    // The first call builds a loader bound to the folder and the missing list, the second runs it.
    // The refused file returns false and adds one entry to the list.
    EXPECT_FALSE(InsertionRunLoader(talk, &missing)(QStringLiteral("q1.tlx"), outside.path() + QStringLiteral("/x.rec"),
        QStringLiteral("d"), QStringLiteral("t"), run));
    EXPECT_EQ(missing.size(), 1);
}

}  // namespace

/*
 * Checks how stored answers are decoded, how one run of a vote is found in a results file, and how
 * a definition decides which lines make up a run. The reader tests write a small votes.rec into a
 * temporary folder and call LoadVoteResultsByTime through the fixture, which also records the path
 * the loader settled on. The other tests call the functions directly and need no file.
 */
#include "formats/VotesRec.h"

#include "common/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::formats {
namespace {

TEST(DecodeEntries, ListAndPackedForms)
{
    // A ";" marks the list form, where each piece is one keypad: "-" reads as -1, "X" as -2, "A"
    // as 10, and a decimal such as 3.5 is kept.
    EXPECT_EQ(formats::DecodeEntries(QStringLiteral("1;-;X;A;3.5;"), 5), (QList<float>{1, -1, -2, 10, 3.5f}));
    // Packed: one character per keypad; "X" has no meaning there and reads as its value, 0.
    EXPECT_EQ(formats::DecodeEntries(QStringLiteral("1-A2X"), 5), (QList<float>{1, -1, 10, 2, 0}));
    // Keypads the field does not reach have no answer; entries past the count are dropped.
    EXPECT_EQ(formats::DecodeEntries(QStringLiteral("4;"), 3), (QList<float>{4, 0, -1}));
    EXPECT_EQ(formats::DecodeEntries(QStringLiteral("12"), 1), (QList<float>{1}));
    // A negative count gives an empty list, so a damaged keypad count can be passed in.
    EXPECT_TRUE(formats::DecodeEntries(QStringLiteral("1;"), -3).isEmpty());
}

// Keeps a folder for votes.rec and the path last reported by the loader. A test may look for a run
// before calling write, and then there is no file.
class ResultsReaderTest : public ::testing::Test
{
protected:
    void write(const QString &text)
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), text));
    }
    std::optional<formats::StoredRun> load(const QString &vote, const QString &date, const QString &time)
    {
        // Starts empty, which makes the loader look for votes.rec in the folder given as the last
        // argument and put the path it used in here.
        QString file;
        auto run = formats::LoadVoteResultsByTime(vote, file, date, time, dir.path() + QLatin1Char('/'));
        resultsFile = file;
        return run;
    }

    QTemporaryDir dir;
    QString resultsFile;
};

// The fields are vote name, answer count, keypad count, answers, time and date. The vote q1
// appears under a Windows path with a capital, as a sequence part, and twice under the same path
// on one day, so name, date and time all matter to the search.
const QString kLines
    = QStringLiteral("\"C:\\talks\\Q1.tlx\",4,3,\"1;2;2;\",\"09:00:00\",\"01/03/2026\"\r\n"
                     "\"/home/p/talk/q2.tlx\",4,2,\"4;4;\",\"09:05:00\",\"01/03/2026\"\r\n"
                     "\"/home/p/talk/q1.tlx;1of2\",4,2,\"3;3;\",\"09:06:00\",\"01/03/2026\"\r\n"
                     "\"/home/p/talk/q1.tlx\",4,4,\"3;3;-;X;\",\"10:00:00\",\"08/03/2026\"\r\n"
                     "\"/home/p/talk/q1.tlx\",4,2,\"1;1;\",\"11:00:00\",\"08/03/2026\"\r\n");

TEST_F(ResultsReaderTest, FindsTheRunByDateAndTimeElseTheVotesLastLine)
{
    write(kLines);
    auto run = load(QStringLiteral("q1.tlx"), QStringLiteral("08/03/2026"), QStringLiteral("10:00:00"));
    EXPECT_EQ(resultsFile, dir.filePath(QStringLiteral("votes.rec")));
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->keypadCount, 4);
    EXPECT_EQ(run->responses, (QList<float>{3, 3, -1, -2}));

    // Either separator, any case; the first line of that date and time.
    run = load(QStringLiteral("Q1.TLX"), QStringLiteral("01/03/2026"), QStringLiteral("09:00:00"));
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->responses, (QList<float>{1, 2, 2}));

    // No such date and time: the vote's last line. Sequence lines ("q1.tlx;1of2") are another vote.
    run = load(QStringLiteral("q1.tlx"), QStringLiteral("02/02/2020"), QStringLiteral("09:06:00"));
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->responses, (QList<float>{1, 1}));
}

TEST_F(ResultsReaderTest, MissingFileOtherVoteOrBrokenLineFindsNothing)
{
    // Nothing has been written yet, so this is the case of the missing file.
    EXPECT_FALSE(load(QStringLiteral("q1.tlx"), QString(), QString()).has_value());
    write(kLines);
    EXPECT_FALSE(load(QStringLiteral("q3.tlx"), QString(), QString()).has_value());
    // The name must match with its extension; "q1" doesn't find q1.tlx.
    EXPECT_FALSE(load(QStringLiteral("q1"), QString(), QString()).has_value());

    // Three broken lines follow, each alone in the file: no answers, a keypad count too large for
    // 32 bits, and a negative one. Each must give no run, not an empty or a cut one.
    write(QStringLiteral("\"q1.tlx\",4,3,\"\",\"09:00:00\",\"01/03/2026\"\r\n"));
    EXPECT_FALSE(load(QStringLiteral("q1.tlx"), QString(), QString()).has_value());
    write(QStringLiteral("\"q1.tlx\",4,99999999999,\"1;\",\"09:00:00\",\"01/03/2026\"\r\n"));
    EXPECT_FALSE(load(QStringLiteral("q1.tlx"), QString(), QString()).has_value());
    write(QStringLiteral("\"q1.tlx\",4,-5,\"1;\",\"09:00:00\",\"01/03/2026\"\r\n"));
    EXPECT_FALSE(load(QStringLiteral("q1.tlx"), QString(), QString()).has_value());

    // A results file named by the source is read as given.
    QString other = dir.filePath(QStringLiteral("elsewhere.rec"));
    ASSERT_TRUE(tallix::writeWholeFile(other, QStringLiteral("\"x\\q1.tlx\",4,1,\"2;\",\"t\",\"d\"\n")));
    // The folder is left empty since the file is named in full. Empty date and time match no line,
    // so the vote's last line is taken.
    const auto run
        = formats::LoadVoteResultsByTime(QStringLiteral("q1.tlx"), other, QString(), QString(), QString());
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->responses, (QList<float>{2}));
}

// Which lines make one run of a vote, from its definition.
TEST(RunKindOf, EachKindOfVoteAndItsPartCount)
{
    // Gives answers, rated items and text sets the different counts 5, 3 and 2, so the part count
    // shows which of them was used.
    const auto vote = [](qint16 type, qint16 kind) {
        VoteDefinition def;
        def.VoteType = type;
        def.VoteKind = kind;
        def.AnswerCount = 5;
        def.RateItemCount = 3;
        def.TextSetCount = 2;
        return def;
    };
    const struct {
        VoteDefinition def;
        RunKind kind;
        int parts;
    } cases[] = {
        {vote(2, vote_kind::CountUp), RunKind::Plain, 1},
        {vote(vote_type::Rate, vote_kind::CountUp), RunKind::Rating, 3},
        {vote(vote_type::Text, vote_kind::CountUp), RunKind::Text, 2},
        // A sequence without its own iteration count runs one iteration per answer.
        {vote(2, vote_kind::Sequence), RunKind::Sequence, 5},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RunKindOf(c.def), c.kind);
        EXPECT_EQ(RunPartCount(c.def, c.kind), c.parts);
    }
    // A rating vote run as a sequence counts as a sequence: the kind goes before the type. Its 4
    // iterations also go before the 5 answers.
    VoteDefinition sequence = vote(vote_type::Rate, vote_kind::Sequence);
    sequence.SequenceIterations = 4;
    EXPECT_EQ(RunKindOf(sequence), RunKind::Sequence);
    EXPECT_EQ(RunPartCount(sequence, RunKind::Sequence), 4);

    // A run without date or time still gets a readable text for the list.
    RunEntry entry;
    EXPECT_EQ(RunListText(entry), QStringLiteral("Date not recorded at Time not recorded"));
    entry.Date = QStringLiteral("04/03/2026");
    entry.Time = QStringLiteral("10:00:00");
    EXPECT_EQ(RunListText(entry), QStringLiteral("04/03/2026 at 10:00:00"));
}

}  // namespace
}  // namespace tallix::formats

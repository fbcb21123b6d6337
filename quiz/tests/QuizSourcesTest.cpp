/*
 * Checks how the quiz's inputs are read from files and texts: the answers and times recorded for a
 * vote, its correct answer and weights, and the participants' names. Answers and times sit in
 * separate files of lines keyed by vote name, and the reader picks the line for the vote asked
 * about. Several tests fix what comes back when a file or a line is absent, since the scoring
 * builds on those values.
 */
#include "quiz/QuizSources.h"
#include "quiz/tests/QuizFiles.h"

namespace tallix::quiz {
namespace {

using SourcesTest = testing::QuizFolder;

// Names are compared by their last part, with either kind of slash and in any case, and the last
// matching line wins. Answers and times are searched separately: the fourth answers line and the
// second times line are taken, though they name different folders.
TEST_F(SourcesTest, TheLatestRunOfTheVoteIsReadWhateverItsFolderOrCase)
{
    writeVotes({{"C:\\talks\\Q1.TLX", "1;1;1;"},
        {"q2.tlx", "2;2;2;"},
        {"/home/x/q1.tlx", "2;3;4;"},
        {"other\\q1.tlx", "3;-;X;"}});
    writeTimes({{"C:\\talks\\q1.tlx", "1.5;2;3;"}, {"/talk/q1.tlx", "4.25;5;6;"}, {"q2.tlx", "9;9;9;"}});
    const VoteResponses r = ReadVoteResponses(folder(), path(QStringLiteral("q1.tlx")));
    EXPECT_TRUE(r.resultsFound);
    EXPECT_EQ(r.answers, QStringLiteral("3;-;X;"));
    EXPECT_EQ(r.times, QStringLiteral("4.25;5;6;"));
}

// The commas here are decimal signs inside one quoted field, while ";" parts the keypads. Taking
// them for field separators would cut "1,5;2,25;" after the first 1.
TEST_F(SourcesTest, DecimalCommaTimesAreReadFromTheirQuotedFieldWhateverTheirCount)
{
    struct Case
    {
        const char *times;
        const char *expected;
    };
    for (const Case &c : {Case{"1,5;", "1.5;"}, Case{"1,5;2,25;", "1.5;2.25;"},
             Case{"1,5;2,25;3;4,75;", "1.5;2.25;3;4.75;"}}) {
        writeVotes({{"q1.tlx", "1;"}});
        writeTimes({{"q1.tlx", c.times}});
        EXPECT_EQ(ReadVoteResponses(folder(), QStringLiteral("q1.tlx")).times, QString::fromLatin1(c.expected))
            << c.times;
    }
}

// Splitting at the comma inside the quotes would make the first line look like one for b.tlx and
// mix up the two votes.
TEST_F(SourcesTest, AQuotedCommaInTheVoteNameNeverSplits)
{
    writeVotes({{"a,b.tlx", "1;2;"}, {"b.tlx", "4;4;"}});
    EXPECT_EQ(ReadVoteResponses(folder(), QStringLiteral("a,b.tlx")).answers, QStringLiteral("1;2;"));
    EXPECT_EQ(ReadVoteResponses(folder(), QStringLiteral("b.tlx")).answers, QStringLiteral("4;4;"));
}

TEST_F(SourcesTest, NoLineForTheVoteGivesNoAnswersAndNoTimes)
{
    writeVotes({{"q2.tlx", "1;"}});
    writeTimes({{"q2.tlx", "3;"}});
    const VoteResponses r = ReadVoteResponses(folder(), QStringLiteral("q1.tlx"));
    EXPECT_TRUE(r.answers.isEmpty());
    EXPECT_TRUE(r.times.isEmpty());
}

TEST_F(SourcesTest, CorrectAnswersByVoteType)
{
    struct Case
    {
        qint16 type;
        const char *correct;
        const char *expected;
    };
    // Type 7 gives no correct answer even though the file stores a 2; the other types listed
    // return the stored text unchanged.
    for (const Case &c : {Case{2, "13", "13"}, Case{0, "x", "x"}, Case{13, "P", "P"}, Case{6, "2", "2"},
             Case{7, "2", ""}}) {
        writeVote(QStringLiteral("v.tlx"), QString::fromLatin1(c.correct), {}, c.type);
        EXPECT_EQ(GetCorrectAnswer(path(QStringLiteral("v.tlx"))), QString::fromLatin1(c.expected))
            << "type " << c.type;
    }
    EXPECT_TRUE(GetCorrectAnswer(path(QStringLiteral("missing.tlx"))).isEmpty());
}

TEST_F(SourcesTest, WeightsEveryPieceOfTheListAndOnesForTheRest)
{
    // Written as "2,1,0.5,": the empty piece after the last "," weighs answer 3 as 0.
    writeVote(QStringLiteral("w.tlx"), QStringLiteral("3"), {2, 1, 0.5}, 2, 2);
    const AnswerWeights w = LoadQuestionWeightings(path(QStringLiteral("w.tlx")));
    EXPECT_DOUBLE_EQ(w[0], 2);
    EXPECT_DOUBLE_EQ(w[1], 1);
    EXPECT_DOUBLE_EQ(w[2], 0.5);
    EXPECT_DOUBLE_EQ(w[3], 0);
    EXPECT_DOUBLE_EQ(w[4], 1);
    EXPECT_DOUBLE_EQ(w[10], 1);
    // A vote that cannot be read weighs its answers as 1, so they count the same as without
    // weights.
    const AnswerWeights none = LoadQuestionWeightings(path(QStringLiteral("missing.tlx")));
    EXPECT_DOUBLE_EQ(none[5], 1);
}

TEST(QuizSources, MostFrequentAnswer)
{
    EXPECT_EQ(MostFrequentAnswer(QStringLiteral("12-2X")), 2);
    // A tie goes to the higher answer: 1 and 2 are given twice each, and 2 is returned. When
    // nobody gave an answer, as in "--X", the result is 10.
    EXPECT_EQ(MostFrequentAnswer(QStringLiteral("1122")), 2);
    EXPECT_EQ(MostFrequentAnswer(QStringLiteral("--X")), 10);
    EXPECT_EQ(MostFrequentAnswer(QStringLiteral("A0A1")), 10);
}

TEST(QuizSources, NamesReplyKeepsCommasInNamesAndSortsByKeypad)
{
    // The keypad stands before the first comma and the weighting after the last, so what lies
    // between is the name, further commas included: "5, Smith, Jo, 3" is keypad 5 with weighting
    // 3.
    NamesList names = ParseNamesReply(QStringLiteral(
        "StartListOfNames\r\n5, Smith, Jo, 3\r\n0, , 0\r\n3, Ann, 2\r\n1,Bob, 1\r\n2,  Cy, 1\r\nEndListOfNames"));
    ASSERT_EQ(names.size(), 5);
    // A name is the field as the reply gives it, the blank after the comma included.
    EXPECT_EQ(names[0].Name, QStringLiteral(" Smith, Jo"));
    EXPECT_EQ(names[3].Name, QStringLiteral("Bob"));
    EXPECT_EQ(names[4].Name, QStringLiteral("  Cy"));
    EXPECT_EQ(names[0].Weighting, 3);
    SortNamesByKeypad(names);
    QList<int> keypads;
    for (const ParticipantName &p : names)
        keypads << p.Keypad;
    EXPECT_EQ(keypads, (QList<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(KeypadToName(names, 3), QStringLiteral(" Ann"));
    EXPECT_EQ(KeypadToName(names, 5), QStringLiteral(" Smith, Jo"));
    // A keypad that is not in the list is shown by its number.
    EXPECT_EQ(KeypadToName(names, 9), QStringLiteral("9"));
}

TEST(QuizSources, ReplyWithoutParticipantsIsAnEmptyListAndOtherTextsNoReply)
{
    // The enclosing lines make a text a reply, not the presence of names, so a reply with no
    // participants can be told from an unrelated message.
    const QString empty = QStringLiteral("StartListOfNames\r\nEndListOfNames");
    EXPECT_TRUE(IsNamesReply(empty));
    EXPECT_TRUE(ParseNamesReply(empty).isEmpty());
    EXPECT_FALSE(IsNamesReply(QStringLiteral("Link Check OK")));
    EXPECT_FALSE(IsNamesReply(QStringLiteral("[1;3]\r\n")));
}

}  // namespace
}  // namespace tallix::quiz

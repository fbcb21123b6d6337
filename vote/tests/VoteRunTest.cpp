/*
 * Exercises the parts of a vote run that work without a window: reading the start arguments,
 * naming the vote file, picking the routine and counting keypad votes. The calls share one
 * VoteRunState: ParseCommandLine fills its cmd fields, and the counting calls read its keypad
 * arrays. ScanNotVoted answers in two places, flags in the returned NotVotedScan and lists, counts
 * and voteEnded in the state, so the tests check both. The counting tests start from a fixture
 * with ten keypads and four answers.
 */
#include "formats/VoteDefinition.h"
#include "vote/VoteCommandLine.h"
#include "vote/VoteKinds.h"
#include "vote/VoteRunState.h"

#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

// One argument line and the state expected after it. slideGiven is the parser's return value;
// slide stays 99 where the line must leave the preset number alone.
struct CommandLineCase
{
    const char *name;
    const char *line;
    const char *voteFile;
    const char *mode;
    const char *startedBy;
    const char *noCheck;
    bool slideGiven;
    int slide;
};

// GoogleTest finds this overload by the argument's type and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const CommandLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoteCommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(VoteCommandLineTest, Fields)
{
    const CommandLineCase &c = GetParam();
    VoteRunState state;
    // Preset to a number no case contains, so an untouched slide number (99) differs from one the
    // parser set to 0, as "SLIDE" without digits does.
    state.slideNumber = 99;
    EXPECT_EQ(ParseCommandLine(QString::fromLatin1(c.line), state), c.slideGiven);
    EXPECT_EQ(state.cmdVoteFile, QLatin1String(c.voteFile));
    EXPECT_EQ(state.cmdMode, QLatin1String(c.mode));
    EXPECT_EQ(state.cmdStartedBy, QLatin1String(c.startedBy));
    EXPECT_EQ(state.cmdNoCheck, QLatin1String(c.noCheck));
    EXPECT_EQ(state.slideNumber, c.slide);
}

// Fields are split at commas and trimmed: " Display " arrives as "Display". In "q.tlx,Series
// vote,3,x,SLIDE7" the first three fields are file, mode and starter, and the fifth goes to
// cmdNoCheck and also yields slide 7. The case names become test names, so they must be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(VoteCommandLines, VoteCommandLineTest,
    ::testing::Values(CommandLineCase{"Empty", "", "", "", "", "", false, 99},
        CommandLineCase{
            "ControllerStart", "quiz1.tlx, Display ,vKey", "quiz1.tlx", "Display", "vKey", "", false, 99},
        CommandLineCase{
            "SlideField", "q.tlx,Series vote,3,x,SLIDE7", "q.tlx", "Series vote", "3", "SLIDE7", true, 7},
        CommandLineCase{"LowerCaseSlideIsNoSlide", "q.tlx,slide7", "q.tlx", "slide7", "", "", false, 99},
        CommandLineCase{"SlideWithoutNumber", "q.tlx,,,,SLIDE", "q.tlx", "", "", "SLIDE", true, 0},
        CommandLineCase{
            "SixthFieldIgnored", "a.tlx,b,c,d,nocheck,extra", "a.tlx", "b", "c", "nocheck", false, 99}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.name); });

TEST(VoteFile, NameJoinsThePresentationFolder)
{
    // No name at all gives untitled.tlx, and the missing slash after the folder is added.
    EXPECT_EQ(VoteFileFor(QString(), QStringLiteral("/talks")), QStringLiteral("/talks/untitled.tlx"));
    // The name's own folder is dropped with either kind of separator: " C:\old\quiz1.tlx " is
    // trimmed, cut to quiz1.tlx and put under /talks/.
    EXPECT_EQ(VoteFileFor(QStringLiteral(" C:\\old\\quiz1.tlx "), QStringLiteral("/talks/")),
        QStringLiteral("/talks/quiz1.tlx"));
    EXPECT_EQ(
        VoteFileFor(QStringLiteral("sub/q.tlx"), QStringLiteral("/talks/")), QStringLiteral("/talks/q.tlx"));
}

// The second argument selects the way of voting: for first arguments such as 2 or 13, 0 and 3
// start a standard vote, 1 a countdown, 2 a sequence and 4 a dynamic vote. First arguments 6 and 8
// lead to the text routines and 7 to the rating ones, where a true third argument turns the start
// into None.
TEST(VoteRoutines, Dispatch)
{
    EXPECT_EQ(VoteRoutineFor(2, 0, false), VoteRoutine::StartStandardVote);
    EXPECT_EQ(VoteRoutineFor(0, 3, false), VoteRoutine::StartStandardVote);
    EXPECT_EQ(VoteRoutineFor(13, 1, false), VoteRoutine::RunCountdownVote);
    EXPECT_EQ(VoteRoutineFor(4, 2, false), VoteRoutine::RunSequenceVote);
    EXPECT_EQ(VoteRoutineFor(9, 4, false), VoteRoutine::RunDynamicVote);
    EXPECT_EQ(VoteRoutineFor(5, 5, false), VoteRoutine::None);
    EXPECT_EQ(VoteRoutineFor(15, 0, false), VoteRoutine::None);
    EXPECT_EQ(VoteRoutineFor(6, 0, false), VoteRoutine::StartTextVote);
    EXPECT_EQ(VoteRoutineFor(8, 1, false), VoteRoutine::RunTextCountdownVote);
    EXPECT_EQ(VoteRoutineFor(6, 2, false), VoteRoutine::RunTextSequenceVote);
    EXPECT_EQ(VoteRoutineFor(6, 3, false), VoteRoutine::TextPoll);
    EXPECT_EQ(VoteRoutineFor(6, 4, false), VoteRoutine::None);
    EXPECT_EQ(VoteRoutineFor(7, 0, false), VoteRoutine::StartRatingItem);
    EXPECT_EQ(VoteRoutineFor(7, 0, true), VoteRoutine::None);
    EXPECT_EQ(VoteRoutineFor(7, 1, false), VoteRoutine::RunRatingItemCountdown);
    EXPECT_EQ(VoteRoutineFor(7, 2, false), VoteRoutine::None);
}

// Keypads run from 1 to 10 and the arrays from 0, so keypad k is found at keypadValues[k - 1].
class VoteCountingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.keypadsLo = 1;
        state.keypadsHi = 10;
        SizeKeypadArrays(state, true, 2);
        def.AnswerCount = 4;
        def.StartFrom = 1;
    }
    VoteRunState state;
    formats::VoteDefinition def;
};

// Selection 1 holds 2, -2 and 0. Under "FW" the -2 counts as a vote, giving 2; under "PDK" it does
// not, giving 1. Selection 0 has one value, and the 1 in keypadValues adds nothing to it.
TEST_F(VoteCountingTest, SequenceRecountCountsAbstentionsPerSelection)
{
    state.baseType = QStringLiteral("FW");
    state.sequenceValues[0][1] = 2;
    state.sequenceValues[1][1] = -2;
    state.sequenceValues[2][1] = 0;
    state.sequenceValues[3][0] = 3;
    state.keypadValues[5] = 1;
    EXPECT_EQ(RecountSequenceVotes(state, 4, 1, 1), 2);
    EXPECT_EQ(RecountSequenceVotes(state, 4, 0, 1), 1);
    EXPECT_EQ(RecountSequenceVotes(state, 4, 1, 0), 3);
    state.baseType = QStringLiteral("PDK");
    EXPECT_EQ(RecountSequenceVotes(state, 4, 1, 1), 1);
}

// The share is votes over active keypads, and reaching it is enough: with ten active and 50
// percent, four votes (40) keep the vote open and the fifth (50) closes it.
TEST_F(VoteCountingTest, AutomaticCloseAtAShareOfTheActiveKeypads)
{
    state.activeKeypads.clear();
    for (int k = 1; k <= 10; ++k)
        state.activeKeypads.append(QString::number(k));
    state.notVotedClose = 1;
    state.notVotedClosePercent = 50;
    for (int k = 1; k <= 4; ++k) {
        // The keypad's value and votesCast are raised together, as the scan is given both through
        // the state.
        state.keypadValues[k - 1] = 1;
        state.votesCast = k;
        const NotVotedScan scan = ScanNotVoted(state, def, true, false);
        EXPECT_FALSE(scan.closeVote) << k;
        EXPECT_FALSE(state.voteEnded);
    }
    EXPECT_EQ(state.notVotedCount, 6);
    state.keypadValues[4] = 2;
    state.votesCast = 5;
    const NotVotedScan scan = ScanNotVoted(state, def, true, false);
    EXPECT_TRUE(scan.closeVote);
    EXPECT_TRUE(state.voteEnded);
    EXPECT_EQ(state.votedKeypads.size(), 5);
}

// With no active list filled in, the range 1 to 10 serves as the base: one vote leaves nine
// keypads open and stays under 50 percent, five votes reach it.
TEST_F(VoteCountingTest, WithoutActiveListEveryKeypadOfTheRangeMustAnswer)
{
    state.notVotedClose = 1;
    state.notVotedClosePercent = 50;
    state.keypadValues[0] = 1;
    state.votesCast = 1;
    NotVotedScan scan = ScanNotVoted(state, def, true, false);
    EXPECT_FALSE(scan.closeVote);
    EXPECT_EQ(state.votedKeypads, QStringList{QStringLiteral("1")});
    EXPECT_EQ(state.notVotedCount, 9);
    for (int k = 2; k <= 5; ++k)
        state.keypadValues[k - 1] = 1;
    state.votesCast = 5;
    scan = ScanNotVoted(state, def, true, false);
    EXPECT_TRUE(scan.closeVote);
}

// Eight of ten have voted, so two are left, within the limit of 3, and the strip is asked for. A
// scan with the third argument true does not ask for it, nor does a later one with it false again.
TEST_F(VoteCountingTest, NotVotedStripComesUpOnceWhenFewAreLeft)
{
    state.notVotedPopupOn = 3;
    for (int k = 1; k <= 8; ++k)
        state.keypadValues[k - 1] = 2;
    state.votesCast = 8;
    NotVotedScan scan = ScanNotVoted(state, def, false, false);
    EXPECT_TRUE(scan.showNotVotedStrip);
    EXPECT_EQ(state.notVotedCount, 2);
    scan = ScanNotVoted(state, def, true, false);
    EXPECT_FALSE(scan.showNotVotedStrip);
    state.notVotedCount = 0;
    scan = ScanNotVoted(state, def, false, false);
    EXPECT_FALSE(scan.showNotVotedStrip);
}

// One of ten keypads meets the 10 percent. In a sequence (kind 2) this sets voteEnded but leaves
// closeVote false, so a caller must look at both.
TEST_F(VoteCountingTest, SequenceAutomaticCloseEndsTheSelectionOnly)
{
    def.VoteKind = 2;
    state.notVotedClose = 1;
    state.notVotedClosePercent = 10;
    state.keypadValues[0] = 1;
    const NotVotedScan scan = ScanNotVoted(state, def, true, false);
    EXPECT_TRUE(state.voteEnded);
    EXPECT_FALSE(scan.closeVote);
}

// Each unanswered keypad takes one fraction, and the answer is the whole part of fraction times
// AnswerCount, plus StartFrom: 0.26 * 4 = 1.04 gives 1 + 1 = 2. Keypad 2 has voted and uses up no
// fraction, so 0.26 goes to keypad 3.
TEST_F(VoteCountingTest, RandomVotesCoverTheAnswersOfUnansweredKeypads)
{
    state.keypadValues[1] = 3;
    QList<double> fractions{0.0, 0.26, 0.5, 0.99};
    int next = 0;
    const QString text
        = GenerateRandomVotes(state, def, [&] { return fractions.at(next++ % fractions.size()); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("[1;1],[3;2],[4;3],[5;4],[6;1],")));
    EXPECT_FALSE(text.contains(QStringLiteral("[2;")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("[10;1],\r\n")));

    // Counting from 0 lowers each answer by one. The fractions restart at the first, and keypad 1
    // is drawn again, so the earlier call must not have stored its votes in the state.
    def.StartFrom = 0;
    next = 0;
    const QString zeroBased
        = GenerateRandomVotes(state, def, [&] { return fractions.at(next++ % fractions.size()); });
    EXPECT_TRUE(zeroBased.startsWith(QStringLiteral("[1;0],[3;1],[4;2],[5;3],")));
}

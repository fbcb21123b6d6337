// Counting a matrix vote's answers, the not-voted check and keyboard voting.
#include "rirare/voterun/VoteCapture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tallix::rirare {
namespace {

// Checks the vote functions on VoteData built in memory, with no controller or files. The builder
// below gives each vote n + 1 answers, so that keypad k sits at index k - 1 and one spare entry
// follows the last keypad. Tests overwrite single fields, call one function and look at what it
// returned and what it changed in the vote. An empty active argument stands for every keypad from
// 1 to n.
VoteData keypads(int n, QStringList active = {})
{
    VoteData vote;
    vote.keypadCount = qint16(n);
    // -1 marks a keypad that has not answered.
    vote.liveVotes = QList<qint16>(n + 1, -1);
    if (active.isEmpty()) {
        for (int k = 1; k <= n; ++k)
            active << QString::number(k);
    }
    vote.activeKeypads = active;
    return vote;
}

TEST(VoteCapture, CounterCountsAbstentionsAndValuesInRange)
{
    VoteData vote = keypads(6);
    vote.liveVotes = {-2, 0, 1, 5, 6, -1, -1};
    // 0 lies below the range and 6 above it, while the abstention -2 counts whatever the range is.
    EXPECT_EQ(countVotes(vote, 1, 5, false), 3);  // -2, 1, 5
    EXPECT_EQ(countVotes(vote, 0, 5, false), 4);  // and 0
    EXPECT_EQ(countVotes(vote, -1, 5, false), 3);  // -1 is taken as 1
    // The five are -2, 0, 1, 5 and 6; the two unanswered entries still stay out.
    EXPECT_EQ(countVotes(vote, 1, 5, true), 5);  // a balance vote takes every value
}

TEST(VoteCapture, VoteClosesWhenAllActiveKeypadsCountedOrTheShareIsReached)
{
    VoteData vote = keypads(20);
    vote.closeWhenAllVoted = 0;
    EXPECT_FALSE(everyActiveKeypadCounted(vote, 20));
    EXPECT_FALSE(counterThresholdReached(vote, 20));
    vote.closeWhenAllVoted = 1;
    EXPECT_TRUE(everyActiveKeypadCounted(vote, 20));
    EXPECT_FALSE(everyActiveKeypadCounted(vote, 19));
    // Half of 20 active keypads is 10, so the ninth answer is not enough and the tenth is.
    vote.closeAtPercent = 50;
    EXPECT_FALSE(counterThresholdReached(vote, 9));
    EXPECT_TRUE(counterThresholdReached(vote, 10));
    // An empty active list has one empty entry: the first answer closes the vote.
    VoteData empty = keypads(20, {QString()});
    empty.closeWhenAllVoted = 1;
    EXPECT_TRUE(everyActiveKeypadCounted(empty, 1));
}

TEST(VoteCapture, NotVotedCheckListsAnsweredKeypadsAndEndsWhenAllAnswered)
{
    VoteData vote = keypads(5, {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("9")});
    VoteRun run;
    vote.notVotedPopupThreshold = 1;
    // Index 1 is keypad 2. Keypad 4 at index 3 stays at -1 and is the one counted as missing.
    vote.liveVotes[1] = 3;
    // Keypad 9 lies outside the answers and is passed over; one missing shows the list.
    EXPECT_TRUE(CheckKeypadsNotVoted(vote, run, false, false));
    EXPECT_EQ(run.notVotedCount, 1);
    EXPECT_EQ(vote.votedActiveKeypads, QStringList{QStringLiteral("2")});

    VoteData closing = keypads(3);
    closing.closeWhenAllVoted = 1;
    closing.notVotedPopupThreshold = 2;
    closing.liveVotes = {1, -1, 2, -1};
    EXPECT_TRUE(CheckKeypadsNotVoted(closing, run, false, false));  // one missing: the list shows
    // The last argument says the list is already up, so the same missing keypad does not ask for
    // it again.
    EXPECT_FALSE(CheckKeypadsNotVoted(closing, run, false, true));  // already shown
    // Keypad 2 was the last one open; the check itself then finishes the vote.
    closing.liveVotes[1] = 4;
    CheckKeypadsNotVoted(closing, run, false, true);
    EXPECT_EQ(closing.voteFinished, 1);
}

struct KeyCase
{
    const char *name;
    char key;
    int startFrom;
    bool zeroAbstains;
    qint16 options;
    bool taken;
    // Compared only when the key is taken; a refused key must leave -1.
    qint16 stored;
};

class KeyboardVote : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyboardVote, KeyGivesItsAnswerWhenInRange)
{
    const KeyCase &c = GetParam();
    VoteData vote = keypads(3);
    VoteRun run;
    run.startFrom = qint16(c.startFrom);
    EXPECT_EQ(keyboardAnswer(vote, run, QLatin1Char(c.key), c.options, c.zeroAbstains), c.taken) << c.name;
    // The first key typed belongs to keypad 1, at index 0. A refused key must change neither the
    // answer nor the count.
    EXPECT_EQ(vote.liveVotes[0], c.taken ? c.stored : qint16(-1)) << c.name;
    EXPECT_EQ(vote.votedKeypadCount, c.taken ? 1 : 0) << c.name;
}

// The 0 key is worth 10, so it needs ten options. The z key is worth 0, which is in range only
// when answers start from 0, unless zero abstains and it stores -2.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardVote,
    ::testing::Values(KeyCase{"digit", '3', 1, false, 5, true, 3},
        KeyCase{"past the options", '6', 1, false, 5, false, 0},
        KeyCase{"zero key is ten, too high", '0', 1, false, 5, false, 0},
        KeyCase{"zero key is ten", '0', 1, false, 10, true, 10},
        KeyCase{"z abstains", 'z', 1, true, 5, true, -2},
        KeyCase{"z is 0 from 1", 'z', 1, false, 5, false, 0},
        KeyCase{"z is 0 from 0", 'z', 0, false, 5, true, 0}),
    [](const ::testing::TestParamInfo<KeyCase> &info) {
        // GoogleTest does not accept spaces or commas in test names, so "z abstains" becomes
        // z_abstains. The names must still differ after this.
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(VoteCapture, KeyboardFillsKeypadsInTurnAndOnlyActiveOnes)
{
    VoteData vote = keypads(3, {QStringLiteral("1"), QStringLiteral("2")});
    VoteRun run;
    EXPECT_TRUE(keyboardAnswer(vote, run, QLatin1Char('1'), 5, false));
    EXPECT_TRUE(keyboardAnswer(vote, run, QLatin1Char('2'), 5, false));
    // Keypad 3 is not active.
    EXPECT_FALSE(keyboardAnswer(vote, run, QLatin1Char('3'), 5, false));
    EXPECT_EQ(vote.liveVotes, (QList<qint16>{1, 2, -1, -1}));

    // An answer is never put past the answers, whatever the keypad count says.
    VoteData shortList = keypads(3);
    shortList.keypadCount = 9;
    shortList.activeKeypads = {QStringLiteral("5")};
    VoteRun late;
    // Four answers given makes keypad 5 next. It is active and within the count of 9, but its
    // index 4 is past the last entry, 3.
    shortList.votedKeypadCount = 4;
    EXPECT_FALSE(keyboardAnswer(shortList, late, QLatin1Char('1'), 5, false));
    EXPECT_EQ(shortList.liveVotes, (QList<qint16>{-1, -1, -1, -1}));

    // A balance vote takes the answers its scale lists.
    VoteData balance = keypads(2);
    VoteRun b;
    // 2 lies between 1 and 5 but is not on the scale, so it is refused.
    EXPECT_FALSE(keyboardAnswer(balance, b, QLatin1Char('2'), 5, false, QStringLiteral("1,3,5,")));
    EXPECT_TRUE(keyboardAnswer(balance, b, QLatin1Char('3'), 5, false, QStringLiteral("1,3,5,")));
}

TEST(VoteCapture, RandomAnswersFillEveryKeypadWithValidAnswersAndEndTheVote)
{
    VoteData vote = keypads(40);
    // A fixed seed gives the same answers on every run.
    QRandomGenerator random(7);
    randomAnswers(vote, 5, 1, random);
    EXPECT_EQ(vote.voteFinished, 1);
    // Goes over all 41 entries, so the spare one must be filled too.
    for (const qint16 v : vote.liveVotes) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 5);
    }
}

}  // namespace
}  // namespace tallix::rirare

/*
 * Checks the text that names the keypads still to vote, the labels behind it and the rule that
 * closes a vote once enough have answered. Each test builds a VoteRunState with chosen keypads
 * unanswered, then calls BuildNotVotedText or NotVotedCloseReached on it. The scroll position
 * belongs to the caller, is passed by reference and moves on only in scrolling mode. Labels go by
 * position in the active list, so tests that want them call EnsureKeypadLabels or set them first.
 */
#include "vote/NotVotedList.h"
#include "vote/VoteRunState.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// Keypads 1..hi with the given keypads missing; every active keypad answered otherwise.
VoteRunState stateWithMissing(qint32 hi, const QList<qint32> &missing, bool activeList = true)
{
    VoteRunState state;
    state.keypadsLo = 1;
    state.keypadsHi = hi;
    // Sizing depends on the range set just above and has to come before the loop, which writes
    // into existing slots. The spare slot past hi is not touched by the loop.
    SizeKeypadArrays(state, false, 0);
    for (qint32 k = 1; k <= hi; ++k)
        state.keypadValues[k - 1] = missing.contains(k) ? -1.0f : 2.0f;
    if (activeList) {
        // Cleared first, so that the list holds exactly 1 to hi whatever it held before.
        state.activeKeypads.clear();
        for (qint32 k = 1; k <= hi; ++k)
            state.activeKeypads.append(QString::number(k));
    }
    return state;
}

// Both ends are included, so range(100, 125) gives 26 keypads. If from is above to, the list is
// empty.
QList<qint32> range(qint32 from, qint32 to)
{
    QList<qint32> list;
    for (qint32 k = from; k <= to; ++k)
        list.append(k);
    return list;
}

// A plain list case. With activeList false the state gets no active keypads and the keypad range
// has to serve instead. In the expected text each entry ends with a space, the last one too.
struct ListCase
{
    const char *name;
    qint32 keypadsHi;
    QList<qint32> missing;
    int howMany;
    bool activeList;
    const char *expected;
};

void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotVotedListText : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(NotVotedListText, ListsTheMissingKeypads)
{
    const ListCase &c = GetParam();
    VoteRunState state = stateWithMissing(c.keypadsHi, c.missing, c.activeList);
    state.notVotedHowManyToShow = qint16(c.howMany);
    // Creates labels for states that have none, as a run would have them before the text is built.
    EnsureKeypadLabels(state);
    qint16 scrollPos = 0;
    const NotVotedText text = BuildNotVotedText(state, scrollPos);
    EXPECT_EQ(text.text, QString::fromLatin1(c.expected));
    EXPECT_TRUE(text.autoSize);
    EXPECT_EQ(scrollPos, 0);  // only the scrolling display moves on
}

// The count cuts ten missing keypads to the first four. In the long case 26 entries of four
// characters make 104, well past the 63 at which the scrolling display stops, and all are still
// listed because 30 are allowed.
INSTANTIATE_TEST_SUITE_P(NotVoted, NotVotedListText,
    ::testing::Values(ListCase{"ThreeMissing", 30, {3, 7, 12}, 20, true, "3 7 12 "},
        ListCase{"CutAtHowManyToShow", 30, range(1, 10), 4, true, "1 2 3 4 "},
        ListCase{"NobodyMissing", 30, {}, 20, true, ""},
        ListCase{"WithoutActiveListTheRangeCounts", 12, {2, 11}, 20, false, "2 11 "},
        // Plain lists are not cut by length: only the count limits them.
        ListCase{"LongNumbersAreNotCutByLength",
            140,
            range(100, 125),
            30,
            true,
            "100 101 102 103 104 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 "
            "123 124 125 "}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

TEST(NotVotedList, EntriesSkipKeypadsOutsideTheTable)
{
    VoteRunState state = stateWithMissing(10, {4});
    // Keypad 11 was never answered by the helper, whose loop stops at 10, so it is listed once the
    // active list names it.
    state.activeKeypads = QStringList{QStringLiteral("4"),
        QStringLiteral("0"),
        QStringLiteral("11"),
        QStringLiteral("x"),
        QStringLiteral("99")};
    EnsureKeypadLabels(state);
    qint16 scrollPos = 0;
    // The table holds one spare entry past the range (keypad 11 here); 0, 99 and texts are skipped.
    EXPECT_EQ(BuildNotVotedText(state, scrollPos).text, QStringLiteral("4 11 "));
}

TEST(NotVotedList, LabelsCreatedWhenTheBaseInfoGaveNone)
{
    VoteRunState state;
    // A range up to 3 gives four labels, because the spare entry past the range gets one as well.
    state.keypadsHi = 3;
    EnsureKeypadLabels(state);
    EXPECT_EQ(state.keypadLabels,
        (QStringList{QStringLiteral("1,0,0"),
            QStringLiteral("2,0,0"),
            QStringLiteral("3,0,0"),
            QStringLiteral("4,0,0")}));
    // A list that already has entries is left alone, even when it is shorter than the range.
    state.keypadLabels = QStringList{QStringLiteral("kept")};
    EnsureKeypadLabels(state);
    EXPECT_EQ(state.keypadLabels, QStringList{QStringLiteral("kept")});
}

// One label and the text it should give for keypad 105, with offsets switched on or off.
struct LabelCase
{
    const char *name;
    bool useOffsets;
    const char *label;
    const char *expected;
};

void PrintTo(const LabelCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotVotedEntryText : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(NotVotedEntryText, ShowsLabelAndPortWithOffsets)
{
    const LabelCase &c = GetParam();
    VoteRunState state = stateWithMissing(110, {105});
    // One active keypad and one label, so both sit at position 0 and belong together.
    state.activeKeypads = QStringList{QStringLiteral("105")};
    state.keypadLabels = QStringList{QString::fromLatin1(c.label)};
    state.useOffsets = c.useOffsets;
    qint16 scrollPos = 0;
    EXPECT_EQ(BuildNotVotedText(state, scrollPos).text, QString::fromLatin1(c.expected));
}

// Keypad 105 is number 5 on the port with offset 100. Port 1 is shown counted from one, hence
// "5(2)". Port 0 gets no bracket, and a label without all its fields falls back to the keypad
// number.
INSTANTIATE_TEST_SUITE_P(NotVoted, NotVotedEntryText,
    ::testing::Values(LabelCase{"SecondPort", true, "5,100,1", "5(2) "},
        LabelCase{"FirstPortShowsTheNumber", true, "105,0,0", "105 "},
        LabelCase{"OffsetsOff", false, "5,100,1", "105 "}, LabelCase{"BrokenLabel", true, "5", "105 "}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

TEST(NotVotedList, LabelsShorterThanTheActiveListShowNumbers)
{
    VoteRunState state = stateWithMissing(10, {2, 9});
    state.useOffsets = true;
    // Only position 0 has a label. Keypads 2 and 9 are at positions 1 and 8, past the end of the
    // list, so their plain numbers must appear.
    state.keypadLabels = QStringList{QStringLiteral("1,0,1")};
    qint16 scrollPos = 0;
    EXPECT_EQ(BuildNotVotedText(state, scrollPos).text, QStringLiteral("2 9 "));
}

TEST(NotVotedScrolling, EachRefreshStartsOneLaterAndWraps)
{
    // All forty are missing, so position and keypad go together: position 0 is keypad 1 and
    // position 39 is keypad 40.
    VoteRunState state = stateWithMissing(40, range(1, 40));
    state.scrollingDisplay = true;
    state.notVotedHowManyToShow = 20;
    EnsureKeypadLabels(state);
    qint16 scrollPos = 0;

    NotVotedText text = BuildNotVotedText(state, scrollPos);
    EXPECT_EQ(text.text, QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "));
    EXPECT_TRUE(text.autoSize);
    EXPECT_EQ(scrollPos, 1);

    text = BuildNotVotedText(state, scrollPos);
    EXPECT_TRUE(text.text.startsWith(QStringLiteral("2 3 ")));
    EXPECT_TRUE(text.text.endsWith(QStringLiteral(" 21 ")));
    EXPECT_FALSE(text.autoSize);  // the label keeps its width between multiples of 5

    // At the last keypad the list goes on from the start until it passes 63 characters.
    scrollPos = 39;
    // "40 " has 3 characters, 1 to 9 add 18, and 10 to 23 add 42, which makes 63. That does not
    // pass the limit yet, so 24 is still added. The 25 entries show that the limit of 20 does not
    // hold once the list wraps.
    text = BuildNotVotedText(state, scrollPos);
    EXPECT_EQ(
        text.text, QStringLiteral("40 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 "));
    EXPECT_EQ(scrollPos, 40);
    // Position 40 is past the last index, 39, so the list starts again at keypad 1.
    text = BuildNotVotedText(state, scrollPos);
    EXPECT_TRUE(text.text.startsWith(QStringLiteral("1 2 ")));
    EXPECT_TRUE(text.autoSize);
}

TEST(NotVotedScrolling, SkipsToTheNextMissingKeypad)
{
    VoteRunState state = stateWithMissing(10, {3, 8});
    state.scrollingDisplay = true;
    EnsureKeypadLabels(state);
    // Position 4 is keypad 5. Keypads 5 to 7 have answered, so 8 comes first, and the wrap then
    // adds 3. The position ends at 8, just after keypad 8 and not just one later.
    qint16 scrollPos = 4;
    EXPECT_EQ(BuildNotVotedText(state, scrollPos).text, QStringLiteral("8 3 "));
    EXPECT_EQ(scrollPos, 8);
}

TEST(NotVotedScrolling, TextIsCutAfterTheEntryThatPasses63Characters)
{
    // Keypads 1 to 99 have answered and are skipped. Fifteen entries make 60 characters, so a
    // sixteenth is added, which is keypad 115.
    VoteRunState state = stateWithMissing(140, range(100, 140));
    state.scrollingDisplay = true;
    state.notVotedHowManyToShow = 30;
    EnsureKeypadLabels(state);
    qint16 scrollPos = 0;
    const QString text = BuildNotVotedText(state, scrollPos).text;
    EXPECT_EQ(text.size(), 64);  // 16 entries of four characters
    EXPECT_TRUE(text.endsWith(QStringLiteral("115 ")));
}

// A close setting, the votes cast out of ten active keypads, and whether that ends the vote.
struct CloseCase
{
    const char *name;
    qint16 closeMode;
    float percent;
    qint32 votesCast;
    bool closes;
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotVotedClose : public ::testing::TestWithParam<CloseCase>
{
};

TEST_P(NotVotedClose, AtTheShareOfTheActiveKeypads)
{
    const CloseCase &c = GetParam();
    // Every keypad has an answer here, yet seven votes cast must not close at 80 percent: the
    // decision goes by votesCast, not by the stored values.
    VoteRunState state = stateWithMissing(10, {});
    state.notVotedClose = c.closeMode;
    state.notVotedClosePercent = c.percent;
    state.votesCast = c.votesCast;
    EXPECT_EQ(NotVotedCloseReached(state), c.closes);
}

// Reaching the share is enough: 8 of 10 is exactly 80 percent and closes, 7 of 10 is 70 and does
// not. Modes 0 and 2 stay open even with all ten votes in.
INSTANTIATE_TEST_SUITE_P(NotVoted, NotVotedClose,
    ::testing::Values(CloseCase{"EightOfTenAt80", 1, 80, 8, true},
        CloseCase{"SevenOfTenAt80", 1, 80, 7, false}, CloseCase{"AllAt100", 1, 100, 10, true},
        CloseCase{"CloseOff", 0, 80, 10, false}, CloseCase{"OtherMode", 2, 10, 10, false}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

TEST(NotVotedList, CloseWithoutActiveListCountsTheRange)
{
    // Without an active list the ten keypads of the range are the whole: 1 vote is 10 percent and
    // stays open, 5 votes are the 50 percent asked for.
    VoteRunState state = stateWithMissing(10, {}, false);
    state.notVotedClose = 1;
    state.notVotedClosePercent = 50;
    state.votesCast = 1;  // one of an active list of one empty entry would close at once
    EXPECT_FALSE(NotVotedCloseReached(state));
    state.votesCast = 5;
    EXPECT_TRUE(NotVotedCloseReached(state));
}

}  // namespace

/*
 * Drives HandleIncomingText with texts as a vote receiver sends them and checks both the outcome
 * it returns and the VoteRunState it changes. The fixture prepares a run for keypads 1 to 650, and
 * apply() passes that state on, so several calls in one test build on each other. The tests cover
 * the set-up reply, batches of votes, the reply sent back, the rules for single values and the
 * sequence votes. In the expected values a keypad's slot is its number less one, and -1 stands for
 * no answer.
 */
#include "vote/IncomingVoteData.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include "platform/system/Folders.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace incoming_vote_data_test {

class VoteIncomingDataTest : public ::testing::Test
{
protected:
    // The keypad range has to be in the state before SizeKeypadArrays runs, because that call is
    // given no range of its own. With 1 to 650 the table still has a slot for keypad 651, which
    // one of the item cases below relies on.
    void SetUp() override
    {
        state.installFolder = tallix::installFolder();
        state.baseType = QStringLiteral("FWSR");
        state.keypadsLo = 1;
        state.keypadsHi = 650;
        SizeKeypadArrays(state, false, 0);
        def.AnswerCount = 4;
        def.StartFrom = 1;
    }

    // State and definition are the fixture's members, so a second call in the same test sees the
    // votes and counts left by the first.
    IncomingOutcome apply(const QString &text, const IncomingContext &context = {})
    {
        return HandleIncomingText(text, state, def, context);
    }

    VoteRunState state;
    formats::VoteDefinition def;
};

// The offset line covers keypads 1 to 50 while keypadsNotVotedHi is 40. The two limits differ, so
// a test can tell which one ended up in keypadsHi and which in the keypad list.
const QString kBaseInfo = QStringLiteral(
    "offset=0,0,1,50,False\r\nbaseType=FWSR\r\nkeypadsNotVotedLo=1\r\nkeypadsNotVotedHi=40\r\n"
    "keypadsNotVotedPopupOn=5\r\nkeypadsNotVotedHowManyToShow=10\r\nkeypadsNotVotedClose=1\r\n"
    "keypadsNotVotedClosePercent=62.5\r\nnumKeypads=50\r\nscrollingDisplay=True\r\nuseOffsets=1\r\n");

// The wait is set beforehand because empty text must not count as an answer from the receiver:
// awaitingReply has to be still true afterwards.
TEST_F(VoteIncomingDataTest, EmptyTextChangesNothing)
{
    state.awaitingReply = true;
    const IncomingOutcome outcome = apply(QString());
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::Empty);
    EXPECT_TRUE(state.awaitingReply);
    EXPECT_TRUE(outcome.reply.isEmpty());
}

// A link check carries no votes and has no line end, so it is reported as Incomplete, but it still
// proves that the receiver answered and therefore ends the wait.
TEST_F(VoteIncomingDataTest, LinkCheckEndsTheWaitOnly)
{
    state.awaitingReply = true;
    const IncomingOutcome outcome = apply(QStringLiteral("Link Check OK"));
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::Incomplete);
    EXPECT_FALSE(state.awaitingReply);
    EXPECT_TRUE(outcome.reply.isEmpty());
    EXPECT_EQ(state.votesCast, 0);
}

TEST_F(VoteIncomingDataTest, BaseInfoReplySetsTheReceiverSetUp)
{
    // Labels are made for the active keypads only, so these must be known before the reply
    // arrives. Two active keypads give two labels, although the reply describes fifty keypads.
    state.activeKeypads = {QStringLiteral("3"), QStringLiteral("7")};
    const IncomingOutcome outcome = apply(kBaseInfo);
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::BaseInfo);
    EXPECT_EQ(outcome.reply, QStringLiteral("Clear"));
    EXPECT_EQ(state.keypadsLo, 1);
    // The upper limit comes from keypadsNotVotedHi (40) and not from the offset line, whose 50
    // shows up in allKeypadsList below.
    EXPECT_EQ(state.keypadsHi, 40);
    EXPECT_EQ(state.baseType, QStringLiteral("FWSR"));
    EXPECT_EQ(state.notVotedPopupOn, 5);
    EXPECT_EQ(state.notVotedHowManyToShow, 10);
    EXPECT_EQ(state.notVotedClose, 1);
    EXPECT_FLOAT_EQ(state.notVotedClosePercent, 62.5f);
    EXPECT_EQ(state.numKeypads, 50);
    EXPECT_TRUE(state.scrollingDisplay);
    EXPECT_TRUE(state.useOffsets);
    EXPECT_TRUE(state.allKeypadsList.startsWith(QStringLiteral("1,2,3,")));
    EXPECT_TRUE(state.allKeypadsList.endsWith(QStringLiteral(",50,")));
    EXPECT_EQ(state.keypadLabels, QStringList({QStringLiteral("3,0,0"), QStringLiteral("7,0,0")}));
}

// The offset is added to the port's own range: offset 100 with keypads 1 to 20 gives 101 to 120. A
// label holds the number on the port, the offset and the port, so active keypad 105 becomes
// "5,100,1".
TEST_F(VoteIncomingDataTest, OffsetLineBuildsKeypadsAndLabels)
{
    state.activeKeypads = {QStringLiteral("101"), QStringLiteral("105")};
    apply(QStringLiteral("offset=1,100,1,20,False\r\nbaseType=FW\r\n"));
    QString expected;
    for (int k = 101; k <= 120; ++k)
        expected += QString::number(k) + QLatin1Char(',');
    EXPECT_EQ(state.allKeypadsList, expected);
    EXPECT_EQ(state.keypadLabels, QStringList({QStringLiteral("1,100,1"), QStringLiteral("5,100,1")}));
    // The list is indexed by port number, so port 1 needs two entries. The size is asserted first
    // because at(1) must not be read from a shorter list.
    ASSERT_EQ(state.portOffsets.size(), 2);
    EXPECT_EQ(state.portOffsets.at(1), 100);
}

TEST_F(VoteIncomingDataTest, RepeatingPortWithoutActiveKeypadsFileAsksForTheFullList)
{
    // This call has to come before the file is written, since the missing file is what makes the
    // outcome ask for the full list.
    IncomingOutcome outcome = apply(QStringLiteral("offset=2,0,1,20,True\r\nbaseType=FW\r\n"));
    EXPECT_TRUE(outcome.writeAllActiveKeypads);

    QFile file(state.installFolder + QStringLiteral("ActiveKeypads.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,2");
    // Closing flushes the text to disk, so the next call can read it.
    file.close();
    // The offset line alone would give keypads 1 to 20. Finding "1,2," unchanged afterwards shows
    // that a repeating port does not put its whole range in the list.
    state.allKeypadsList = QStringLiteral("1,2,");
    state.votedKeypads = {QStringLiteral("4")};
    outcome = apply(QStringLiteral("offset=2,0,1,20,True\r\nbaseType=FW\r\n"));
    EXPECT_FALSE(outcome.writeAllActiveKeypads);
    EXPECT_EQ(state.allKeypadsList, QStringLiteral("1,2,"));
    // The default of -1 tells a missing entry for port 2 from a stored offset of 0.
    EXPECT_EQ(state.portOffsets.value(2, -1), 0);
    // The cleared form is a list with one empty entry, not an empty list, so its size is 1.
    EXPECT_EQ(state.votedKeypads, QStringList{QString()});
}

// The batch is echoed behind "Clear//" with its line ends intact. Keypad 3 lands in slot 2, and
// votesCast counts keypads that answered, not messages, so a repeat or a changed answer leaves it
// at 1.
TEST_F(VoteIncomingDataTest, BatchIsStoredCountedAndAcknowledged)
{
    const QString batch = QStringLiteral("[3;2]\r\n\r\n");
    IncomingOutcome outcome = apply(batch);
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::VoteData);
    EXPECT_EQ(outcome.reply, QStringLiteral("Clear//") + batch);
    EXPECT_EQ(state.keypadValues.at(2), 2.0f);
    EXPECT_EQ(state.votesCast, 1);
    EXPECT_TRUE(state.votesReceived);
    EXPECT_GE(state.keypadResponseTimes.at(2), 0.0f);
    EXPECT_EQ(outcome.recount, IncomingOutcome::Recount::Votes);
    EXPECT_TRUE(outcome.refreshDisplay);

    // The same answer again: one answer per keypad, counted once.
    outcome = apply(batch);
    EXPECT_EQ(state.keypadValues.at(2), 2.0f);
    EXPECT_EQ(state.votesCast, 1);
    // A changed answer replaces the earlier one.
    apply(QStringLiteral("[3;4]\r\n\r\n"));
    EXPECT_EQ(state.keypadValues.at(2), 4.0f);
    EXPECT_EQ(state.votesCast, 1);
}

// Without the closing line ends the batch may still be growing, so nothing is stored and nothing
// is acknowledged.
TEST_F(VoteIncomingDataTest, IncompleteBatchWaits)
{
    const IncomingOutcome outcome = apply(QStringLiteral("[3;2]"));
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::Incomplete);
    EXPECT_TRUE(outcome.reply.isEmpty());
    EXPECT_EQ(state.keypadValues.at(2), -1.0f);
}

// This text does end its line, so it is complete and not waited on. It holds no item, and the
// plain "Clear" reply has no echo behind it.
TEST_F(VoteIncomingDataTest, TextWithoutItemsIsCleared)
{
    const IncomingOutcome outcome = apply(QStringLiteral("hello\r\n"));
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::NoVoteItems);
    EXPECT_EQ(outcome.reply, QStringLiteral("Clear"));
    EXPECT_TRUE(outcome.clearDataText);
}

// Items without brackets are separated by commas and need a single line end. The comma before the
// line end leaves an empty piece, which must not add to itemsStored: three items, three stored.
TEST_F(VoteIncomingDataTest, SimulatedLineOfSeveralItems)
{
    const QString line = QStringLiteral("1;3,2;1,7;2,\r\n");
    const IncomingOutcome outcome = apply(line);
    EXPECT_EQ(state.keypadValues.at(0), 3.0f);
    EXPECT_EQ(state.keypadValues.at(1), 1.0f);
    EXPECT_EQ(state.keypadValues.at(6), 2.0f);
    EXPECT_EQ(state.votesCast, 3);
    EXPECT_EQ(outcome.itemsStored, 3);
    EXPECT_EQ(outcome.reply, QStringLiteral("Clear//") + line);
}

// The vote is stored as usual, but with base type KBOARD the reply stays empty.
TEST_F(VoteIncomingDataTest, KeyboardVotingIsNotAcknowledged)
{
    state.baseType = QStringLiteral("KBOARD");
    const IncomingOutcome outcome = apply(QStringLiteral("5;1\r\n"));
    EXPECT_EQ(state.keypadValues.at(4), 1.0f);
    EXPECT_TRUE(outcome.reply.isEmpty());
}

// The same batch gives Recount::Votes under the fixture's default definition; only VoteKind
// differs here.
TEST_F(VoteIncomingDataTest, CountDownIsNotRecounted)
{
    def.VoteKind = 1;
    EXPECT_EQ(apply(QStringLiteral("[3;2]\r\n\r\n")).recount, IncomingOutcome::Recount::None);
}

// One row of the value rules: a batch, the two definition settings that affect it, and the value
// and count expected afterwards. A keypad of 0 means that no slot is looked at, only the count.
struct ItemCase
{
    const char *name;
    const char *batch;
    bool allowAbstain;
    int startFrom;
    int keypad;  // 1-based keypad to look at
    float expected;  // its value afterwards
    int votesCast;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const ItemCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoteIncomingItemTest
    : public VoteIncomingDataTest
    , public ::testing::WithParamInterface<ItemCase>
{
};

TEST_P(VoteIncomingItemTest, AppliesTheVoteRules)
{
    const ItemCase &c = GetParam();
    // Both settings must be in the definition before apply(), because the rules are applied while
    // the batch is handled.
    def.AbstainAllowed = c.allowAbstain;
    def.StartFrom = static_cast<qint16>(c.startFrom);
    apply(QString::fromLatin1(c.batch));
    if (c.keypad > 0) {
        // Asserted, not expected, so that a table that is too short ends the test before at()
        // reads past its end.
        ASSERT_LT(c.keypad - 1, state.keypadValues.size());
        EXPECT_EQ(state.keypadValues.at(c.keypad - 1), c.expected);
    }
    EXPECT_EQ(state.votesCast, c.votesCast);
}

// An X is taken as -2 if abstaining is allowed or answers start at 0, while a numeric -2 is stored
// either way. Values outside the answer range, such as 7 of 4, are stored too. After 2 and then -1
// the slot is back at -1 but the count stays 1. Keypad 651 has a slot yet is refused, so the slot
// must still hold -1. The names become test names and must be unique, with letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(VoteItems, VoteIncomingItemTest,
    ::testing::Values(ItemCase{"AbstainRefusedWhenNotAllowed", "[3;X]\r\n\r\n", false, 1, 3, -1, 0},
        ItemCase{"AbstainStoredWhenAllowed", "[3;X]\r\n\r\n", true, 1, 3, -2, 1},
        ItemCase{"AbstainTakenWhenZeroIsAnAnswer", "[3;X]\r\n\r\n", false, 0, 3, -2, 1},
        ItemCase{"NumericAbstainWhenAllowed", "[3;-2]\r\n\r\n", true, 1, 3, -2, 1},
        ItemCase{"ValueAboveTheAnswersStored", "[3;7]\r\n\r\n", false, 1, 3, 7, 1},
        ItemCase{"ValueBelowTheFirstAnswerStored", "[3;0]\r\n\r\n", false, 1, 3, 0, 1},
        ItemCase{"ZeroTakenWhenAnswersStartAtZero", "[3;0]\r\n\r\n", false, 0, 3, 0, 1},
        ItemCase{"LastAnswerOfZeroBasedVote", "[3;3]\r\n\r\n", false, 0, 3, 3, 1},
        ItemCase{"AnswerPastZeroBasedRangeStored", "[3;4]\r\n\r\n", false, 0, 3, 4, 1},
        ItemCase{"NoAnswerValueIsNotCounted", "[3;-1]\r\n\r\n", true, 1, 3, -1, 0},
        ItemCase{"ExcludedValueStored", "[3;-5]\r\n\r\n", true, 1, 3, -5, 1},
        ItemCase{"DetectSignalStored", "[3;20]\r\n\r\n", false, 1, 3, 20, 1},
        ItemCase{"FractionStored", "[3;2.5]\r\n\r\n", false, 1, 3, 2.5f, 1},
        ItemCase{"LaterValueReplacesEarlierAnswer", "[3;2]\r\n[3;9]\r\n\r\n", false, 1, 3, 9, 1},
        ItemCase{"NumericAbstainStoredWhenNotAllowed", "[3;-2]\r\n\r\n", false, 1, 3, -2, 1},
        ItemCase{"NoAnswerValueDropsEarlierAnswer", "[3;2]\r\n[3;-1]\r\n\r\n", false, 1, 3, -1, 1},
        ItemCase{"KeypadAboveRangeSkipped", "[900;1]\r\n\r\n", false, 1, 0, 0, 0},
        ItemCase{"KeypadJustAboveHighestRefused", "[651;1]\r\n\r\n", false, 1, 651, -1, 0},
        ItemCase{"KeypadZeroSkipped", "[0;1]\r\n[2;1]\r\n\r\n", false, 1, 2, 1, 1},
        ItemCase{"MalformedItemsSkipped", "[4]\r\n[;2]\r\n[x;1]\r\n[5;3]\r\n\r\n", false, 1, 5, 3, 1},
        ItemCase{"HighestKeypadTaken", "[650;4]\r\n\r\n", false, 1, 650, 4, 1}),
    [](const ::testing::TestParamInfo<ItemCase> &info) { return std::string(info.param.name); });

TEST_F(VoteIncomingDataTest, SequenceExclusiveSelectionsCancelARepeat)
{
    def.VoteKind = 2;
    def.SequenceIterations = 3;
    def.SeriesExclusive = true;
    // The sequence table needs one column per selection, so it is sized again with the number of
    // iterations. Rows are keypads and columns are selections, both counted from 0.
    SizeKeypadArrays(state, true, 3);

    apply(QStringLiteral("[4;2]\r\n\r\n"));
    EXPECT_EQ(state.sequenceValues.at(3).at(0), 2.0f);

    // Next selection: the same option again is cancelled and not stored.
    ResetKeypadValues(state);
    state.votesCast = 0;
    // Selections count from 0, so this is the second one. Its column is separate, and the 2 stored
    // in column 0 is what makes the next 2 a repeat.
    state.currentSelection = 1;
    IncomingOutcome outcome = apply(QStringLiteral("[4;2]\r\n\r\n"));
    EXPECT_EQ(state.keypadValues.at(3), -1.0f);
    EXPECT_EQ(state.sequenceValues.at(3).at(1), -1.0f);
    EXPECT_EQ(outcome.itemsRefused, 1);
    EXPECT_EQ(outcome.recount, IncomingOutcome::Recount::Sequence);

    // Another option is stored and counted again.
    apply(QStringLiteral("[4;3]\r\n\r\n"));
    EXPECT_EQ(state.sequenceValues.at(3).at(1), 3.0f);
    // The count was set to 0 above and reaches 2 after the cancelled try and the stored one, so it
    // is not the number of stored answers here.
    EXPECT_EQ(state.votesCast, 2);
}

TEST_F(VoteIncomingDataTest, SequencePreviousWinnersRefuseKeysOutsideTheAllowedList)
{
    def.VoteKind = 2;
    def.SequenceIterations = 2;
    def.PreviousWinnersEnabled = true;
    state.baseType = QStringLiteral("KBOARD");
    SizeKeypadArrays(state, true, 2);
    IncomingContext context;
    // The list ends with a comma, as the keypad lists do. Key 2 is not in it and is refused,
    // leaving both tables at -1 and asking for one step back; key 4 is in it and is stored.
    context.allowedKeys = QStringLiteral("1,4,");
    IncomingOutcome outcome = apply(QStringLiteral("6;2\r\n"), context);
    EXPECT_EQ(state.keypadValues.at(5), -1.0f);
    EXPECT_EQ(state.sequenceValues.at(5).at(0), -1.0f);
    EXPECT_EQ(outcome.keyboardStepBacks, 1);
    outcome = apply(QStringLiteral("6;4\r\n"), context);
    EXPECT_EQ(state.sequenceValues.at(5).at(0), 4.0f);
    EXPECT_EQ(outcome.keyboardStepBacks, 0);
}

TEST_F(VoteIncomingDataTest, EventsRunBeforeEachLineAndItem)
{
    int pumps = 0;
    IncomingContext context;
    // The counter is captured by reference, which is fine because it outlives the apply() call
    // that uses it.
    context.processEvents = [&pumps] {
        ++pumps;
    };
    // The first line splits into two items, and the empty line still gives one empty item. Two
    // lines and three items make five calls.
    apply(QStringLiteral("1;1,2;2\r\n"), context);
    // Two lines (the text and the empty one after its CR LF), three items.
    EXPECT_EQ(pumps, 5);
}

}  // namespace incoming_vote_data_test

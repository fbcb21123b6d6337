// The texts of the controller's link: the receivers' set-up, the participants' names and the
// vote batches.
#include "rirare/voterun/ControllerLink.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// These tests pass literal controller texts to the link functions and check the VoteData each one
// fills in. ClassifyLinkText tells the kinds of text apart. ParseBaseInfo and ParseNamesReply read
// the set-up and the names, SettleBaseType then fixes the base type, and ApplyVoteBatch stores
// votes and reports its outcome. State lives in the VoteData passed in, so successive calls on one
// object build on each other, which the vote tests rely on.
const QString kTwoPorts = QStringLiteral(
    "baseType=HW\r\nkeypadsNotVotedLo=1\r\nkeypadsNotVotedHi=120\r\nkeypadsNotVotedPopupOn=5\r\n"
    "keypadsNotVotedHowManyToShow=12\r\nkeypadsNotVotedClose=1\r\nkeypadsNotVotedClosePercent=80\r\n"
    "numKeypads=40\r\nscrollingDisplay=True\r\nuseOffsets=True\r\nmaxKeypads=2000\r\n"
    "offset=0,0,1,20,False\r\noffset=1,100,1,20,False");

// Ten keypads with their arrays ready. SizeKeypadArrays takes no argument, so keypadCount has to
// be set before it. Keypad n has its vote at liveVotes index n - 1.
class VoteBatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.setNotVotedDefaults();
        state.keypadCount = 10;
        state.SizeKeypadArrays();
    }
    VoteData state;
};

TEST(ControllerLink, TextsAreToldApart)
{
    EXPECT_EQ(ClassifyLinkText(QString()), LinkTextKind::Empty);
    EXPECT_EQ(ClassifyLinkText(QStringLiteral("StartListOfNames\r\n1, Ann, 1")), LinkTextKind::IncompleteNames);
    // The end marker alone makes the list complete, even with no names in it.
    EXPECT_EQ(ClassifyLinkText(QStringLiteral("StartListOfNames\r\nEndListOfNames")), LinkTextKind::Names);
    EXPECT_EQ(ClassifyLinkText(kTwoPorts), LinkTextKind::BaseInfo);
    // Text with no marker and no set-up line falls through to VoteBatch; ApplyVoteBatch then
    // answers NotComplete for this same text.
    EXPECT_EQ(ClassifyLinkText(QStringLiteral("Link Check OK")), LinkTextKind::VoteBatch);
}

TEST(ControllerLink, TwoPortsGiveTheirOffsetsRecordsAndKeypads)
{
    VoteData s;
    const BaseInfoResult r = ParseBaseInfo(kTwoPorts, s);
    EXPECT_TRUE(r.hadPortLine);
    EXPECT_TRUE(r.rejectedKeypadCount.isEmpty());
    EXPECT_EQ(s.portOffsets, (QList<qint16>{0, 100}));
    QString expected;
    // The list holds numbers with the port's offset added: port 1 covers 1 to 20 at offset 100, so
    // 101 to 120.
    for (int k = 1; k <= 20; ++k)
        expected += QString::number(k) + QLatin1Char(',');
    for (int k = 101; k <= 120; ++k)
        expected += QString::number(k) + QLatin1Char(',');
    EXPECT_EQ(s.allKeypadsList, expected);
    ASSERT_EQ(s.portKeypadRecords.size(), 40);
    EXPECT_EQ(s.portKeypadRecords.first(), QStringLiteral("1,0,0"));
    // A record keeps the keypad's number before the offset, then the offset and the port: 20,100,1
    // is keypad 120 in the list above.
    EXPECT_EQ(s.portKeypadRecords.last(), QStringLiteral("20,100,1"));
    EXPECT_EQ(s.keypadCount, 120);
    EXPECT_EQ(s.lowestKeypad, 1);
    EXPECT_EQ(s.notVotedPopupThreshold, 5);
    EXPECT_EQ(s.notVotedShowCount, 12);
    EXPECT_EQ(s.closeWhenAllVoted, 1);
    EXPECT_EQ(s.closeAtPercent, 80);
    EXPECT_EQ(s.numKeypads, 40);
    EXPECT_TRUE(s.useOffsets);
    EXPECT_EQ(s.baseType, QStringLiteral("HW"));
}

TEST(ControllerLink, DuplicateNumberedPortsOnlySetTheirOffsetAndMalformedLinesAreSkipped)
{
    VoteData s;
    // The True in the first line marks duplicate numbering, so port 2 gets only its offset and
    // ports 0 and 1 are filled with 0. The second line has too few fields and the third a negative
    // port.
    ParseBaseInfo(QStringLiteral("baseType=FW2\r\noffset=2,200,1,20,True\r\noffset=1,5\r\noffset=-1,0,1,3,False"), s);
    EXPECT_EQ(s.baseType, QStringLiteral("FW"));
    EXPECT_EQ(s.portOffsets, (QList<qint16>{0, 0, 200}));
    EXPECT_TRUE(s.allKeypadsList.isEmpty());
    EXPECT_TRUE(s.portKeypadRecords.isEmpty());
}

TEST(ControllerLink, AKeypadCountOutsideTheRangeIsReportedAndTheOldOneKept)
{
    // Two values below 1, one above the qint16 maximum of 32767, and one that is no number.
    for (const char *value : {"0", "-5", "40000", "abc"}) {
        SCOPED_TRACE(value);
        VoteData s;
        s.keypadCount = 200;
        const BaseInfoResult r
            = ParseBaseInfo(QStringLiteral("baseType=HW\r\nkeypadsNotVotedHi=") + QLatin1String(value), s);
        EXPECT_EQ(r.rejectedKeypadCount, QLatin1String(value));
        EXPECT_EQ(s.keypadCount, 200);
    }
}

TEST(ControllerLink, BaseTypesAreSettledAfterTheReply)
{
    struct Case
    {
        const char *reported;
        bool keyboardFile;
        const char *baseType;
        qint16 popup;
    };
    const Case cases[] = {
        {"", false, "HW", 0},
        {"PRS", false, "PRS", 9999},
        {"responsecard", false, "responsecard", 9999},
        {"PRS", true, "KBOARD", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reported);
        VoteData s;
        s.baseType = QLatin1String(c.reported);
        SettleBaseType(s, c.keyboardFile);
        EXPECT_EQ(s.baseType, QLatin1String(c.baseType));
        EXPECT_EQ(s.notVotedPopupThreshold, c.popup);
        EXPECT_EQ(s.notVotedShowCount, c.popup ? c.popup : 20);
        EXPECT_EQ(s.keypadBlockCounts[0], c.keyboardFile ? 1 : 0);
    }
}

TEST(ControllerLink, NamesBetweenTheMarkersAreTakenAndMalformedOnesSkipped)
{
    VoteData s;
    // An earlier entry, to show that a reply replaces the list and does not add to it.
    s.keypadNames = {{QStringLiteral("old"), 9, 9}};
    ParseNamesReply(QStringLiteral("StartListOfNames\r\n1, Ann, 1\r\n2, Bob, 2\r\nbroken\r\nx, Eve, 1\r\n3, Cy, 5\r\nEndListOfNames"), s);
    // The space after the comma stays in the name, while the number fields tolerate it.
    EXPECT_EQ(s.keypadNames,
        (QList<ParticipantName>{{QStringLiteral(" Ann"), 1, 1}, {QStringLiteral(" Bob"), 2, 2}, {QStringLiteral(" Cy"), 3, 5}}));
    EXPECT_TRUE(s.gotNames);
}

TEST_F(VoteBatch, AVoteIsStoredCountedOnceAndReplaced)
{
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("[3;2]\r\n\r\n"), state), BatchOutcome::Applied);
    EXPECT_EQ(state.liveVotes.at(2), 2);
    EXPECT_EQ(state.votedKeypadCount, 1);
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("[3;4]\r\n\r\n"), state), BatchOutcome::Applied);
    EXPECT_EQ(state.liveVotes.at(2), 4);
    EXPECT_EQ(state.votedKeypadCount, 1);
}

TEST_F(VoteBatch, AbstentionsDetectLinesAndKeypadsOutsideTheArrays)
{
    ApplyVoteBatch(QStringLiteral("[3;X]\r\n\r\n"), state);
    EXPECT_EQ(state.liveVotes.at(2), 0);
    // The flag changes what an abstention stores: 0 without it, -2 with it. A keypad that has not
    // voted holds -1.
    state.useZeroForAbstain = true;
    ApplyVoteBatch(QStringLiteral("[3;X]\r\n\r\n"), state);
    EXPECT_EQ(state.liveVotes.at(2), -2);
    ApplyVoteBatch(QStringLiteral("[4;20],\r\n\r\n"), state);
    EXPECT_EQ(state.liveVotes.at(3), 20);
    const QList<qint16> before = state.liveVotes;
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("[99;1]\r\n[0;1]\r\n[-3;1]\r\n\r\n"), state), BatchOutcome::Applied);
    EXPECT_EQ(state.liveVotes, before);
}

TEST_F(VoteBatch, OnceEveryKeypadCountedFurtherPairsAreIgnored)
{
    // Lowered after the arrays were sized for ten, so keypad 3 still has a slot and only the full
    // count can be what drops its vote.
    state.keypadCount = 2;
    ApplyVoteBatch(QStringLiteral("[1;1]\r\n[2;1]\r\n\r\n"), state);
    ApplyVoteBatch(QStringLiteral("[1;5]\r\n[3;5]\r\n\r\n"), state);
    EXPECT_EQ(state.liveVotes.at(0), 1);
    EXPECT_EQ(state.liveVotes.at(2), -1);
    EXPECT_EQ(state.votedKeypadCount, 2);
}

TEST_F(VoteBatch, TextsWithoutVotesOrLineFeed)
{
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("Link Check OK"), state), BatchOutcome::NotComplete);
    // A well-formed pair is still held back until its line feed has come, and it leaves the voted
    // count at 0.
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("[3;2]"), state), BatchOutcome::NotComplete);
    EXPECT_EQ(ApplyVoteBatch(QStringLiteral("nothing here\r\n\r\n"), state), BatchOutcome::NoVotes);
    EXPECT_EQ(state.votedKeypadCount, 0);
}

}  // namespace
}  // namespace tallix::rirare

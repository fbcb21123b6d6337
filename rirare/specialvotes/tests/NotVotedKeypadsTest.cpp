/*
 * Checks the text that names the active keypads still without an answer, and its count.
 * listNotVotedKeypads goes through activeKeypads in order, looks up each answer in liveVotes and
 * may use the port record at the same position to name the keypad. The list ends at the number to
 * show or once its text passes 100 characters. The call can also write to the VoteData it is
 * given, as the last test shows.
 */
#include "rirare/specialvotes/NotVotedKeypads.h"

#include "testing/QtPrint.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Keypads 1 to n active on one port, none voted yet.
VoteData keypads(int n)
{
    // The count must be set before SizeKeypadArrays, which takes no size of its own, and the
    // answers must be sized before a test writes to them. Keypad k has its answer at liveVotes[k -
    // 1].
    VoteData vote;
    vote.keypadCount = qint16(n);
    vote.liveVotes.clear();
    vote.SizeKeypadArrays();
    vote.activeKeypads.clear();
    for (int k = 1; k <= n; ++k) {
        vote.activeKeypads << QString::number(k);
        vote.portKeypadRecords << QStringLiteral("%1,0,0").arg(k);
    }
    return vote;
}

TEST(NotVotedKeypads, ListsTheFirstMissingUpToTheNumberToShow)
{
    VoteData vote = keypads(40);
    for (int k = 1; k <= 10; ++k)
        vote.liveVotes[k - 1] = 3;  // 30 keypads missing
    vote.notVotedShowCount = 20;
    const NotVotedKeypads list = listNotVotedKeypads(vote);
    EXPECT_EQ(list.count, 20);
    QString expected;
    for (int k = 11; k <= 30; ++k)
        expected += QString::number(k) + QLatin1Char(' ');
    // 20 entries of three characters stay under the 100-character limit.
    EXPECT_EQ(list.text, expected);
}

TEST(NotVotedKeypads, StopsAfterTheKeypadThatPassesOneHundredCharacters)
{
    VoteData vote = keypads(600);
    // This is far above the 600 keypads, so only the text length can end the list.
    vote.notVotedShowCount = 9999;
    for (int k = 1; k < 100; ++k)
        vote.liveVotes[k - 1] = 1;
    const NotVotedKeypads list = listNotVotedKeypads(vote);
    // 100 to 125 take four characters each: the 26th brings the text to 104.
    EXPECT_EQ(list.count, 26);
    EXPECT_EQ(list.text.size(), 104);
    EXPECT_TRUE(list.text.endsWith(QStringLiteral("125 ")));
}

TEST(NotVotedKeypads, AnswersOtherThanNoneCountAsVoted)
{
    VoteData vote = keypads(4);
    vote.liveVotes[0] = -2;  // abstained
    vote.liveVotes[1] = 10;  // the key 0
    vote.liveVotes[2] = -5;  // excluded: not waited for
    EXPECT_EQ(listNotVotedKeypads(vote).text, QStringLiteral("4 "));
    vote.liveVotes[3] = 1;
    EXPECT_EQ(listNotVotedKeypads(vote).count, 0);
}

// One port record with the offset switch and the text expected for active keypad 105.
struct PortCase
{
    const char *record;
    bool useOffsets;
    const char *expected;
};

class NotVotedPorts : public ::testing::TestWithParam<PortCase>
{ };

TEST_P(NotVotedPorts, NamesAKeypadOfALaterPortByItsPort)
{
    const PortCase &c = GetParam();
    VoteData vote = keypads(200);
    // The single record belongs to this entry by its position in the list, not by the keypad
    // number inside it.
    vote.activeKeypads = {QStringLiteral("105")};
    vote.portKeypadRecords = {QString::fromLatin1(c.record)};
    vote.useOffsets = c.useOffsets;
    EXPECT_EQ(listNotVotedKeypads(vote).text, QString::fromLatin1(c.expected));
}

// The record 5,100,1 is keypad 5 at offset 100 on port index 1, hence 105, and is shown as 5(2)
// with the port counted from 1. With offsets off, on port index 0, or with a short or empty
// record, the entry itself is shown.
INSTANTIATE_TEST_SUITE_P(Records, NotVotedPorts,
    ::testing::Values(PortCase{"5,100,1", true, "5(2) "}, PortCase{"5,100,1", false, "105 "},
        PortCase{"105,0,0", true, "105 "}, PortCase{"5,100", true, "105 "}, PortCase{"", true, "105 "}),
    [](const ::testing::TestParamInfo<PortCase> &info) { return "case" + std::to_string(info.index); });

TEST(NotVotedKeypads, NeverReadsPastTheAnswersOrThePortRecords)
{
    VoteData vote = keypads(3);
    vote.useOffsets = true;
    // More active keypads than records, and keypads beyond the answers: listed by their entry.
    vote.activeKeypads = {QStringLiteral("2"), QStringLiteral(""), QStringLiteral("900"), QStringLiteral("0"),
        QStringLiteral("3")};
    vote.portKeypadRecords = {QStringLiteral("2,0,0")};
    vote.liveVotes[1] = -1;
    EXPECT_EQ(listNotVotedKeypads(vote).text, QStringLiteral("2 900 0 3 "));
}

TEST(NotVotedKeypads, SetsTheKeypadRangeWhenNoneWasReported)
{
    // The only answer entry cannot hold keypad 640, so the call has to set the range and enlarge
    // the answers first: 651 entries for 650 keypads, one of them spare.
    VoteData vote;
    vote.lowestKeypad = 0;
    vote.keypadCount = 0;
    vote.liveVotes = {-1};
    vote.activeKeypads = {QStringLiteral("640")};
    const NotVotedKeypads list = listNotVotedKeypads(vote);
    EXPECT_EQ(vote.lowestKeypad, 1);
    EXPECT_EQ(vote.keypadCount, 650);
    EXPECT_EQ(vote.liveVotes.size(), 651);
    EXPECT_EQ(list.text, QStringLiteral("640 "));
}

}  // namespace
}  // namespace tallix::rirare

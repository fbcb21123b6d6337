/*
 * Checks how group files decide which keypads count in a result. A group file names a demographic
 * vote and one of its answers; loading the filter finds that vote's line in the votes file and
 * marks the keypads that gave the answer. Several groups combine by AND or OR, and loadVoteResult
 * then blanks the keypads left out. The fixture's data is small enough to follow by hand, and
 * filter() reloads the whole filter for every expectation.
 */
#include "rirare/results/KeypadFilter.h"

#include "formats/GroupFile.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

// Two demographic votes of the presentation and a group file per answer.
class KeypadFilterTest : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        writeLines(QStringLiteral("dept.tlx"), {QStringLiteral("definition")});
        writeLines(QStringLiteral("region.tlx"), {QStringLiteral("definition")});
        // Sales is keypads 1 and 2, Staff is 3 and 5, and North is 1, 3 and 4. The expected lists
        // below follow from these three sets.
        group(QStringLiteral("Sales"), QStringLiteral("dept.tlx"), 1);
        group(QStringLiteral("Staff"), QStringLiteral("dept.tlx"), 2);
        group(QStringLiteral("North"), QStringLiteral("region.tlx"), 1);
        // Keypads 1..5: dept 1,1,2,-,2 and region 1,2,1,1,-.
        votes = {line(QStringLiteral("dept.tlx"), 5, QStringLiteral("1;1;2;-;2;")),
            line(QStringLiteral("region.tlx"), 5, QStringLiteral("1;2;1;1;-;"))};
        writeVotes(votes);
        vote.keypadCount = 5;
        vote.keypadFilter = QList<qint16>(6, 0);
    }
    void group(const QString &name, const QString &voteFile, qint16 value)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(formats::WriteGroupFile(folder + name + QStringLiteral(".grp"), {voteFile, value, false}));
    }
    QList<qint16> filter()
    {
        // Clearing first keeps one expectation from building on the filter of the one before,
        // since the tests change names and operator on the same objects.
        clearSubgroupFilter(vote);
        loadSubgroupFilter(workshop);
        return vote.keypadFilter.mid(0, 5);
    }
    QStringList votes;
};

TEST_F(KeypadFilterTest, AndAndOrOfTwoGroups)
{
    process.demographicFilterNames = QStringLiteral(":Sales:North:");
    // AND keeps the keypads in both sets: {1, 2} and {1, 3, 4} share only keypad 1.
    EXPECT_EQ(filter(), (QList<qint16>{1, 0, 0, 0, 0}));
    // Operator 1 means OR and 0 means AND.
    vote.subgroupFilterOperator = 1;
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 1, 1, 0}));
    // In OR mode the upper filter is cleared by the groups after it.
    process.subgroupFilterName = QStringLiteral("Staff.grp");
    process.demographicFilterNames = QStringLiteral(":North:");
    // Keypad 5 belongs to Staff and would be in a true union; the result is North alone.
    EXPECT_EQ(filter(), (QList<qint16>{1, 0, 1, 1, 0}));
    vote.subgroupFilterOperator = 0;
    // Under AND the upper filter does count: Staff {3, 5} and North {1, 3, 4} leave keypad 3.
    EXPECT_EQ(filter(), (QList<qint16>{0, 0, 1, 0, 0}));
}

TEST_F(KeypadFilterTest, LinesOfTheGroupVote)
{
    process.demographicFilterNames = QStringLiteral(":Sales:");
    // The last exact line counts; "10;" reads "1".
    writeVotes(votes + QStringList{line(QStringLiteral("dept.tlx"), 5, QStringLiteral("2;10;1;1;-;"))});
    EXPECT_EQ(filter(), (QList<qint16>{0, 1, 1, 1, 0}));
    // Lines that only contain the name are the fallback: the first of them.
    writeVotes({line(QStringLiteral("olddept.tlx"), 5, QStringLiteral("1;2;1;2;1;")),
        line(QStringLiteral("olddept.tlx"), 5, QStringLiteral("2;2;2;2;2;"))});
    EXPECT_EQ(filter(), (QList<qint16>{1, 0, 1, 0, 1}));
    // A packed line: AND reads a character per keypad, OR leaves every keypad out.
    writeVotes({line(QStringLiteral("dept.tlx"), 5, QStringLiteral("11-21"))});
    // Without separators each character is one keypad, so "11-21" puts 1 at keypads 1, 2 and 5.
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 0, 0, 1}));
    vote.subgroupFilterOperator = 1;
    EXPECT_EQ(filter(), (QList<qint16>{0, 0, 0, 0, 0}));
}

TEST_F(KeypadFilterTest, MissingFilesAndNamesOutsideTheFolder)
{
    ScopedPrompt answers;
    // No file chosen: nothing read, no message.
    process.subgroupFilterName = QStringLiteral("Subgroup filter");
    // SetUp filled the filter with 0, so these ones come from filter(): without a usable group
    // nobody is left out.
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 1, 1, 1}));

    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *Gone.grp"));
    process.subgroupFilterName = QStringLiteral("Gone.grp");
    // A missing group is reported once and then ignored; it does not empty the result.
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 1, 1, 1}));

    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *../dept.tlx.grp"));
    process.subgroupFilterName = QStringLiteral("../dept.tlx.grp");
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 1, 1, 1}));

    // A group naming a vote outside the folder is not read.
    group(QStringLiteral("Away"), QStringLiteral("../region.tlx"), 1);
    process.subgroupFilterName = QStringLiteral("Away.grp");
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *../region.tlx"));
    EXPECT_EQ(filter(), (QList<qint16>{1, 1, 1, 1, 1}));
}

TEST_F(KeypadFilterTest, ResultLoadingLeavesFilteredKeypadsOut)
{
    process.demographicFilterOn = true;
    process.demographicFilterNames = QStringLiteral(":Staff:");
    writeVotes(votes + QStringList{line(QStringLiteral("risks.mtx1C1"), 5, QStringLiteral("5;4;3;2;1;"))});
    // The test does not load the filter itself: loadVoteResult applies it when demographicFilterOn
    // is set.
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    // Staff is keypads 3 and 5, so only their answers 3 and 1 survive; the others read -1.
    EXPECT_EQ(live(5), (QList<qint16>{-1, -1, 3, -1, 1}));
    // Parts are counted from 0 between the colons, the empty ones included. Part 2 of ":a::b:" is
    // empty and gives an empty name, not a bare ".grp".
    EXPECT_EQ(filterNamePart(QStringLiteral(":a::b:"), 2), QString());
    EXPECT_EQ(filterNamePart(QStringLiteral("x:a::b:"), 3), QStringLiteral("b.grp"));
}

}  // namespace
}  // namespace tallix::rirare::testing

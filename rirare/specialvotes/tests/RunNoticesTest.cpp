/*
 * Pins the exact text of the notice listing items still without votes and of the key help. Each
 * test builds a small RirareProcess or passes a flag, then compares strings with their CR LF
 * breaks, so a change of wording or spacing fails here.
 */
#include "rirare/specialvotes/RunNotices.h"

#include "testing/QtPrint.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

TEST(ItemsNotVoted, ListsEachMissingVoteByIdentifierWithLookUpsApplied)
{
    RirareProcess p;
    p.assessments[0].active = true;
    p.assessments[2].active = true;
    p.assessmentNames[0] = QStringLiteral("Likelihood");
    p.assessmentNames[2] = QStringLiteral("Impact on $S");
    p.lookUps = {LookUp{QStringLiteral("$S"), QStringLiteral("\"sales\"")}};
    for (int i = 0; i < 3; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(2 - i);  // listed C, B, A
        item.text = QStringLiteral("Risk %1").arg(2 - i);
        // B, the middle item, is not selected for voting, so it must stay out of the list although
        // it has no votes.
        item.selectedForVoting = i != 1;
        p.items << item;
    }
    p.items[0].votedOnAssessment[0] = true;  // C voted on 1
    p.items[2].votedOnAssessment[0] = true;
    p.items[2].votedOnAssessment[2] = true;  // A voted on everything
    // C lacks a vote only on index 2, which prints as number 3, with $S replaced and the look-up's
    // double quotes turned into single ones.
    EXPECT_EQ(itemsNotVotedText(p), QStringLiteral("Items Not Voted On:\r\nC: Risk 2, 3 - Impact on 'sales'"));
}

TEST(ItemsNotVoted, EverythingVotedLeavesTheHeading)
{
    RirareProcess p;
    p.assessments[0].active = true;
    RiskItem item;
    item.selectedForVoting = true;
    item.votedOnAssessment[0] = true;
    p.items << item;
    EXPECT_EQ(itemsNotVotedText(p), QStringLiteral("Items Not Voted On:"));
}

TEST(VoteKeys, TheVoteKeysOrTheIdentifierKeys)
{
    const QString vote = voteKeysText(true);
    EXPECT_TRUE(vote.startsWith(QStringLiteral("'ALT+L' = Show details for this item\r\n\r\n'r' = restart a vote")));
    EXPECT_TRUE(vote.endsWith(QStringLiteral("     'g' = generate random votes\r\n\r\n")));
    EXPECT_EQ(vote.count(QStringLiteral("\r\n\r\n")), 9);
    EXPECT_EQ(voteKeysText(false),
        QStringLiteral("'Shift + Number' = Activates alphabet level (default is 1)\r\ne.g. Shift + 2, then A will "
                       "display A2\r\n     Shift + 1, then A will display A\r\n\r\n"));
}

}  // namespace
}  // namespace tallix::rirare

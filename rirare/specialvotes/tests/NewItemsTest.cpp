/*
 * Checks the rules for a run over newly added items: which assessments can be chosen, which items
 * are offered as the start, and how the run position is set aside and restored. The order of calls
 * matters: newItemsReturnPoint must read the position before prepareNewItemsRun resets it, and
 * resumeAfterNewItems takes that saved point afterwards. The fixture supplies four selected items,
 * of which the last two are new.
 */
#include "rirare/specialvotes/NewItems.h"

#include "testing/QtPrint.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

class NewItemsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) {
            // The identifier letter stays unset, so the letters A to D in the tests come from
            // identifierIndex 0 to 3. The item numbers 10 to 13 differ from both index and
            // position, which shows up any mix-up of the three.
            RiskItem item;
            item.identifierIndex = qint16(i);
            item.itemNumber = qint16(10 + i);
            item.text = QStringLiteral("Item %1").arg(i);
            item.selectedForVoting = true;
            item.isNew = i >= 2;
            p.items << item;
        }
    }
    RirareProcess p;
    VoteData vote;
};

TEST_F(NewItemsFixture, OptionsFollowTheEnabledAssessments)
{
    p.assessments[2].active = true;
    p.assessments[6].active = true;
    // The name has 50 characters but the caption keeps 40, not counting the A3 prefix.
    p.assessmentNames[2] = QString(50, QLatin1Char('x'));
    p.assessmentNames[6] = QStringLiteral("Impact of $P");
    p.lookUps = {LookUp{QStringLiteral("$P"), QStringLiteral("the plan")}};
    const auto options = newItemsOptions(p);
    EXPECT_EQ(options[0].caption, QStringLiteral("A1: "));
    EXPECT_EQ(options[2].caption, QStringLiteral("A3: ") + QString(40, QLatin1Char('x')));
    EXPECT_EQ(options[6].caption, QStringLiteral("A7: Impact of the plan"));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(options[k].enabled, k == 2 || k == 6) << k;
    EXPECT_EQ(firstEnabledOption(options), 2);
    // With nothing enabled the result is 0 as well, so 0 alone does not prove that the first
    // option can be chosen.
    EXPECT_EQ(firstEnabledOption(newItemsOptions(RirareProcess())), 0);
}

TEST_F(NewItemsFixture, StartListHoldsNewSelectedItemsOfShownCategoriesOnOneLine)
{
    p.items[2].text = QStringLiteral("two\r\nlines\tand a tab");
    p.items[3].selectedForVoting = false;
    // The copy is new and selected like its source, so only its category, which is not shown, can
    // keep it out of the list.
    RiskItem hidden = p.items[2];
    hidden.identifierIndex = 4;
    hidden.text = QStringLiteral("hidden");
    p.items << hidden;
    p.categories = {Category{QStringLiteral("unallocated"), {}, true, false},
        Category{QStringLiteral("shown"), {0, 1, 2, 3}, true, false},
        Category{QStringLiteral("not shown"), {4}, false, false}};
    // Items 0 and 1 are not new and item 3 is not selected, which leaves C. The carriage return
    // and line feed together become one space.
    EXPECT_EQ(newItemsStartLines(p), QStringList{QStringLiteral("C: two lines and a tab")});
}

TEST_F(NewItemsFixture, StartItemIsFoundByItsIdentifierFromTheEnd)
{
    EXPECT_EQ(startIdentifierOfLine(p, QStringLiteral("D: Item 3")), 3);
    // The letter alone is enough; the text after it is not compared. The letter's case does
    // matter.
    EXPECT_EQ(startIdentifierOfLine(p, QStringLiteral("C")), 2);
    EXPECT_EQ(startIdentifierOfLine(p, QStringLiteral("c: lower case")), std::nullopt);
    EXPECT_EQ(startIdentifierOfLine(p, QString()), std::nullopt);
    // Two items with one identifier: the later one in the list is taken.
    p.items[1].identifierLetter = QStringLiteral("D");
    EXPECT_EQ(startIdentifierOfLine(p, QStringLiteral("D: x")), 3);
    // A letter of its own replaces the one from the index: item 3 no longer answers to D, so item
    // 1 is found and its identifierIndex 1 is returned.
    p.items[3].identifierLetter = QStringLiteral("Q");
    EXPECT_EQ(startIdentifierOfLine(p, QStringLiteral("D: x")), 1);
}

TEST_F(NewItemsFixture, RunPositionBeforeAndAfterANewItemRun)
{
    // Each value differs from what the preparation must leave behind, so a missed reset is
    // noticed.
    p.run.currentItem = 1;
    p.run.currentAssessment = 5;
    p.run.processFinished = true;
    p.run.runFinished = true;
    p.run.resumeItemIdentifier = 3;
    p.run.startPairCount = 4;
    const NewItemsReturn back = newItemsReturnPoint(p);
    EXPECT_EQ(back.itemNumber, 11);
    EXPECT_EQ(back.assessment, 5);

    prepareNewItemsRun(p, 3);
    EXPECT_TRUE(p.newItemsMode);
    EXPECT_EQ(p.run.currentItem, 0);
    EXPECT_EQ(p.startAssessmentIndex, 3);
    EXPECT_EQ(p.run.startPairCount, 0);
    EXPECT_FALSE(p.run.processFinished);
    EXPECT_FALSE(p.run.runFinished);
    EXPECT_TRUE(p.run.progressLogPending);
    EXPECT_EQ(p.run.resumeItemIdentifier, 0);

    // The run reordered the list: the item that was current is found by its number.
    std::swap(p.items[0], p.items[1]);
    // These are the positions at the end of the new-item run. The resume must ignore them and use
    // the saved point: number 11, now at position 0, and assessment 5.
    p.run.currentItem = 3;
    p.run.currentAssessment = 4;
    resumeAfterNewItems(p, vote, back);
    EXPECT_FALSE(p.newItemsMode);
    EXPECT_EQ(p.run.startItem, 0);
    EXPECT_EQ(p.run.startAssessment, 5);
    EXPECT_TRUE(vote.resumeRequested);
}

TEST_F(NewItemsFixture, AGoneItemLeavesTheStartItem)
{
    p.run.startItem = 2;
    // No item has number 99, so the start item keeps its 2, while the assessment is still taken
    // over.
    resumeAfterNewItems(p, vote, NewItemsReturn{99, 1});
    EXPECT_EQ(p.run.startItem, 2);
    EXPECT_EQ(p.run.startAssessment, 1);
}

}  // namespace
}  // namespace tallix::rirare

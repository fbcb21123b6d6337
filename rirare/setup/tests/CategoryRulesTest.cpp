/*
 * Checks how risk items are shared out among categories, and how a workshop's ticked assessments
 * become a voting order. CategoryEditor works directly on the RirareProcess it was given, so the
 * tests act through the editor and read the outcome from p. Row 0 is "unallocated" and named
 * categories follow from row 1 in the order they were added. Items appear as their indexes, 0 to 3
 * for A to D. Several editor calls return a refusal text, where an empty string means the change
 * was made.
 */
#include "rirare/setup/CategoryRules.h"

#include <gtest/gtest.h>

using namespace tallix::rirare;

namespace category_rules_test {

// Four items A..D, all in "unallocated".
struct Categories : ::testing::Test
{
    // The process is declared before the editor because members are built in declaration order and
    // the editor is built on p.
    RirareProcess p;
    CategoryEditor editor{p};

    void SetUp() override
    {
        for (qint16 k = 0; k < 4; ++k) {
            RiskItem item;
            item.identifierIndex = k;
            item.text = QString(QChar('A' + k));
            p.items.append(item);
        }
        // The items were appended past the editor, so the categories are brought into line with
        // them before a test starts.
        editor.repairCategories();
        editor.clearCategories(true);
    }
    QList<qint16> members(qsizetype row) const { return p.categories[row].members; }
};

TEST_F(Categories, AddRefusesEmptyAndExactUnallocated)
{
    EXPECT_FALSE(editor.addCategory(QString()));
    EXPECT_FALSE(editor.addCategory(QStringLiteral("unallocated")));
    // Only the exact lower-case spelling is reserved; with a capital it is an ordinary name.
    EXPECT_TRUE(editor.addCategory(QStringLiteral("Unallocated")));
    ASSERT_EQ(p.categories.size(), 2);
    EXPECT_TRUE(p.categories[1].shown && p.categories[1].selected);
    EXPECT_FALSE(editor.renameCategory(0, QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(editor.renameCategory(1, QStringLiteral("People")).isEmpty());
    EXPECT_EQ(p.categories[1].name, QStringLiteral("People"));
}

TEST_F(Categories, InsertStopsAtTheFirstRefusal)
{
    editor.addCategory(QStringLiteral("X"));
    editor.addCategory(QStringLiteral("Y"));
    EXPECT_TRUE(editor.insertItems(1, {1}).isEmpty());
    // Exclusive: B is in X, so inserting A, B, C into Y takes A only.
    EXPECT_EQ(editor.insertItems(2, {0, 1, 2}), QStringLiteral("This item has already been allocated to a category"));
    // A had already moved when B was refused and it stays in Y: there is no rollback. C is never
    // reached, although it was free.
    EXPECT_EQ(members(2), QList<qint16>({0}));
    EXPECT_EQ(members(0), QList<qint16>({2, 3}));
    ASSERT_TRUE(editor.setExclusive(false).isEmpty());
    // Without exclusive mode only a second entry in the same category is refused, with a different
    // text; B may now join Y while it is still in X.
    EXPECT_EQ(editor.insertItems(2, {0}), QStringLiteral("This item has already been allocated to this category"));
    EXPECT_TRUE(editor.insertItems(2, {1}).isEmpty());
    EXPECT_FALSE(editor.setExclusive(true).isEmpty()) << "B is in two named categories";
    // The refused switch leaves the mode as it was.
    EXPECT_FALSE(editor.exclusive());
}

TEST_F(Categories, EmptyingUnallocatedHidesIt)
{
    editor.addCategory(QStringLiteral("All"));
    EXPECT_TRUE(editor.insertItems(1, {0, 1, 2, 3}).isEmpty());
    EXPECT_TRUE(members(0).isEmpty());
    EXPECT_FALSE(p.categories[0].shown);
}

TEST_F(Categories, DeleteAndRemoveReturnItemsByTheMode)
{
    editor.setExclusive(false);
    editor.addCategory(QStringLiteral("X"));
    editor.addCategory(QStringLiteral("Y"));
    editor.insertItems(1, {0, 1});
    editor.insertItems(2, {1});
    editor.deleteCategory(1);
    // B stays in Y, so only A returns.
    EXPECT_EQ(members(0), QList<qint16>({2, 3, 0}));
    ASSERT_EQ(p.categories.size(), 2);

    EXPECT_FALSE(editor.removeRefusal(0).isEmpty());
    EXPECT_FALSE(editor.deleteRefusal(0).isEmpty());
    editor.setExclusive(true);
    // After the deletion Y has moved up to row 1. The second argument is a position in the member
    // list, so 0 takes out B, whose item index is 1.
    editor.removeMember(1, 0);
    EXPECT_TRUE(members(1).isEmpty());
    EXPECT_EQ(members(0), QList<qint16>({2, 3, 0, 1}));
}

TEST_F(Categories, UnallocatedStaysFirstUnderUpAndDown)
{
    editor.addCategory(QStringLiteral("X"));
    editor.addCategory(QStringLiteral("Y"));
    // The return value is the row where the category ends up, so an unchanged row means the move
    // was refused. X cannot rise above row 0, row 0 cannot go down, and the last row has nowhere
    // to go.
    EXPECT_EQ(editor.moveCategory(1, -1), 1);
    EXPECT_EQ(editor.moveCategory(0, +1), 0);
    EXPECT_EQ(editor.moveCategory(2, +1), 2);
    EXPECT_EQ(editor.moveCategory(1, +1), 2);
    EXPECT_EQ(p.categories[0].name, QStringLiteral("unallocated"));
    EXPECT_EQ(p.categories[1].name, QStringLiteral("Y"));
}

TEST_F(Categories, ClearKeepsOrDropsTheNames)
{
    editor.addCategory(QStringLiteral("X"));
    editor.insertItems(1, {2});
    editor.clearCategories(false);
    ASSERT_EQ(p.categories.size(), 2);
    EXPECT_TRUE(members(1).isEmpty());
    // The list is rebuilt in item order; putting C back at the end would have given 0, 1, 3, 2.
    EXPECT_EQ(members(0), QList<qint16>({0, 1, 2, 3}));
    editor.clearCategories(true);
    EXPECT_EQ(p.categories.size(), 1);
}

TEST_F(Categories, CloseTicksSetVotingFlagsLaterCategoryWins)
{
    editor.setExclusive(false);
    editor.addCategory(QStringLiteral("X"));
    editor.addCategory(QStringLiteral("Y"));
    // A is in both X and Y, B only in Y, while C and D stay in "unallocated".
    editor.insertItems(1, {0});
    editor.insertItems(2, {0, 1});
    EXPECT_FALSE(editor.applyTicks({true, true, true}));
    EXPECT_TRUE(p.categoryFilterActive);
    EXPECT_TRUE(editor.applyTicks({true, false, true}));
    // Rows are applied in order: unticked X clears A's flags, then ticked Y sets them again. With
    // the ticks swapped below, Y clears A and B, while C keeps its flags from row 0.
    EXPECT_TRUE(p.items[0].voteOnAssessment[9]) << "Y comes after X";
    EXPECT_TRUE(editor.applyTicks({true, true, false}));
    EXPECT_FALSE(p.items[0].voteOnAssessment[0]);
    EXPECT_FALSE(p.items[1].voteOnAssessment[3]);
    EXPECT_TRUE(p.items[2].voteOnAssessment[3]);
    EXPECT_FALSE(p.categories[2].shown || p.categories[2].selected);
}

TEST(NextWorkshop, VotingOrderLeavesOutCirclesOfInfluence)
{
    RirareProcess p;
    // Index 2 is a circles-of-influence assessment; 9 lies beyond the last index, 8, and so names
    // none.
    p.cofIAssessment = {2, 9};
    const QList<bool> ticks{true, true, true, false, true, false, false, false, false};
    EXPECT_EQ(applyWorkshopAssessments(p, ticks), 3);
    // Ticks 0, 1, 2 and 4 are set. Index 2 is left out and the rest are stored counting from 1,
    // giving 1, 2, 5, with -1 in the unused places. Assessment 2 is still active, as checked
    // below.
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{1, 2, 5, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(p.averagePairs, 0);
    EXPECT_TRUE(p.assessments[2].active);
    EXPECT_FALSE(p.assessments[3].active);
    EXPECT_EQ(preselectedStartAssessment(p), 3);

    p.cofIAssessment = {9, 9};
    EXPECT_EQ(applyWorkshopAssessments(p, QList<bool>(9, true)), 9);
    EXPECT_EQ(p.averagePairs, 3);
    EXPECT_EQ(preselectedStartAssessment(p), 0);
    // A list shorter than nine is accepted, and the places it lacks count as unticked.
    EXPECT_EQ(applyWorkshopAssessments(p, QList<bool>{true}), 1);
    EXPECT_EQ(p.averagePairs, 0);
}

}  // namespace category_rules_test

/*
 * Checks how items are inserted, removed and rewritten in a process, how the item editor's frames
 * are placed, and how assessments and the results file are checked. The item tests pass a draft to
 * insertItem or writeItem and read the outcome from the process's items and categories, or from
 * the letters of a grid built over it. Identifiers tie these together: categories hold identifier
 * numbers, not texts or item numbers, so a removal has to renumber items and members alike. A
 * first category is set up before an insert, because the new item's identifier goes into it.
 */
#include "rirare/itemlist/ItemDraft.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ItemRemoval.h"

#include "common/Files.h"
#include "testing/ScopedPrompt.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

ItemDraft draft(const QString &text)
{
    ItemDraft d;
    d.boxes[0] = text;
    return d;
}

// The identifiers the grid shows.
QStringList letters(RirareProcess &process)
{
    // Building the grid can write identifier letters back into the items, which is why the process
    // comes in by non-const reference.
    QStringList shown;
    const ItemGrid grid = buildItemGrid(process, false);
    for (const QList<GridCell> &row : grid.rows)
        shown.append(row[0].text);
    return shown;
}

// Items A to D inserted through the editor's model; categories {A, C, D} and {B}.
class ItemChangesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        process.categories = {Category{QStringLiteral("unallocated"), {}, true, false}};
        for (const char *text : {"Alpha", "Bravo", "Charlie", "Delta"})
            insertItem(process, draft(QString::fromLatin1(text)));
        // The four inserts put identifiers 0 to 3 into this category; overwriting the list takes
        // Bravo (1) out, so that it can belong to the second category alone.
        process.categories[0].members = {0, 2, 3};
        process.categories.append(Category{QStringLiteral("second"), {1}, true, false});
    }
    QList<qint16> identifiers() const
    {
        QList<qint16> found;
        for (const RiskItem &item : process.items)
            found.append(item.identifierIndex);
        return found;
    }
    RirareProcess process;
};

TEST_F(ItemChangesTest, RemovalRenumbersIdentifiersAndTheirShownLetters)
{
    // The items carry cached letters by now and the grid shows a cached letter as it is, so a
    // removal that changed only the indexes would leave A, C, D on show.
    ASSERT_EQ(letters(process), (QStringList{"A", "B", "C", "D"}));
    removeItem(process, 1);
    EXPECT_EQ(identifiers(), (QList<qint16>{0, 1, 2}));
    EXPECT_EQ(process.items[1].text, QStringLiteral("Charlie"));
    // Members {0, 2, 3} lose nothing here, but 2 and 3 lie above the removed identifier 1 and each
    // drop by one.
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 1, 2}));
    EXPECT_TRUE(process.categories[1].members.isEmpty());
    // The renumbered items show their new letters, and the next item is the only D.
    EXPECT_EQ(letters(process), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(insertItem(process, draft(QStringLiteral("Echo"))), 3);
    EXPECT_EQ(letters(process), (QStringList{"A", "B", "C", "D"}));
    // Item numbers stay with their items.
    EXPECT_EQ(process.items[1].itemNumber, 2);
    // Delta still holds 3, the highest item number, so Echo gets 3 + 1 = 4 although its identifier
    // is 3.
    EXPECT_EQ(process.items[3].itemNumber, 4);
}

TEST_F(ItemChangesTest, RemovalFromTwoCategoriesKeepsTheOtherMemberships)
{
    // Delta (3) now sits in both categories. It has the highest identifier, so its removal
    // renumbers nothing and only the memberships change.
    process.categories[1].members = {1, 3};
    removeItem(process, 3);
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 2}));
    EXPECT_EQ(process.categories[1].members, (QList<qint16>{1}));
    // Outside the list nothing changes; the last item leaves an empty list.
    removeItem(process, 3);
    // Three items are left, so index 3 above is one past the end and -1 lies before the start.
    removeItem(process, -1);
    EXPECT_EQ(process.items.size(), 3);
    // Members {0, 2} and {1} become {1} and {0} after the first removal, {0} and {} after the
    // second, and both are empty after the third.
    for (int i = 0; i < 3; ++i)
        removeItem(process, 0);
    EXPECT_TRUE(process.items.isEmpty());
    EXPECT_TRUE(process.categories[0].members.isEmpty());
}

TEST(ItemInsertion, TakesTheHighestIdentifierPlusOne)
{
    RirareProcess process;
    process.categories = {Category{QStringLiteral("unallocated"), {}, true, false}};
    ASSERT_EQ(insertItem(process, draft(QStringLiteral("first"))), 0);
    // This reference is good only until the list changes; the clear() in the loop below ends it.
    const RiskItem &first = process.items[0];
    EXPECT_EQ(first.identifierIndex, 0);
    EXPECT_EQ(first.itemNumber, 0);
    EXPECT_EQ(first.identifierLetter, QStringLiteral("A"));
    EXPECT_TRUE(first.selectedForVoting);
    EXPECT_TRUE(first.isNew);
    EXPECT_TRUE(first.voteOnAssessment[8]);
    // Index 9 is the computed assessment, so a new item starts without a vote on it.
    EXPECT_FALSE(first.voteOnAssessment[9]);
    EXPECT_EQ(process.assignedOwnerType, -1);

    struct Case
    {
        QList<qint16> existing;
        qint16 next;
        QString letter;
    };
    // The gap at 1 in {0, 2} is not reused, {25} steps past Z to A2, and {5, 1} shows that the
    // highest identifier counts, not the last one in the list.
    const Case cases[] = {{{0, 2}, 3, QStringLiteral("D")}, {{25}, 26, QStringLiteral("A2")}, {{5, 1}, 6, QStringLiteral("G")}};
    for (const Case &c : cases) {
        process.items.clear();
        process.categories[0].members.clear();
        for (qint16 id : c.existing) {
            RiskItem item;
            item.identifierIndex = id;
            // Numbers ten times the identifier keep the two sequences apart: for {0, 2} the new
            // item gets identifier 3 but item number 20 + 1 = 21.
            item.itemNumber = qint16(id * 10);
            process.items.append(item);
        }
        ItemDraft d = draft(QStringLiteral("new"));
        // The same owner twice: the insert has to keep duplicates and their order.
        d.owners = {QStringLiteral("Ann"), QStringLiteral("Ann")};
        process.selectedOwnerList = 2;
        const qsizetype index = insertItem(process, d);
        ASSERT_EQ(index, c.existing.size());
        EXPECT_EQ(process.items[index].identifierIndex, c.next);
        EXPECT_EQ(process.items[index].identifierLetter, c.letter);
        EXPECT_EQ(process.items[index].itemNumber, *std::max_element(c.existing.begin(), c.existing.end()) * 10 + 1);
        EXPECT_EQ(process.items[index].owners, (QStringList{QStringLiteral("Ann"), QStringLiteral("Ann")}));
        EXPECT_EQ(process.categories[0].members, QList<qint16>{c.next});
        // A draft with owners records the selected owner list, 2, in the process; the earlier
        // insert without owners left -1.
        EXPECT_EQ(process.assignedOwnerType, 2);
        EXPECT_EQ(process.assignedRootCauseType, -1);
    }
    // An empty first box stores nothing.
    EXPECT_EQ(insertItem(process, draft(QString())), -1);
    // The two items of the last case and the one inserted there.
    EXPECT_EQ(process.items.size(), 3);
}

TEST(ItemWriting, WritesTheBoxesIntoAnItemInsideTheList)
{
    RirareProcess process;
    RiskItem item;
    item.text = QStringLiteral("old");
    item.identifierIndex = 4;
    item.selectedForVoting = true;
    item.savedAverage[0] = 3;
    item.owners = {QStringLiteral("Bob")};
    // The list takes a copy, so the local item stays unchanged for the comparison after the
    // refused writes.
    process.items = {item};

    ItemDraft d = draftOf(item);
    EXPECT_EQ(d.owners, QStringList{QStringLiteral("Bob")});
    d.boxes = {QStringLiteral("say \"new\""), QStringLiteral("n"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6")};
    replaceQuotes(d);
    // Emptied on purpose: a write has to replace Bob with an empty list, not keep the old owners.
    d.owners.clear();
    // Outside the list or with box 1 empty: nothing written anywhere.
    for (qsizetype index : {qsizetype(-1), qsizetype(1), qsizetype(5)})
        EXPECT_FALSE(writeItem(process, index, d));
    EXPECT_FALSE(writeItem(process, 0, draft(QString())));
    ASSERT_EQ(process.items.size(), 1);
    // Comparing the whole item also catches a write that stopped halfway.
    EXPECT_EQ(process.items[0], item);

    ASSERT_TRUE(writeItem(process, 0, d));
    const RiskItem &written = process.items[0];
    EXPECT_EQ(written.text, QStringLiteral("say 'new'"));
    EXPECT_EQ(written.box6Text, QStringLiteral("6"));
    EXPECT_TRUE(written.owners.isEmpty());
    // Identifier, tick and saved score are not part of the edit and must survive it.
    EXPECT_EQ(written.identifierIndex, 4);
    EXPECT_TRUE(written.selectedForVoting);
    EXPECT_EQ(written.savedAverage[0], 3);
}

TEST(EditorLayout, BoxesStackUnderEachOther)
{
    struct Case
    {
        qint16 use2, use3, use4, use5, use6;
        qint16 owners, rootCauses;
        int height;
        int box6Top;
        int ownerTop;
    };
    // Each shown box pushes what follows down by 1095: with boxes 1, 2 and 6, box 6 starts at 2 *
    // 1095 = 2190 and the owner frame at 3 * 1095 = 3285. The height falls by 1100 for each box
    // left out (5800, 4700, 3600). A hidden box 6 takes no room, so in the third case the owner
    // frame follows box 1 directly at 1095. All six boxes without an owner frame give 9100 less
    // 1455.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1, 1, 5800, 2190, 3285},
        {0, 0, 0, 0, 1, 1, 1, 4700, 1095, 2190},
        {0, 0, 0, 0, 0, 1, 0, 3600, 1200, 1095},
        {1, 1, 1, 1, 1, 0, 0, 9100 - 1455, 5475, 6570},
    };
    for (const Case &c : cases) {
        RirareProcess process;
        process.useBox2 = c.use2;
        process.useBox3 = c.use3;
        process.useBox4 = c.use4;
        process.useBox5 = c.use5;
        process.useBox6 = c.use6;
        process.showOwner = c.owners;
        process.showSublist = c.rootCauses;
        const EditorLayout layout = editorLayout(process, 15);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.frameTop[5], c.box6Top);
        EXPECT_EQ(layout.ownerFrameTop, c.ownerTop);
        EXPECT_EQ(layout.ownerFrameShown, c.owners || c.rootCauses);
        // The buttons keep a gap of 120 even when the owner frame is hidden: the last case gives
        // 6570 + 120 = 6690.
        EXPECT_EQ(layout.buttonTop, c.ownerTop + 120 + (layout.ownerFrameShown ? kOwnerFrameHeight : 0));
    }
}

TEST(AssessmentCheck, OnePointScalesFailUnlessBalanceOrComputed)
{
    RirareProcess process;
    process.assessments[0].active = true;
    process.assessments[1].active = true;
    process.assessments[9].active = true;
    // Assessment 1 has one point and must fail, assessment 2 has five and passes, and the tenth
    // has no scale texts but is exempt as the computed one.
    process.scaleTexts[0] = {QStringLiteral("only")};
    process.scaleTexts[1] = QStringList(5, QStringLiteral("p"));
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Assessment 1 only has 1 criteria*"));
        EXPECT_FALSE(checkValidAssessments(process, true));
    }
    {
        // No answer is prepared, since neither call below is expected to show a message.
        ScopedPrompt quiet;
        EXPECT_FALSE(checkValidAssessments(process, false));
        // The scale still has its single point; the vote kind alone makes the assessment valid.
        process.screens[0].voteKind = VoteKind::Balance;
        EXPECT_TRUE(checkValidAssessments(process, true));
    }
}

TEST(AssessmentCheck, TheOwnResultsFileIsFoundWhateverItsCase)
{
    QTemporaryDir dir;
    RirareProcess process;
    process.resultsFolder = dir.path() + QLatin1Char('/');
    process.processPath = process.resultsFolder + QStringLiteral("Risks.MTX");
    // The file on disk differs from the process name in case, so on a case-sensitive file system a
    // plain name comparison would miss it.
    ASSERT_TRUE(writeWholeFile(process.resultsFolder + QStringLiteral("risks.rec"), QStringLiteral("x")));
    EXPECT_TRUE(fileExists(ownResultsFile(process)));
    process.processPath = process.resultsFolder + QStringLiteral("NULL");
    EXPECT_EQ(ownResultsFile(process), QString());
}

}  // namespace
}  // namespace tallix::rirare

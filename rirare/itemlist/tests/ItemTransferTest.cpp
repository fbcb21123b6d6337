/*
 * Checks how item text gets into a process and out again. Import and paste both append items to
 * one list and enter their identifiers in the first category, but they treat quotes, blank lines
 * and columns differently, so each has its own test. The other tests read the list back as
 * tab-separated text and exchange neighbouring entries. The fixture builds its two-item process
 * afresh for each test, so row positions and identifiers in the expectations can be worked out
 * from SetUp.
 */
#include "rirare/itemlist/ItemDraft.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/ItemTransfer.h"

#include "rirare/store/NewProcess.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// A new process with items whose identifiers have a gap (0 and 2).
class ItemTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initNewProcess(process, NewProcessContext());
        process.categories.resize(2);
        // With 0 and 2 taken, the highest identifier plus one is 3, while the item count is 2.
        // Numbering by count would give out 2 a second time.
        for (qint16 id : {0, 2}) {
            RiskItem item;
            item.text = QStringLiteral("Existing %1").arg(id);
            item.identifierIndex = id;
            item.itemNumber = qint16(id + 1);
            item.notes = QStringLiteral("old notes");
            process.items.append(item);
        }
        // Members are identifiers, not list positions: the item with identifier 2 sits at position
        // 1.
        process.categories[0].members = {0};
        process.categories[1].members = {2};
    }
    QStringList texts() const
    {
        QStringList all;
        for (const RiskItem &item : process.items)
            all.append(item.text);
        return all;
    }

    RirareProcess process;
};

TEST(TextLines, EveryLineEndCountsOnce)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    // A carriage return with its line feed is one end, either alone is also one, and two ends in a
    // row leave an empty line between them. An end at the very end adds no further line, and an
    // empty text has no lines at all.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n\nc", {"a", "b", "", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitTextLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

TEST_F(ItemTransferTest, ImportAddsItemLinesWithTheirNotes)
{
    // Five lines give two items: the blank line makes none, and the leading notes line has no
    // imported item to belong to, so it is dropped instead of landing on an existing item.
    const QString file = QStringLiteral("Notes/comments: lost before any item\r\n"
                                        "First \"quoted\" risk\r\n"
                                        "Notes/comments: its notes\r\n"
                                        "\r\n"
                                        "Second risk\r");
    EXPECT_EQ(importItemText(process, file), 2);
    ASSERT_EQ(process.items.size(), 4);
    // The existing items keep their notes; quotes stay as they are in the file.
    EXPECT_EQ(process.items[0].notes, QStringLiteral("old notes"));
    EXPECT_EQ(process.items[2].text, QStringLiteral("First \"quoted\" risk"));
    EXPECT_EQ(process.items[2].notes, QStringLiteral("its notes"));
    EXPECT_EQ(process.items[3].notes, QString());
    // New identifiers follow the highest; each new item is unallocated once.
    EXPECT_EQ(process.items[2].identifierIndex, 3);
    // The highest identifier was 2, so the two new items take 3 and 4. Letters count from A at 0,
    // which makes 4 an E.
    EXPECT_EQ(process.items[3].identifierIndex, 4);
    EXPECT_EQ(process.items[3].identifierLetter, QStringLiteral("E"));
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 3, 4}));
    EXPECT_EQ(process.categories[1].members, QList<qint16>{2});
    const RiskItem &added = process.items[3];
    EXPECT_TRUE(added.selectedForVoting);
    EXPECT_TRUE(added.isNew);
    // Index 8 is the ninth assessment. Import leaves index 9 off, whereas a pasted item has it on.
    EXPECT_TRUE(added.voteOnAssessment[8]);
    EXPECT_FALSE(added.voteOnAssessment[9]);
    EXPECT_EQ(added.itemNumber, 5);
    // A notes line of the prefix alone gives empty notes.
    importItemText(process, QStringLiteral("Third\nNotes/comments:"));
    EXPECT_EQ(process.items.last().notes, QString());
}

TEST_F(ItemTransferTest, ImportIntoAnEmptyListNumbersFromZero)
{
    // Clearing must empty the categories too. A member 2 left behind would match whichever later
    // item was given identifier 2.
    clearItemList(process);
    EXPECT_TRUE(process.categories[1].members.isEmpty());
    importItemText(process, QStringLiteral("One\r\nTwo\r\n"));
    EXPECT_EQ(process.items[0].identifierIndex, 0);
    EXPECT_EQ(process.items[1].identifierIndex, 1);
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 1}));
}

TEST_F(ItemTransferTest, PasteFillsBoxesFromColumns)
{
    // The columns are text, notes and boxes 3 to 6; the seventh is ignored. Of the four lines the
    // one of spaces is skipped, but the one holding a tab counts, hence three items.
    const QString clip = QStringLiteral("Say \"hi\"\tnotes\t\t\t\tshort\tignored\r\n"
                                        "   \r\n"
                                        "\t\r\n"
                                        "Plain\n");
    EXPECT_EQ(pasteItemText(process, clip), 3);
    ASSERT_EQ(process.items.size(), 5);
    const RiskItem &six = process.items[2];
    // Paste turns double quotes into single ones, where import keeps them.
    EXPECT_EQ(six.text, QStringLiteral("Say 'hi'"));
    EXPECT_EQ(six.notes, QStringLiteral("notes"));
    EXPECT_EQ(six.box3Text + six.box4Text + six.box5Text, QString());
    EXPECT_EQ(six.box6Text, QStringLiteral("short"));
    EXPECT_TRUE(six.voteOnAssessment[9]);
    // A line of tabs gives an item with empty texts.
    EXPECT_EQ(process.items[3].text, QString());
    EXPECT_EQ(process.items[4].text, QStringLiteral("Plain"));
    // Identifiers follow the highest, never the count (2 is taken).
    EXPECT_EQ(process.items[2].identifierIndex, 3);
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 3, 4, 5}));
}

TEST_F(ItemTransferTest, CopiedListHoldsHeadingsTextsAndShownScores)
{
    process.items[0].identifierLetter = QStringLiteral("A");
    process.items[1].identifierLetter = QStringLiteral("C");
    process.items[0].selectedForVoting = true;
    ItemGrid grid;
    grid.headings = {QStringLiteral("ID"), QStringLiteral("i"), QStringLiteral("Item Text"), QStringLiteral("A1"),
        QStringLiteral("A3")};
    grid.rows = {{{}, {}, {}, {QStringLiteral("2.50")}, {}}, {{}, {}, {}, {}, {QStringLiteral("40%")}}};
    // The ID and i columns are left out. The heading line ends with a tab before its line end, but
    // the rows do not, so an empty last score shows as a tab straight before the line end.
    const QString heading = QStringLiteral("Item Text\tA1\tA3\t\r\n");
    EXPECT_EQ(itemListText(process, grid, false, true, true),
        heading + QStringLiteral("A: Existing 0\t2.50\t\r\nC: Existing 2\t\t40%\r\n"));
    // The first flag limits the list to items ticked for voting. With the other two off, letters
    // and scores go from the rows, yet the heading still names the score columns.
    EXPECT_EQ(itemListText(process, grid, true, false, false), heading + QStringLiteral("Existing 0\r\n"));
}

TEST_F(ItemTransferTest, MovingExchangesOnlyTextAndTick)
{
    importItemText(process, QStringLiteral("Third\nFourth"));
    // Imported items arrive ticked, so unticking row 1 gives the two rows different ticks and
    // makes their exchange visible.
    process.items[1].selectedForVoting = false;
    const RiskItem before1 = process.items[1];
    const RiskItem before2 = process.items[2];
    EXPECT_TRUE(exchangeItemTexts(process, 1, 1));
    EXPECT_EQ(texts(), (QStringList{"Existing 0", "Third", "Existing 2", "Fourth"}));
    EXPECT_TRUE(process.items[1].selectedForVoting);
    EXPECT_FALSE(process.items[2].selectedForVoting);
    EXPECT_EQ(process.items[1].identifierIndex, before1.identifierIndex);
    EXPECT_EQ(process.items[1].notes, before1.notes);
    EXPECT_EQ(process.items[2].itemNumber, before2.itemNumber);
    // Row 0 has nothing above it and row 3 of four nothing below: both calls return false and
    // leave the list alone.
    EXPECT_FALSE(exchangeItemTexts(process, 0, -1));
    EXPECT_FALSE(exchangeItemTexts(process, 3, 1));
    EXPECT_EQ(texts(), (QStringList{"Existing 0", "Third", "Existing 2", "Fourth"}));
}

}  // namespace
}  // namespace tallix::rirare

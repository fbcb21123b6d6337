/*
 * Tests the inventory text format, from single colour values up to a full trip between two boards.
 * The text holds the grid size, one item per cell and then the names, with commas between items
 * and colons inside them. FormatInventory writes it, ParseInventory reads it back and counts
 * damaged items, and a TestBoard applies the result to its own keypads. The last two tests check
 * how allocated keypads narrow the configured list and how names enter the controller's reply.
 */
#include "controller/keypadtest/InventoryFile.h"
#include "common/Files.h"
#include "controller/CommandServer.h"
#include "controller/ParticipantNames.h"
#include "controller/keypadtest/tests/KeypadPorts.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

TEST(InventoryFile, ColoursAreStoredBlueGreenRed)
{
    EXPECT_EQ(ToOleColour(kAllocatedColour), kOleAllocated);
    EXPECT_EQ(ToOleColour(kCollectedColour), kOleCollected);
    EXPECT_EQ(ToOleColour(kDetectColour), kOleDetect);
    EXPECT_EQ(kOleButtonFace, -2147483633);
    // An OLE colour has red in the low byte, so this one is stored as 3*65536 + 2*256 + 1 =
    // 197121. qRgb also sets alpha to 255, which the way back has to restore for the two to be
    // equal.
    EXPECT_EQ(FromOleColour(ToOleColour(qRgb(1, 2, 3))), qRgb(1, 2, 3));
}

struct ParseCase
{
    const char *name;
    const char *text;
    // False when the size cannot be used; a bad item after it leaves this true and adds to
    // damaged.
    bool ok;
    int cells;
    // Counts the empty entry too: PNAMESUBOUND gives the highest index, so a bound of 2 makes 3
    // entries.
    int names;
    int damaged;
};

TEST(InventoryFile, ReaderBoundsItemsAndCountsDamagedOnes)
{
    // A 2 by 2 grid has rows and columns 0 and 1, so row 5, column 9 and row -1 are damaged. The
    // colour 99999999999 does not fit 32 bits and is treated like a word. The bound 2147483647
    // makes 17 entries, so a number in the file cannot claim memory for two billion names. After
    // an unreadable bound, the name that follows is neither kept nor counted.
    const ParseCase cases[] = {
        {"whole",
            "2,2,0:0:1:12583104:0,0:1:Ann:0:0,1:0:2:65280:0,1:1::0:0,PNAMESUBOUND:2,Bob:False,Ann:True\r\n",
            true,
            4,
            3,
            0},
        {"lines joined", "2,2,0:0:1:12583104:0,0:1:A\r\nnn:0:0,PNAMESUBOUND:0\r\n", true, 2, 1, 0},
        {"too few parts", "2,2,0:0:1:0,0:1:x:0:0,PNAMESUBOUND:0", true, 1, 1, 1},
        {"outside the grid", "2,2,5:0:1:0:0,0:9:x:0:0,-1:0:x:0:0,0:0:1:0:0", true, 1, 0, 3},
        {"colour not a number", "2,2,0:0:1:red:0,0:0:1:99999999999:0", true, 0, 0, 2},
        {"size not a number", "x,2,0:0:1:0:0", false, 0, 0, 0},
        {"size too large", "5000,2", false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
        {"huge names bound", "1,1,PNAMESUBOUND:2147483647,A:True", true, 0, 17, 0},
        {"bad names bound", "1,1,PNAMESUBOUND:x,A:True", true, 0, 0, 1},
        {"bad name item", "1,1,PNAMESUBOUND:1,A:maybe,B:b:True,C:False", true, 0, 2, 2},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const InventoryRead read = ParseInventory(QString::fromLatin1(c.text));
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(read.data.cells.size(), c.cells);
        EXPECT_EQ(read.data.names.size(), c.names);
        EXPECT_EQ(read.damaged, c.damaged);
    }
    // Stored names fill the list from index 0 in file order, Bob then Ann, which puts the empty
    // entry last.
    const InventoryRead whole = ParseInventory(QString::fromLatin1(cases[0].text));
    EXPECT_EQ(whole.data.names[1].Name, QStringLiteral("Ann"));
    EXPECT_TRUE(whole.data.names[1].Allocated);
    EXPECT_TRUE(whole.data.names[2].Name.isEmpty());  // the empty entry the file did not store
}

TEST(InventoryFile, WrittenTextHasNoSeparatorsInTexts)
{
    InventoryData data;
    data.rows = 1;
    data.columns = 2;
    data.cells = {{0, 0, QStringLiteral("1"), kOleAllocated, 0},
        {0, 1, QStringLiteral("Doe, J: A\r\n"), kOleWindow, 0}};
    // The empty name is not written but still counts in the bound, so two entries give
    // PNAMESUBOUND:1 followed by one name.
    data.names = {{QString(), false}, {QStringLiteral("x,y"), true}};
    const QString text = FormatInventory(data);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(
        text, QStringLiteral("1,2,0:0:1:12583104:0,0:1:Doe J A:-2147483643:0,PNAMESUBOUND:1,xy:True\r\n"));
    const InventoryRead read = ParseInventory(text);
    EXPECT_EQ(read.damaged, 0);
}

TEST(InventoryFile, NamesAreCleanedAndSeparatorsRefused)
{
    EXPECT_EQ(CleanName(QStringLiteral("Ann\r\nB\tob\x7f")), QStringLiteral("AnnBob"));
    EXPECT_TRUE(NameAcceptable(QStringLiteral("Ann Lee")));
    EXPECT_FALSE(NameAcceptable(QStringLiteral("Lee, Ann")));
    EXPECT_FALSE(NameAcceptable(QStringLiteral("a:b")));
}

TEST(InventoryFile, DefaultNameCarriesDateAndTime)
{
    // The name follows the clock, so only its shape is checked. The time has hyphens because a
    // Windows file name cannot hold a colon.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d - Inventory\\.inv$"))
            .match(DefaultInventoryName())
            .hasMatch());
}

TEST(InventoryFile, ADistributionSavedAndReopenedForCollection)
{
    TestBoard distribute(twoPorts(), TestMode::Distribute);
    distribute.namesList
        = {{QString(), false}, {QStringLiteral("Ann"), false}, {QStringLiteral("Bob"), false}};
    distribute.allocate(3, QStringLiteral("Ann"));
    distribute.allocate(55, QStringLiteral("Bob"));  // keypad 5 of the second port
    distribute.namesList[1].Allocated = true;
    distribute.namesList[2].Allocated = true;
    const QList<TestBoard::Allocation> allocated = distribute.allocations();
    ASSERT_EQ(allocated.size(), 2);
    EXPECT_EQ(allocated[0].dataLine, 3);
    EXPECT_EQ(allocated[1].dataLine, 55);  // the port's offset added
    EXPECT_EQ(allocated[1].name, QStringLiteral("Bob"));

    const QString text = FormatInventory(distribute.toInventory());
    // Each keypad has a number cell and a name cell to its right. Keypad 1 was not handed out and
    // has the button face colour; keypad 3 is in row 2, column 0, with Ann in column 1.
    EXPECT_TRUE(text.startsWith(QStringLiteral("21,6,0:0:1:-2147483633:-2147483630,")));
    EXPECT_TRUE(text.contains(QStringLiteral(",2:0:3:12583104:-2147483630,2:1:Ann:")));
    const InventoryRead read = ParseInventory(text);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.damaged, 0);

    TestBoard collect(twoPorts(), TestMode::Collect);
    const TestBoard::InventoryApplied applied = collect.applyInventory(read.data);
    EXPECT_EQ(applied.allocated, 2);
    EXPECT_EQ(applied.skipped, 0);
    EXPECT_EQ(collect.keypadByDataLine(55)->name, QStringLiteral("Bob"));
    // Keypads never handed out show blank in a collection.
    EXPECT_EQ(collect.keypadTextColour(*collect.keypadByDataLine(4)),
        collect.keypadBack(*collect.keypadByDataLine(4)));
    collect.ShowTestResponse(QStringLiteral("[3;1]\r\n\r\n"));
    EXPECT_EQ(collect.keypadByDataLine(3)->mark, KeypadMark::Collected);
    EXPECT_EQ(collect.CollectedCount, 1);

    // Saved while collecting and opened to hand out again: collected keypads are allocated.
    collect.setCollectDisplay(CollectDisplay::Hide);
    const InventoryRead back = ParseInventory(FormatInventory(collect.toInventory()));
    EXPECT_FALSE(FormatInventory(collect.toInventory()).contains(QStringLiteral("#h#")));
    TestBoard again(twoPorts(), TestMode::Distribute);
    // Keypad 3 was saved as collected and 55 as allocated; both count here.
    EXPECT_EQ(again.applyInventory(back.data).allocated, 2);
    EXPECT_EQ(again.keypadByDataLine(3)->mark, KeypadMark::Allocated);
    EXPECT_EQ(again.lstNames, QStringList{});
}

TEST(InventoryFile, CellsThatDoNotFitThisGridAreSkipped)
{
    InventoryData data;
    data.rows = 21;
    data.columns = 40;
    data.cells = {{0, 0, QStringLiteral("9"), kOleAllocated, 0},  // keypad 1's cell says 9
        {0, 30, QStringLiteral("77"), kOleAllocated, 0},  // no keypad there
        {1, 0, QStringLiteral("2"), kOleAllocated, 0}};
    TestBoard board(twoPorts(), TestMode::Distribute);
    const TestBoard::InventoryApplied applied = board.applyInventory(data);
    // Only the cell in row 1 counts: its text 2 matches the keypad this board has there.
    EXPECT_EQ(applied.allocated, 1);
    EXPECT_EQ(applied.skipped, 2);
    EXPECT_EQ(board.keypadByDataLine(1)->mark, KeypadMark::None);
}

// The allocated keypads stay the active ones when the controller rewrites its configured list.
TEST(AllocatedKeypads, RestrictTheConfiguredKeypads)
{
    tallix::testing::TestEnv env;
    const QString folder = env.installFolder();
    EXPECT_EQ(
        ParticipantNames::restrictToAllocated(folder, QStringLiteral(",1,2,3,")), QStringLiteral(",1,2,3,"));
    ASSERT_TRUE(ParticipantNames::writeAllocatedKeypads(folder, QStringLiteral("2,3,99")));
    // 99 is not configured and is ignored. The outer commas are kept when the configured list came
    // with them.
    EXPECT_EQ(
        ParticipantNames::restrictToAllocated(folder, QStringLiteral(",1,2,3,")), QStringLiteral(",2,3,"));
    EXPECT_EQ(ParticipantNames::restrictToAllocated(folder, QStringLiteral("1,2,3")), QStringLiteral("2,3"));
    // None of them configured any more: every configured keypad counts.
    EXPECT_EQ(
        ParticipantNames::restrictToAllocated(folder, QStringLiteral(",7,8,")), QStringLiteral(",7,8,"));
    ASSERT_TRUE(ParticipantNames::clearAllocatedKeypads(folder));
    EXPECT_EQ(
        ParticipantNames::restrictToAllocated(folder, QStringLiteral(",1,2,3,")), QStringLiteral(",1,2,3,"));
}

// The controller's names reply: one line per participant, whatever a name holds.
TEST(AllocatedKeypads, NamesReplyKeepsEachParticipantOnOneLine)
{
    // The line break in the first name would otherwise start a second line that reads like keypad
    // 99 held by Eve.
    const QVector<ParticipantName> names{
        {QStringLiteral("Ann\r\n99, Eve"), 3, 1}, {QStringLiteral("Bob"), 55, 1}};
    EXPECT_EQ(namesReply(names),
        QStringLiteral("StartListOfNames\r\n3, Ann99, Eve, 1\r\n55, Bob, 1\r\nEndListOfNames"));
}

}  // namespace

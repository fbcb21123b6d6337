/*
 * Feeds a TestBoard raw keypad texts, grid clicks and resets, and checks the marks, answers,
 * counts and name lists that follow in its Test, Distribute and Collect modes. Texts go through
 * ShowTestResponse, which updates keypads found by data-line number and reports what it took,
 * skipped or wants named. State builds up on a board from call to call, so later expectations in a
 * test rest on the earlier steps.
 */
#include "controller/keypadtest/TestBoard.h"
#include "controller/keypadtest/tests/KeypadPorts.h"

#include <gtest/gtest.h>

using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

TEST(TestBoard, TestAnswersAreShownCountedOnceAndTheLargeDisplayFollows)
{
    TestBoard board(twoPorts(), TestMode::Test);
    // Three lines come from two keypads: 3 answers 2 and then 4, so its answer ends as 4 while the
    // count stays at 2. The large display follows the last line of the batch, which is keypad 3
    // again.
    const auto r = board.ShowTestResponse(QStringLiteral("[3;2]\r\n[52;11]\r\n[3;4]\r\n\r\n"));
    EXPECT_TRUE(r.taken);
    EXPECT_TRUE(r.keypadData);
    EXPECT_EQ(board.keypadByDataLine(3)->answer, QStringLiteral("4"));
    EXPECT_EQ(board.keypadByDataLine(52)->answer, QStringLiteral("*"));
    EXPECT_EQ(board.respondedText(), QStringLiteral("2 of 40"));
    EXPECT_EQ(board.respondedColour(), kCountIncomplete);
    EXPECT_EQ(board.largeNumber, QStringLiteral("3"));
    EXPECT_EQ(board.largeValue, QStringLiteral("4"));
    // A detect shows as "D" and counts as the keypad's first answer.
    board.ShowTestResponse(QStringLiteral("[7;20],\r\n"));
    EXPECT_EQ(board.keypadByDataLine(7)->answer, QStringLiteral("D"));
    EXPECT_EQ(board.CollectedCount, 3);
}

TEST(TestBoard, TheLargeNumberTakesOffTheKeypadsOwnPortOffset)
{
    TestBoard board(twoPorts(), TestMode::Test);
    board.ShowTestResponse(QStringLiteral("[52;1]\r\n\r\n"));
    EXPECT_EQ(board.largeNumber, QStringLiteral("52"));
    board.useOffsets = true;
    board.ShowTestResponse(QStringLiteral("[53;1]\r\n\r\n"));
    EXPECT_EQ(board.largeNumber, QStringLiteral("3"));
    EXPECT_EQ(board.largeColour, board.layout().CellColours[board.keypadByDataLine(53)->column][0]);
}

TEST(TestBoard, TextsThatAreNotKeypadDataAreLeftOrOnlyAcknowledged)
{
    TestBoard board(twoPorts(), TestMode::Test);
    EXPECT_FALSE(board.ShowTestResponse(QStringLiteral("[3;2]")).taken);  // no line end yet
    // A complete line without keypad data counts as taken, but keypadData stays false and no
    // keypad is counted.
    const auto reply = board.ShowTestResponse(QStringLiteral("OK\r\n"));
    EXPECT_TRUE(reply.taken);
    EXPECT_FALSE(reply.keypadData);
    EXPECT_EQ(board.CollectedCount, 0);
}

// A line that cannot be shown is passed over; the rest of its batch is still shown.
TEST(TestBoard, OneUnusableLineDropsOnlyItself)
{
    struct Case
    {
        const char *name;
        const char *line;
    };
    // Each bad line stands between good ones for 5 and 6, so an answer on 6 proves that reading
    // went on past it. 40 lies within the overall range, but neither port has a keypad with that
    // number.
    for (const Case &c : {Case{"above the range", "[99;1]"},
             {"below the range", "[-4;1]"},
             {"no cell between the ports", "[40;1]"},
             {"no value", "[12]"}}) {
        TestBoard board(twoPorts(), TestMode::Test);
        const auto r = board.ShowTestResponse(
            QStringLiteral("[5;1]\r\n%1\r\n[6;2]\r\n\r\n").arg(QString::fromLatin1(c.line)));
        EXPECT_EQ(r.skipped, 1) << c.name;
        EXPECT_EQ(board.keypadByDataLine(6)->answer, QStringLiteral("2")) << c.name;
        EXPECT_EQ(board.CollectedCount, 2) << c.name;
    }
}

TEST(TestBoard, DistributePressesWaitWhileANameIsTyped)
{
    TestBoard board(twoPorts(), TestMode::Distribute);
    // One name is edited at a time. Keypad 5 takes the edit, so 6 from the same batch stays
    // unmarked until finishNameEdit, which returns the next keypad to name, or nullopt when none
    // waits.
    const auto first = board.ShowTestResponse(QStringLiteral("[5;1]\r\n[6;1]\r\n\r\n"));
    ASSERT_EQ(first.editNameOf, 5);
    EXPECT_EQ(board.keypadByDataLine(6)->mark, KeypadMark::None);  // waits
    // The name box closes: the waiting press opens the next one.
    EXPECT_EQ(board.finishNameEdit(QStringLiteral("Ann")), 6);
    EXPECT_EQ(board.keypadByDataLine(5)->name, QStringLiteral("Ann"));
    EXPECT_EQ(board.keypadByDataLine(6)->mark, KeypadMark::Allocated);
    EXPECT_EQ(board.finishNameEdit(QStringLiteral("Bob")), std::nullopt);
    // A second press of an allocated keypad changes nothing; a detect is ignored.
    const auto again = board.ShowTestResponse(QStringLiteral("[5;3]\r\n[7;20],\r\n"));
    EXPECT_FALSE(again.editNameOf.has_value());
    EXPECT_EQ(board.keypadByDataLine(5)->name, QStringLiteral("Ann"));
    EXPECT_EQ(board.keypadByDataLine(7)->mark, KeypadMark::None);
}

TEST(TestBoard, DistributeTakesTheSelectedNameAndAClickGivesItBack)
{
    TestBoard board(twoPorts(), TestMode::Distribute);
    board.namesList = {{QStringLiteral("Ann"), false}, {QStringLiteral("Bob"), false}};
    board.lstNames = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    board.lstNamesShown = true;
    // Index 1 of the shown list is Bob, so the next press gets that name. namesList keeps all
    // names and flags the given ones, while lstNames holds just the free ones, so both have to
    // change together.
    board.lstNamesSelected = 1;
    board.ShowTestResponse(QStringLiteral("[9;1]\r\n\r\n"));
    EXPECT_EQ(board.keypadByDataLine(9)->name, QStringLiteral("Bob"));
    EXPECT_TRUE(board.namesList[1].Allocated);
    EXPECT_EQ(board.lstNames, QStringList{QStringLiteral("Ann")});
    const BoardKeypad *k = board.keypadByDataLine(9);
    board.FlexGrid_Click(k->column + 1, k->row);  // its name cell
    EXPECT_EQ(board.keypadByDataLine(9)->mark, KeypadMark::None);
    EXPECT_FALSE(board.namesList[1].Allocated);
    EXPECT_EQ(board.lstNames, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
}

TEST(TestBoard, CollectTicksOffAllocatedKeypadsByPressAndClick)
{
    TestBoard board(twoPorts(), TestMode::Collect);
    board.ExpectedTotal = 3;
    for (qint64 n : {2, 3, 4}) {
        const BoardKeypad *k = board.keypadByDataLine(n);
        // keypadByDataLine gives a const pointer; the cast sets the allocated state directly,
        // without a Distribute run first.
        const_cast<BoardKeypad *>(k)->mark = KeypadMark::Allocated;
    }
    board.ShowTestResponse(QStringLiteral("[2;20],\r\n"));
    EXPECT_EQ(board.keypadByDataLine(2)->mark, KeypadMark::DetectReceived);
    // Keypad 2 counts once although it sent a detect and a press. With 3 that makes 2.
    board.ShowTestResponse(QStringLiteral("[2;1]\r\n[3;1]\r\n[9;1]\r\n\r\n"));  // 9 not allocated
    EXPECT_EQ(board.keypadByDataLine(2)->mark, KeypadMark::Collected);
    EXPECT_EQ(board.keypadByDataLine(9)->mark, KeypadMark::None);
    EXPECT_EQ(board.CollectedCount, 2);
    // Switching to Hide also acts on keypads collected before the switch.
    board.setCollectDisplay(CollectDisplay::Hide);
    EXPECT_TRUE(board.keypadByDataLine(3)->hidden);
    EXPECT_EQ(board.keypadText(*board.keypadByDataLine(3)), QStringLiteral("#h#3"));
    const BoardKeypad *four = board.keypadByDataLine(4);
    // Keypad 4 is the third one collected, which reaches the ExpectedTotal of 3 and turns the
    // count colour to complete.
    board.FlexGrid_Click(four->column, four->row);
    EXPECT_TRUE(board.keypadByDataLine(4)->hidden);
    EXPECT_EQ(board.respondedColour(), kCountComplete);
    // A click on a collected keypad takes it back.
    board.FlexGrid_Click(four->column + 1, four->row);
    EXPECT_EQ(board.keypadByDataLine(4)->mark, KeypadMark::Allocated);
    EXPECT_FALSE(board.keypadByDataLine(4)->hidden);
    EXPECT_EQ(board.CollectedCount, 2);
    // Collected keypads go back to Allocated, not None, so the same set can be collected again.
    board.cmdRestGrid_Click();
    EXPECT_EQ(board.CollectedCount, 0);
    for (qint64 n : {2, 3, 4}) {
        EXPECT_EQ(board.keypadByDataLine(n)->mark, KeypadMark::Allocated) << n;
        EXPECT_FALSE(board.keypadByDataLine(n)->hidden) << n;
    }
}

TEST(TestBoard, ResetClearsTheTestAndGivesDistributedNamesBack)
{
    TestBoard test(twoPorts(), TestMode::Test);
    test.ShowTestResponse(QStringLiteral("[3;2]\r\n\r\n"));
    test.cmdRestGrid_Click();
    EXPECT_EQ(test.keypadByDataLine(3)->answer, QStringLiteral("-"));
    EXPECT_EQ(test.respondedText(), QStringLiteral("0 of 40"));

    TestBoard board(twoPorts(), TestMode::Distribute);
    board.namesList = {{QStringLiteral("Ann"), true}, {QString(), false}, {QStringLiteral("Cy"), false}};
    // Ann is flagged as given though no keypad holds the name, so the free list has to be rebuilt
    // from namesList. The blank entry is left out.
    board.cmdRestGrid_Click();
    EXPECT_EQ(board.lstNames, (QStringList{QStringLiteral("Ann"), QStringLiteral("Cy")}));
    EXPECT_FALSE(board.namesList[0].Allocated);
}

}  // namespace

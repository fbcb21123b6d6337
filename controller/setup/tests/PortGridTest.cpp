/*
 * Checks the grid behind Keypad Setup and the functions that read and change it: translating type
 * names to stored codes and back, port colours, keypad limits, filling rows from bases or saved
 * settings, and typing numbers. Most cases build a grid with gridOf, run one function on it and
 * read the cells back, so text, background and text colour are both the input and the result. Row
 * 0 holds no port, and columns run port, type, lowest, highest. A greyed range cell follows the
 * range of another row, while a white one can be typed in.
 */
#include "controller/keypadtest/TestGrid.h"
#include "controller/setup/PortGrid.h"

#include <gtest/gtest.h>

namespace tallix::controller::setup {
namespace {

// A grid of serial port rows: {port, type, lo, hi} per row, every cell open.
PortGrid gridOf(std::initializer_list<std::array<const char *, 4>> rows)
{
    PortGrid grid;
    // Row 0 is not a port row, so one more row is needed than the list has, and filling starts at
    // 1.
    grid.setRows(int(rows.size()) + 1);
    int r = 1;
    for (const auto &row : rows) {
        // White is what makes a cell open. Cases that need a greyed cell set its background
        // afterwards.
        for (int c = 0; c < 4; ++c)
            grid.cell(r, c) = {QString::fromUtf8(row[c]), colour::kWhite};
        ++r;
    }
    return grid;
}

TEST(BaseTypeNames, EveryOfferedNameStoresACodeThatShowsTheSameName)
{
    // A name has to survive the trip to its code and back unchanged, or a saved type would
    // reappear in the grid under another name.
    for (const char *name : {"OrbitKey",
             "OrbitKey v1 (Grey)",
             "OptionFinder\\Reply SR/EX/EU",
             "PRS",
             "CPS \\ PDK",
             "HyperMaster",
             "ResponseCard IR",
             "Keyboard"}) {
        const std::optional<QString> code = storedCode(QString::fromUtf8(name));
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(code.has_value()) << name;
        EXPECT_EQ(displayName(*code), QString::fromUtf8(name));
    }
    // The other direction also takes a code in lower case.
    EXPECT_EQ(displayName(QStringLiteral("fweuro")), QStringLiteral("OptionFinder\\Reply SR/EX/EU"));
    EXPECT_FALSE(storedCode(QStringLiteral("Modem")).has_value());
    EXPECT_FALSE(storedCode(QString()).has_value());
    // With false as the second argument the v3 name gives no code.
    EXPECT_FALSE(storedCode(QStringLiteral("OrbitKey Base v3"), false).has_value());
    // The longer caption is stored as the keyboard code, although "Modem" alone has no code at
    // all.
    EXPECT_EQ(storedCode(QStringLiteral("Modem (Keyboard voting)")), QStringLiteral("KBOARD"));
}

// A link group of bases in Keypad Setup takes the colour its port takes in the keypad test.
TEST(PortColours, TheSetupAndTheKeypadTestShareOneTable)
{
    // Slot 0 of the table is not compared, since ports count from 1.
    const std::array<QRgb, 11> table = keypadtest::InitPortColours(qRgb(1, 2, 3));
    for (int i = 1; i <= 10; ++i) {
        const qint64 c = portColour(i);
        // portColour keeps red in the lowest byte, then green, then blue, while qRgb packs red
        // highest. Hence the bytes are taken out one by one: 0x0000FF becomes qRgb(255, 0, 0).
        EXPECT_EQ(qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)), table[size_t(i)]) << i;
    }
    // Ten colours are used in turn, so port 11 starts again with the colour of port 1.
    EXPECT_EQ(portColour(11), portColour(1));
}

TEST(KeypadLimits, EachTypeAndTheDriversLimitForTheRest)
{
    // The same limits decide a save: the SaveRanges cases accept 650, 255 and refuse 651, 256, and
    // quote 32767 for the keyboard. A limit changed here has to change there too.
    EXPECT_EQ(keypadLimit(QStringLiteral("OptionFinder\\Reply SR/EX/EU")).highest, 650);
    EXPECT_EQ(keypadLimit(QStringLiteral("PRS")).highest, 255);
    EXPECT_EQ(keypadLimit(QStringLiteral("OrbitKey Base v3")).highest, 4095);
    EXPECT_EQ(keypadLimit(QStringLiteral("ResponseCard IR")).highest, 5000);
    EXPECT_EQ(keypadLimit(QStringLiteral("Keyboard")).highest, 32767);
}

TEST(AddBaseV3Rows, ConnectedBaseTakesItsSavedRangeAndAMissingOneIsAppendedRed)
{
    PortSettings saved;
    saved.portCount = 2;
    // The number and range lists have one slot more than portCount. The last one is spare.
    saved.portNumber = {1001, 1002, 0};
    saved.baseType = {QStringLiteral("OrbitKey Base v3"), QStringLiteral("OrbitKey Base v3")};
    saved.gridLo = {5, 1, 0};
    saved.gridHi = {60, 30, 0};
    PortGrid grid;
    // Only 1001 is connected. It comes first with its saved range 5 to 60, and 1002, known from
    // the saved settings alone, follows in row 2 with its own range and a red type cell.
    addBaseV3Rows(grid, {V3Base{1001}}, &saved);
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(1, 0), QStringLiteral("1001"));
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("5"));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("60"));
    EXPECT_EQ(grid.text(2, 0), QStringLiteral("1002"));
    EXPECT_EQ(grid.cell(2, 1).back, colour::kMissingBase);
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("30"));

    PortGrid none;
    // No bases and a null settings pointer are valid input and leave just row 0.
    addBaseV3Rows(none, {}, nullptr);
    EXPECT_EQ(none.rows(), 1);
}

TEST(SerialPortsChanged, CountsStoredSerialPortsOnly)
{
    PortSettings saved;
    saved.portCount = 3;
    // Port 0 carries the keyboard and 99001 a v3 base, so 3 is the one serial port that counts
    // here.
    saved.portNumber = {3, 0, 99001, 0};
    saved.baseType = {QStringLiteral("FWSR"), QStringLiteral("KBOARD"), QStringLiteral("OrbitKey Base v3")};
    EXPECT_TRUE(serialPortsChanged(saved, {1}));
    // Port 3 is still there, so the extra port 1 is no change.
    EXPECT_FALSE(serialPortsChanged(saved, {1, 3}));
    saved.portNumber = {3, 4, 99001, 0};
    // Slot 1 now holds a real receiver on port 4, which the list {3} lacks.
    saved.baseType[1] = QStringLiteral("PRS");
    EXPECT_TRUE(serialPortsChanged(saved, {3}));
}

TEST(RefreshGrid, KeyboardRowGoesBesideAReceiverAndFamiliesAreFound)
{
    PortGrid grid = gridOf({{"1", "Keyboard", "1", "20"}, {"3", "OrbitKey", "1", "40"}});
    QVector<V3Base> bases;
    QString first = QStringLiteral("OrbitKey");
    // The OrbitKey row sets v2. Since it is a receiver, the keyboard row beside it loses its type
    // and its range turns to dashes.
    const GridFamilies f = refreshGrid(grid, bases, false, 2, first);
    EXPECT_TRUE(f.v2);
    EXPECT_FALSE(f.allKeyboard);
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("-"));
}

TEST(RefreshGrid, NoPortMakesTheKeyboardRowAndAV3RowWithoutRangeIsStillAllKeyboard)
{
    PortGrid empty;
    // One blank port row and a port count of 0: the refresh turns that row into the keyboard row
    // and greys its type cell.
    empty.setRows(2);
    QVector<V3Base> bases;
    QString first;
    GridFamilies f = refreshGrid(empty, bases, false, 0, first);
    // The last argument is also a result: the code of the keyboard is written into it.
    EXPECT_EQ(first, QStringLiteral("KBOARD"));
    EXPECT_EQ(empty.text(1, 1), QStringLiteral("Keyboard"));
    EXPECT_TRUE(empty.greyed(1, 1));
    EXPECT_TRUE(f.allKeyboard);

    // The lowest number is a dash, so the range is incomplete. The row still counts as v3 but does
    // not clear allKeyboard, which means both flags can be set at once.
    PortGrid v3 = gridOf({{"1001", "OrbitKey Base v3", "-", "50"}});
    f = refreshGrid(v3, bases, false, 1, first);
    EXPECT_TRUE(f.v3);
    EXPECT_TRUE(f.allKeyboard);
}

TEST(RefreshGrid, BasesOnOneChannelAndSessionShareTheFirstOnesRange)
{
    PortGrid grid = gridOf({{"1001", "OrbitKey Base v3", "1", "60"},
        {"1002", "OrbitKey Base v3", "1", "50"},
        {"1003", "OrbitKey Base v3", "1", "50"}});
    // The last two numbers have to match for bases to be linked. The first two bases have 4 and 7,
    // the third has 9 and 7 and so stays on its own.
    QVector<V3Base> bases{{1001, {}, 4, 7}, {1002, {}, 4, 7}, {1003, {}, 9, 7}};
    QString first;
    refreshGrid(grid, bases, false, 3, first);
    EXPECT_NE(bases[0].groupColour, 0);
    EXPECT_EQ(bases[0].groupColour, bases[1].groupColour);
    EXPECT_TRUE(bases[1].sharesRange);
    // Colour 0 means the base belongs to no group.
    EXPECT_EQ(bases[2].groupColour, 0);
    EXPECT_TRUE(grid.greyed(2, 2));
    // Row 2 came in with 50. The first base of the group decides, so its 60 replaces it and the
    // cell is greyed.
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("60"));
    EXPECT_FALSE(grid.greyed(3, 2));
}

TEST(RefreshGrid, AGreyedRangeWithoutAnEarlierRowTurnsWhiteAndKeepsItsNumbers)
{
    // The greyed row is the first of its type, so there is no earlier range to follow. It has to
    // open again, or nobody could edit the range, and 4 must not be lost on the way.
    PortGrid grid = gridOf({{"3", "PRS", "4", "9"}});
    grid.setBack(1, 2, colour::kButtonFace);
    grid.setBack(1, 3, colour::kButtonFace);
    QVector<V3Base> bases;
    QString first;
    refreshGrid(grid, bases, false, 1, first);
    EXPECT_FALSE(grid.greyed(1, 2));
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("4"));
}

TEST(ChooseBaseType, SharedRangeKindClearsOtherKindsAndGreysLaterRowsOfItsOwn)
{
    PortGrid grid = gridOf({{"1", "CPS \\ PDK", "1", "10"},
        {"2", "OrbitKey", "1", "10"},
        {"3", "", "-", "-"},
        {"4", "", "-", "-"},
        {"5", "PRS", "1", "10"}});
    // Row 3 becomes PRS. The CPS row is cleared because the two kinds cannot stand together,
    // OrbitKey stays, and the PRS row below is greyed and loses its own 1 to 10, as it now follows
    // row 3.
    chooseBaseType(grid, 3, QStringLiteral("PRS"));
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("OrbitKey"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("PRS"));
    EXPECT_TRUE(grid.open(3, 2));
    EXPECT_TRUE(grid.greyed(5, 2));
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("-"));
    // A number typed into the open row reaches the greyed row of its kind, and no other.
    enterNumber(grid, 3, 2, QStringLiteral("7"), colour::kNone);
    EXPECT_EQ(grid.text(3, 2), QStringLiteral("7"));
    EXPECT_EQ(grid.text(5, 2), QStringLiteral("7"));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("1"));
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("-"));

    // "None" is not stored as a type: it empties the type cell and puts dashes in the range.
    chooseBaseType(grid, 2, QStringLiteral("None"));
    EXPECT_EQ(grid.text(2, 1), QString());
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("-"));
}

TEST(EnterNumber, LinkGroupColourMirrorsIntoItsBasesOnly)
{
    PortGrid grid = gridOf({{"1001", "OrbitKey Base v3", "1", "50"},
        {"1002", "OrbitKey Base v3", "1", "50"},
        {"1003", "OrbitKey Base v3", "1", "50"}});
    // The text colour of the range cell marks the link group. Rows 1 and 2 carry the same one, row
    // 3 does not, so 80 typed in row 1 reaches row 2 and leaves row 3 at 50.
    grid.cell(1, 3).fore = 0xC00000;
    grid.cell(2, 3).fore = 0xC00000;
    enterNumber(grid, 1, 3, QStringLiteral("80"), 0xC00000);
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("80"));
    EXPECT_EQ(grid.text(3, 3), QStringLiteral("50"));
}

// One typed text with the result expected from numberBoxText (box) and from optionNumberText
// (option).
struct TextCase
{
    const char *in;
    const char *box;
    const char *option;
};

TEST(NumberBoxes, TypedTextRules)
{
    // A minus sign is dropped, so -7 gives 7, and text that is no number gives an empty string.
    // The grid box keeps decimals, while the option box rounds halves to the even number: 2.5
    // gives 2 but 3.5 gives 4.
    const TextCase cases[] = {{"-7", "7", "7"},
        {"12.9", "12.9", "13"},
        {"abc", "", ""},
        {"", "", ""},
        {"2.5", "2.5", "2"},
        {"3.5", "3.5", "4"},
        {"-12", "12", "12"}};
    for (const TextCase &c : cases) {
        EXPECT_EQ(numberBoxText(QString::fromUtf8(c.in)), QString::fromUtf8(c.box)) << c.in;
        EXPECT_EQ(optionNumberText(QString::fromUtf8(c.in)), QString::fromUtf8(c.option)) << c.in;
    }
}

TEST(NumberBoxes, ClosingTheBoxKeepsWholeNumbers)
{
    PortGrid grid = gridOf({{"1", "PRS", "12.9", "-"}, {"2", "OrbitKey", "3", "40.5"}});
    // Decimals are cut off here, not rounded as in the option boxes: 12.9 becomes 12 and 40.5
    // becomes 40. A dash is no number and stays.
    truncateNumbers(grid);
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("12"));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("-"));
    EXPECT_EQ(grid.text(2, 3), QStringLiteral("40"));
}

TEST(ApplySavedSettings, NamesTheRowsOfStoredPortsAndGreysDuplicates)
{
    // Rows are matched by port number. Port 7 is not among the saved ports, so its type stays
    // empty.
    PortGrid grid = gridOf({{"3", "", "-", "-"}, {"4", "", "-", "-"}, {"7", "", "-", "-"}});
    PortSettings saved;
    saved.portCount = 2;
    saved.portNumber = {3, 4, 0};
    saved.baseType = {QStringLiteral("PRS"), QStringLiteral("PRS")};
    saved.gridLo = {1, 1, 0};
    saved.gridHi = {30, 30, 0};
    // The flag in slot 1 marks port 4 as a duplicate of port 3, which greys its range cells.
    saved.duplicate = {false, true, false};
    applySavedSettings(grid, saved, false);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("PRS"));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("30"));
    EXPECT_TRUE(grid.greyed(2, 2));
    EXPECT_EQ(grid.text(3, 1), QString());
}

}  // namespace
}  // namespace tallix::controller::setup

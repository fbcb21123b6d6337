/*
 * Exercises the in-memory spreadsheet model: how addresses parse, what a cell stores for a given
 * value, how values display, and how formats, borders, column widths, row heights and sheet names
 * behave. Tests that need a sheet share a fixture that builds a new workbook for each test, so no
 * state passes between them. Three case tables drive parameterised suites, each with one test
 * body, a PrintTo overload for failure messages and a generator for the test names. The remaining
 * tests write through ranges and read back either through ranges or straight from single cells
 * with formatAt and cellAt.
 */
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

using namespace tallix::workbook;

namespace {

class SheetModel : public ::testing::Test
{
protected:
    std::unique_ptr<Workbook> book = Workbook::Add();
    // Must stay declared after book, because members are initialised in declaration order and this
    // one dereferences the first sheet of the new workbook. Sheet numbers start at 1.
    Worksheet &sheet = *book->Worksheets(1);
};

struct AddressCase
{
    const char *address;
    bool valid;
    // One-based and inclusive. Invalid cases carry zeros, which the test never reads.
    int row1, column1, row2, column2;
    // What Address() gives back: upper case, top left corner first, without dollar signs.
    const char *normalised;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.address;
}

class CellAddress
    : public SheetModel
    , public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(CellAddress, ParsesToTheRectangle)
{
    const AddressCase &c = GetParam();
    bool ok = false;
    const CellRange r = sheet.Range(QString::fromLatin1(c.address), &ok);
    EXPECT_EQ(ok, c.valid);
    // A refused address is checked only for its false flag; the range returned with it is left
    // unexamined.
    if (!c.valid)
        return;
    EXPECT_EQ(r.Row(), c.row1);
    EXPECT_EQ(r.Column(), c.column1);
    EXPECT_EQ(r.lastRow(), c.row2);
    EXPECT_EQ(r.lastColumn(), c.column2);
    EXPECT_EQ(r.Address(), QString::fromLatin1(c.normalised));
}

// Column letters count in base 26 without a zero: AA is 26 + 1 = 27, and XFD is 24 * 676 + 6 * 26
// + 4 = 16384, the last column, so XFE1 fails by one. Swapped corners such as D5:B2 are put in
// order, and a whole-column address spans rows 1 to kMaxRows.
INSTANTIATE_TEST_SUITE_P(Addresses, CellAddress,
    ::testing::Values(AddressCase{"A1", true, 1, 1, 1, 1, "A1"},
        AddressCase{"b2:D5", true, 2, 2, 5, 4, "B2:D5"}, AddressCase{"D5:B2", true, 2, 2, 5, 4, "B2:D5"},
        AddressCase{"$Z$26", true, 26, 26, 26, 26, "Z26"}, AddressCase{"AA1", true, 1, 27, 1, 27, "AA1"},
        AddressCase{"A:C", true, 1, 1, kMaxRows, 3, "A:C"},
        AddressCase{"3:5", true, 3, 1, 5, kMaxColumns, "3:5"},
        AddressCase{"XFD1048576", true, kMaxRows, kMaxColumns, kMaxRows, kMaxColumns, "XFD1048576"},
        AddressCase{"XFE1", false, 0, 0, 0, 0, ""}, AddressCase{"A0", false, 0, 0, 0, 0, ""},
        AddressCase{"1A", false, 0, 0, 0, 0, ""}, AddressCase{"", false, 0, 0, 0, 0, ""},
        AddressCase{"A1:", false, 0, 0, 0, 0, ""}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, and must be unique and not
        // empty. So b2:D5 becomes b2_to_D5, $Z$26 becomes absZabs26, and the empty address needs a
        // word of its own.
        QString name = QString::fromLatin1(info.param.address);
        name.replace(QLatin1Char(':'), QLatin1String("_to_")).replace(QLatin1Char('$'), QLatin1String("abs"));
        return name.isEmpty() ? std::string("empty")
                              : name.toStdString() + (info.param.valid ? "" : "_invalid");
    });

struct ValueCase
{
    const char *name;
    QVariant given;
    // An invalid QVariant here means that the cell must read back as empty.
    QVariant stored;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellValue
    : public SheetModel
    , public ::testing::WithParamInterface<ValueCase>
{
};

TEST_P(CellValue, StoredAsTheSpreadsheetTakesIt)
{
    sheet.Cells(2, 3).setValue(GetParam().given);
    const QVariant v = sheet.Cells(2, 3).Value();
    EXPECT_EQ(v.isValid(), GetParam().stored.isValid());
    if (GetParam().stored.isValid()) {
        // The type is compared separately because QVariant equality promotes numbers: an int 42
        // would equal the double 42.0 and hide a value stored without conversion.
        EXPECT_EQ(v.typeId(), GetParam().stored.typeId());
        EXPECT_EQ(v, GetParam().stored);
    }
}

// Numbers, and text that reads wholly as a number, come back as double. A blank on either side or
// a decimal comma keeps the text as it is, while a leading apostrophe is dropped and forces text,
// so '007 keeps its zeros.
INSTANTIATE_TEST_SUITE_P(Values, CellValue,
    ::testing::Values(ValueCase{"WholeNumberText", QStringLiteral("12"), 12.0},
        ValueCase{"NegativeDecimalText", QStringLiteral("-3.5"), -3.5},
        ValueCase{"ExponentText", QStringLiteral("1E3"), 1000.0},
        ValueCase{"TrailingBlankStaysText", QStringLiteral("7 "), QStringLiteral("7 ")},
        ValueCase{"LeadingBlankStaysText", QStringLiteral(" 7"), QStringLiteral(" 7")},
        ValueCase{"ApostropheKeepsText", QStringLiteral("'007"), QStringLiteral("007")},
        ValueCase{"NameStaysText", QStringLiteral("Keypad 4"), QStringLiteral("Keypad 4")},
        ValueCase{"CommaDecimalStaysText", QStringLiteral("3,50"), QStringLiteral("3,50")},
        ValueCase{"EmptyTextEmpties", QString(), QVariant()}, ValueCase{"Integer", 42, 42.0},
        ValueCase{"Float", 2.5f, 2.5}, ValueCase{"Boolean", true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SheetModel, TextFormatAndSetTextKeepNumbersAsText)
{
    // The text format is in place before the value arrives, so "5" is not turned into a number. A3
    // lies outside this range and shows that setText does the same without any format.
    sheet.Range(QStringLiteral("A1:A2")).setNumberFormat(QStringLiteral("@"));
    sheet.Cells(1, 1).setValue(QStringLiteral("5"));
    sheet.Cells(3, 1).setText(QStringLiteral("6"));
    EXPECT_EQ(sheet.Cells(1, 1).Value(), QVariant(QStringLiteral("5")));
    EXPECT_EQ(sheet.Cells(3, 1).Value(), QVariant(QStringLiteral("6")));
}

struct DisplayCase
{
    const char *name;
    QVariant value;
    const char *format;
    const char *text;
};

void PrintTo(const DisplayCase &c, std::ostream *os)
{
    *os << c.name;
}

// Needs no workbook, since displayText works on a value and a format alone.
class CellDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(CellDisplay, ShowsTheValueUnderItsFormat)
{
    EXPECT_EQ(displayText(GetParam().value, QString::fromLatin1(GetParam().format)),
        QString::fromLatin1(GetParam().text));
}

// An empty format acts like General. The sum 0.1 + 0.2 is slightly more than 0.3 as a double, yet
// must show as 0.3; 0.12345 is 12.345 percent and rounds to 12.35%. Text ignores a numeric format.
INSTANTIATE_TEST_SUITE_P(Formats, CellDisplay,
    ::testing::Values(DisplayCase{"WholeGeneral", 3.0, "", "3"},
        DisplayCase{"FractionGeneral", 0.1 + 0.2, "General", "0.3"},
        DisplayCase{"Percent", 0.12345, "0.00%", "12.35%"}, DisplayCase{"TwoDecimals", 2.0, "0.00", "2.00"},
        DisplayCase{"Grouped", 1234567.0, "#,##0", "1,234,567"}, DisplayCase{"Boolean", true, "", "TRUE"},
        DisplayCase{"Text", QStringLiteral("x"), "0.00", "x"}, DisplayCase{"Empty", QVariant(), "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SheetModel, ValuesBlockRoundTrip)
{
    const QList<QVariantList> block
        = {{QStringLiteral("Keypad"), QStringLiteral("Name"), QStringLiteral("Weighting")},
            {QStringLiteral("1"), QStringLiteral(" Ann"), QStringLiteral("2")}};
    // One inner list fills one row, starting at A1. Each entry is converted as in a single
    // setValue, so "1" reads back as 1.0 while " Ann" keeps its blank.
    sheet.Range(QStringLiteral("a1")).Resize(2, 3).setValues(block);
    const QList<QVariantList> read = sheet.Range(QStringLiteral("A1:C2")).Values();
    // Stops the test here on a wrong row count, as the indexing below would otherwise run past the
    // list.
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0][1], QVariant(QStringLiteral("Name")));
    EXPECT_EQ(read[1][0], QVariant(1.0));
    EXPECT_EQ(read[1][1], QVariant(QStringLiteral(" Ann")));
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("A1:C2"));
}

// B1 is filled before the row is made bold and E1 only afterwards, so the format must reach
// existing cells and also be inherited by later ones. B2 guards against it spilling into the next
// row.
TEST_F(SheetModel, RowFormatReachesOldAndNewCellsOfTheRowOnly)
{
    sheet.Cells(1, 2).setValue(QStringLiteral("old"));
    sheet.Cells(2, 2).setValue(QStringLiteral("below"));
    sheet.Rows(QStringLiteral("1:1")).Font().setBold(true);
    sheet.Cells(1, 5).setValue(QStringLiteral("new"));
    EXPECT_TRUE(sheet.Cells(1, 2).Font().Bold());
    EXPECT_TRUE(sheet.Cells(1, 5).Font().Bold());
    EXPECT_FALSE(sheet.Cells(2, 2).Font().Bold());
}

TEST_F(SheetModel, BorderAroundDrawsOnlyTheOuterEdges)
{
    sheet.Range(QStringLiteral("B2:D4")).BorderAround(xl::Continuous, xl::Medium);
    // The colour stays nullopt because BorderAround was given none.
    const BorderLine medium{xl::Continuous, xl::Medium, std::nullopt};
    EXPECT_EQ(sheet.formatAt(2, 2).top, medium);
    EXPECT_EQ(sheet.formatAt(2, 2).left, medium);
    EXPECT_EQ(sheet.formatAt(4, 4).bottom, medium);
    EXPECT_EQ(sheet.formatAt(4, 4).right, medium);
    EXPECT_FALSE(sheet.formatAt(2, 2).bottom.visible());  // inside
    EXPECT_FALSE(sheet.formatAt(3, 3).top.visible());
    EXPECT_FALSE(sheet.formatAt(3, 3).right.visible());
    // C3 is the only cell of B2:D4 without an outer edge. A null pointer shows that no cell was
    // created for it, although formatAt still answers for that position.
    EXPECT_EQ(sheet.cellAt(3, 3), nullptr);  // the middle is not touched
}

TEST_F(SheetModel, SingleEdgesAndInsideLines)
{
    CellRange r = sheet.Range(QStringLiteral("A1:C3"));
    r.Borders(xl::EdgeBottom).setLineStyle(xl::Dot);
    // Inside verticals are read back as the right edges of columns 1 and 2; column 3 ends the
    // range and gets none.
    r.Borders(xl::InsideVertical).setWeight(xl::Thin);
    // 224 + 224 * 256 + 224 * 65536 = 14737632, the number expected below.
    r.Borders(xl::EdgeTop).setColor(rgb(224, 224, 224));
    EXPECT_EQ(sheet.formatAt(3, 2).bottom.lineStyle, xl::Dot);
    EXPECT_FALSE(sheet.formatAt(2, 2).bottom.visible());
    EXPECT_EQ(sheet.formatAt(2, 1).right.lineStyle, xl::Continuous);  // weight alone shows a line
    EXPECT_EQ(sheet.formatAt(2, 2).right.lineStyle, xl::Continuous);
    EXPECT_FALSE(sheet.formatAt(2, 3).right.visible());
    EXPECT_EQ(sheet.formatAt(1, 3).top.color, std::optional<OleColor>(14737632));
    r.Borders(xl::EdgeBottom).setLineStyle(xl::LineStyleNone);
    EXPECT_FALSE(sheet.formatAt(3, 1).bottom.visible());
}

TEST_F(SheetModel, FillsAndFontsTakePaletteAndOleColours)
{
    sheet.Range(QStringLiteral("A1:B1")).Interior().setColorIndex(49);
    // 16777215 is 255 in all three channels, hence white.
    sheet.Range(QStringLiteral("A1:B1")).Font().setColor(16777215);
    sheet.Cells(2, 1).Interior().setColor(rgb(255, 0, 0));
    // Takes away the red set just before, so the colour reads back as nullopt and not as some
    // default.
    sheet.Cells(2, 1).Interior().setColorIndex(xl::ColorIndexNone);
    EXPECT_EQ(sheet.Cells(1, 2).Interior().Color(), std::optional<OleColor>(rgb(0, 51, 102)));
    EXPECT_EQ(sheet.Cells(1, 1).Font().Color(), std::optional<OleColor>(rgb(255, 255, 255)));
    EXPECT_EQ(sheet.Cells(2, 1).Interior().Color(), std::nullopt);
    EXPECT_EQ(paletteColor(33), std::optional<OleColor>(rgb(0, 204, 255)));
    EXPECT_EQ(paletteColor(0), std::nullopt);
    EXPECT_EQ(paletteColor(57), std::nullopt);
}

// Columns A to C hold the same 31 characters: plain, bold, which needs more room, and turned by 90
// degrees, which needs only about the height of a line. D and E are empty and must keep their
// widths, whether default or set by hand.
TEST_F(SheetModel, AutoFitFollowsTheContents)
{
    sheet.Cells(1, 1).setValue(QStringLiteral("Participant Name of some length"));
    sheet.Cells(2, 1).setValue(QStringLiteral("x"));
    sheet.Cells(1, 2).setValue(QStringLiteral("Participant Name of some length"));
    sheet.Cells(1, 2).Font().setBold(true);
    sheet.Cells(1, 3).setValue(QStringLiteral("Participant Name of some length"));
    sheet.Cells(1, 3).setOrientation(90);
    sheet.Columns(QStringLiteral("E")).setColumnWidth(30);
    // EntireColumn makes the fit apply to widths; the row test below uses EntireRow on the same
    // whole-sheet range to fit heights.
    sheet.Cells().EntireColumn().AutoFit();
    const double plain = sheet.Columns(1).ColumnWidth();
    EXPECT_GT(plain, 25);
    EXPECT_LT(plain, 40);
    EXPECT_GT(sheet.Columns(2).ColumnWidth(), plain);
    EXPECT_LT(sheet.Columns(3).ColumnWidth(), 5);
    EXPECT_DOUBLE_EQ(sheet.Columns(4).ColumnWidth(), kDefaultColumnWidth);  // empty: unchanged
    EXPECT_DOUBLE_EQ(sheet.Columns(5).ColumnWidth(), 30);
}

TEST_F(SheetModel, AutoFitOfAColumnPartConsidersOnlyThoseRows)
{
    sheet.Cells(1, 1).setValue(QStringLiteral("a very long heading text that is wide"));
    sheet.Cells(2, 1).setValue(QStringLiteral("ab"));
    // The long heading in A1 is outside A2:A3, so only "ab" counts, yet the resulting width
    // applies to the whole column.
    sheet.Range(QStringLiteral("A2:A3")).Columns().AutoFit();
    EXPECT_LT(sheet.Columns(1).ColumnWidth(), 5);
}

TEST_F(SheetModel, RowAutoFitGrowsForWrappedTextAndResetsEmptyRows)
{
    // The width has to be fixed first, as it decides where the text wraps: 58 characters at about
    // 10 to a line give roughly six lines, well above the three tested for.
    sheet.Columns(QStringLiteral("C")).setColumnWidth(10);
    sheet.Cells(1, 3).setValue(QStringLiteral("a long item text that wraps over several lines of the cell"));
    sheet.Cells(1, 3).setWrapText(true);
    sheet.Rows(2).setRowHeight(50);
    sheet.Range(QStringLiteral("C1:C2")).Rows().AutoFit();
    const double fitted = sheet.Rows(1).RowHeight();
    EXPECT_GT(fitted, 3 * kDefaultRowHeight);
    EXPECT_DOUBLE_EQ(sheet.Rows(2).RowHeight(), kDefaultRowHeight);
    // Whole rows of the whole sheet fit heights too, and leave widths alone.
    sheet.Rows(1).setRowHeight(20);
    sheet.Cells().EntireRow().AutoFit();
    EXPECT_DOUBLE_EQ(sheet.Rows(1).RowHeight(), fitted);
    EXPECT_DOUBLE_EQ(sheet.Columns(3).ColumnWidth(), 10);
}

TEST_F(SheetModel, RangeHelpersCountFromTheFirstCell)
{
    const CellRange r = sheet.Range(QStringLiteral("C3:E5"));
    EXPECT_EQ(r.Cells(1, 1).Address(), QStringLiteral("C3"));
    // Row 2 and column 3 counted from C3 give row 4 and column E. The position is relative to the
    // range, not to the sheet.
    EXPECT_EQ(r.Cells(2, 3).Address(), QStringLiteral("E4"));
    EXPECT_EQ(r.Resize(1, 1).Address(), QStringLiteral("C3"));
    // Moves both corners one row down and one column left, keeping the size.
    EXPECT_EQ(r.Offset(1, -1).Address(), QStringLiteral("B4:D6"));
    EXPECT_EQ(r.EntireColumn().Address(), QStringLiteral("C:E"));
    EXPECT_EQ(r.EntireRow().Address(), QStringLiteral("3:5"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B1"), sheet.Cells(4, 6)).Address(), QStringLiteral("B1:F4"));
    EXPECT_EQ(sheet.Cells(0, -5).Address(), QStringLiteral("A1"));  // clamped, never out of the sheet
}

TEST(Workbook, SheetsAreAddedNamedAndFound)
{
    auto book = Workbook::Add();
    EXPECT_EQ(book->SheetCount(), 1);
    EXPECT_EQ(book->Name(), QStringLiteral("Book1"));
    Worksheet &third = book->AddWorksheet();
    // Goes in after sheet 1 and pushes the earlier addition to position 3. Both references are
    // compared by address below, so adding a sheet must not move existing ones in memory.
    Worksheet &second = book->AddWorksheet(1);
    EXPECT_EQ(book->Worksheets(2), &second);
    EXPECT_EQ(book->Worksheets(3), &third);
    EXPECT_EQ(book->Worksheets(4), nullptr);
    EXPECT_EQ(book->Worksheets(0), nullptr);
    EXPECT_TRUE(second.setName(QStringLiteral("Results by Question")));
    EXPECT_EQ(book->Worksheets(QStringLiteral("results BY question")), &second);
    EXPECT_FALSE(third.setName(QStringLiteral("RESULTS by question")));  // taken, in any case
    EXPECT_FALSE(third.setName(QStringLiteral("a/b")));
    // 31 characters is the longest name accepted, so 32 fails here and 31 passes below.
    EXPECT_FALSE(third.setName(QString(32, QLatin1Char('x'))));
    EXPECT_FALSE(third.setName(QString()));
    EXPECT_TRUE(third.setName(QString(31, QLatin1Char('x'))));
    // Selecting a cell also makes its sheet the active one.
    second.Cells(1, 1).Select();
    EXPECT_EQ(&book->ActiveSheet(), &second);
}

}  // namespace

// The results workbook: the three sheets' fills, fonts, borders and texts on the workbook model,
// and the saved file read back.
#include "platform/workbook/Workbook.h"
#include "quiz/resultstable/ResultsWorkbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::results {
namespace {

using workbook::paletteColor;
namespace xl = workbook::xl;

// Five keypads, two sub-votes; keypad 1 answered 2 correctly in q1, keypad 2 answered 2 too.
ResultsTables sampleTables()
{
    // Answers run from 1 to 4, since FirstValue is 1 and AnswerCount 4. The weightings list has
    // five entries, one more than there are answers.
    TableVote q1;
    q1.Name = QStringLiteral("q1.tlx");
    q1.AnswerCount = 4;
    q1.FirstValue = 1;
    q1.Kind = QStringLiteral("0");
    q1.CorrectAnswer = QStringLiteral("2");
    q1.Weightings = QStringList(5, QStringLiteral("1"));
    // With the correct answer cleared, no q2 cell can be marked correct, so column E shows the
    // plain stripes beside q1's marked cells in column D.
    TableVote q2 = q1;
    q2.Name = QStringLiteral("q2.tlx");
    q2.CorrectAnswer.clear();
    // Only keypads 1 and 2 have names, but each response string carries five answers; the keypad
    // table must still list all five, which makes six rows with the heading.
    ResultsInput input;
    input.votes = {q1, q2};
    input.names = {{QStringLiteral("=1+1"), 1, 1}, {QStringLiteral("Bo"), 2, 1}};
    input.responses = [](const QString &name) {
        return name == QLatin1String("q1.tlx") ? QStringLiteral("2;2;3;1;4;") : QStringLiteral("1;1;1;1;1;");
    };
    ResultsTables tables;
    // ASSERT_EQ returns without a value, so it cannot stand in a function that returns the tables.
    // EXPECT_EQ records the failure and the calling test carries on.
    EXPECT_EQ(BuildResultsTables(input, tables), BuildOutcome::Ok);
    return tables;
}

std::optional<workbook::OleColor> fillAt(workbook::Worksheet &s, const char *address)
{
    // A cell without a fill gives an empty optional, which never equals a colour, so a missing
    // fill fails the comparison by itself.
    return s.Range(QLatin1String(address)).format().fill;
}

TEST(ResultsWorkbook, KeypadSheetStripesCorrectCellsAndWidths)
{
    const ResultsTables tables = sampleTables();
    // A wrong size stops the test here, because the fixed addresses below count on five keypads in
    // rows 2 to 6 and on q1 and q2 in columns D and E.
    ASSERT_EQ(tables.keypads.rowCount(), 6);
    ASSERT_EQ(tables.keypads.columnCount(), 5);
    const auto book = BuildResultsWorkbook(tables);
    workbook::Worksheet &s = *book->Worksheets(QStringLiteral("Individual Results"));
    struct Case
    {
        const char *cell;
        int index;
    };
    // In columns D and E the ground alternates: LightGrey in rows 2 and 6, SkyBlue in 3 and 5.
    // Keypads 1 and 2 both gave q1's correct 2, yet D2 is Grey and D3 Turquoise, because the mark
    // depends on the stripe it replaces. A4 and C2 are SkyBlue in even rows, so those cells do not
    // follow the stripes of D and E.
    for (const Case &c : {Case{"D3", palette::Turquoise}, Case{"E3", palette::SkyBlue}, Case{"E5", palette::SkyBlue},
             Case{"D2", palette::Grey}, Case{"E2", palette::LightGrey}, Case{"E6", palette::LightGrey},
             Case{"A1", palette::DarkTeal}, Case{"E1", palette::DarkTeal}, Case{"A4", palette::SkyBlue},
             Case{"B6", palette::LightGrey}, Case{"C2", palette::SkyBlue}})
        EXPECT_EQ(fillAt(s, c.cell), paletteColor(c.index)) << c.cell;
    EXPECT_TRUE(s.Range("D2").format().bold);
    EXPECT_TRUE(s.Range("A1").format().bold);
    // 16777215 is 0xFFFFFF, all three colour bytes full, which is white in either byte order.
    EXPECT_EQ(s.Range("A1").format().fontColor, workbook::OleColor(16777215));
    EXPECT_EQ(s.Range("B1").Value().toString(), "Raw \nScore");
    EXPECT_TRUE(s.Range("B1").format().wrapText);
    // The name beginning with "=" is text, not a formula; scores are numbers.
    EXPECT_EQ(s.Range("A2").Value(), QVariant(QStringLiteral("=1+1")));
    EXPECT_EQ(s.Range("B2").Value(), QVariant(1.0));
    EXPECT_DOUBLE_EQ(s.Columns(1).ColumnWidth(), 16);
    EXPECT_DOUBLE_EQ(s.Columns(3).ColumnWidth(), 9);
    EXPECT_DOUBLE_EQ(s.Rows(1).RowHeight(), 27.75);
    // Dotted frame round the answers of a row; medium frame round the heading row.
    EXPECT_EQ(s.Range("E3").format().right.lineStyle, xl::Continuous);  // the table's outer frame
    EXPECT_EQ(s.Range("D4").format().left.lineStyle, xl::Dot);
    EXPECT_EQ(s.Range("C1").format().bottom.weight, xl::Medium);
    EXPECT_EQ(book->activeIndex(), 0);
}

TEST(ResultsWorkbook, QuestionAndTextSheets)
{
    const ResultsTables tables = sampleTables();
    const auto book = BuildResultsWorkbook(tables);
    workbook::Worksheet &q = *book->Worksheets(QStringLiteral("Results by Question"));
    EXPECT_EQ(fillAt(q, "B2"), paletteColor(palette::LightGrey));  // value 0: not offered
    // Column B stands for value 0, so C2 is answer 1 on the ordinary ground and D2 is answer 2,
    // q1's correct one.
    EXPECT_EQ(fillAt(q, "C2"), paletteColor(palette::SkyBlue));
    EXPECT_EQ(fillAt(q, "D2"), paletteColor(palette::Turquoise));
    EXPECT_TRUE(q.Range("D2").format().bold);
    EXPECT_EQ(fillAt(q, "A2"), paletteColor(palette::DarkTeal));
    EXPECT_EQ(q.Range("C2").format().horizontalAlignment, xl::Center);
    workbook::Worksheet &t = *book->Worksheets(QStringLiteral("Results with Text"));
    EXPECT_EQ(t.Range("A2").Value(), QVariant(QStringLiteral("q1.tlx ")));
    EXPECT_EQ(t.Range("D3").Value(), QVariant(QStringLiteral("2 ")));
    EXPECT_EQ(t.Range("B2").Value(), QVariant(QStringLiteral(" ")));
    // q1's total row (sheet row 6) is framed above and doubled below; its separator row closes
    // the block.
    EXPECT_EQ(t.Range("D6").format().top.lineStyle, xl::Continuous);
    EXPECT_EQ(t.Range("D6").format().bottom.lineStyle, xl::Double);
    EXPECT_TRUE(t.Range("D6").format().bold);
    EXPECT_EQ(t.Range("B7").format().bottom.weight, xl::Medium);
    EXPECT_EQ(fillAt(t, "C3"), paletteColor(palette::DarkTeal));
    EXPECT_DOUBLE_EQ(t.Columns(2).ColumnWidth(), 50);
}

TEST(ResultsWorkbook, CellsShowTheTablesTextsWithoutNumberFormats)
{
    const ResultsTables tables = sampleTables();
    const auto book = BuildResultsWorkbook(tables);
    // No sheet carries a number format: numbers show as the table wrote them.
    for (int k = 1; k <= 3; ++k)
        for (const auto &[place, cell] : book->Worksheets(k)->cells())
            EXPECT_TRUE(book->Worksheets(k)->formatOf(cell).numberFormat.isEmpty())
                << k << ":" << place.first << "," << place.second;
    struct Sheet
    {
        int index;
        const Grid &grid;
    };
    for (const Sheet &sheet : {Sheet{1, tables.keypads}, Sheet{2, tables.questions}}) {
        workbook::Worksheet &s = *book->Worksheets(sheet.index);
        for (int i = 0; i < sheet.grid.rowCount(); ++i)
            for (int j = 0; j < sheet.grid.columnCount(); ++j)
                if (!sheet.grid.text(i, j).contains(QLatin1Char('\r'))) {
                    // The grid counts from 0 and the sheet from 1, so grid (0, 0) is compared with
                    // A1.
                    EXPECT_EQ(s.Cells(i + 1, j + 1).Text(), sheet.grid.text(i, j)) << sheet.index << ":" << i << "," << j;
                }
    }
    // The text sheet holds text only, every cell followed by a space.
    workbook::Worksheet &t = *book->Worksheets(3);
    for (int i = 0; i < tables.full.rowCount(); ++i)
        for (int j = 0; j < tables.full.columnCount(); ++j)
            EXPECT_EQ(t.Cells(i + 1, j + 1).Value(), QVariant(tables.full.text(i, j) + QLatin1Char(' '))) << i << "," << j;
}

TEST(ResultsWorkbook, SavedFileReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024-03-05 21-07-02 - Votes Summary.xls"));
    // A fixed time lets the whole name be compared: 21:07:02 becomes 21-07-02, zero-padded and
    // without colons, which Windows file names cannot hold.
    EXPECT_EQ(ProposedResultsWorkbookName(dir.path(), QDateTime(QDate(2024, 3, 5), QTime(21, 7, 2))), path);
    // The tables are a temporary that is gone when this statement ends, so the later save works
    // only if the workbook keeps no reference into them.
    const auto book = BuildResultsWorkbook(sampleTables());
    ASSERT_TRUE(book->SaveAs(path)) << book->LastError().toStdString();
    const auto read = workbook::Workbook::Open(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->SheetCount(), 3);
    EXPECT_EQ(read->Worksheets(1)->Name(), "Individual Results");
    // The file has to store this name as a string; read back as a formula, it would no longer
    // equal the text.
    EXPECT_EQ(read->Worksheets(1)->Range("A2").Value(), QVariant(QStringLiteral("=1+1")));
    EXPECT_EQ(read->Worksheets(1)->Range("D2").Value(), QVariant(QStringLiteral("2")).toDouble());
    EXPECT_EQ(read->Worksheets(3)->Range("A2").Value(), QVariant(QStringLiteral("q1.tlx ")));
}

}  // namespace
}  // namespace tallix::results

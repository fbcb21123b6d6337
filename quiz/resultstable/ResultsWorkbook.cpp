/*
 * Turns the finished results grids into a three-sheet workbook. BuildResultsWorkbook makes the
 * book, sees that it has enough sheets and hands each grid to its own filler, which copies the
 * texts cell by cell and adds fills, fonts, frames and widths. The grids count rows and columns
 * from 0 and the sheets from 1, so grid cell (i, j) lands in sheet cell (i + 1, j + 1). Nothing is
 * saved here: the caller receives the book and owns it.
 */
#include "quiz/resultstable/ResultsWorkbook.h"

#include "common/Val.h"
#include "platform/workbook/Workbook.h"

namespace tallix::results {

using workbook::CellRange;
using workbook::Worksheet;
namespace xl = workbook::xl;

void FillKeypadSheet(Worksheet &s, const Grid &g)
{
    const int N = g.rowCount();
    const int M = g.columnCount();
    if (N < 1 || M < 1)
        return;
    // From the fourth column on the rows are banded, odd sheet rows sky blue and even ones light
    // grey. The bands go down before the cell loop, which recolours correct answers on top of
    // them.
    for (int r = 2; r <= N && M >= 4; ++r)
        fill(s.Range(s.Cells(r, 4), s.Cells(r, M)), r % 2 == 1 ? palette::SkyBlue : palette::LightGrey);
    heading(s.Range(s.Cells(1, 1), s.Cells(1, M)));
    if (N >= 2) {
        fill(s.Range(s.Cells(2, 1), s.Cells(N, 1)), palette::SkyBlue);
        if (M >= 2)
            fill(s.Range(s.Cells(2, 2), s.Cells(N, 2)), palette::LightGrey);
        if (M >= 3)
            fill(s.Range(s.Cells(2, 3), s.Cells(N, 3)), palette::SkyBlue);
    }
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < M; ++j) {
            const GridCell &cell = g.at(i, j);
            CellRange target = s.Cells(i + 1, j + 1);
            putText(target, QString(cell.text).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            if (j == 0)
                target.Font().setBold(true);
            if (cell.mark == CellMark::Correct) {
                // The shade follows the band beneath: i = 2 is sheet row 3, a sky blue row, and
                // turns turquoise; i = 3 is row 4, a light grey one, and turns grey.
                fill(target, i % 2 == 0 ? palette::Turquoise : palette::Grey);
                target.Font().setBold(true);
            }
        }
    }
    for (int r = 2; r <= N && M >= 4; ++r)
        dottedFrame(s.Range(s.Cells(r, 4), s.Cells(r, M)));
    for (int c = 4; c <= M && N >= 2; ++c)
        dottedFrame(s.Range(s.Cells(2, c), s.Cells(N, c)));
    CellRange used = s.Range(s.Cells(1, 1), s.Cells(N, M));
    used.setWrapText(true);
    centred(used);
    // The medium frames follow the dotted ones so that on a shared edge the medium line is the
    // last one set.
    mediumFrame(used);
    mediumFrame(s.Range(s.Cells(1, 1), s.Cells(N, qMin(M, 3))));
    mediumFrame(s.Range(s.Cells(1, 1), s.Cells(1, M)));
    s.Rows(1).setRowHeight(27.75);
    s.Cells().EntireColumn().AutoFit();
    s.Range(QStringLiteral("A1")).Select();
    // These fixed widths must come after AutoFit, which would replace them.
    s.Columns(QStringLiteral("A:C")).setColumnWidth(9);
    if (g.text(0, 0) == QLatin1String("Participant Name"))
        s.Columns(QStringLiteral("A:A")).setColumnWidth(16);
}

void FillQuestionSheet(Worksheet &s, const Grid &g)
{
    const int N = g.rowCount();
    const int M = g.columnCount();
    if (N < 1 || M < 1)
        return;
    s.Activate();
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < M; ++j) {
            const GridCell &cell = g.at(i, j);
            CellRange target = s.Cells(i + 1, j + 1);
            putText(target, cell.text);
            if (i > 0 && j > 0)
                fill(target, cell.text.isEmpty() ? palette::LightGrey : palette::SkyBlue);
            // Comes after the filled-or-empty colouring, so that turquoise wins over sky blue for
            // a correct answer.
            if (cell.mark == CellMark::Correct) {
                fill(target, palette::Turquoise);
                target.Font().setBold(true);
            }
        }
    }
    // The headings are coloured after the cell loop, so row 1 and column 1 end up dark teal
    // whatever the loop gave them.
    heading(s.Range(s.Cells(1, 1), s.Cells(1, M)));
    heading(s.Range(s.Cells(1, 1), s.Cells(N, 1)));
    for (int r = 2; r <= N && M >= 2; ++r)
        dottedFrame(s.Range(s.Cells(r, 2), s.Cells(r, M)));
    for (int c = 2; c <= M && N >= 2; ++c)
        dottedFrame(s.Range(s.Cells(2, c), s.Cells(N, c)));
    mediumFrame(s.Range(s.Cells(1, 1), s.Cells(N, 1)));
    mediumFrame(s.Range(s.Cells(1, 1), s.Cells(1, M)));
    s.Columns(QStringLiteral("A:A")).AutoFit();
    if (M >= 2) {
        CellRange values = s.Range(s.Cells(1, 2), s.Cells(N, M));
        centred(values);
        mediumFrame(values);
    }
    s.Range(QStringLiteral("A1")).Select();
}

void FillTextSheet(Worksheet &s, const Grid &g)
{
    const int N = g.rowCount();
    const int M = g.columnCount();
    if (N < 1 || M < 1)
        return;
    s.Activate();
    s.Range(QStringLiteral("A1")).Select();
    for (int i = 0; i < N; ++i) {
        const int r = i + 1;
        for (int j = 0; j < M; ++j)
            s.Cells(r, j + 1).setText(g.text(i, j) + QLatin1Char(' '));
        // A blank last column closes a block of rows, and the row above it holds the sums. With a
        // blank in sheet row 8, row 7 gets the bold sum style from column 4 on, and row 8 gets the
        // medium line under its full width. The heading row is left out, since it has no row above
        // it.
        if (r > 1 && g.text(i, M - 1).trimmed().isEmpty()) {
            if (M >= 4) {
                CellRange total = s.Range(s.Cells(r - 1, 4), s.Cells(r - 1, M));
                total.Borders(xl::EdgeTop).setLineStyle(xl::Continuous);
                total.Borders(xl::EdgeBottom).setLineStyle(xl::Double);
                total.Font().setBold(true);
            }
            CellRange row = s.Range(s.Cells(r, 1), s.Cells(r, M));
            row.Borders(xl::EdgeBottom).setLineStyle(xl::Continuous);
            row.Borders(xl::EdgeBottom).setWeight(xl::Medium);
        }
    }
    s.Columns(QStringLiteral("B:D")).AutoFit();
    // Column B was also fitted just above; the fixed width set here replaces that, so only C and D
    // keep their fitted widths.
    s.Columns(QStringLiteral("A:A")).setColumnWidth(40);
    s.Columns(QStringLiteral("B:B")).setColumnWidth(50);
    s.Rows(1).Font().setBold(true);
    if (N >= 2) {
        CellRange body = s.Range(s.Cells(2, 1), s.Cells(N, M));
        body.setHorizontalAlignment(xl::Left);
        body.setVerticalAlignment(xl::Center);
        mediumFrame(body);
        for (int c = 1; c <= M; ++c) {
            CellRange column = s.Range(s.Cells(2, c), s.Cells(N, c));
            if (c % 2 == 1) {
                fill(column, palette::DarkTeal);
                column.Font().setColor(kWhite);
            }
            // Columns from the fourth on hold figures, so they are centred again after the whole
            // body was aligned left.
            if (c > 3) {
                mediumFrame(column);
                column.setHorizontalAlignment(xl::Center);
            }
        }
    }
    s.Range(QStringLiteral("A1")).Select();
}

std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(const ResultsTables &tables)
{
    std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Add();
    // The number of sheets in a new book is not relied on; sheets are added until the three
    // fillers each have one.
    while (book->SheetCount() < 3)
        book->AddWorksheet();
    FillKeypadSheet(*book->Worksheets(1), tables.keypads);
    FillQuestionSheet(*book->Worksheets(2), tables.questions);
    FillTextSheet(*book->Worksheets(3), tables.full);
    // Two of the fillers activate their own sheet, so sheet 1 is selected only after all of them
    // have run.
    book->Worksheets(1)->Select();
    book->Worksheets(1)->setName(QStringLiteral("Individual Results"));
    book->Worksheets(2)->setName(QStringLiteral("Results by Question"));
    book->Worksheets(3)->setName(QStringLiteral("Results with Text"));
    return book;
}

QString ProposedResultsWorkbookName(const QString &folder, const QDateTime &moment)
{
    return ProposedWorkbookName(folder, moment, QStringLiteral("Votes Summary"));
}

}  // namespace tallix::results

#pragma once

#include "quiz/resultstable/ResultsTables.h"
#include "quiz/resultstable/WorkbookStyle.h"

#include <QDateTime>

#include <memory>

namespace tallix::workbook {
class Workbook;
class Worksheet;
}  // namespace tallix::workbook

namespace tallix::results {

// The three sheets, copied cell by cell from the tables and formatted. Every text is stored as
// text (a name beginning with "=" stays a name); plain numbers as numbers.
void FillKeypadSheet(workbook::Worksheet &sheet, const Grid &keypads);
void FillQuestionSheet(workbook::Worksheet &sheet, const Grid &questions);
void FillTextSheet(workbook::Worksheet &sheet, const Grid &full);

// A new workbook with the three sheets, named, sheet 1 selected.
std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(const ResultsTables &tables);

// The name offered for the workbook: ProposedWorkbookName with " - Votes Summary.xls".
QString ProposedResultsWorkbookName(const QString &folder, const QDateTime &moment);

}  // namespace tallix::results

#pragma once

#include "quiz/resultstable/ResultsTables.h"

#include <QDateTime>

#include <memory>

namespace tallix::workbook {
class Workbook;
class Worksheet;
}  // namespace tallix::workbook

namespace tallix::results {

// Palette indexes of the sheets.
namespace palette {
inline constexpr int DarkTeal = 49;
inline constexpr int SkyBlue = 33;
inline constexpr int LightGrey = 15;
inline constexpr int Turquoise = 8;
inline constexpr int Grey = 48;
}  // namespace palette

// The three sheets, copied cell by cell from the tables and formatted. Every text is stored as
// text (a name beginning with "=" stays a name); plain numbers as numbers.
void FillKeypadSheet(workbook::Worksheet &sheet, const Grid &keypads);
void FillQuestionSheet(workbook::Worksheet &sheet, const Grid &questions);
void FillTextSheet(workbook::Worksheet &sheet, const Grid &full);

// A new workbook with the three sheets, named, sheet 1 selected.
std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(const ResultsTables &tables);

// The name offered for the workbook: folder, "/", the moment as "yyyy-MM-dd hh-mm-ss" and
// " - Votes Summary.xls".
QString ProposedWorkbookName(const QString &folder, const QDateTime &moment);

}  // namespace tallix::results

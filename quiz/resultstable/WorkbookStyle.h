#pragma once

#include "platform/workbook/CellRange.h"

#include <QDateTime>
#include <QString>

// The look the results workbooks share: the palette entries, the header and data fills, the
// frames, and the name offered for a new workbook.
namespace tallix::results {

// Palette indexes of the sheets.
namespace palette {
inline constexpr int DarkTeal = 49;
inline constexpr int SkyBlue = 33;
inline constexpr int LightGrey = 15;
inline constexpr int Turquoise = 8;
inline constexpr int Grey = 48;
}  // namespace palette

inline constexpr workbook::OleColor kWhite = 16777215;

void fill(workbook::CellRange range, int paletteIndex);
// Dark teal, white font; bold unless told otherwise.
void heading(workbook::CellRange range, bool bold = true);
// A medium continuous frame round the range.
void mediumFrame(workbook::CellRange range);
// A thin dotted light-grey frame round the range.
void dottedFrame(workbook::CellRange range);
void centred(workbook::CellRange range);
// A grid text as the spreadsheet takes it typed: a plain number becomes the number, anything
// else (a name beginning with "=" included) stays text.
void putText(workbook::CellRange cell, const QString &text);

// The name offered for a workbook: folder, "/", the moment as "yyyy-MM-dd hh-mm-ss" (24-hour
// clock), " - ", the kind of results and ".xls".
QString ProposedWorkbookName(const QString &folder, const QDateTime &moment, const QString &kind);

}  // namespace tallix::results

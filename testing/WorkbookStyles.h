#pragma once

#include "platform/workbook/CellFormat.h"

#include <QByteArray>

#include <vector>

namespace tallix::testing {

// The cell styles (xf records) of a styles part as formats, by their number. Fonts, fills,
// borders and styles past the spreadsheet's own limit are left out.
std::vector<workbook::CellFormat> readWorkbookStyles(const QByteArray &bytes);

// Workbook::Open gives the formats of an .xlsx file's cells, rows and columns from here on.
void readStylesOfOpenedWorkbooks();

}  // namespace tallix::testing

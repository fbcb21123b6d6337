#pragma once

// File formats behind Workbook::SaveAs and Workbook::Open.

#include "platform/workbook/CellFormat.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace tallix::workbook {

class Workbook;
enum class WorkbookError;

namespace files {

struct CellValue
{
    int row;
    int column;
    QVariant value;
    int xf = 0;  // cell style: index in SheetsRead::formats
};

struct SheetValues
{
    QString name;
    std::vector<CellValue> cells;
    std::vector<std::pair<int, int>> rowStyles;  // (row, xf) of rows given a format
    std::vector<std::pair<int, int>> columnStyles;  // (column, xf)
};

// Upper bounds that keep a hostile file from exhausting memory.
inline constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;
inline constexpr size_t kMaxCells = 5'000'000;

// Writes book as .xlsx to file (which must not be the final target: the caller renames it).
bool writeXlsx(const Workbook &book, const QString &file, QString *error);

// Read the values of every sheet; on failure false with *error (a reason, without the path).
// An .xlsx file also gives its cell styles as formats (entry 0 the default).
bool readXlsx(const QString &path, std::vector<SheetValues> *sheets, std::vector<CellFormat> *formats,
    QString *error, WorkbookError *kind);
bool readXls(const QString &path, std::vector<SheetValues> *sheets, QString *error, WorkbookError *kind);

}  // namespace files
}  // namespace tallix::workbook

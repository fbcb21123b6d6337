#pragma once

// File formats behind Workbook::SaveAs and Workbook::Open.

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
};

struct SheetValues
{
    QString name;
    std::vector<CellValue> cells;
};

// Upper bounds that keep a hostile file from exhausting memory.
inline constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;
inline constexpr size_t kMaxCells = 5'000'000;

// Writes book as .xlsx to file (which must not be the final target: the caller renames it).
bool writeXlsx(const Workbook &book, const QString &file, QString *error);

// Read the values of every sheet; on failure false with *error (a reason, without the path).
bool readXlsx(const QString &path, std::vector<SheetValues> *sheets, QString *error, WorkbookError *kind);
bool readXls(const QString &path, std::vector<SheetValues> *sheets, QString *error, WorkbookError *kind);

}  // namespace files
}  // namespace tallix::workbook

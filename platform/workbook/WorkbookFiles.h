#pragma once

// File formats behind Workbook::SaveAs and Workbook::Open.

#include "platform/workbook/CellFormat.h"

#include <QString>
#include <QTemporaryFile>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace tallix::workbook {

struct Cell;
class Workbook;
class Worksheet;
enum class WorkbookError;

namespace files {

// The cell styles (xf) of a workbook's file, numbered in the order the cells first use them, so
// that rows written out early keep their numbers.
class StyleIds
{
public:
    int xf(quint32 style)
    {
        if (style >= m_xf.size())
            m_xf.resize(style + 1, -1);
        int &xf = m_xf[style];
        if (xf < 0) {
            xf = int(m_used.size());
            m_used.push_back(style);
        }
        return xf;
    }
    // FormatTable indexes by xf number; xf 0 is the default style.
    const std::vector<quint32> &used() const { return m_used; }

private:
    std::vector<int> m_xf{0};
    std::vector<quint32> m_used{0};
};

class RowPacker;

// Rows of a sheet already written out as the sheet part's XML (Worksheet::writeOutRowsBefore),
// deflated on a thread of their own into the scratch file, which the save copies as it stands.
struct WrittenRows
{
    WrittenRows();
    ~WrittenRows();
    WrittenRows(const WrittenRows &) = delete;
    WrittenRows &operator=(const WrittenRows &) = delete;

    mutable QTemporaryFile file;
    std::unique_ptr<RowPacker> packer;  // made with the first rows
    int before = 0;  // every row above this one is written
    bool any = false;  // a cell among them
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    std::vector<double> widths;  // by column: the widest fitting width of its written cells
    QString error;
};

// Writes the rows of the sheet above `before` to its written rows, which it takes from memory.
// The scratch file is written behind; once it has failed, false with the reason in
// written.error, and the rows from the failed chunk on are kept in memory as text and saved.
bool writeOutRows(Worksheet &sheet, WrittenRows &written, int before);

// Width in characters that shows the cell's text (as CellRange::AutoFit fits it).
double fittingWidth(const Cell &cell, const CellFormat &format);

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

// A true boolean attribute of the workbook's XML: "1" or "true" in any case.
bool isTrue(QStringView value);

// Read the values of every sheet; on failure false with *error (a reason, without the path).
// An .xlsx file also gives its styles part as it stands (the cells' xf numbers point into it).
bool readXlsx(const QString &path, std::vector<SheetValues> *sheets, QByteArray *stylesPart, QString *error,
    WorkbookError *kind);
bool readXls(const QString &path, std::vector<SheetValues> *sheets, QString *error, WorkbookError *kind);

}  // namespace files
}  // namespace tallix::workbook

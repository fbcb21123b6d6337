#pragma once

#include "platform/workbook/CellRange.h"

#include <map>

namespace tallix::workbook {

class Workbook;

struct Cell
{
    QVariant value;  // double, bool, QString; invalid when the cell holds no value
    CellFormat format;
};

// One sheet of a Workbook: cells with values and formats, row heights, column widths.
class Worksheet
{
public:
    Worksheet(Workbook *book, QString name);

    Workbook &workbook() const { return *m_book; }
    QString Name() const { return m_name; }
    // Renames the sheet. The spreadsheet's rules: 1 to 31 characters, none of : \ / ? * [ ],
    // not the name of another sheet (in any case). False leaves the name unchanged.
    bool setName(const QString &name);

    CellRange Cells(int row, int column);
    // Every cell of the sheet (Cells with no argument).
    CellRange Cells();
    // "A1", "B2:D5", "A:C", "3:5"; an invalid address gives the range A1 and sets *ok false.
    CellRange Range(const QString &address, bool *ok = nullptr);
    CellRange Range(const CellRange &first, const CellRange &last);
    CellRange Range(const QString &first, const CellRange &last);
    CellRange Rows(const QString &address);
    CellRange Rows(int row);
    CellRange Columns(const QString &address);
    CellRange Columns(int column);
    // From the first to the last row and column holding a value or a format; A1 when none.
    CellRange UsedRange() const;

    // Makes this the workbook's active sheet (Select does the same for a sheet).
    void Activate();
    void Select() { Activate(); }

    // Model, for the writer and readers.
    const std::map<std::pair<int, int>, Cell> &cells() const { return m_cells; }
    const Cell *cellAt(int row, int column) const;
    Cell &cellFor(int row, int column);
    const std::map<int, double> &columnWidths() const { return m_columnWidths; }
    const std::map<int, double> &rowHeights() const { return m_rowHeights; }
    const std::map<int, CellFormat> &rowFormats() const { return m_rowFormats; }
    const std::map<int, CellFormat> &columnFormats() const { return m_columnFormats; }
    double columnWidth(int column) const;
    double rowHeight(int row) const;
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double height);
    CellFormat &rowFormat(int row);
    CellFormat &columnFormat(int column);
    // The format a cell shows: its own, else its row's, else its column's.
    CellFormat formatAt(int row, int column) const;
    const CellRange &selection() const { return m_selection; }
    void setSelection(const CellRange &range) { m_selection = range; }
    int lastRow() const;
    int lastColumn() const;

    // Column number of a letter name ("A" 1, "AA" 27); 0 when it is none.
    static int columnNumber(const QString &letters);
    static QString columnLetters(int column);

private:
    // The format of a cell's row, else of its column.
    CellFormat lineFormatAt(int row, int column) const;

    friend class CellRange;
    Workbook *m_book;
    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells;  // by (row, column)
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
    std::map<int, CellFormat> m_rowFormats;
    std::map<int, CellFormat> m_columnFormats;
    CellRange m_selection;
};

}  // namespace tallix::workbook

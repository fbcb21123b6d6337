#pragma once

#include "platform/workbook/CellRange.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tallix::workbook {

class Workbook;
class Worksheet;
namespace files {
struct WrittenRows;
bool writeOutRows(Worksheet &sheet, WrittenRows &written, int before);
}

struct Cell
{
    QVariant value;  // double, bool, QString; invalid when the cell holds no value
    quint32 style = 0;  // index in the workbook's FormatTable
};

// The cells of a sheet, row by row, each row's cells by column. A cell once made stays.
class CellStore
{
public:
    using Row = std::vector<std::pair<int, Cell>>;  // (column, cell), columns ascending
    using Rows = std::map<int, Row>;

    CellStore() = default;
    CellStore(const CellStore &) = delete;
    CellStore &operator=(const CellStore &) = delete;

    // Visits the cells in (row, column) order as ((row, column), cell).
    class const_iterator
    {
    public:
        using value_type = std::pair<std::pair<int, int>, const Cell &>;
        const_iterator(Rows::const_iterator row, size_t at);
        value_type operator*() const;
        const_iterator &operator++();
        bool operator==(const const_iterator &) const = default;

    private:
        Rows::const_iterator m_row;
        size_t m_at;
    };

    const_iterator begin() const;
    const_iterator end() const;
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    const Rows &rows() const { return m_rows; }

    const Cell *find(int row, int column) const;
    // Takes the rows above the row out of the store.
    Rows takeRowsBefore(int row);
    // The cell, made with the style when new. The reference lasts until a cell is made in its row.
    Cell &obtain(int row, int column, quint32 style);
    // Calls f(row, column, cell) for every existing cell in rows row1..row2 and columns
    // column1..column2.
    template<typename F> void forEachIn(int row1, int row2, int column1, int column2, F &&f)
    {
        forEachIn(*this, row1, row2, column1, column2, f);
    }
    template<typename F> void forEachIn(int row1, int row2, int column1, int column2, F &&f) const
    {
        forEachIn(*this, row1, row2, column1, column2, f);
    }
    int firstRow() const { return m_rows.empty() ? 0 : m_rows.begin()->first; }
    int lastRow() const { return m_rows.empty() ? 0 : m_rows.rbegin()->first; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_lastColumn; }

private:
    template<typename Store, typename F>
    static void forEachIn(Store &store, int row1, int row2, int column1, int column2, F &f)
    {
        for (auto it = store.m_rows.lower_bound(row1); it != store.m_rows.end() && it->first <= row2; ++it) {
            auto &cells = it->second;
            for (auto c = firstAtOrAfter(cells, column1); c != cells.end() && c->first <= column2; ++c)
                f(it->first, c->first, c->second);
        }
    }
    // The first cell of a row at or after the column.
    template<typename R> static auto firstAtOrAfter(R &row, int column)
    {
        return std::lower_bound(row.begin(), row.end(), column, [](const std::pair<int, Cell> &cell, int c) {
            return cell.first < c;
        });
    }

    // Cells of the last row at most reserved for a new row.
    static constexpr size_t kReservedCells = 4096;

    Rows m_rows;
    Rows::iterator m_hot = m_rows.end();  // the row a cell was last made or found in, or end
    size_t m_hotAt = 0;  // that cell's place in its row
    size_t m_count = 0;
    size_t m_lastRowLength = 0;  // cells of the row filled before the hot one, up to kReservedCells
    int m_firstColumn = 0;
    int m_lastColumn = 0;
};

// Whether a sheet built from the top down keeps its finished rows in memory or writes them out
// as it goes (Worksheet::writeOutRowsBefore).
enum class RowKeeping { Held, WrittenOut };

// One sheet of a Workbook: cells with values and formats, row heights, column widths.
class Worksheet
{
public:
    Worksheet(Workbook *book, QString name);
    ~Worksheet();
    Worksheet(const Worksheet &) = delete;
    Worksheet &operator=(const Worksheet &) = delete;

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

    // Rows above the row are finished: their cells, heights and formats are written out to a
    // scratch file and leave memory, so that a sheet of millions of cells filled from the top
    // down is never held whole. Written rows read as empty and take no changes; AutoFit over a
    // column counts the widest of its written cells. False once the scratch file has failed (see
    // Workbook::LastError: the rows then stay in memory, as text, and are saved).
    bool writeOutRowsBefore(int row);
    const files::WrittenRows *writtenRows() const { return m_written.get(); }
    // The first row still held (1 when none is written out).
    int firstHeldRow() const;

    // Makes this the workbook's active sheet (Select does the same for a sheet).
    void Activate();
    void Select() { Activate(); }

    // Model, for the writer and readers.
    const CellStore &cells() const { return m_cells; }
    const Cell *cellAt(int row, int column) const;
    // The cell, made when missing with the format of its row, else of its column. The reference
    // lasts until the next cell is made in the same row.
    Cell &cellFor(int row, int column);
    const std::map<int, double> &columnWidths() const { return m_columnWidths; }
    const std::map<int, double> &rowHeights() const { return m_rowHeights; }
    // Styles (FormatTable indexes) of rows and columns given a format.
    const std::map<int, quint32> &rowStyles() const { return m_rowStyles; }
    const std::map<int, quint32> &columnStyles() const { return m_columnStyles; }
    double columnWidth(int column) const;
    double rowHeight(int row) const;
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double height);
    quint32 &rowStyle(int row);
    quint32 &columnStyle(int column);
    FormatTable &formats();
    const FormatTable &formats() const;
    const CellFormat &formatOf(const Cell &cell) const { return formats().at(cell.style); }
    // The format a cell shows: its own, else its row's, else its column's.
    const CellFormat &formatAt(int row, int column) const;
    const CellRange &selection() const { return m_selection; }
    void setSelection(const CellRange &range) { m_selection = range; }
    int lastRow() const;
    int lastColumn() const;

    // Column number of a letter name ("A" 1, "AA" 27); 0 when it is none.
    static int columnNumber(const QString &letters);
    static QString columnLetters(int column);

private:
    // The style of a cell's row, else of its column.
    quint32 lineStyleAt(int row, int column) const;

    friend class CellRange;
    friend bool files::writeOutRows(Worksheet &, files::WrittenRows &, int);
    Workbook *m_book;
    QString m_name;
    CellStore m_cells;
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
    std::map<int, quint32> m_rowStyles;
    std::map<int, quint32> m_columnStyles;
    CellRange m_selection;
    std::unique_ptr<files::WrittenRows> m_written;
};

}  // namespace tallix::workbook

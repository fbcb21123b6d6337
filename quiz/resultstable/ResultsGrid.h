#pragma once

#include <QList>
#include <QString>

namespace tallix::results {

// How a cell of the results tables is marked.
enum class CellMark {
    None,
    Correct,  // a correct answer: pure green
    OutOfRange,  // a value the vote does not offer: button face, no text
};

struct GridCell
{
    QString text;
    CellMark mark = CellMark::None;
    bool blue = false;  // the raw score's pure blue text
};

// A table of text cells, rows and columns from 0 (row 0 is the heading row).
class Grid
{
public:
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void removeRows(int first, int count);
    void removeColumn(int column);
    GridCell &at(int row, int column) { return m_rows[row][column]; }
    const GridCell &at(int row, int column) const { return m_rows[row][column]; }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text) { at(row, column).text = text; }

private:
    QList<QList<GridCell>> m_rows;
    int m_columns = 0;
};

}  // namespace tallix::results

/*
 * Resizes, trims and reads a table of text cells, keeping each row exactly m_columns cells long:
 * new rows take the current width, and a change of width reaches every row.
 */
#include "quiz/resultstable/ResultsGrid.h"

namespace tallix::results {

void Grid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    while (m_rows.size() > rows)
        m_rows.removeLast();
    while (m_rows.size() < rows)
        m_rows.append(QList<GridCell>(m_columns));
}

void Grid::setColumnCount(int columns)
{
    m_columns = qMax(0, columns);
    for (QList<GridCell> &row : m_rows)
        row.resize(m_columns);
}

void Grid::removeRows(int first, int count)
{
    if (first < 0 || count <= 0 || first >= m_rows.size())
        return;
    // The count is cut to what is left, so a caller may pass the whole row count to drop
    // everything from first on.
    m_rows.remove(first, qMin<qsizetype>(count, m_rows.size() - first));
}

void Grid::removeColumn(int column)
{
    if (column < 0 || column >= m_columns)
        return;
    for (QList<GridCell> &row : m_rows)
        row.removeAt(column);
    --m_columns;
}

QString Grid::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns)
        return QString();
    return m_rows[row][column].text;
}

}  // namespace tallix::results

/*
 * Keeps a sheet's cells in a sparse store of rows, turns textual addresses into ranges and lets
 * finished top rows leave memory. CellStore finds and makes cells, remembering the row and place
 * last used so that filling in order needs no search, while Worksheet adds styles, sizes and
 * bounds around it. Once rows are written out, firstHeldRow divides the sheet: changes to cells,
 * row heights and row styles above it are dropped, and the used bounds are joined from the written
 * rows and the held ones.
 */
#include "platform/workbook/Worksheet.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <QRegularExpression>

namespace tallix::workbook {

Worksheet::Worksheet(Workbook *book, QString name)
    : m_book(book)
    , m_name(std::move(name))
    , m_selection(this, 1, 1, 1, 1)
{ }

Worksheet::~Worksheet() = default;

// A cell, height or format of a written-out row: taken and dropped.
namespace {
Cell &discardedCell()
{
    static thread_local Cell cell;
    // Cleared on each call, so that what one caller stored does not reach the next. Two references
    // taken on the same thread are the same cell.
    cell = Cell{};
    return cell;
}
}  // namespace

int Worksheet::firstHeldRow() const
{
    return m_written ? m_written->before : 1;
}

bool Worksheet::writeOutRowsBefore(int row)
{
    if (row <= firstHeldRow())
        return true;
    if (!m_written) {
        m_written = std::make_unique<files::WrittenRows>();
        m_written->before = 1;
        if (!m_written->file.open()) {
            m_book->fail(WorkbookError::WriteFailed,
                QStringLiteral("The rows could not be written out (%1)").arg(m_written->file.errorString()));
            // Dropped again, so that firstHeldRow stays 1 and a later call tries a new file; the
            // error text had to be read before this.
            m_written.reset();
            return false;
        }
    }
    if (!files::writeOutRows(*this, *m_written, row)) {
        m_book->fail(WorkbookError::WriteFailed, m_written->error);
        return false;
    }
    return true;
}

bool Worksheet::setName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(QLatin1Char('\''))
        || name.endsWith(QLatin1Char('\'')))
        return false;
    const Worksheet *other = m_book->Worksheets(name);
    // The sheet may find itself here, when it already answers to the new name; only another sheet
    // blocks it.
    if (other && other != this)
        return false;
    m_name = name;
    return true;
}

CellRange Worksheet::Cells(int row, int column)
{
    return CellRange(this, row, column, row, column);
}

CellRange Worksheet::Cells()
{
    return CellRange(this, 1, 1, kMaxRows, kMaxColumns);
}

// Letters count as digits 1 to 26 in base 26, without a zero: AB gives 1, then 1 * 26 + 2 = 28.
// The limit of three letters keeps n far from overflow until the check against kMaxColumns.
int Worksheet::columnNumber(const QString &letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

QString Worksheet::columnLetters(int column)
{
    QString letters;
    // One comes off n before each division because there is no zero digit: 52 gives 51 % 26 = 25,
    // a Z, then 51 / 26 = 1, an A, so AZ. A column below 1 gives an empty string.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// Tries cells, then whole columns, then whole rows: B2:D5 becomes rows 2 to 5 and columns 2 to 4,
// while A:C spans every row and 3:5 every column. Seven digits fit an int, so a row too large
// reaches validRow unharmed.
CellRange Worksheet::Range(const QString &address, bool *ok)
{
    static const QRegularExpression cells(
        QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})(?::\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7}))?$"));
    static const QRegularExpression columns(QStringLiteral("^\\$?([A-Za-z]{1,3}):\\$?([A-Za-z]{1,3})$"));
    static const QRegularExpression rows(QStringLiteral("^\\$?([0-9]{1,7}):\\$?([0-9]{1,7})$"));
    const QString a = address.trimmed();
    const auto validRow = [](int r) {
        return r >= 1 && r <= kMaxRows;
    };
    bool good = false;
    CellRange result(this, 1, 1, 1, 1);
    if (auto m = cells.match(a); m.hasMatch()) {
        const int c1 = columnNumber(m.captured(1));
        const int r1 = m.captured(2).toInt();
        // A single address leaves the second pair uncaptured, and the range ends where it starts.
        const int c2 = m.captured(3).isEmpty() ? c1 : columnNumber(m.captured(3));
        const int r2 = m.captured(4).isEmpty() ? r1 : m.captured(4).toInt();
        good = c1 > 0 && c2 > 0 && validRow(r1) && validRow(r2);
        if (good)
            result = CellRange(this, r1, c1, r2, c2);
    } else if (auto m = columns.match(a); m.hasMatch()) {
        const int c1 = columnNumber(m.captured(1));
        const int c2 = columnNumber(m.captured(2));
        good = c1 > 0 && c2 > 0;
        if (good)
            result = CellRange(this, 1, c1, kMaxRows, c2);
    } else if (auto m = rows.match(a); m.hasMatch()) {
        const int r1 = m.captured(1).toInt();
        const int r2 = m.captured(2).toInt();
        good = validRow(r1) && validRow(r2);
        if (good)
            result = CellRange(this, r1, 1, r2, kMaxColumns);
    }
    if (ok)
        *ok = good;
    return result;
}

// The smallest block that covers both ranges: B2:C3 and A5 give A2:C5.
CellRange Worksheet::Range(const CellRange &first, const CellRange &last)
{
    return CellRange(this,
        std::min(first.Row(), last.Row()),
        std::min(first.Column(), last.Column()),
        std::max(first.lastRow(), last.lastRow()),
        std::max(first.lastColumn(), last.lastColumn()));
}

CellRange Worksheet::Range(const QString &first, const CellRange &last)
{
    return Range(Range(first), last);
}

CellRange Worksheet::Rows(const QString &address)
{
    // Doubled when there is no colon, 3 becoming 3:3, since a lone number matches none of Range's
    // patterns.
    return address.contains(QLatin1Char(':')) ? Range(address) : Range(address + QLatin1Char(':') + address);
}

CellRange Worksheet::Rows(int row)
{
    return CellRange(this, row, 1, row, kMaxColumns);
}

CellRange Worksheet::Columns(const QString &address)
{
    return address.contains(QLatin1Char(':')) ? Range(address) : Range(address + QLatin1Char(':') + address);
}

CellRange Worksheet::Columns(int column)
{
    return CellRange(this, 1, column, kMaxRows, column);
}

CellRange Worksheet::UsedRange() const
{
    auto *self = const_cast<Worksheet *>(this);
    // Written rows 1 to 100 in columns 1 to 5 and a held row 101 in columns 2 to 8 give rows 1 to
    // 101, columns 1 to 8. An empty store reports column 0, which must not enter the minimum.
    if (m_written && m_written->any)
        return CellRange(self, m_written->firstRow,
            m_cells.empty() ? m_written->firstColumn : std::min(m_written->firstColumn, m_cells.firstColumn()),
            lastRow(), lastColumn());
    if (m_cells.empty())
        return CellRange(self, 1, 1, 1, 1);
    return CellRange(self, m_cells.firstRow(), m_cells.firstColumn(), lastRow(), lastColumn());
}

void Worksheet::Activate()
{
    m_book->setActiveSheet(this);
}

const Cell *Worksheet::cellAt(int row, int column) const
{
    return m_cells.find(row, column);
}

Cell &Worksheet::cellFor(int row, int column)
{
    if (row < firstHeldRow())
        return discardedCell();
    return m_cells.obtain(row, column, lineStyleAt(row, column));
}

FormatTable &Worksheet::formats()
{
    return m_book->formats();
}

const FormatTable &Worksheet::formats() const
{
    return m_book->formats();
}

double Worksheet::columnWidth(int column) const
{
    auto it = m_columnWidths.find(column);
    return it == m_columnWidths.end() ? kDefaultColumnWidth : it->second;
}

double Worksheet::rowHeight(int row) const
{
    auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? kDefaultRowHeight : it->second;
}

void Worksheet::setColumnWidth(int column, double width)
{
    m_columnWidths[column] = std::clamp(width, 0.0, 255.0);
}

void Worksheet::setRowHeight(int row, double height)
{
    if (row < firstHeldRow())
        return;
    const double h = std::clamp(height, 0.0, 409.0);
    // The default height is kept as no entry at all, so rowHeights lists only rows that differ
    // from it. The comparison follows the clamp.
    if (h == kDefaultRowHeight)
        m_rowHeights.erase(row);
    else
        m_rowHeights[row] = h;
}

quint32 &Worksheet::rowStyle(int row)
{
    if (row < firstHeldRow())
        return discardedCell().style;
    // Asking is enough to make an entry with style 0, and from then on lineStyleAt stops at the
    // row and no longer reaches the column's style.
    return m_rowStyles.try_emplace(row, 0).first->second;
}

quint32 &Worksheet::columnStyle(int column)
{
    return m_columnStyles.try_emplace(column, 0).first->second;
}

const CellFormat &Worksheet::formatAt(int row, int column) const
{
    const Cell *cell = cellAt(row, column);
    // A cell that exists shows its own style even when that is 0; row and column count only where
    // there is no cell.
    return formats().at(cell ? cell->style : lineStyleAt(row, column));
}

quint32 Worksheet::lineStyleAt(int row, int column) const
{
    if (m_rowStyles.empty() && m_columnStyles.empty())
        return 0;
    if (auto it = m_rowStyles.find(row); it != m_rowStyles.end())
        return it->second;
    if (auto it = m_columnStyles.find(column); it != m_columnStyles.end())
        return it->second;
    return 0;
}

int Worksheet::lastRow() const
{
    // Held rows lie below the written ones, so the written last row matters only when no cell is
    // held. Columns have no such order, hence the maximum in lastColumn.
    if (m_written && m_written->any && m_cells.empty())
        return m_written->lastRow;
    return m_cells.lastRow();
}

int Worksheet::lastColumn() const
{
    if (m_written && m_written->any)
        return m_cells.empty() ? m_written->lastColumn : std::max(m_cells.lastColumn(), m_written->lastColumn);
    return m_cells.lastColumn();
}

CellStore::const_iterator::const_iterator(Rows::const_iterator row, size_t at)
    : m_row(row)
    , m_at(at)
{ }

CellStore::const_iterator::value_type CellStore::const_iterator::operator*() const
{
    const auto &[column, cell] = m_row->second[m_at];
    return {{m_row->first, column}, cell};
}

CellStore::const_iterator &CellStore::const_iterator::operator++()
{
    if (++m_at < m_row->second.size())
        return *this;
    // Back to 0 so that stepping past the last row compares equal to end(), which is built with
    // place 0.
    m_at = 0;
    // Rows are made with their first cell, so none is empty.
    ++m_row;
    return *this;
}

CellStore::const_iterator CellStore::begin() const
{
    return const_iterator(m_rows.begin(), 0);
}

CellStore::const_iterator CellStore::end() const
{
    return const_iterator(m_rows.end(), 0);
}

// Moves whole map nodes, so no cell is copied. With rows 1, 2 and 5, a call with 5 takes 1 and 2.
// The column bounds are not narrowed while cells remain and may then be wider than what is left.
CellStore::Rows CellStore::takeRowsBefore(int row)
{
    Rows taken;
    // The remembered row may be among those taken, and its iterator must not outlive its place in
    // this map.
    m_hot = m_rows.end();
    while (!m_rows.empty() && m_rows.begin()->first < row) {
        auto node = m_rows.extract(m_rows.begin());
        m_count -= node.mapped().size();
        taken.insert(std::move(node));
    }
    if (m_count == 0) {
        m_rows.clear();
        // obtain only ever raises m_lastColumn, so an emptied store has to start again from 0.
        m_firstColumn = m_lastColumn = 0;
        m_hot = m_rows.end();
    }
    return taken;
}

const Cell *CellStore::find(int row, int column) const
{
    // Sheets are mostly filled row by row: the row met last first.
    auto r = m_hot != m_rows.end() && m_hot->first == row ? Rows::const_iterator(m_hot) : m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    const Row &cells = r->second;
    // Needs a row with at least one cell; obtain keeps that by adding a cell to each row it makes.
    if (cells.back().first < column)
        return nullptr;
    auto c = firstAtOrAfter(cells, column);
    return c != cells.end() && c->first == column ? &c->second : nullptr;
}

// Three ways to the cell, cheapest first: the place after the last one used, the end of the row,
// then a binary search. An existing cell keeps its own style and the one passed is ignored.
Cell &CellStore::obtain(int row, int column, quint32 style)
{
    if (m_hot == m_rows.end() || m_hot->first != row) {
        if (m_hot != m_rows.end())
            m_lastRowLength = std::min(m_hot->second.size(), kReservedCells);
        const auto [r, made] = m_rows.try_emplace(row);
        // A new row is mostly as long as the one filled before it: room for as many cells at once.
        if (made)
            r->second.reserve(m_lastRowLength);
        m_hot = r;
    }
    Row &cells = m_hot->second;
    // A row is mostly gone through column by column: the cell after the last one first.
    if (m_hotAt + 1 < cells.size() && cells[m_hotAt + 1].first == column)
        return cells[++m_hotAt].second;
    auto c = cells.empty() || cells.back().first < column ? cells.end() : firstAtOrAfter(cells, column);
    // Taken as an index before the insertion, which may move the row's cells and end the life of
    // c. With columns 1, 2 and 5, asking for 3 gives place 2, and 5 moves to place 3.
    m_hotAt = size_t(c - cells.begin());
    if (c != cells.end() && c->first == column)
        return c->second;
    // An empty store holds 0 as its first column, which would win every minimum.
    m_firstColumn = m_count == 0 ? column : std::min(m_firstColumn, column);
    m_lastColumn = std::max(m_lastColumn, column);
    ++m_count;
    if (c == cells.end())
        return cells.emplace_back(column, Cell{QVariant(), style}).second;
    return cells.insert(c, {column, Cell{QVariant(), style}})->second;
}

}  // namespace tallix::workbook

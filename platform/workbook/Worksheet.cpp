#include "platform/workbook/Worksheet.h"

#include "platform/workbook/Workbook.h"

#include <QRegularExpression>

namespace tallix::workbook {

Worksheet::Worksheet(Workbook *book, QString name)
    : m_book(book)
    , m_name(std::move(name))
    , m_selection(this, 1, 1, 1, 1)
{ }

bool Worksheet::setName(const QString &name)
{
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(QLatin1Char('\''))
        || name.endsWith(QLatin1Char('\'')))
        return false;
    const Worksheet *other = m_book->Worksheets(name);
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
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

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
    if (m_cells.empty())
        return CellRange(self, 1, 1, 1, 1);
    int firstColumn = kMaxColumns;
    for (const auto &[key, cell] : m_cells)
        firstColumn = std::min(firstColumn, key.second);
    return CellRange(self, m_cells.begin()->first.first, firstColumn, lastRow(), lastColumn());
}

void Worksheet::Activate()
{
    m_book->setActiveSheet(this);
}

const Cell *Worksheet::cellAt(int row, int column) const
{
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

Cell &Worksheet::cellFor(int row, int column)
{
    const std::pair<int, int> key(row, column);
    // Sheets are mostly filled in order: a cell after the last goes in at the end at once.
    auto it = !m_cells.empty() && m_cells.rbegin()->first < key ? m_cells.end() : m_cells.lower_bound(key);
    if (it != m_cells.end() && it->first == key)
        return it->second;
    // A new cell starts with the format of its row, else of its column.
    Cell cell;
    cell.format = lineFormatAt(row, column);
    return m_cells.emplace_hint(it, key, std::move(cell))->second;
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
    const double h = std::clamp(height, 0.0, 409.0);
    if (h == kDefaultRowHeight)
        m_rowHeights.erase(row);
    else
        m_rowHeights[row] = h;
}

CellFormat &Worksheet::rowFormat(int row)
{
    auto it = m_rowFormats.find(row);
    if (it != m_rowFormats.end())
        return it->second;
    return m_rowFormats.emplace(row, CellFormat()).first->second;
}

CellFormat &Worksheet::columnFormat(int column)
{
    auto it = m_columnFormats.find(column);
    if (it != m_columnFormats.end())
        return it->second;
    return m_columnFormats.emplace(column, CellFormat()).first->second;
}

CellFormat Worksheet::formatAt(int row, int column) const
{
    if (const Cell *cell = cellAt(row, column))
        return cell->format;
    return lineFormatAt(row, column);
}

CellFormat Worksheet::lineFormatAt(int row, int column) const
{
    if (auto it = m_rowFormats.find(row); it != m_rowFormats.end())
        return it->second;
    if (auto it = m_columnFormats.find(column); it != m_columnFormats.end())
        return it->second;
    return {};
}

int Worksheet::lastRow() const
{
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first;
}

int Worksheet::lastColumn() const
{
    int last = 0;
    for (const auto &[key, cell] : m_cells)
        last = std::max(last, key.second);
    return last;
}

}  // namespace tallix::workbook

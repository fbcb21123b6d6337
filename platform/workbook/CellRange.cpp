/*
 * Reads and changes a worksheet through light range handles. Typed values pass through storedValue
 * on their way into a cell. A format change is a small function that applyFormat or
 * RangeBorder::change runs on a copy of each distinct format; the result goes into the sheet's
 * FormatTable, and the cell keeps only its index. RangeFont, RangeInterior and RangeBorder each
 * hold a copy of the range and write through those two paths. AutoFit estimates sizes from
 * character counts, so it reflects the values, formats and, for row heights, column widths set
 * before it is called.
 */
#include "platform/workbook/CellRange.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <numbers>

namespace tallix::workbook {
namespace {

int clampRow(int row)
{
    return std::clamp(row, 1, kMaxRows);
}

int clampColumn(int column)
{
    return std::clamp(column, 1, kMaxColumns);
}

// What the spreadsheet makes of a value put into a cell.
QVariant storedValue(const QVariant &value, const CellFormat &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The listed number types all become double, so later code has one numeric type to deal with.
    // Integers beyond 2^53 may lose their lowest digits in this.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        break;
    }
    QString text = value.toString();
    if (text.isEmpty())
        return {};
    // This comes before the number test, so "'12" is stored as the text "12" and not as a number.
    // Only the first apostrophe is dropped.
    if (text.startsWith(QLatin1Char('\'')))
        return text.mid(1);
    if (format.numberFormat == QLatin1String("@"))
        return text;
    static const QRegularExpression number(
        QStringLiteral("^[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?$"));
    // The pattern decides what counts as a number: "5." and ".5" do, while "12 kg" and " 12" stay
    // text.
    if (number.match(text).hasMatch()) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        // "1E999" fits the pattern but is too large for a double, so it falls through and is kept
        // as text.
        if (ok && std::isfinite(d))
            return d;
    }
    return text;
}

constexpr double kCharPixels = 7.0;  // width of a digit of the default font at 11 points
constexpr double kLinePixels = 20.0;  // height of a line of it
constexpr double kPixelPoints = 0.75;

// Measurements of one cell's shown text, shared by the width and height estimates. An empty list
// of lines means the cell shows nothing, and the other fields then keep their defaults.
struct Extent
{
    QStringList lines;
    int longest = 0;
    double scale = 1.0;
    double angle = 0;  // radians
};

double textScale(const CellFormat &format)
{
    const double size = format.fontSize > 0 ? format.fontSize : kDefaultFontSize;
    // Bold counts as a tenth larger: 22 points in bold gives 22 / 11 * 1.1 = 2.2.
    return size / kDefaultFontSize * (format.bold ? 1.1 : 1.0);
}

// setOrientation keeps degrees; stacked letters take the room of upright text.
double textAngle(const CellFormat &format)
{
    // xl::Vertical is the constant -4166 and no angle, so it must be replaced before the
    // conversion to radians.
    const int degrees = format.orientation == xl::Vertical ? 90 : format.orientation;
    return degrees * std::numbers::pi / 180.0;
}

Extent extentOf(const Cell &cell, const CellFormat &format)
{
    Extent e;
    const QString text = displayText(cell.value, format.numberFormat);
    if (text.isEmpty())
        return e;
    e.lines = text.split(QLatin1Char('\n'));
    // Trimming only tests whether a line is blank. "ab " counts 3 characters with its space, while
    // a line of spaces counts 0 yet still takes up a line.
    for (const QString &line : e.lines)
        e.longest = std::max(e.longest, int(line.trimmed().size() > 0 ? line.size() : 0));
    e.scale = textScale(format);
    e.angle = textAngle(format);
    return e;
}

double widthOfPixels(double pixels)
{
    // Adds 5 pixels of margin, converts to characters, rounds to hundredths and caps at 255. Ten
    // digits take 70 pixels, and 75 / 7 gives 10.71.
    return std::min(255.0, std::round((pixels + 5) / kCharPixels * 100) / 100);
}

// Width in characters that shows lines of text, the longest of them so many characters long.
double fittingWidth(int longest, qsizetype lines, double scale, double angle)
{
    // The text is treated as a box turned by the angle. Upright, only the character count matters;
    // at 90 degrees the line height takes its place, so one line of any length needs 20 pixels, or
    // 3.57 characters.
    return widthOfPixels(
        (longest * kCharPixels * std::fabs(std::cos(angle)) + lines * kLinePixels * std::fabs(std::sin(angle)))
        * scale);
}

// Width in characters that shows the cell's text on its lines.
double fittingWidth(const Cell &cell, const CellFormat &format)
{
    const Extent e = extentOf(cell, format);
    if (e.lines.isEmpty())
        return 0;
    return fittingWidth(e.longest, e.lines.size(), e.scale, e.angle);
}

// Height in points that shows the cell's text within a column of the width.
double fittingHeight(const Cell &cell, const CellFormat &format, double columnWidth)
{
    const Extent e = extentOf(cell, format);
    if (e.lines.isEmpty())
        return 0;
    double lines = 0;
    for (const QString &line : e.lines) {
        const double chars = line.size() * e.scale;
        // Only unrotated text wraps. 25 characters at scale 1 in a column 10 wide take ceil(2.5) =
        // 3 lines, and an empty line still counts as one. The estimate ignores word boundaries.
        lines += format.wrapText && e.angle == 0 && columnWidth > 0
            ? std::max(1.0, std::ceil(chars / columnWidth))
            : 1.0;
    }
    const double pixels = lines * kLinePixels * e.scale * std::fabs(std::cos(e.angle))
        + e.longest * kCharPixels * e.scale * std::fabs(std::sin(e.angle));
    // Adds 2 pixels, converts to points, rounds to quarter points and caps at 409. Three plain
    // lines are 60 pixels, and 62 * 0.75 gives 46.5.
    return std::min(409.0, std::round((pixels + 2) * kPixelPoints * 4) / 4);
}

// Applies one change to formats given by their indexes, working out each distinct index once.
class Restyle
{
public:
    // Both arguments are held by reference, so the table and the function must outlive this
    // object. The function must also give the same result for equal formats, because its first
    // result is reused for every later use of that index.
    Restyle(FormatTable &table, const std::function<void(CellFormat &)> &change)
        : m_table(table)
        , m_change(change)
    { }

    void operator()(quint32 &style)
    {
        // Neighbouring cells often share a style, so the last answer is tried before the hash
        // lookup.
        if (style != m_lastFrom) {
            m_lastFrom = style;
            auto done = m_done.constFind(style);
            if (done == m_done.constEnd()) {
                // A copy is changed, never the table's entry, since other cells, rows or columns
                // may hold the same index.
                CellFormat format = m_table.at(style);
                m_change(format);
                done = m_done.insert(style, m_table.indexOf(format));
            }
            m_lastTo = *done;
        }
        style = m_lastTo;
    }

private:
    FormatTable &m_table;
    const std::function<void(CellFormat &)> &m_change;
    QHash<quint32, quint32> m_done;
    // Starts at a value that no index in use will have, so the first call takes the lookup and
    // does not return the unset m_lastTo.
    quint32 m_lastFrom = std::numeric_limits<quint32>::max();
    quint32 m_lastTo = 0;
};

}  // namespace

int CellRange::reachRow() const
{
    // Whole columns stop at the last used row instead of row 1048576. The max keeps at least the
    // first row in reach when the sheet reports a smaller last row.
    return isWholeColumns() ? std::max(m_row1, m_sheet->lastRow()) : m_row2;
}

int CellRange::reachColumn() const
{
    return isWholeRows() ? std::max(m_column1, m_sheet->lastColumn()) : m_column2;
}

// Corners may come in either order and are clamped to the sheet, so row1 <= row2 and column1 <=
// column2 hold everywhere else. A range wholly off the sheet collapses onto its edge instead of
// being empty.
CellRange::CellRange(Worksheet *sheet, int row1, int column1, int row2, int column2)
    : m_sheet(sheet)
    , m_row1(clampRow(std::min(row1, row2)))
    , m_column1(clampColumn(std::min(column1, column2)))
    , m_row2(clampRow(std::max(row1, row2)))
    , m_column2(clampColumn(std::max(column1, column2)))
{ }

QString CellRange::Address() const
{
    // A range covering the whole sheet is both whole rows and whole columns. It fails this test
    // and the next, and gets the form with two corner cells.
    if (isWholeColumns() && !isWholeRows())
        return Worksheet::columnLetters(m_column1) + QLatin1Char(':') + Worksheet::columnLetters(m_column2);
    if (isWholeRows() && !isWholeColumns())
        return QStringLiteral("%1:%2").arg(m_row1).arg(m_row2);
    const QString first = Worksheet::columnLetters(m_column1) + QString::number(m_row1);
    if (m_row1 == m_row2 && m_column1 == m_column2)
        return first;
    return first + QLatin1Char(':') + Worksheet::columnLetters(m_column2) + QString::number(m_row2);
}

QVariant CellRange::Value() const
{
    const Cell *cell = m_sheet->cellAt(m_row1, m_column1);
    return cell ? cell->value : QVariant();
}

QString CellRange::Text() const
{
    const Cell *cell = m_sheet->cellAt(m_row1, m_column1);
    return cell ? displayText(cell->value, m_sheet->formatOf(*cell).numberFormat) : QString();
}

QList<QVariantList> CellRange::Values() const
{
    // For whole rows or columns the block covers only the used part, so it can be smaller than
    // rowCount and columnCount say. Positions without a cell give an invalid QVariant.
    const int lastRow = reachRow();
    const int lastColumn = reachColumn();
    QList<QVariantList> block;
    for (int r = m_row1; r <= lastRow; ++r) {
        QVariantList row;
        for (int c = m_column1; c <= lastColumn; ++c) {
            const Cell *cell = m_sheet->cellAt(r, c);
            row.append(cell ? cell->value : QVariant());
        }
        block.append(row);
    }
    return block;
}

void CellRange::forEachReachedCell(const std::function<void(Cell &)> &f) const
{
    // The limits are taken once, before f runs, so cells touched in the loop cannot move its end.
    const int lastRow = reachRow();
    const int lastColumn = reachColumn();
    for (int r = m_row1; r <= lastRow; ++r)
        for (int c = m_column1; c <= lastColumn; ++c)
            f(m_sheet->cellFor(r, c));
}

void CellRange::setValue(const QVariant &value)
{
    // The value is converted anew for each cell because the outcome depends on that cell's format:
    // "12" stays text under "@" and becomes a number elsewhere.
    forEachReachedCell(
        [this, &value](Cell &cell) { cell.value = storedValue(value, m_sheet->formatOf(cell)); });
}

void CellRange::setText(const QString &text)
{
    // Skips storedValue, so "12" stays text and a leading apostrophe is kept. Empty text becomes
    // an invalid value, the same empty state setValue gives.
    forEachReachedCell([&text](Cell &cell) { cell.value = text.isEmpty() ? QVariant() : QVariant(text); });
}

void CellRange::setValues(const QList<QVariantList> &block)
{
    for (qsizetype r = 0; r < block.size(); ++r)
        for (qsizetype c = 0; c < block[r].size(); ++c) {
            // The block's own size counts here, not the range's, and its rows may differ in
            // length. Whatever would fall beyond the last row or column is dropped.
            if (m_row1 + r > kMaxRows || m_column1 + c > kMaxColumns)
                continue;
            Cell &cell = m_sheet->cellFor(m_row1 + int(r), m_column1 + int(c));
            cell.value = storedValue(block[r][c], m_sheet->formatOf(cell));
        }
}

void CellRange::ClearContents()
{
    setValue(QVariant());
}

CellRange CellRange::Cells(int row, int column) const
{
    // Counting is from 1, so row - 1 is the offset: Cells(1, 1) is the first cell. Positions
    // outside the range are allowed and are clamped only at the sheet's edges.
    return CellRange(
        m_sheet, m_row1 + row - 1, m_column1 + column - 1, m_row1 + row - 1, m_column1 + column - 1);
}

CellRange CellRange::Resize(int rows, int columns) const
{
    // Sizes below 1 count as 1, since a range has at least one cell.
    return CellRange(
        m_sheet, m_row1, m_column1, m_row1 + std::max(rows, 1) - 1, m_column1 + std::max(columns, 1) - 1);
}

CellRange CellRange::Offset(int rows, int columns) const
{
    // Both corners are clamped separately, so a shift over the edge shrinks the range: rows 2 to 4
    // moved by -2 become rows 1 to 2. The result is a plain range without the Rows or Columns
    // mark.
    return CellRange(m_sheet, m_row1 + rows, m_column1 + columns, m_row2 + rows, m_column2 + columns);
}

CellRange CellRange::EntireRow() const
{
    // Columns 1 to kMaxColumns are what isWholeRows looks for, so format changes go to the rows
    // themselves; the Rows mark makes AutoFit fit heights.
    return CellRange(m_sheet, m_row1, 1, m_row2, kMaxColumns).Rows();
}

CellRange CellRange::EntireColumn() const
{
    return CellRange(m_sheet, 1, m_column1, kMaxRows, m_column2).Columns();
}

CellRange CellRange::Rows() const
{
    // Only the mark changes, not the rectangle. Comparison includes it, so a range and its Rows()
    // are equal only if the range was already marked so.
    CellRange r = *this;
    r.m_mode = Mode::Rows;
    return r;
}

CellRange CellRange::Columns() const
{
    CellRange r = *this;
    r.m_mode = Mode::Columns;
    return r;
}

RangeFont CellRange::Font() const
{
    return RangeFont(*this);
}

RangeInterior CellRange::Interior() const
{
    return RangeInterior(*this);
}

RangeBorder CellRange::Borders(int edge) const
{
    return RangeBorder(*this, edge);
}

RangeBorder CellRange::Borders() const
{
    return RangeBorder(*this, 0);
}

void CellRange::BorderAround(int lineStyle, int weight, int colorIndex, std::optional<OleColor> color)
{
    BorderLine line;
    line.lineStyle = lineStyle;
    line.weight = weight;
    // With the default xl::ColorIndexAutomatic the palette has no entry, which leaves the colour
    // automatic.
    line.color = color ? color : paletteColor(colorIndex);
    // Each edge replaces the whole line, so nothing of an earlier style, weight or colour remains.
    // A corner cell is visited once for each edge it lies on.
    for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight})
        Borders(edge).change([&line](BorderLine &b) { b = line; });
}

void CellRange::applyFormat(const std::function<void(CellFormat &)> &change) const
{
    Worksheet &s = *m_sheet;
    // One Restyle serves rows, columns and cells alike, so an index met in several of them is
    // worked out once.
    Restyle restyle(s.formats(), change);
    if (isWholeRows() || isWholeColumns()) {
        // Row or column formats, and every cell that exists in them.
        if (isWholeRows() && isWholeColumns()) {
            // For the whole sheet only row and column styles already kept are changed, instead of
            // going through over a million rows.
            for (auto &[row, style] : s.m_rowStyles)
                restyle(style);
            for (auto &[column, style] : s.m_columnStyles)
                restyle(style);
        } else if (isWholeRows()) {
            for (int r = m_row1; r <= m_row2; ++r)
                restyle(s.rowStyle(r));
        } else {
            for (int c = m_column1; c <= m_column2; ++c)
                restyle(s.columnStyle(c));
        }
        // Cells carry their own style index, so changing the row or column style alone would not
        // alter those that exist.
        s.m_cells.forEachIn(
            m_row1, m_row2, m_column1, m_column2, [&restyle](int, int, Cell &cell) { restyle(cell.style); });
        return;
    }
    for (int r = m_row1; r <= m_row2; ++r)
        for (int c = m_column1; c <= m_column2; ++c)
            restyle(s.cellFor(r, c).style);
}

void CellRange::setHorizontalAlignment(int alignment)
{
    applyFormat([alignment](CellFormat &f) { f.horizontalAlignment = alignment; });
}

void CellRange::setVerticalAlignment(int alignment)
{
    applyFormat([alignment](CellFormat &f) { f.verticalAlignment = alignment; });
}

void CellRange::setOrientation(int orientation)
{
    // The named constants must be handled before the clamp, which would turn each of them into
    // -90. xl::Vertical is kept as it is for textAngle to recognise, and 120 becomes 90.
    int degrees = orientation;
    if (orientation == xl::Upward)
        degrees = 90;
    else if (orientation == xl::Downward)
        degrees = -90;
    else if (orientation == xl::Horizontal)
        degrees = 0;
    else if (orientation != xl::Vertical)
        degrees = std::clamp(orientation, -90, 90);
    applyFormat([degrees](CellFormat &f) { f.orientation = degrees; });
}

void CellRange::setWrapText(bool wrap)
{
    applyFormat([wrap](CellFormat &f) { f.wrapText = wrap; });
}

void CellRange::setNumberFormat(const QString &format)
{
    // General in any letter case is stored as the empty string, so equal formats share one table
    // entry and files::fittingWidth can recognise it by isEmpty.
    const QString stored
        = format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : format;
    applyFormat([&stored](CellFormat &f) { f.numberFormat = stored; });
}

CellFormat CellRange::format() const
{
    // Rows and columns without an entry of their own have the default format.
    const auto lineFormat = [this](const std::map<int, quint32> &styles, int line) {
        auto it = styles.find(line);
        return it == styles.end() ? CellFormat() : m_sheet->formats().at(it->second);
    };
    if (isWholeRows() && !isWholeColumns())
        return lineFormat(m_sheet->rowStyles(), m_row1);
    if (isWholeColumns() && !isWholeRows())
        return lineFormat(m_sheet->columnStyles(), m_column1);
    return m_sheet->formatAt(m_row1, m_column1);
}

void CellRange::setColumnWidth(double width)
{
    const int last = reachColumn();
    const double w = std::clamp(width, 0.0, 255.0);
    // The columns in order, each found from the one before.
    auto &widths = m_sheet->m_columnWidths;
    // The iterator stays at the first entry not before column c. With entries for 2 and 5 and
    // columns 2 to 4 to set, 2 is overwritten, then 3 and 4 are inserted before 5, without a new
    // search for each.
    auto at = widths.lower_bound(m_column1);
    for (int c = m_column1; c <= last; ++c, ++at) {
        if (at == widths.end() || at->first != c)
            at = widths.emplace_hint(at, c, w);
        else
            at->second = w;
    }
}

double CellRange::ColumnWidth() const
{
    return m_sheet->columnWidth(m_column1);
}

void CellRange::setRowHeight(double height)
{
    const int last = reachRow();
    for (int r = m_row1; r <= last; ++r)
        m_sheet->setRowHeight(r, height);
}

double CellRange::RowHeight() const
{
    return m_sheet->rowHeight(m_row1);
}

void CellRange::AutoFit()
{
    const CellStore &cells = m_sheet->cells();
    // A Rows or Columns mark decides by itself. An unmarked range fits heights only if it is whole
    // rows but not the whole sheet, and widths otherwise.
    const bool heights
        = m_mode == Mode::Rows || (m_mode == Mode::Cells && isWholeRows() && !isWholeColumns());
    if (heights) {
        const int last = reachRow();
        for (int r = m_row1; r <= last; ++r) {
            double height = 0;
            // Wrapped text is measured against the current column width, so columns should get
            // their widths before heights are fitted.
            cells.forEachIn(r, r, m_column1, m_column2, [this, &height](int, int c, const Cell &cell) {
                height
                    = std::max(height, fittingHeight(cell, m_sheet->formatOf(cell), m_sheet->columnWidth(c)));
            });
            // Rows shrink no further than the default height, and a row with nothing to show
            // returns to it.
            m_sheet->setRowHeight(r, height > 0 ? std::max(height, kDefaultRowHeight) : kDefaultRowHeight);
        }
        return;
    }
    // Widths: the widest cell of each column within the range's rows; an empty column keeps its width.
    std::map<int, double> widths;
    cells.forEachIn(m_row1, m_row2, m_column1, m_column2, [this, &widths](int, int c, const Cell &cell) {
        const double w = fittingWidth(cell, m_sheet->formatOf(cell));
        if (w > 0)
            widths[c] = std::max(widths[c], w);
    });
    // Rows written out count with the widest of each column's written cells.
    if (const files::WrittenRows *written = m_sheet->writtenRows(); written && m_row1 < written->before)
        for (int c = m_column1; c <= m_column2 && size_t(c) < written->widths.size(); ++c)
            if (written->widths[size_t(c)] > 0)
                widths[c] = std::max(widths[c], written->widths[size_t(c)]);
    for (const auto &[column, width] : widths)
        m_sheet->setColumnWidth(column, width);
}

void CellRange::Select()
{
    m_sheet->setSelection(*this);
    m_sheet->Activate();
}

void RangeFont::setBold(bool bold)
{
    m_range.applyFormat([bold](CellFormat &f) { f.bold = bold; });
}

void RangeFont::setItalic(bool italic)
{
    m_range.applyFormat([italic](CellFormat &f) { f.italic = italic; });
}

void RangeFont::setSize(double points)
{
    // The default size is kept as none given, so that a format has one form.
    const double size = points > 0 && points != kDefaultFontSize ? points : 0;
    m_range.applyFormat([size](CellFormat &f) { f.fontSize = size; });
}

void RangeFont::setName(const QString &name)
{
    // The default name is stored as empty for the same reason as the default size; the comparison
    // is exact, including letter case.
    const QString stored = name == kDefaultFontName ? QString() : name;
    m_range.applyFormat([&stored](CellFormat &f) { f.fontName = stored; });
}

void RangeFont::setColor(OleColor color)
{
    // The mask keeps the three colour bytes and drops anything above them.
    m_range.applyFormat([color](CellFormat &f) { f.fontColor = color & 0xffffff; });
}

void RangeFont::setColorIndex(int index)
{
    const std::optional<OleColor> color = paletteColor(index);
    m_range.applyFormat([color](CellFormat &f) { f.fontColor = color; });
}

double RangeFont::Size() const
{
    // Turns the stored 0 back into the real default of 11 points.
    const double size = m_range.format().fontSize;
    return size > 0 ? size : kDefaultFontSize;
}

void RangeInterior::setColor(OleColor color)
{
    m_range.applyFormat([color](CellFormat &f) { f.fill = color & 0xffffff; });
}

void RangeInterior::setColorIndex(int index)
{
    const std::optional<OleColor> color = paletteColor(index);
    m_range.applyFormat([color](CellFormat &f) { f.fill = color; });
}

void RangeBorder::change(const std::function<void(BorderLine &)> &f) const
{
    Worksheet &s = m_range.sheet();
    FormatTable &table = s.formats();
    // Whole rows or columns reach as far as the sheet is used.
    const int r1 = m_range.Row();
    const int c1 = m_range.Column();
    const int r2 = m_range.reachRow();
    const int c2 = m_range.reachColumn();
    const auto edge = [this](int e) {
        return m_edge == 0 || m_edge == e;
    };
    // One bit for each side, so the sides to change on a cell fit into four bits.
    enum : quint32 { Top = 1, Bottom = 2, Left = 4, Right = 8 };
    // New style by old style and the edges changed on it.
    QHash<quint64, quint32> done;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            quint32 edges = 0;
            if (r == r1 && edge(xl::EdgeTop))
                edges |= Top;
            // An inside line is kept once, as the bottom of the upper cell or the right side of
            // the left one. The last row and column are left out, as their outer sides belong to
            // the edges.
            if ((r == r2 && edge(xl::EdgeBottom)) || (r < r2 && edge(xl::InsideHorizontal)))
                edges |= Bottom;
            if (c == c1 && edge(xl::EdgeLeft))
                edges |= Left;
            if ((c == c2 && edge(xl::EdgeRight)) || (c < c2 && edge(xl::InsideVertical)))
                edges |= Right;
            // Cells with no side to change are passed over before cellFor is called, so a border
            // round a large range leaves its interior alone.
            if (edges == 0)
                continue;
            quint32 &style = s.cellFor(r, c).style;
            // The style moves up four bits to make room for the sides: style 3 with Top and Left,
            // 1 + 4, gives 48 + 5 = 53. Cells alike in both share one result.
            const quint64 key = (quint64(style) << 4) | edges;
            auto known = done.constFind(key);
            if (known == done.constEnd()) {
                CellFormat format = table.at(style);
                if (edges & Top)
                    f(format.top);
                if (edges & Bottom)
                    f(format.bottom);
                if (edges & Left)
                    f(format.left);
                if (edges & Right)
                    f(format.right);
                known = done.insert(key, table.indexOf(format));
            }
            style = *known;
        }
}

void RangeBorder::setLineStyle(int lineStyle)
{
    change([lineStyle](BorderLine &b) {
        // Removing a line also resets its weight and colour, so cells without a line compare equal
        // and share a format.
        b.lineStyle = lineStyle;
        if (!b.visible())
            b = BorderLine();
    });
}

void RangeBorder::setWeight(int weight)
{
    change([weight](BorderLine &b) {
        // A weight on a line that is not drawn would have no effect, so setting one turns on a
        // continuous line. The colour setters do the same.
        if (!b.visible())
            b.lineStyle = xl::Continuous;
        b.weight = weight;
    });
}

void RangeBorder::setColor(OleColor color)
{
    change([color](BorderLine &b) {
        if (!b.visible())
            b.lineStyle = xl::Continuous;
        b.color = color & 0xffffff;
    });
}

void RangeBorder::setColorIndex(int index)
{
    const std::optional<OleColor> color = paletteColor(index);
    change([color](BorderLine &b) {
        if (!b.visible())
            b.lineStyle = xl::Continuous;
        b.color = color;
    });
}

BorderLine RangeBorder::line() const
{
    const Worksheet &s = m_range.sheet();
    const int r = m_range.Row();
    const int c = m_range.Column();
    // Inside lines are read from the side where change keeps them. The top of the first cell
    // answers for xl::EdgeTop and for edge 0.
    switch (m_edge) {
    case xl::EdgeLeft:
        return s.formatAt(r, c).left;
    case xl::EdgeBottom:
        return s.formatAt(m_range.lastRow(), c).bottom;
    case xl::InsideHorizontal:
        return s.formatAt(r, c).bottom;
    case xl::EdgeRight:
        return s.formatAt(r, m_range.lastColumn()).right;
    case xl::InsideVertical:
        return s.formatAt(r, c).right;
    default:
        return s.formatAt(r, c).top;
    }
}

double files::fittingWidth(const Cell &cell, const CellFormat &format)
{
    const int type = cell.value.typeId();
    // A whole number under a plain format: its digits, without making its text.
    if (type == QMetaType::Double && format.numberFormat.isEmpty() && format.orientation == 0) {
        const double v = cell.value.toDouble();
        if (v == std::trunc(v) && std::fabs(v) < 1e15) {
            // Starts at 1 for the first digit, or 2 with a minus sign, and adds one for each
            // division by ten: -120 goes 120, 12, 1 and gives 4, as long as "-120".
            int digits = v < 0 ? 2 : 1;
            for (double rest = std::fabs(v); rest >= 10; rest = std::trunc(rest / 10))
                ++digits;
            return widthOfPixels(digits * kCharPixels * textScale(format));
        }
    }
    // A text of one line, without splitting it into lines.
    if (type == QMetaType::QString) {
        // Reads the string in place instead of copying it out, which is valid only because the
        // type was just tested to be QString.
        const QString &text = *static_cast<const QString *>(cell.value.constData());
        if (!text.contains(QLatin1Char('\n'))) {
            const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
            return text.isEmpty() ? 0
                                  : workbook::fittingWidth(blank ? 0 : int(text.size()), 1, textScale(format), textAngle(format));
        }
    }
    // The namespace must be spelled out here and above, as the plain name would find this function
    // itself. Everything else, such as text with line breaks or formatted numbers, takes the
    // general way.
    return workbook::fittingWidth(cell, format);
}

}  // namespace tallix::workbook

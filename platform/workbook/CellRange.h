#pragma once

#include "platform/workbook/CellFormat.h"

#include <QList>
#include <QVariant>

#include <functional>

namespace tallix::workbook {

class Worksheet;
struct Cell;
class RangeFont;
class RangeInterior;
class RangeBorder;

// A rectangle of cells of one worksheet, as the automation's Range: a light handle that reads
// and changes the sheet it came from. Rows and columns count from 1. A range of whole rows or
// whole columns also carries row or column formats, which cells made later in them take.
class CellRange
{
public:
    CellRange(Worksheet *sheet, int row1, int column1, int row2, int column2);

    Worksheet &sheet() const { return *m_sheet; }
    int Row() const { return m_row1; }
    int Column() const { return m_column1; }
    int lastRow() const { return m_row2; }
    int lastColumn() const { return m_column2; }
    int rowCount() const { return m_row2 - m_row1 + 1; }
    int columnCount() const { return m_column2 - m_column1 + 1; }
    bool isWholeRows() const { return m_column1 == 1 && m_column2 == kMaxColumns; }
    bool isWholeColumns() const { return m_row1 == 1 && m_row2 == kMaxRows; }
    // "A1", "B2:D5", "A:C" or "3:3".
    QString Address() const;

    // Value of the first cell: a double, a bool, a QString, or an invalid QVariant when empty.
    QVariant Value() const;
    // The first cell's value as shown (numbers in General or the cell's number format).
    QString Text() const;
    // The values of the whole range, row by row (Range.Value of a block).
    QList<QVariantList> Values() const;

    // Gives every cell of the range the value. A text is taken as the spreadsheet takes typed
    // text: one that reads wholly as a plain decimal number ("12", "-3.5", "1E3") becomes that
    // number, unless the cell's number format is "@"; a leading apostrophe keeps the rest as
    // text; "" empties the cell. Other QVariants: numbers, bool, invalid (empty).
    void setValue(const QVariant &value);
    // Stores the text as text, whatever it reads as.
    void setText(const QString &text);
    // Writes a block from the range's first cell: block[r][c] goes to row + r, column + c.
    void setValues(const QList<QVariantList> &block);
    void ClearContents();

    // Cell (row, column) counted from the range's first cell (1, 1).
    CellRange Cells(int row, int column) const;
    CellRange Resize(int rows, int columns) const;
    CellRange Offset(int rows, int columns) const;
    CellRange EntireRow() const;
    CellRange EntireColumn() const;
    // The range taken as rows (AutoFit then fits heights) or as columns (AutoFit fits widths).
    CellRange Rows() const;
    CellRange Columns() const;

    RangeFont Font() const;
    RangeInterior Interior() const;
    // One edge (xl::EdgeLeft .. xl::InsideHorizontal) of the range.
    RangeBorder Borders(int edge) const;
    // Every edge and inside line of the range.
    RangeBorder Borders() const;
    // A line round the outer edges. A colour given wins over the colour index.
    void BorderAround(int lineStyle = xl::Continuous, int weight = xl::Thin,
        int colorIndex = xl::ColorIndexAutomatic, std::optional<OleColor> color = {});

    void setHorizontalAlignment(int alignment);
    void setVerticalAlignment(int alignment);
    // Degrees from -90 to 90, or xl::Upward, xl::Downward, xl::Horizontal, xl::Vertical.
    void setOrientation(int orientation);
    void setWrapText(bool wrap);
    void setNumberFormat(const QString &format);
    // Format of the first cell (or of the row or column for whole rows or columns).
    CellFormat format() const;

    // Widths in characters of the default font, heights in points; for every column or row the
    // range spans.
    void setColumnWidth(double width);
    double ColumnWidth() const;
    void setRowHeight(double height);
    double RowHeight() const;
    // Fits column widths (or, for a range taken with Rows(), row heights) to the contents of
    // the range's cells now; whole columns consider every row.
    void AutoFit();

    // Makes this the selection of its sheet and the sheet the active one.
    void Select();

    bool operator==(const CellRange &) const = default;

private:
    friend class RangeFont;
    friend class RangeInterior;
    friend class RangeBorder;
    enum class Mode { Cells, Rows, Columns };
    void applyFormat(const std::function<void(CellFormat &)> &change) const;
    // Last row and column the range reaches; whole rows or columns end where the sheet's use does.
    int reachRow() const;
    int reachColumn() const;
    void forEachReachedCell(const std::function<void(Cell &)> &f) const;

    Worksheet *m_sheet;
    int m_row1, m_column1, m_row2, m_column2;
    Mode m_mode = Mode::Cells;
};

// Range.Font.
class RangeFont
{
public:
    explicit RangeFont(CellRange range)
        : m_range(range)
    { }
    void setBold(bool bold);
    void setItalic(bool italic);
    void setSize(double points);
    void setName(const QString &name);
    void setColor(OleColor color);
    void setColorIndex(int index);  // palette index, or xl::ColorIndexAutomatic
    bool Bold() const { return m_range.format().bold; }
    bool Italic() const { return m_range.format().italic; }
    double Size() const;
    std::optional<OleColor> Color() const { return m_range.format().fontColor; }

private:
    CellRange m_range;
};

// Range.Interior.
class RangeInterior
{
public:
    explicit RangeInterior(CellRange range)
        : m_range(range)
    { }
    void setColor(OleColor color);
    // Palette index 1..56; xl::ColorIndexNone (or xl::ColorIndexAutomatic) removes the fill.
    void setColorIndex(int index);
    std::optional<OleColor> Color() const { return m_range.format().fill; }

private:
    CellRange m_range;
};

// Range.Borders(edge), or Range.Borders for every edge and inside line.
class RangeBorder
{
public:
    // edge 0: every edge and inside line.
    RangeBorder(CellRange range, int edge)
        : m_range(range)
        , m_edge(edge)
    { }
    void setLineStyle(int lineStyle);
    void setWeight(int weight);
    void setColor(OleColor color);
    void setColorIndex(int index);
    // The line of the edge on the range's first cell that holds it.
    BorderLine line() const;

private:
    friend class CellRange;
    void change(const std::function<void(BorderLine &)> &f) const;
    CellRange m_range;
    int m_edge;
};

}  // namespace tallix::workbook

// Workbook to .xlsx through libxlsxwriter.

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <xlsxwriter.h>

#include <QFile>

#include <limits>
#include <map>
#include <vector>

namespace tallix::workbook::files {
namespace {

constexpr qsizetype kMaxStringLength = 32767;

lxw_color_t lxwColor(OleColor color)
{
    const quint32 r = quint32(color) & 0xff;
    const quint32 g = (quint32(color) >> 8) & 0xff;
    const quint32 b = (quint32(color) >> 16) & 0xff;
    const quint32 value = (r << 16) | (g << 8) | b;
    return value == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(value);  // 0 means "unset" to the library
}

uint8_t lxwBorder(const BorderLine &line)
{
    const bool heavy = line.weight == xl::Medium || line.weight == xl::Thick;
    switch (line.lineStyle) {
    case xl::Continuous:
        if (line.weight == xl::Hairline)
            return LXW_BORDER_HAIR;
        if (line.weight == xl::Medium)
            return LXW_BORDER_MEDIUM;
        if (line.weight == xl::Thick)
            return LXW_BORDER_THICK;
        return LXW_BORDER_THIN;
    case xl::Dot:
        return line.weight == xl::Hairline ? LXW_BORDER_HAIR : LXW_BORDER_DOTTED;
    case xl::Dash:
        return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xl::DashDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xl::DashDotDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    case xl::Double:
        return LXW_BORDER_DOUBLE;
    case xl::SlantDashDot:
        return LXW_BORDER_SLANT_DASH_DOT;
    default:
        return LXW_BORDER_NONE;
    }
}

uint8_t lxwHorizontal(int alignment)
{
    switch (alignment) {
    case xl::Left:
        return LXW_ALIGN_LEFT;
    case xl::Center:
        return LXW_ALIGN_CENTER;
    case xl::Right:
        return LXW_ALIGN_RIGHT;
    case xl::Fill:
        return LXW_ALIGN_FILL;
    case xl::Justify:
        return LXW_ALIGN_JUSTIFY;
    case xl::CenterAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    case xl::Distributed:
        return LXW_ALIGN_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE;
    }
}

uint8_t lxwVertical(int alignment)
{
    switch (alignment) {
    case xl::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case xl::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case xl::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xl::Distributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE;  // bottom, the default
    }
}

// One library format per entry of the workbook's format table, made when first used.
class FormatCache
{
public:
    FormatCache(lxw_workbook *book, const FormatTable &table)
        : m_book(book)
        , m_table(table)
        , m_formats(table.size(), nullptr)
        , m_made(table.size(), false)
    { }

    lxw_format *get(quint32 style)
    {
        if (style == 0 || style >= m_formats.size())
            return nullptr;
        if (!m_made[style]) {
            m_made[style] = true;
            m_formats[style] = make(m_table.at(style));
        }
        return m_formats[style];
    }

private:
    lxw_format *make(const CellFormat &f)
    {
        if (f == CellFormat())
            return nullptr;
        lxw_format *format = workbook_add_format(m_book);
        if (!format)
            return nullptr;
        if (!f.fontName.isEmpty())
            format_set_font_name(format, f.fontName.toUtf8().constData());
        if (f.fontSize > 0)
            format_set_font_size(format, f.fontSize);
        if (f.bold)
            format_set_bold(format);
        if (f.italic)
            format_set_italic(format);
        if (f.fontColor)
            format_set_font_color(format, lxwColor(*f.fontColor));
        if (f.fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, lxwColor(*f.fill));
        }
        if (const uint8_t h = lxwHorizontal(f.horizontalAlignment); h != LXW_ALIGN_NONE)
            format_set_align(format, h);
        if (const uint8_t v = lxwVertical(f.verticalAlignment); v != LXW_ALIGN_NONE)
            format_set_align(format, v);
        if (f.orientation == xl::Vertical)
            format_set_rotation(format, 270);
        else if (f.orientation != 0)
            format_set_rotation(format, int16_t(f.orientation));
        if (f.wrapText)
            format_set_text_wrap(format);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(format, f.numberFormat.toUtf8().constData());
        setBorder(format, f.left, format_set_left, format_set_left_color);
        setBorder(format, f.top, format_set_top, format_set_top_color);
        setBorder(format, f.bottom, format_set_bottom, format_set_bottom_color);
        setBorder(format, f.right, format_set_right, format_set_right_color);
        return format;
    }

    static void setBorder(lxw_format *format, const BorderLine &line, void (*style)(lxw_format *, uint8_t),
        void (*color)(lxw_format *, lxw_color_t))
    {
        const uint8_t s = lxwBorder(line);
        if (s == LXW_BORDER_NONE)
            return;
        style(format, s);
        if (line.color)
            color(format, lxwColor(*line.color));
    }

    lxw_workbook *m_book;
    const FormatTable &m_table;
    std::vector<lxw_format *> m_formats;
    std::vector<bool> m_made;
};

lxw_error writeCell(lxw_worksheet *ws, int row, int column, const Cell &cell, lxw_format *format)
{
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    const QVariant &v = cell.value;
    if (!v.isValid() || v.isNull())
        return worksheet_write_blank(ws, r, c, format);
    if (v.typeId() == QMetaType::Bool)
        return worksheet_write_boolean(ws, r, c, v.toBool(), format);
    if (v.typeId() == QMetaType::Double)
        return worksheet_write_number(ws, r, c, v.toDouble(), format);
    const QString text = v.toString().left(kMaxStringLength);
    if (text.isEmpty())
        return worksheet_write_blank(ws, r, c, format);
    return worksheet_write_string(ws, r, c, text.toUtf8().constData(), format);
}

}  // namespace

bool writeXlsx(const Workbook &book, const QString &file, QString *error)
{
    lxw_workbook_options options = {};
    // The cells are kept by row, then column, so each row goes to disk as the next one starts:
    // no tree of every cell, and texts written in their cells instead of a shared table.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!wb) {
        *error = QStringLiteral("the workbook could not be started");
        return false;
    }
    FormatCache formats(wb, book.formats());
    lxw_error failure = LXW_NO_ERROR;
    for (int i = 0; i < book.SheetCount() && failure == LXW_NO_ERROR; ++i) {
        const Worksheet &sheet = book.sheetAt(i);
        lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.Name().toUtf8().constData());
        if (!ws) {
            lxw_workbook_free(wb);
            *error = QStringLiteral("the sheet name \"%1\" is not allowed").arg(sheet.Name());
            return false;
        }
        std::map<int, bool> columns;
        for (const auto &[c, w] : sheet.columnWidths())
            columns[c] = true;
        for (const auto &[c, f] : sheet.columnStyles())
            columns[c] = true;
        for (const auto &[c, unused] : columns) {
            auto f = sheet.columnStyles().find(c);
            worksheet_set_column(ws,
                lxw_col_t(c - 1),
                lxw_col_t(c - 1),
                sheet.columnWidth(c),
                f == sheet.columnStyles().end() ? nullptr : formats.get(f->second));
        }
        std::map<int, bool> rows;
        for (const auto &[r, h] : sheet.rowHeights())
            rows[r] = true;
        for (const auto &[r, f] : sheet.rowStyles())
            rows[r] = true;
        // A row's height and format are set before its cells: a row once left is written.
        auto nextRow = rows.cbegin();
        const auto setRowsTo = [&](int last) {
            for (; nextRow != rows.cend() && nextRow->first <= last; ++nextRow) {
                const int r = nextRow->first;
                auto f = sheet.rowStyles().find(r);
                worksheet_set_row(ws,
                    lxw_row_t(r - 1),
                    sheet.rowHeight(r),
                    f == sheet.rowStyles().end() ? nullptr : formats.get(f->second));
            }
        };
        for (const auto &[row, cells] : sheet.cells().rows()) {
            setRowsTo(row);
            for (const auto &[column, cell] : cells) {
                failure = writeCell(ws, row, column, cell, formats.get(cell.style));
                if (failure != LXW_NO_ERROR)
                    break;
            }
            if (failure != LXW_NO_ERROR)
                break;
        }
        setRowsTo(std::numeric_limits<int>::max());
        const CellRange &selection = sheet.selection();
        if (!selection.isWholeRows() && !selection.isWholeColumns())
            worksheet_set_selection(ws,
                lxw_row_t(selection.Row() - 1),
                lxw_col_t(selection.Column() - 1),
                lxw_row_t(selection.lastRow() - 1),
                lxw_col_t(selection.lastColumn() - 1));
        if (i == book.activeIndex())
            worksheet_activate(ws);
    }
    if (failure != LXW_NO_ERROR) {
        lxw_workbook_free(wb);
        *error = QString::fromUtf8(lxw_strerror(failure));
        return false;
    }
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(closed));
        return false;
    }
    return true;
}

}  // namespace tallix::workbook::files

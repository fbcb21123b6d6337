// Workbook to .xlsx: each part of the package is written as XML and deflated straight into the
// zip file, so no sheet is held whole in memory.

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallix::workbook::files {
namespace {

constexpr qsizetype kMaxStringLength = 32767;
// Sheets are long runs of like cells: the fastest level packs them nearly as well as the rest.
constexpr int kDeflateLevel = 1;
constexpr size_t kChunk = 1 << 16;

// A zip file (minizip) whose parts are deflated as they are written; zip64 where a part needs it.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &file)
        : m_zip(zipOpen64(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE))
    {
        if (!m_zip)
            m_error = QStringLiteral("it could not be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~ZipWriter()
    {
        if (m_zip)
            zipClose(m_zip, nullptr);
    }
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A sheet may pass 4 GiB unpacked; the small parts keep the plain headers.
    void begin(const char *name, bool large = false)
    {
        if (failed())
            return;
        zip_fileinfo info{};
        const QDateTime now = QDateTime::currentDateTime();
        info.tmz_date.tm_sec = uInt(now.time().second());
        info.tmz_date.tm_min = uInt(now.time().minute());
        info.tmz_date.tm_hour = uInt(now.time().hour());
        info.tmz_date.tm_mday = uInt(now.date().day());
        info.tmz_date.tm_mon = uInt(now.date().month() - 1);
        info.tmz_date.tm_year = uInt(std::max(now.date().year(), 1980));
        if (zipOpenNewFileInZip64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kDeflateLevel,
                large ? 1 : 0)
            != ZIP_OK)
            fail();
    }

    void write(const char *data, size_t size)
    {
        if (failed() || size == 0)
            return;
        if (zipWriteInFileInZip(m_zip, data, unsigned(size)) != ZIP_OK)
            fail();
    }

    void end()
    {
        if (!failed() && zipCloseFileInZip(m_zip) != ZIP_OK)
            fail();
    }

    // The central directory, after the last part.
    void finish()
    {
        if (failed())
            return;
        const int closed = zipClose(m_zip, nullptr);
        m_zip = nullptr;
        if (closed != ZIP_OK)
            fail();
    }

private:
    void fail()
    {
        if (!failed())
            m_error = QStringLiteral("it could not be written (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }

public:
    // A failure outside the zip itself (the written-out rows could not be read back).
    void fail(const QString &reason)
    {
        if (!failed())
            m_error = reason;
    }

private:
    zipFile m_zip;
    QString m_error;
};

// XML text of one part, handed to the zip in chunks.
class Xml
{
public:
    Xml(ZipWriter &zip, const char *part, bool large = false)
        : m_zip(&zip)
    {
        m_zip->begin(part, large);
        m_buffer.reserve(kChunk + 1024);
        *this << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    }
    // A fragment of a part, into a scratch file.
    explicit Xml(QFile &file)
        : m_file(&file)
    {
        m_buffer.reserve(kChunk + 1024);
    }
    ~Xml()
    {
        flush();
        if (m_zip)
            m_zip->end();
    }
    Xml(const Xml &) = delete;
    Xml &operator=(const Xml &) = delete;

    Xml &operator<<(std::string_view text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= kChunk)
            flush();
        return *this;
    }

    Xml &operator<<(qint64 n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, size_t(end - digits));
    }
    Xml &operator<<(int n) { return *this << qint64(n); }
    Xml &operator<<(quint32 n) { return *this << qint64(n); }

    Xml &operator<<(double d)
    {
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return *this << qint64(d);
        char digits[32];
        auto end = std::to_chars(digits, digits + sizeof digits, d).ptr;
        for (char *c = digits; c != end; ++c)
            if (*c == 'e')
                *c = 'E';
        return *this << std::string_view(digits, size_t(end - digits));
    }

    // Text as element content or an attribute value: markup characters escaped; control
    // characters, which XML cannot hold, and CR, which it reads as LF, written as the
    // spreadsheet's _xHHHH_; the "_" of a text that reads as such an escape written as _x005F_.
    Xml &text(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        const auto readsAsEscape = [&utf8](size_t at) {
            if (at + 6 >= size_t(utf8.size()) || utf8[qsizetype(at + 1)] != 'x'
                || utf8[qsizetype(at + 6)] != '_')
                return false;
            for (size_t k = at + 2; k < at + 6; ++k)
                if (!std::isxdigit(uchar(utf8[qsizetype(k)])))
                    return false;
            return true;
        };
        size_t plain = 0;  // start of the run not yet copied
        const auto copy = [&](size_t upTo) {
            *this << std::string_view(utf8.constData() + plain, upTo - plain);
        };
        for (size_t i = 0; i < size_t(utf8.size()); ++i) {
            const unsigned char c = uchar(utf8[qsizetype(i)]);
            const char *escaped = nullptr;
            switch (c) {
            case '&':
                escaped = "&amp;";
                break;
            case '<':
                escaped = "&lt;";
                break;
            case '>':
                escaped = "&gt;";
                break;
            case '"':
                escaped = "&quot;";
                break;
            default:
                break;
            }
            if (c == '_' && readsAsEscape(i))
                escaped = "_x005F_";
            if (!escaped && (c >= 0x20 || c == '\t' || c == '\n'))
                continue;
            copy(i);
            plain = i + 1;
            if (escaped) {
                *this << escaped;
            } else {
                static const char hex[] = "0123456789ABCDEF";
                const char code[] = {'_', 'x', '0', '0', hex[c >> 4], hex[c & 15], '_'};
                *this << std::string_view(code, sizeof code);
            }
        }
        copy(size_t(utf8.size()));
        return *this;
    }

    void flush()
    {
        if (m_zip)
            m_zip->write(m_buffer.data(), m_buffer.size());
        else if (m_file->write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
            m_failed = true;
        m_buffer.clear();
    }
    // Raw bytes of a part written before, as they stand.
    void copy(QFile &from)
    {
        flush();
        std::string chunk(kChunk, '\0');
        qint64 copied = 0;
        qint64 got = 0;
        if (from.seek(0))
            while ((got = from.read(chunk.data(), qint64(chunk.size()))) > 0) {
                m_zip->write(chunk.data(), size_t(got));
                copied += got;
            }
        // A short copy would save a workbook with rows missing: the save fails instead.
        if (got < 0 || copied != from.size())
            m_zip->fail(QStringLiteral("the rows written out could not be read back (%1)").arg(from.errorString()));
        from.seek(from.size());
    }
    bool failed() const { return m_failed; }

private:
    ZipWriter *m_zip = nullptr;
    QFile *m_file = nullptr;
    bool m_failed = false;
    std::string m_buffer;
};

const char *const kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// "FFRRGGBB" of a colour given as red + green * 256 + blue * 65536.
std::string argb(OleColor color)
{
    static const char hex[] = "0123456789ABCDEF";
    const quint32 c = quint32(color);
    const quint8 parts[] = {quint8(c & 0xff), quint8((c >> 8) & 0xff), quint8((c >> 16) & 0xff)};
    std::string text = "FF";
    for (quint8 p : parts) {
        text += hex[p >> 4];
        text += hex[p & 15];
    }
    return text;
}

const char *borderStyle(const BorderLine &line)
{
    const bool heavy = line.weight == xl::Medium || line.weight == xl::Thick;
    switch (line.lineStyle) {
    case xl::Continuous:
        if (line.weight == xl::Hairline)
            return "hair";
        if (line.weight == xl::Medium)
            return "medium";
        if (line.weight == xl::Thick)
            return "thick";
        return "thin";
    case xl::Dot:
        return line.weight == xl::Hairline ? "hair" : "dotted";
    case xl::Dash:
        return heavy ? "mediumDashed" : "dashed";
    case xl::DashDot:
        return heavy ? "mediumDashDot" : "dashDot";
    case xl::DashDotDot:
        return heavy ? "mediumDashDotDot" : "dashDotDot";
    case xl::Double:
        return "double";
    case xl::SlantDashDot:
        return "slantDashDot";
    default:
        return nullptr;
    }
}

const char *horizontalName(int alignment)
{
    switch (alignment) {
    case xl::Left:
        return "left";
    case xl::Center:
        return "center";
    case xl::Right:
        return "right";
    case xl::Fill:
        return "fill";
    case xl::Justify:
        return "justify";
    case xl::CenterAcrossSelection:
        return "centerContinuous";
    case xl::Distributed:
        return "distributed";
    default:
        return nullptr;
    }
}

const char *verticalName(int alignment)
{
    switch (alignment) {
    case xl::Top:
        return "top";
    case xl::Center:
        return "center";
    case xl::Justify:
        return "justify";
    case xl::Distributed:
        return "distributed";
    default:
        return nullptr;  // bottom, the default
    }
}

// The stored text rotation: 0..90 upward, 91..180 for -1..-90 degrees, 255 stacked letters.
int textRotation(int orientation)
{
    if (orientation == xl::Vertical)
        return 255;
    return orientation < 0 ? 90 - orientation : orientation;
}

// A column width in characters as the file stores it: whole pixels of 7-pixel digits with
// 5 pixels of padding, in 1/256 of a character.
double storedWidth(double width)
{
    if (width <= 0)
        return 0;
    constexpr double digit = 7.0;
    constexpr double padding = 5.0;
    const int pixels
        = width < 1 ? int(width * (digit + padding) + 0.5) : int(width * digit + 0.5) + int(padding);
    return int(pixels / digit * 256.0) / 256.0;
}

// Cell formats as the workbook's cell styles (xf records): the styles used get numbers in the
// order they are met, 0 being the default.
class Styles
{
public:
    Styles(const FormatTable &table, StyleIds &ids)
        : m_table(table)
        , m_ids(ids)
    { }

    int xf(quint32 style) { return style < m_table.size() ? m_ids.xf(style) : 0; }

    void write(ZipWriter &zip)
    {
        // Fonts, fills, borders and number formats, each distinct one once.
        std::vector<const CellFormat *> fonts, fills, borders;
        QStringList numberFormats;
        struct Record
        {
            int numberFormat, font, fill, border;
        };
        const auto indexOf = [](std::vector<const CellFormat *> &list, const CellFormat &f, auto same) {
            for (size_t i = 0; i < list.size(); ++i)
                if (same(*list[i], f))
                    return int(i);
            list.push_back(&f);
            return int(list.size() - 1);
        };
        const auto sameFont = [](const CellFormat &a, const CellFormat &b) {
            return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold
                && a.italic == b.italic && a.fontColor == b.fontColor;
        };
        const auto sameFill = [](const CellFormat &a, const CellFormat &b) {
            return a.fill == b.fill;
        };
        const auto sameBorder = [](const CellFormat &a, const CellFormat &b) {
            return a.left == b.left && a.top == b.top && a.bottom == b.bottom && a.right == b.right;
        };
        const CellFormat plain;
        fonts.push_back(&plain);
        fills.push_back(&plain);
        borders.push_back(&plain);
        std::vector<Record> records;
        for (quint32 style : m_ids.used()) {
            const CellFormat &f = m_table.at(style);
            Record r{0, indexOf(fonts, f, sameFont), 0, indexOf(borders, f, sameBorder)};
            if (f.fill)
                r.fill = indexOf(fills, f, sameFill) + 1;  // after the reserved gray125
            if (!f.numberFormat.isEmpty()) {
                qsizetype at = numberFormats.indexOf(f.numberFormat);
                if (at < 0) {
                    at = numberFormats.size();
                    numberFormats.append(f.numberFormat);
                }
                r.numberFormat = 164 + int(at);
            }
            records.push_back(r);
        }

        Xml xml(zip, "xl/styles.xml");
        xml << "<styleSheet xmlns=\"" << kMainNamespace << "\">";
        writeNumberFormats(xml, numberFormats);
        xml << "<fonts count=\"" << int(fonts.size()) << "\">";
        for (const CellFormat *f : fonts) {
            xml << "<font>";
            if (f->bold)
                xml << "<b/>";
            if (f->italic)
                xml << "<i/>";
            xml << "<sz val=\"" << (f->fontSize > 0 ? f->fontSize : kDefaultFontSize) << "\"/>";
            if (f->fontColor)
                xml << "<color rgb=\"" << argb(*f->fontColor) << "\"/>";
            xml << "<name val=\"";
            xml.text(f->fontName.isEmpty() ? QString(kDefaultFontName) : f->fontName);
            xml << "\"/><family val=\"2\"/></font>";
        }
        xml << "</fonts><fills count=\"" << int(fills.size() + 1) << "\">"
            << "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
               "patternType=\"gray125\"/></fill>";
        for (size_t i = 1; i < fills.size(); ++i)
            xml << "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" << argb(*fills[i]->fill)
                << "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
        xml << "</fills><borders count=\"" << int(borders.size()) << "\">";
        for (const CellFormat *f : borders) {
            xml << "<border>";
            writeEdge(xml, "left", f->left);
            writeEdge(xml, "right", f->right);
            writeEdge(xml, "top", f->top);
            writeEdge(xml, "bottom", f->bottom);
            xml << "<diagonal/></border>";
        }
        xml << "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
               "borderId=\"0\"/>"
            << "</cellStyleXfs><cellXfs count=\"" << int(records.size()) << "\">";
        for (size_t i = 0; i < records.size(); ++i) {
            const Record &r = records[i];
            const CellFormat &f = m_table.at(m_ids.used()[i]);
            xml << "<xf numFmtId=\"" << r.numberFormat << "\" fontId=\"" << r.font << "\" fillId=\"" << r.fill
                << "\" borderId=\"" << r.border << "\" xfId=\"0\"";
            if (r.numberFormat)
                xml << " applyNumberFormat=\"1\"";
            if (r.font)
                xml << " applyFont=\"1\"";
            if (r.fill)
                xml << " applyFill=\"1\"";
            if (r.border)
                xml << " applyBorder=\"1\"";
            const char *horizontal = horizontalName(f.horizontalAlignment);
            const char *vertical = verticalName(f.verticalAlignment);
            if (!horizontal && !vertical && f.orientation == 0 && !f.wrapText) {
                xml << "/>";
                continue;
            }
            xml << " applyAlignment=\"1\"><alignment";
            if (horizontal)
                xml << " horizontal=\"" << horizontal << "\"";
            if (vertical)
                xml << " vertical=\"" << vertical << "\"";
            if (f.orientation != 0)
                xml << " textRotation=\"" << textRotation(f.orientation) << "\"";
            if (f.wrapText)
                xml << " wrapText=\"1\"";
            xml << "/></xf>";
        }
        xml << "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
               "builtinId=\"0\"/></cellStyles>"
            << "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
    }

private:
    static void writeNumberFormats(Xml &xml, const QStringList &formats)
    {
        if (formats.isEmpty())
            return;
        xml << "<numFmts count=\"" << int(formats.size()) << "\">";
        for (qsizetype i = 0; i < formats.size(); ++i) {
            xml << "<numFmt numFmtId=\"" << int(164 + i) << "\" formatCode=\"";
            xml.text(formats[i]) << "\"/>";
        }
        xml << "</numFmts>";
    }

    static void writeEdge(Xml &xml, const char *edge, const BorderLine &line)
    {
        const char *style = borderStyle(line);
        if (!style) {
            xml << "<" << edge << "/>";
            return;
        }
        xml << "<" << edge << " style=\"" << style << "\">";
        if (line.color)
            xml << "<color rgb=\"" << argb(*line.color) << "\"/>";
        else
            xml << "<color auto=\"1\"/>";
        xml << "</" << edge << ">";
    }

    const FormatTable &m_table;
    StyleIds &m_ids;
};

// Letters of the columns met so far, by column number.
class ColumnNames
{
public:
    const std::string &operator[](int column)
    {
        if (size_t(column) >= m_names.size())
            m_names.resize(size_t(column) + 1);
        std::string &name = m_names[size_t(column)];
        if (name.empty())
            name = Worksheet::columnLetters(column).toStdString();
        return name;
    }

private:
    std::vector<std::string> m_names;
};

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

void writeCell(Xml &xml, ColumnNames &names, int row, int column, const Cell &cell, int xf)
{
    const QVariant &v = cell.value;
    const bool empty = !v.isValid() || v.isNull()
        || (v.typeId() != QMetaType::Bool && !isNumber(v) && v.toString().isEmpty());
    if (empty && xf == 0)
        return;
    xml << "<c r=\"" << names[column] << row << "\"";
    if (xf != 0)
        xml << " s=\"" << xf << "\"";
    if (empty) {
        xml << "/>";
    } else if (v.typeId() == QMetaType::Bool) {
        xml << " t=\"b\"><v>" << (v.toBool() ? "1" : "0") << "</v></c>";
    } else if (isNumber(v)) {
        const double d = v.toDouble();
        if (std::isfinite(d))
            xml << "><v>" << d << "</v></c>";
        else
            xml << " t=\"e\"><v>#NUM!</v></c>";
    } else {
        const QString text = v.toString().left(kMaxStringLength);
        const bool spaced = text.front().isSpace() || text.back().isSpace();
        xml << " t=\"inlineStr\"><is><t" << (spaced ? " xml:space=\"preserve\">" : ">");
        xml.text(text) << "</t></is></c>";
    }
}

// The rows above `before` with cells, a height or a format, in order; with widths, the widest
// fitting width of each column's cells goes there too.
void writeRows(Xml &xml, ColumnNames &names, const Worksheet &sheet, int before, Styles &styles,
    std::vector<double> *widths = nullptr)
{
    const CellStore &cells = sheet.cells();
    std::vector<int> rows;
    for (const auto &[r, h] : sheet.rowHeights())
        if (r < before)
            rows.push_back(r);
    for (const auto &[r, s] : sheet.rowStyles())
        if (r < before)
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    auto nextLine = rows.cbegin();
    auto nextCells = cells.rows().cbegin();
    const auto cellsEnd = cells.rows().lower_bound(before);
    const auto writeRow = [&](int r, const CellStore::Row *rowCells) {
        xml << "<row r=\"" << r << "\"";
        if (const auto style = sheet.rowStyles().find(r); style != sheet.rowStyles().end()) {
            if (const int xf = styles.xf(style->second); xf != 0)
                xml << " s=\"" << xf << "\" customFormat=\"1\"";
        }
        if (const auto height = sheet.rowHeights().find(r); height != sheet.rowHeights().end()) {
            if (height->second <= 0)
                xml << " hidden=\"1\"";
            else
                xml << " ht=\"" << height->second << "\" customHeight=\"1\"";
        }
        if (!rowCells) {
            xml << "/>";
            return;
        }
        xml << ">";
        for (const auto &[column, cell] : *rowCells) {
            writeCell(xml, names, r, column, cell, styles.xf(cell.style));
            if (!widths)
                continue;
            if (const double w = fittingWidth(cell, sheet.formatOf(cell)); w > 0) {
                if (size_t(column) >= widths->size())
                    widths->resize(size_t(column) + 1, 0.0);
                (*widths)[size_t(column)] = std::max((*widths)[size_t(column)], w);
            }
        }
        xml << "</row>";
    };
    while (nextLine != rows.cend() || nextCells != cellsEnd) {
        const int lineRow = nextLine != rows.cend() ? *nextLine : std::numeric_limits<int>::max();
        const int cellRow = nextCells != cellsEnd ? nextCells->first : std::numeric_limits<int>::max();
        if (cellRow <= lineRow) {
            writeRow(cellRow, &nextCells->second);
            ++nextCells;
            if (lineRow == cellRow)
                ++nextLine;
        } else {
            writeRow(lineRow, nullptr);
            ++nextLine;
        }
    }
}

void writeSheet(ZipWriter &zip, const char *part, const Worksheet &sheet, bool active, Styles &styles)
{
    Xml xml(zip, part, true);
    ColumnNames names;
    const auto reference = [&names](int row, int column) {
        return names[column] + std::to_string(row);
    };
    xml << "<worksheet xmlns=\"" << kMainNamespace << "\" xmlns:r=\"" << kRelationships
        << "\"><dimension ref=\"";
    const WrittenRows *written = sheet.writtenRows();
    const bool any = !sheet.cells().empty() || (written && written->any);
    const CellRange used = sheet.UsedRange();
    if (!any)
        xml << "A1";
    else if (used.rowCount() == 1 && used.columnCount() == 1)
        xml << reference(used.Row(), used.Column());
    else
        xml << reference(used.Row(), used.Column()) << ":" << reference(used.lastRow(), used.lastColumn());
    xml << "\"/><sheetViews><sheetView" << (active ? " tabSelected=\"1\"" : "") << " workbookViewId=\"0\"";
    const CellRange &selection = sheet.selection();
    const bool ownSelection = !selection.isWholeRows() && !selection.isWholeColumns()
        && !(selection.Row() == 1 && selection.Column() == 1 && selection.rowCount() == 1
            && selection.columnCount() == 1);
    if (ownSelection) {
        const std::string first = reference(selection.Row(), selection.Column());
        xml << "><selection activeCell=\"" << first << "\" sqref=\"" << first;
        if (selection.rowCount() > 1 || selection.columnCount() > 1)
            xml << ":" << reference(selection.lastRow(), selection.lastColumn());
        xml << "\"/></sheetView></sheetViews>";
    } else {
        xml << "/></sheetViews>";
    }
    xml << "<sheetFormatPr defaultRowHeight=\"15\"/>";

    // Columns with a width or a format.
    std::map<int, bool> columns;
    for (const auto &[c, w] : sheet.columnWidths())
        columns[c] = true;
    for (const auto &[c, s] : sheet.columnStyles())
        columns[c] = true;
    if (!columns.empty()) {
        xml << "<cols>";
        for (const auto &[c, unused] : columns) {
            const double width = sheet.columnWidth(c);
            const auto style = sheet.columnStyles().find(c);
            const int xf = style == sheet.columnStyles().end() ? 0 : styles.xf(style->second);
            xml << "<col min=\"" << c << "\" max=\"" << c << "\" width=\"" << storedWidth(width) << "\"";
            if (xf != 0)
                xml << " style=\"" << xf << "\"";
            if (width <= 0)
                xml << " hidden=\"1\"";
            if (width != kDefaultColumnWidth)
                xml << " customWidth=\"1\"";
            xml << "/>";
        }
        xml << "</cols>";
    }

    xml << "<sheetData>";
    if (written)
        xml.copy(written->file);
    writeRows(xml, names, sheet, std::numeric_limits<int>::max(), styles);
    xml << "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

}  // namespace

bool writeOutRows(Worksheet &sheet, WrittenRows &written, int before)
{
    Styles styles(sheet.formats(), sheet.workbook().styleIds());
    ColumnNames names;
    const qint64 was = written.file.size();
    {
        Xml xml(written.file);
        writeRows(xml, names, sheet, before, styles, &written.widths);
        xml.flush();
        if (xml.failed() || !written.file.flush()) {
            written.error = QStringLiteral("The rows could not be written out (%1)").arg(written.file.errorString());
            // The rows stay held; the file keeps only the rows written before.
            written.file.resize(was);
            written.file.seek(was);
            return false;
        }
    }
    for (const auto &[row, cells] : sheet.m_cells.takeRowsBefore(before)) {
        if (cells.empty())
            continue;
        if (!written.any) {
            written.any = true;
            written.firstRow = row;
            written.firstColumn = cells.front().first;
            written.lastColumn = cells.back().first;
        }
        written.lastRow = row;
        written.firstColumn = std::min(written.firstColumn, cells.front().first);
        written.lastColumn = std::max(written.lastColumn, cells.back().first);
    }
    std::erase_if(sheet.m_rowHeights, [before](const auto &line) { return line.first < before; });
    std::erase_if(sheet.m_rowStyles, [before](const auto &line) { return line.first < before; });
    written.before = before;
    return true;
}

bool writeXlsx(const Workbook &book, const QString &file, QString *error)
{
    ZipWriter zip(file);
    const int count = book.SheetCount();
    {
        Xml xml(zip, "[Content_Types].xml");
        xml << "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
        for (int i = 1; i <= count; ++i)
            xml << "<Override PartName=\"/xl/worksheets/sheet" << i
                << ".xml\" "
                   "ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        xml << "</Types>";
    }
    {
        Xml xml(zip, "_rels/.rels");
        xml << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\""
            << kRelationships << "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    }
    {
        Xml xml(zip, "xl/workbook.xml");
        xml << "<workbook xmlns=\"" << kMainNamespace << "\" xmlns:r=\"" << kRelationships
            << "\"><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
               "windowHeight=\"9660\"";
        if (book.activeIndex() > 0)
            xml << " activeTab=\"" << book.activeIndex() << "\"";
        xml << "/></bookViews><sheets>";
        for (int i = 0; i < count; ++i) {
            xml << "<sheet name=\"";
            xml.text(book.sheetAt(i).Name())
                << "\" sheetId=\"" << (i + 1) << "\" r:id=\"rId" << (i + 1) << "\"/>";
        }
        xml << "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    }
    {
        Xml xml(zip, "xl/_rels/workbook.xml.rels");
        xml << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        for (int i = 1; i <= count; ++i)
            xml << "<Relationship Id=\"rId" << i << "\" Type=\"" << kRelationships
                << "/worksheet\" Target=\"worksheets/sheet" << i << ".xml\"/>";
        xml << "<Relationship Id=\"rId" << (count + 1) << "\" Type=\"" << kRelationships
            << "/styles\" Target=\"styles.xml\"/></Relationships>";
    }
    Styles styles(book.formats(), book.styleIds());
    for (int i = 0; i < count && !zip.failed(); ++i) {
        const std::string part = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        writeSheet(zip, part.c_str(), book.sheetAt(i), i == book.activeIndex(), styles);
    }
    // Written after the sheets, which pick the styles they use.
    styles.write(zip);
    zip.finish();
    if (zip.failed()) {
        *error = zip.error();
        return false;
    }
    return true;
}

}  // namespace tallix::workbook::files

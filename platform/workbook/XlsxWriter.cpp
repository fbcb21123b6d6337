// Workbook to .xlsx: each part of the package is written as XML and deflated straight into the
// zip file, so no sheet is held whole in memory. Rows written out early are deflated on a thread
// of their own while the next rows are built, and the save copies them packed as they stand.

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"
#include "platform/workbook/XlsxPackage.h"

#include <QFile>
#include <QHash>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tallix::workbook::files {

namespace {

// Counted in UTF-16 units, as QString does. writeCell cuts longer values here, since a spreadsheet
// cell holds at most 32767 characters.
constexpr qsizetype kMaxStringLength = 32767;

// XML text of one part, handed to its sink in chunks.
class Xml
{
public:
    // Fragment is for text that goes on inside a part already begun: an XML declaration is allowed
    // only at the very start of a document, so a second one would make the sheet unreadable.
    enum class Start { Declaration, Fragment };
    explicit Xml(Sink &sink, Start start = Start::Declaration)
        : m_sink(sink)
    {
        // A piece is appended whole before the size is checked, so the buffer can run past kChunk;
        // the extra room takes up short pieces without a reallocation.
        m_buffer.reserve(kChunk + 1024);
        if (start == Start::Declaration)
            *this << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    }
    // Hands over the last, partly filled chunk. The sink must therefore outlive the Xml, which
    // callers ensure by declaring the sink first.
    ~Xml() { flush(); }
    Xml(const Xml &) = delete;
    Xml &operator=(const Xml &) = delete;

    Xml &operator<<(std::string_view text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= kChunk)
            flush();
        return *this;
    }

    // Twenty characters hold the longest qint64 with its sign, so to_chars cannot run out of room
    // here.
    Xml &operator<<(qint64 n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, size_t(end - digits));
    }
    // Without the int and quint32 overloads such an argument would be ambiguous, as it converts
    // equally well to qint64 and to double.
    Xml &operator<<(int n) { return *this << qint64(n); }
    Xml &operator<<(quint32 n) { return *this << qint64(n); }

    Xml &operator<<(double d)
    {
        char digits[32];
        return *this << std::string_view(digits, size_t(numberText(digits, d) - digits));
    }
    // The number as the file holds it, into at least 32 chars; the end of its text.
    static char *numberText(char *digits, double d)
    {
        // One digit needs no conversion call. Negative zero passes the test too and comes out as
        // plain 0.
        if (d >= 0 && d < 10 && d == std::trunc(d)) {  // most answers
            *digits = char('0' + int(d));
            return digits + 1;
        }
        // Whole numbers go through qint64 to stay in plain digits: to_chars on the double 100000
        // would pick the shorter 1e+05. The bound of 1e15 keeps the cast well within range and
        // turns infinities away.
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_chars(digits, digits + 32, qint64(d)).ptr;
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double: 0.1 stays 0.1, and 1e20 becomes 1e+20, then 1E+20 after the loop. Infinity and
        // NaN would come out as words, so writeCell sorts them out before calling.
        char *end = std::to_chars(digits, digits + 32, d).ptr;
        for (char *c = digits; c != end; ++c)
            if (*c == 'e')
                *c = 'E';
        return end;
    }

    // Text as element content or an attribute value: markup characters escaped; control
    // characters, which XML cannot hold, and CR, which it reads as LF, written as the
    // spreadsheet's _xHHHH_; the "_" of a text that reads as such an escape written as _x005F_.
    Xml &text(const QString &text)
    {
        // The scan can go byte by byte because UTF-8 never uses a byte below 0x80 inside a
        // multi-byte character, so no part of one is taken for markup.
        const QByteArray utf8 = text.toUtf8();
        const auto readsAsEscape = [&utf8](size_t at) {
            // The pattern takes seven bytes, at to at + 6. The length is tested first so that the
            // lookups after it stay inside the text.
            if (at + 6 >= size_t(utf8.size()) || utf8[qsizetype(at + 1)] != 'x'
                || utf8[qsizetype(at + 6)] != '_')
                return false;
            for (size_t k = at + 2; k < at + 6; ++k)
                if (!std::isxdigit(uchar(utf8[qsizetype(k)])))
                    return false;
            return true;
        };
        size_t plain = 0;  // start of the run not yet copied
        // Unescaped stretches are copied as one run, from plain up to the byte that needs
        // replacing.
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
            // Only the opening underscore is replaced: _x0041_ becomes _x005F_x0041_, which a
            // reader turns back into _x0041_ and not into the letter A. The scan then goes on at
            // the x.
            if (c == '_' && readsAsEscape(i))
                escaped = "_x005F_";
            // Tab and line feed are the control characters XML accepts as they stand. Bytes of
            // 0x80 and above belong to multi-byte characters and stay in the run.
            if (!escaped && (c >= 0x20 || c == '\t' || c == '\n'))
                continue;
            copy(i);
            plain = i + 1;
            if (escaped) {
                *this << escaped;
            } else {
                static const char hex[] = "0123456789ABCDEF";
                // Only bytes below 0x20 get here, so the two leading zeros are fixed: CR, 0x0D,
                // gives _x000D_. The array has no terminating zero, hence the explicit length
                // below.
                const char code[] = {'_', 'x', '0', '0', hex[c >> 4], hex[c & 15], '_'};
                *this << std::string_view(code, sizeof code);
            }
        }
        // The run after the last replaced byte, or the whole text if nothing was replaced.
        copy(size_t(utf8.size()));
        return *this;
    }

    // The buffer is not cleared here, so the sink's take has to leave it empty; otherwise the same
    // text would go out again with the next chunk.
    void flush()
    {
        if (!m_buffer.empty())
            m_sink.take(m_buffer);
    }

private:
    Sink &m_sink;
    std::string m_buffer;
};

const char *const kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// "FFRRGGBB" of a colour given as red + green * 256 + blue * 65536.
std::string argb(OleColor color)
{
    static const char hex[] = "0123456789ABCDEF";
    const quint32 c = quint32(color);
    // Red sits in the lowest byte, so the bytes are taken from low to high to get the file's
    // order. Pure red, 255, gives FFFF0000, where the leading FF is full opacity.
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
    // The file has a single name for line style and weight together. The dashed styles come in
    // just two strengths there, so Medium and Thick share the heavier one.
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
        // Null means no line; writeEdge then writes the edge as an empty element.
        return nullptr;
    }
}

const char *horizontalName(int alignment)
{
    // The names are the file's own words for the alignments. Null makes Styles::write leave the
    // attribute out, and readers then apply their default.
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
    // Vertical is a marker and not an angle, so it has to be caught before the sign is looked at.
    if (orientation == xl::Vertical)
        return 255;
    // Downward angles are stored above 90: -45 gives 90 + 45 = 135, while 45 stays 45.
    return orientation < 0 ? 90 - orientation : orientation;
}

// A column width in characters as the file stores it: whole pixels of 7-pixel digits with
// 5 pixels of padding, in 1/256 of a character.
double storedWidth(double width)
{
    // Zero or less stands for a hidden column; writeSheetHead adds the hidden mark by the same
    // test.
    if (width <= 0)
        return 0;
    constexpr double digit = 7.0;
    constexpr double padding = 5.0;
    // Below one character the padding grows in step with the width, so both formulas meet at 12
    // pixels for a width of 1. A width of 8.43 gives int(59.51) + 5 = 64 pixels.
    const int pixels
        = width < 1 ? int(width * (digit + padding) + 0.5) : int(width * digit + 0.5) + int(padding);
    // Cut down to a whole 1/256: 64 pixels give 64 / 7 * 256 = 2340.57, so 2340 / 256 = 9.140625
    // is stored.
    return int(pixels / digit * 256.0) / 256.0;
}

// Cell formats as the workbook's cell styles (xf records): the styles used get numbers in the
// order they are met, 0 being the default.
class Styles
{
public:
    // Keeps references only, so table and ids must outlive it. The ids are not const because
    // asking for the number of a style can add it to those used.
    Styles(const FormatTable &table, StyleIds &ids)
        : m_table(table)
        , m_ids(ids)
    { }

    // A style number outside the table falls back to the default format, 0. The numbers live in
    // StyleIds and not here, so separate Styles objects over the same StyleIds agree on them.
    int xf(quint32 style) { return style < m_table.size() ? m_ids.xf(style) : 0; }

    // Works in two passes: the first sorts the used formats into lists of distinct parts and
    // records their positions, the second writes the lists and then the records. The counts come
    // before the entries in the XML, so the lists must be complete before writing starts.
    void write(ZipWriter &zip)
    {
        // Fonts, fills, borders and number formats, each distinct one once.
        std::vector<const CellFormat *> fonts, fills, borders;
        QStringList numberFormats;
        struct Record
        {
            // Values as the xf element states them: number format id and positions in the written
            // lists, with the shift for the reserved fill already added.
            int numberFormat, font, fill, border;
        };
        // Finds an entry that looks the same or appends this one, and returns its position. The
        // lists point into the format table, which must not change until the part is written.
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
        // The plain format takes position 0 of each list, so an index of 0 means default font, no
        // fill or no border. The base record in cellStyleXfs refers to these zeros too.
        fonts.push_back(&plain);
        fills.push_back(&plain);
        borders.push_back(&plain);
        std::vector<Record> records;
        for (quint32 style : m_ids.used()) {
            const CellFormat &f = m_table.at(style);
            Record r{0, indexOf(fonts, f, sameFont), 0, indexOf(borders, f, sameBorder)};
            // The first colour met sits at 1 in fills, behind the plain entry, and is written
            // third, after none and gray125, so its id is 1 + 1 = 2.
            if (f.fill)
                r.fill = indexOf(fills, f, sameFill) + 1;  // after the reserved gray125
            // An empty number format is General and keeps the id 0.
            if (!f.numberFormat.isEmpty()) {
                qsizetype at = numberFormats.indexOf(f.numberFormat);
                if (at < 0) {
                    at = numberFormats.size();
                    numberFormats.append(f.numberFormat);
                }
                // Ids below 164 are left to the built-in formats. writeNumberFormats counts from
                // the same base, so the two must change together.
                r.numberFormat = 164 + int(at);
            }
            records.push_back(r);
        }

        ZipPart part(zip, "xl/styles.xml");
        Xml xml(part);
        xml << "<styleSheet xmlns=\"" << kMainNamespace << "\">";
        writeNumberFormats(xml, numberFormats);
        xml << "<fonts count=\"" << int(fonts.size()) << "\">";
        for (const CellFormat *f : fonts) {
            xml << "<font>";
            if (f->bold)
                xml << "<b/>";
            if (f->italic)
                xml << "<i/>";
            // A size of 0 or an empty name means the format does not set one, and the workbook
            // default is written in its place.
            xml << "<sz val=\"" << (f->fontSize > 0 ? f->fontSize : kDefaultFontSize) << "\"/>";
            if (f->fontColor)
                xml << "<color rgb=\"" << argb(*f->fontColor) << "\"/>";
            xml << "<name val=\"";
            xml.text(f->fontName.isEmpty() ? QString(kDefaultFontName) : f->fontName);
            xml << "\"/><family val=\"2\"/></font>";
        }
        // One more than the list, because two reserved fills are written in place of its plain
        // entry: with a single colour the list holds 2 and the file 3.
        xml << "</fonts><fills count=\"" << int(fills.size() + 1) << "\">"
            << "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
               "patternType=\"gray125\"/></fill>";
        // Starts at 1 because the plain entry has no colour to read; the none fill above stands
        // for it.
        for (size_t i = 1; i < fills.size(); ++i)
            xml << "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" << argb(*fills[i]->fill)
                << "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
        xml << "</fills><borders count=\"" << int(borders.size()) << "\">";
        for (const CellFormat *f : borders) {
            xml << "<border>";
            // The schema fixes the order of the edges: left, right, top, bottom, then diagonal.
            writeEdge(xml, "left", f->left);
            writeEdge(xml, "right", f->right);
            writeEdge(xml, "top", f->top);
            writeEdge(xml, "bottom", f->bottom);
            xml << "<diagonal/></border>";
        }
        xml << "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
               "borderId=\"0\"/>"
            << "</cellStyleXfs><cellXfs count=\"" << int(records.size()) << "\">";
        // The position of a record in this list is the number that cells carry in their s
        // attribute, so the order must stay that of used().
        for (size_t i = 0; i < records.size(); ++i) {
            const Record &r = records[i];
            // The first pass made records by walking used() from its start, so the same index
            // gives the format a record came from.
            const CellFormat &f = m_table.at(m_ids.used()[i]);
            xml << "<xf numFmtId=\"" << r.numberFormat << "\" fontId=\"" << r.font << "\" fillId=\"" << r.fill
                << "\" borderId=\"" << r.border << "\" xfId=\"0\"";
            // An apply mark is set only where the record differs from the base format at index 0.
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
            // Without any alignment to state, the record has no child element and is closed at
            // once.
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
        // The element is optional, so with no custom formats it is left out and not written with a
        // count of 0.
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
        // Without a colour of its own the line takes the reader's automatic one.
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
// The letters of a column ("A", "AB", "XFD") into out; the end of them.
char *columnLetters(char *out, int column)
{
    // Four letters are the most this yields, so the caller's buffer needs room for four; no
    // terminating zero is written. A column of 0 or less gives no letters at all.
    char letters[4];
    int n = 0;
    // Letters come out last first. There is no digit for zero, hence the - 1: column 28 gives 27 %
    // 26 = 1, B, then 27 / 26 = 1, A, and the loop below turns them round to AB.
    for (int c = column; c > 0 && n < 4; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n > 0)
        *out++ = letters[--n];
    return out;
}

std::string reference(int row, int column)
{
    // Room for four letters and the eleven characters of the longest int.
    char text[24];
    char *end = columnLetters(text, column);
    end = std::to_chars(end, text + sizeof text, row).ptr;
    return std::string(text, size_t(end - text));
}

bool isNumber(int type)
{
    // Bool is left out on purpose, as writeCell gives it a cell type of its own. Other types,
    // dates among them, are written as their text.
    switch (type) {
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

// Writes the cell; its reference only where it does not follow the cell written before it in
// the row (the reference is optional: readers count on from the cell before). The length of its
// text when it is a whole number (which is all its fitting width depends on under the General
// format), else 0.
int writeCell(Xml &xml, int row, int column, const Cell &cell, int xf, int &previousColumn)
{
    // For cells in B, C and E of row 1, B1 and E1 carry a reference and C does not. writeRow
    // starts previousColumn at -1, so that the first cell in a row states its place.
    const bool follows = column == previousColumn + 1;
    const QVariant &v = cell.value;
    const int type = v.isValid() ? v.typeId() : QMetaType::UnknownType;
    // A number, the most common cell, is put together in one piece.
    if (isNumber(type) && !v.isNull()) {
        const double d = type == QMetaType::Double ? *static_cast<const double *>(v.constData()) : v.toDouble();
        // The longest cell has a reference, a style and a full-length number and comes to fewer
        // than 96 characters. add does not check the room left, so a further attribute has to be
        // counted into this size.
        char text[96];
        char *p = text;
        const auto add = [&p](std::string_view s) {
            std::memcpy(p, s.data(), s.size());
            p += s.size();
        };
        add("<c");
        if (!follows) {
            add(" r=\"");
            p = columnLetters(p, column);
            p = std::to_chars(p, p + 12, row).ptr;
            add("\"");
        }
        if (xf != 0) {
            add(" s=\"");
            p = std::to_chars(p, p + 12, xf).ptr;
            add("\"");
        }
        previousColumn = column;
        int length = 0;
        // The file's number cells cannot hold infinity or NaN, so these become an error cell.
        if (std::isfinite(d)) {
            add("><v>");
            char *digits = p;
            p = Xml::numberText(p, d);
            // The same test numberText uses for plain digits, so the length counts digits and a
            // minus sign, never an exponent: -120 gives 4.
            if (d == std::trunc(d) && std::fabs(d) < 1e15)
                length = int(p - digits);
            add("</v></c>");
        } else {
            add(" t=\"e\"><v>#NUM!</v></c>");
        }
        xml << std::string_view(text, size_t(p - text));
        return length;
    }
    // A value that has no text counts as empty too. Bool is exempt from the text test and is
    // written unless it is null.
    const bool empty = type == QMetaType::UnknownType || v.isNull()
        || (type != QMetaType::Bool && v.toString().isEmpty());
    // previousColumn stays as it was, so the next cell written sees the gap and states its
    // reference. An empty cell with a format is still written, as the format would be lost
    // otherwise.
    if (empty && xf == 0)
        return 0;
    xml << "<c";
    if (!follows)
        xml << " r=\"" << reference(row, column) << "\"";
    previousColumn = column;
    if (xf != 0)
        xml << " s=\"" << xf << "\"";
    if (empty) {
        xml << "/>";
    } else if (type == QMetaType::Bool) {
        xml << " t=\"b\"><v>" << (v.toBool() ? "1" : "0") << "</v></c>";
    } else {
        const QString text = v.toString().left(kMaxStringLength);
        // The text cannot be empty here, so front and back are valid. Without the preserve mark a
        // reader may drop blanks at either end.
        const bool spaced = text.front().isSpace() || text.back().isSpace();
        // The text stands in the cell itself and not in a shared string table, which would have to
        // be gathered over all sheets.
        xml << " t=\"inlineStr\"><is><t" << (spaced ? " xml:space=\"preserve\">" : ">");
        xml.text(text) << "</t></is></c>";
    }
    return 0;
}

// The fitting widths of the cells written, with those of whole numbers under the General
// format kept by style and length: most cells of a long sheet are such numbers.
class FittingWidths
{
public:
    explicit FittingWidths(const Worksheet &sheet)
        : m_sheet(sheet)
    { }

    // A number length of 0, or one beyond the table, is measured afresh for the cell, as is any
    // number with its own format.
    double operator()(const Cell &cell, int numberLength)
    {
        if (numberLength > 0 && numberLength < int(m_widths.size())) {
            // The table serves one style at a time and is emptied when the style changes, so runs
            // of cells in the same style gain most.
            if (cell.style != m_style) {
                m_style = cell.style;
                // Other number formats can add decimals, separators or signs, so the length of the
                // plain digits would say nothing about the width.
                m_general = m_sheet.formatOf(cell).numberFormat.isEmpty();
                m_widths.fill(-1);
            }
            if (m_general) {
                double &width = m_widths[size_t(numberLength)];
                // -1 marks a length not yet measured in this style. After one five-digit number
                // has been measured, the next ones of that style reuse its width.
                if (width < 0)
                    width = fittingWidth(cell, m_sheet.formatOf(cell));
                return width;
            }
        }
        return fittingWidth(cell, m_sheet.formatOf(cell));
    }

private:
    const Worksheet &m_sheet;
    quint32 m_style = std::numeric_limits<quint32>::max();
    bool m_general = false;
    std::array<double, 24> m_widths{};
};

// The rows above `before` with cells, a height or a format, in order; with widths, the widest
// fitting width of each column's cells goes there too.
void writeRows(Xml &xml, const Worksheet &sheet, int before, Styles &styles, std::vector<double> *widths = nullptr)
{
    const CellStore &cells = sheet.cells();
    // Row numbers that have a height or a format of their own. A row with both is collected twice,
    // so the list is sorted and made unique before it is merged with the rows of cells.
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
    // The end is exclusive, like the r < before tests above: row before itself stays for a later
    // call.
    const auto cellsEnd = cells.rows().lower_bound(before);
    FittingWidths fitting(sheet);
    // rowCells is null for a row that has only a height or a format; it is written as an element
    // without cells.
    const auto writeRow = [&](int r, const CellStore::Row *rowCells) {
        xml << "<row r=\"" << r << "\"";
        if (const auto style = sheet.rowStyles().find(r); style != sheet.rowStyles().end()) {
            if (const int xf = styles.xf(style->second); xf != 0)
                xml << " s=\"" << xf << "\" customFormat=\"1\"";
        }
        if (const auto height = sheet.rowHeights().find(r); height != sheet.rowHeights().end()) {
            // A height of 0 or less is a hidden row, and no height is stated for it.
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
        // Relies on cells being in column order: the last one is then the rightmost, and one
        // resize per row is enough for the indexing below.
        if (widths && !rowCells->empty() && size_t(rowCells->back().first) >= widths->size())
            widths->resize(size_t(rowCells->back().first) + 1, 0.0);
        int previousColumn = -1;
        for (const auto &[column, cell] : *rowCells) {
            const int length = writeCell(xml, r, column, cell, styles.xf(cell.style), previousColumn);
            if (!widths)
                continue;
            // Takes the maximum over what is already there, so widths passed again with later rows
            // only grow.
            if (const double w = fitting(cell, length); w > 0)
                (*widths)[size_t(column)] = std::max((*widths)[size_t(column)], w);
        }
        xml << "</row>";
    };
    // Merges the two ascending sequences, as rows must be in order in the file. With heights on
    // rows 2 and 5 and cells in rows 1 and 2, it writes 1, 2 and 5.
    while (nextLine != rows.cend() || nextCells != cellsEnd) {
        // The largest int stands for a sequence that has run out, so the other one wins the
        // comparison.
        const int lineRow = nextLine != rows.cend() ? *nextLine : std::numeric_limits<int>::max();
        const int cellRow = nextCells != cellsEnd ? nextCells->first : std::numeric_limits<int>::max();
        if (cellRow <= lineRow) {
            writeRow(cellRow, &nextCells->second);
            ++nextCells;
            // The row is in both sequences: writeRow has looked up its height and format already,
            // so the second entry is skipped to avoid writing the row twice.
            if (lineRow == cellRow)
                ++nextLine;
        } else {
            writeRow(lineRow, nullptr);
            ++nextLine;
        }
    }
}

// The sheet's part up to its rows.
void writeSheetHead(Xml &xml, const Worksheet &sheet, bool active, Styles &styles)
{
    xml << "<worksheet xmlns=\"" << kMainNamespace << "\" xmlns:r=\"" << kRelationships
        << "\"><dimension ref=\"";
    const WrittenRows *written = sheet.writtenRows();
    // Rows written out early are no longer among the cells, so a sheet can hold data although its
    // cell store is empty.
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
    // Cell A1 alone is where readers start anyway, so it is not written; whole rows and whole
    // columns are not written either.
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
            // A column that is here for its format alone may have the default width; the width is
            // stated but not marked as set by hand.
            if (width != kDefaultColumnWidth)
                xml << " customWidth=\"1\"";
            xml << "/>";
        }
        xml << "</cols>";
    }
    // Left open: rows follow, written out early or still held, and writeSheetTail closes it.
    xml << "<sheetData>";
}

// The rows still held and the end of the sheet's part.
void writeSheetTail(Xml &xml, const Worksheet &sheet, Styles &styles)
{
    // The limit takes in all rows left. Those written out early were removed from the sheet by
    // writeOutRows, so none appears twice.
    writeRows(xml, sheet, std::numeric_limits<int>::max(), styles);
    xml << "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

void writeSheet(ZipWriter &zip, const char *name, const Worksheet &sheet, bool active, Styles &styles)
{
    const WrittenRows *written = sheet.writtenRows();
    // With no rows written out early, head and tail go through a single Xml into an ordinary part.
    if (!written || !written->packer) {
        ZipPart part(zip, name, true);
        Xml xml(part);
        writeSheetHead(xml, sheet, active, styles);
        writeSheetTail(xml, sheet, styles);
        return;
    }
    PackedSheetPart part(zip, name);
    {
        // The block ends the Xml and so flushes the head. Without it the end of the head would
        // land after the rows copied next.
        Xml xml(part);
        writeSheetHead(xml, sheet, active, styles);
    }
    part.addWrittenRows(*written);
    {
        // Continues the same document behind the copied rows, hence no declaration. Its block
        // again flushes the text before the part is finished.
        Xml xml(part, Xml::Start::Fragment);
        writeSheetTail(xml, sheet, styles);
    }
    part.finish();
}

}  // namespace

bool writeOutRows(Worksheet &sheet, WrittenRows &written, int before)
{
    // Made at the first call and kept in written, so that later calls add their rows to the same
    // file.
    if (!written.packer) {
        try {
            written.packer = std::make_unique<RowPacker>(written.file);
        } catch (const std::system_error &e) {
            // No thread to be had: the rows stay held, to be saved with the rest.
            written.error = QStringLiteral("The rows could not be written out (%1)").arg(QString::fromLocal8Bit(e.what()));
            // Nothing has been taken from the sheet yet, so it is still complete.
            return false;
        }
    }
    // Uses the workbook's own StyleIds: the numbers go into packed text that is not touched again,
    // so they must still hold when the save writes the styles.
    Styles styles(sheet.formats(), sheet.workbook().styleIds());
    {
        // The inner block makes Xml flush its last chunk to the packer before the rows are
        // removed. Widths are gathered now because the cells will be gone when a column is fitted
        // later.
        PackerSink sink(*written.packer);
        Xml xml(sink, Xml::Start::Fragment);
        writeRows(xml, sheet, before, styles, &written.widths);
    }
    // Takes the rows out of the sheet and keeps just the area they covered. Rows without cells do
    // not count towards it.
    for (const auto &[row, cells] : sheet.m_cells.takeRowsBefore(before)) {
        if (cells.empty())
            continue;
        // firstRow is set once and not lowered afterwards, so calls have to come with a growing
        // before.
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
    // Heights and formats went out with their rows. Left here, they would make writeRows write the
    // same rows once more at the save.
    std::erase_if(sheet.m_rowHeights, [before](const auto &line) { return line.first < before; });
    std::erase_if(sheet.m_rowStyles, [before](const auto &line) { return line.first < before; });
    written.before = before;
    // Once the file failed, rows go on being kept as text.
    return !written.packer->failed(&written.error);
}

bool writeXlsx(const Workbook &book, const QString &file, QString *error)
{
    // Parts are written one after another, each in its own block, so that its Xml is flushed and
    // gone before the next part begins.
    ZipWriter zip(file);
    const int count = book.SheetCount();
    {
        ZipPart part(zip, "[Content_Types].xml");
        Xml xml(part);
        xml << "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
               "<Override PartName=\"/xl/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
        // The default type for xml is generic, so each sheet needs an entry naming it a worksheet.
        for (int i = 1; i <= count; ++i)
            xml << "<Override PartName=\"/xl/worksheets/sheet" << i
                << ".xml\" "
                   "ContentType=\"application/"
                   "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        xml << "</Types>";
    }
    {
        ZipPart part(zip, "_rels/.rels");
        Xml xml(part);
        xml << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\""
            << kRelationships << "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    }
    {
        ZipPart part(zip, "xl/workbook.xml");
        Xml xml(part);
        xml << "<workbook xmlns=\"" << kMainNamespace << "\" xmlns:r=\"" << kRelationships
            << "\"><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" windowWidth=\"16095\" "
               "windowHeight=\"9660\"";
        // The first sheet is active when nothing is stated, so index 0 is left out.
        if (book.activeIndex() > 0)
            xml << " activeTab=\"" << book.activeIndex() << "\"";
        xml << "/></bookViews><sheets>";
        // Numbers in the file count from 1: the sheet at index 2 gets sheetId 3 and rId3, which
        // the relationships part leads to sheet3.xml. The three loops over the sheets must keep to
        // this numbering.
        for (int i = 0; i < count; ++i) {
            xml << "<sheet name=\"";
            xml.text(book.sheetAt(i).Name())
                << "\" sheetId=\"" << (i + 1) << "\" r:id=\"rId" << (i + 1) << "\"/>";
        }
        // fullCalcOnLoad asks the reader to recalculate the workbook when it is opened.
        xml << "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    }
    {
        ZipPart part(zip, "xl/_rels/workbook.xml.rels");
        Xml xml(part);
        xml << "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
        for (int i = 1; i <= count; ++i)
            xml << "<Relationship Id=\"rId" << i << "\" Type=\"" << kRelationships
                << "/worksheet\" Target=\"worksheets/sheet" << i << ".xml\"/>";
        // The styles take the first id after those of the sheets, so the two cannot clash.
        xml << "<Relationship Id=\"rId" << (count + 1) << "\" Type=\"" << kRelationships
            << "/styles\" Target=\"styles.xml\"/></Relationships>";
    }
    // One object serves all sheets, so a format used on several of them gets a single number.
    Styles styles(book.formats(), book.styleIds());
    // Stops at the first failure, as further sheets could not be saved.
    for (int i = 0; i < count && !zip.failed(); ++i) {
        const std::string part = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        writeSheet(zip, part.c_str(), book.sheetAt(i), i == book.activeIndex(), styles);
    }
    // Written after the sheets, which pick the styles they use.
    styles.write(zip);
    // Asked for failure only after finish, so that an error while the file is being completed is
    // reported as well. error is set only on failure and must then point to a string.
    zip.finish();
    if (zip.failed()) {
        *error = zip.error();
        return false;
    }
    return true;
}

}  // namespace tallix::workbook::files

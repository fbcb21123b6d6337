// The styles part of an .xlsx file read back as cell formats, for the tests that compare the
// formats of a saved workbook with those it was built with.

#include "testing/WorkbookStyles.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace tallix::testing {

using namespace workbook;

namespace {

// A colour given as "AARRGGBB"; nullopt for automatic, theme and palette colours.
std::optional<OleColor> colorOf(const QXmlStreamAttributes &attrs)
{
    // The last six digits are the colour and any alpha before them is dropped: "FF336699" gives
    // 0x33, 0x66 and 0x99. A colour without the attribute has an empty text here, so ok stays
    // false.
    const QStringView argb = attrs.value(QLatin1String("rgb"));
    bool ok = false;
    const uint value = argb.size() >= 6 ? argb.right(6).toUInt(&ok, 16) : 0;
    if (!ok)
        return std::nullopt;
    return rgb(int(value >> 16), int((value >> 8) & 0xff), int(value & 0xff));
}

// One style name in the file stands for both a line style and a weight: "mediumDashed" becomes
// Dash with Medium. A name outside the table, or none, leaves the line as BorderLine makes it.
BorderLine borderLineOf(QStringView style)
{
    struct Known
    {
        const char16_t *name;
        int lineStyle;
        int weight;
    };
    static constexpr Known known[] = {{u"thin", xl::Continuous, xl::Thin},
        {u"medium", xl::Continuous, xl::Medium},
        {u"thick", xl::Continuous, xl::Thick},
        {u"hair", xl::Continuous, xl::Hairline},
        {u"dotted", xl::Dot, xl::Thin},
        {u"dashed", xl::Dash, xl::Thin},
        {u"mediumDashed", xl::Dash, xl::Medium},
        {u"dashDot", xl::DashDot, xl::Thin},
        {u"mediumDashDot", xl::DashDot, xl::Medium},
        {u"dashDotDot", xl::DashDotDot, xl::Thin},
        {u"mediumDashDotDot", xl::DashDotDot, xl::Medium},
        {u"double", xl::Double, xl::Thin},
        {u"slantDashDot", xl::SlantDashDot, xl::Thin}};
    BorderLine line;
    for (const Known &k : known)
        if (style == QStringView(k.name)) {
            line.lineStyle = k.lineStyle;
            line.weight = k.weight;
        }
    return line;
}

// One table serves both directions, since "center", "justify" and "distributed" occur in each. The
// caller passes in otherwise what a missing or unknown name means for its direction.
int alignmentOf(QStringView name, int otherwise)
{
    static const QHash<QString, int> names{{QStringLiteral("left"), xl::Left},
        {QStringLiteral("center"), xl::Center},
        {QStringLiteral("right"), xl::Right},
        {QStringLiteral("fill"), xl::Fill},
        {QStringLiteral("justify"), xl::Justify},
        {QStringLiteral("centerContinuous"), xl::CenterAcrossSelection},
        {QStringLiteral("distributed"), xl::Distributed},
        {QStringLiteral("top"), xl::Top},
        {QStringLiteral("bottom"), xl::Bottom}};
    return names.value(name.toString(), otherwise);
}

}  // namespace

// Reads the part in one pass. An xf refers to its font, fill and border by position, and their
// values are copied as soon as it is met, so this relies on the order of the format, in which
// those lists come before cellXfs. The place of a format in the result is the style number that
// cells use.
std::vector<CellFormat> readWorkbookStyles(const QByteArray &bytes)
{
    // Bounds each of the four lists below, however many entries the file holds.
    constexpr size_t kMaxEntries = 65536;
    // Built-in formats, which a file uses by id without spelling them out. A numFmt with the same
    // id replaces the entry, and an id found in neither place gives an empty number format.
    QHash<int, QString> numberFormats{{1, QStringLiteral("0")},
        {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},
        {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},
        {11, QStringLiteral("0.00E+00")},
        {49, QStringLiteral("@")}};
    // Fonts and borders borrow CellFormat as their holder; only the font fields of one and the
    // edges of the other are used.
    std::vector<CellFormat> fonts, borders, styles;
    std::vector<std::optional<OleColor>> fills;
    // The list being read. It matters because cellStyleXfs has xf elements as well, and dxfs has
    // fonts, fills and borders; under Other they are passed over and cannot shift the positions.
    enum class Part { Other, Fonts, Fills, Borders, Styles } part = Part::Other;
    bool solid = false;
    // The edge whose element is open, pointing into the last entry of borders. It must not outlive
    // that entry's turn, as a growing vector moves its elements.
    BorderLine *edge = nullptr;
    QXmlStreamReader xml(bytes);
    // A malformed document also ends the loop, and the formats read up to then are returned.
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isEndElement()) {
            if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs")
                part = Part::Other;
            // Any end tag closes the edge, so a colour counts only as the first child of its edge
            // element.
            edge = nullptr;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto value = [&a]() {
            return a.value(QLatin1String("val"));
        };
        if (name == u"numFmt") {
            numberFormats.insert(
                a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts") {
            part = Part::Fonts;
        } else if (name == u"fills") {
            part = Part::Fills;
        } else if (name == u"borders") {
            part = Part::Borders;
        } else if (name == u"cellXfs") {
            part = Part::Styles;
        } else if (part == Part::Fonts) {
            if (name == u"font") {
                if (fonts.size() < kMaxEntries)
                    fonts.emplace_back();
                continue;
            }
            // A stray element ahead of the first font would otherwise call back() on an empty
            // list.
            if (fonts.empty())
                continue;
            // A b or i element without val switches the property on, while val="0" switches it
            // off. A size that is no number reads as 0, and one above 409 as 409.
            CellFormat &f = fonts.back();
            if (name == u"b")
                f.bold = !a.hasAttribute(QLatin1String("val")) || workbook::files::isTrue(value());
            else if (name == u"i")
                f.italic = !a.hasAttribute(QLatin1String("val")) || workbook::files::isTrue(value());
            else if (name == u"sz")
                f.fontSize = std::clamp(value().toDouble(), 0.0, 409.0);
            else if (name == u"name")
                f.fontName = value().toString();
            else if (name == u"color")
                f.fontColor = colorOf(a);
        } else if (part == Part::Fills) {
            // Each fill gets an entry even when it has no colour, so that fillId still points to
            // the right one. Only a solid pattern shows its foreground colour as the cell's fill;
            // for other patterns the entry stays nullopt.
            if (name == u"fill" && fills.size() < kMaxEntries)
                fills.emplace_back();
            else if (name == u"patternFill")
                solid = a.value(QLatin1String("patternType")) == u"solid";
            else if (name == u"fgColor" && solid && !fills.empty())
                fills.back() = colorOf(a);
        } else if (part == Part::Borders) {
            if (name == u"border") {
                edge = nullptr;
                if (borders.size() < kMaxEntries)
                    borders.emplace_back();
                continue;
            }
            if (borders.empty())
                continue;
            CellFormat &b = borders.back();
            // Other children, such as diagonal, give nullptr and leave edge unset, so their colour
            // is not taken for that of a side.
            BorderLine *line = name == u"left" ? &b.left
                : name == u"right"             ? &b.right
                : name == u"top"               ? &b.top
                : name == u"bottom"            ? &b.bottom
                                               : nullptr;
            if (line) {
                *line = borderLineOf(a.value(QLatin1String("style")));
                edge = line;
            } else if (name == u"color" && edge && edge->visible()) {
                edge->color = colorOf(a);
            }
        } else if (part == Part::Styles) {
            if (name == u"xf") {
                if (styles.size() >= kMaxEntries)
                    continue;
                CellFormat f;
                f.numberFormat = numberFormats.value(a.value(QLatin1String("numFmtId")).toInt());
                // A missing or unreadable number gives 0, the first font. A position past the end
                // of the list leaves the font fields at their defaults, and fills and borders
                // below are treated alike.
                const size_t font = a.value(QLatin1String("fontId")).toUInt();
                if (font < fonts.size()) {
                    const CellFormat &from = fonts[font];
                    // Our default font reads as no font given.
                    if (from.fontName != kDefaultFontName)
                        f.fontName = from.fontName;
                    if (from.fontSize != kDefaultFontSize)
                        f.fontSize = from.fontSize;
                    f.bold = from.bold;
                    f.italic = from.italic;
                    f.fontColor = from.fontColor;
                }
                if (const size_t fill = a.value(QLatin1String("fillId")).toUInt(); fill < fills.size())
                    f.fill = fills[fill];
                if (const size_t border = a.value(QLatin1String("borderId")).toUInt();
                    border < borders.size()) {
                    f.left = borders[border].left;
                    f.top = borders[border].top;
                    f.bottom = borders[border].bottom;
                    f.right = borders[border].right;
                }
                // Stored at the start tag, because the alignment is a child element that comes
                // later and amends the last style.
                styles.push_back(f);
            } else if (name == u"alignment" && !styles.empty()) {
                CellFormat &f = styles.back();
                f.horizontalAlignment = alignmentOf(a.value(QLatin1String("horizontal")), xl::General);
                f.verticalAlignment = alignmentOf(a.value(QLatin1String("vertical")), xl::Bottom);
                // The file counts 1 to 90 upwards and 91 to 180 downwards, while orientation uses
                // negative degrees for the latter: 135 becomes 90 - 135 = -45. 255 means stacked
                // letters, and 0 or no value leaves the orientation alone.
                const int rotation = a.value(QLatin1String("textRotation")).toInt();
                if (rotation == 255)
                    f.orientation = xl::Vertical;
                else if (rotation > 90 && rotation <= 180)
                    f.orientation = 90 - rotation;
                else if (rotation > 0 && rotation <= 90)
                    f.orientation = rotation;
                f.wrapText = workbook::files::isTrue(a.value(QLatin1String("wrapText")));
            }
        }
    }
    return styles;
}

void readStylesOfOpenedWorkbooks()
{
    // A plain function is enough, as the reader carries nothing over from one call to the next.
    // The test main registers it once, before the tests run.
    Workbook::setStylesReader(&readWorkbookStyles);
}

}  // namespace tallix::testing

/*
 * Turns colours, formats and values into the forms a workbook keeps or shows: palette indexes into
 * colour values, whole formats into small table indexes, and cell values into display text. The
 * hash functions let FormatTable find an equal format it already holds, so they have to agree with
 * the defaulted comparisons of CellFormat and BorderLine. The table only grows, which is what
 * keeps an index valid once given out. displayText stands apart and needs just a value and its
 * number format.
 */
#include "platform/workbook/CellFormat.h"

#include <QLocale>
#include <QVariant>

#include <array>
#include <cmath>

namespace tallix::workbook {

std::optional<OleColor> paletteColor(int index)
{
    // The spreadsheet's default palette, as 0xRRGGBB.
    static constexpr std::array<quint32, 56> palette = {
        0x000000,
        0xFFFFFF,
        0xFF0000,
        0x00FF00,
        0x0000FF,
        0xFFFF00,
        0xFF00FF,
        0x00FFFF,
        0x800000,
        0x008000,
        0x000080,
        0x808000,
        0x800080,
        0x008080,
        0xC0C0C0,
        0x808080,
        0x9999FF,
        0x993366,
        0xFFFFCC,
        0xCCFFFF,
        0x660066,
        0xFF8080,
        0x0066CC,
        0xCCCCFF,
        0x000080,
        0xFF00FF,
        0xFFFF00,
        0x00FFFF,
        0x800080,
        0x800000,
        0x008080,
        0x0000FF,
        0x00CCFF,
        0xCCFFFF,
        0xCCFFCC,
        0xFFFF99,
        0x99CCFF,
        0xFF99CC,
        0xCC99FF,
        0xFFCC99,
        0x3366FF,
        0x33CCCC,
        0x99CC00,
        0xFFCC00,
        0xFF9900,
        0xFF6600,
        0x666699,
        0x969696,
        0x003366,
        0x339966,
        0x003300,
        0x333300,
        0x993300,
        0x993366,
        0x333399,
        0x333333,
    };
    // The negative xl::ColorIndexAutomatic and xl::ColorIndexNone end here too, which is how a
    // caller gets "no colour" from them.
    if (index < 1 || index > int(palette.size()))
        return std::nullopt;
    const quint32 c = palette[size_t(index - 1)];
    // Red moves from the high byte to the low one: entry 17, 0x9999FF, comes back as 0xFF9999.
    return rgb(int(c >> 16), int((c >> 8) & 0xff), int(c & 0xff));
}

namespace {

size_t hashColor(const std::optional<OleColor> &color, size_t seed)
{
    // Hashing has_value as well keeps automatic apart from black, since value_or makes both 0.
    return qHashMulti(seed, color.has_value(), color.value_or(0));
}

}  // namespace

size_t qHash(const BorderLine &line, size_t seed)
{
    return hashColor(line.color, qHashMulti(seed, line.lineStyle, line.weight));
}

size_t qHash(const CellFormat &f, size_t seed)
{
    // Hash only fields that operator== compares; otherwise equal formats could hash differently
    // and be stored twice.
    seed = qHashMulti(seed,
        f.fontName,
        f.fontSize,
        f.bold,
        f.italic,
        f.horizontalAlignment,
        f.verticalAlignment,
        f.orientation,
        f.wrapText,
        f.numberFormat);
    seed = hashColor(f.fill, hashColor(f.fontColor, seed));
    return qHashMulti(seed, f.left, f.top, f.bottom, f.right);
}

FormatTable::FormatTable()
{
    // Entered in both containers, so that asking for a default format finds 0 instead of adding a
    // second copy.
    m_formats.emplace_back();
    m_indexes.insert(m_formats.front(), 0);
}

quint32 FormatTable::indexOf(const CellFormat &format)
{
    const auto known = m_indexes.constFind(format);
    if (known != m_indexes.constEnd())
        return *known;
    const quint32 index = size();
    m_formats.push_back(format);
    m_indexes.insert(format, index);
    return index;
}

namespace {

QString generalText(double value)
{
    // The bound keeps the cast to qint64 in range; 1e15 itself takes the other path and shows as
    // "1e+15".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

}  // namespace

QString displayText(const QVariant &value, const QString &numberFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    const double number = value.toDouble();
    const QString format = numberFormat.trimmed();
    const bool fixed = format.startsWith(QLatin1Char('0')) || format.startsWith(QLatin1String("#,"));
    if (!fixed)  // General, "@", dates and the rest
        return generalText(number);
    // Fixed decimals, optional grouping and percent: "0", "0.00", "#,##0.00", "0.00%".
    const bool percent = format.endsWith(QLatin1Char('%'));
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    for (qsizetype i = point + 1; point >= 0 && i < format.size() && format[i] == u'0'; ++i)
        ++decimals;
    QLocale english(QLocale::English, QLocale::UnitedStates);
    // QLocale groups digits unless told not to: 1234 shows as "1234" under "0" and as "1,234"
    // under "#,##0".
    if (!format.contains(QLatin1Char(',')))
        english.setNumberOptions(QLocale::OmitGroupSeparator);
    // 0.125 under "0.00%" has two decimals and becomes "12.50%".
    return english.toString(percent ? number * 100 : number, 'f', decimals)
        + (percent ? QStringLiteral("%") : QString());
}

}  // namespace tallix::workbook

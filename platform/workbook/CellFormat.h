#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <optional>

// Cell formats of a workbook, with the automation's own constants and colour values, so that
// callers set them exactly as the spreadsheet automation takes them.
namespace tallix::workbook {

// Automation constants (the spreadsheet's xl... enumerations).
namespace xl {
// Horizontal and vertical alignment.
inline constexpr int General = 1;
inline constexpr int Fill = 5;
inline constexpr int CenterAcrossSelection = 7;
inline constexpr int Left = -4131;
inline constexpr int Center = -4108;
inline constexpr int Right = -4152;
inline constexpr int Top = -4160;
inline constexpr int Bottom = -4107;
inline constexpr int Justify = -4130;
inline constexpr int Distributed = -4117;
// Text orientation besides degrees -90..90.
inline constexpr int Horizontal = -4128;
inline constexpr int Upward = -4171;
inline constexpr int Downward = -4170;
inline constexpr int Vertical = -4166;
// Border line styles.
inline constexpr int Continuous = 1;
inline constexpr int DashDot = 4;
inline constexpr int DashDotDot = 5;
inline constexpr int SlantDashDot = 13;
inline constexpr int Dash = -4115;
inline constexpr int Dot = -4118;
inline constexpr int Double = -4119;
inline constexpr int LineStyleNone = -4142;
// Border weights.
inline constexpr int Hairline = 1;
inline constexpr int Thin = 2;
inline constexpr int Medium = -4138;
inline constexpr int Thick = 4;
// Border edges.
inline constexpr int EdgeLeft = 7;
inline constexpr int EdgeTop = 8;
inline constexpr int EdgeBottom = 9;
inline constexpr int EdgeRight = 10;
inline constexpr int InsideVertical = 11;
inline constexpr int InsideHorizontal = 12;
// Colour indexes that are no palette entry.
inline constexpr int ColorIndexAutomatic = -4105;
inline constexpr int ColorIndexNone = -4142;
}  // namespace xl

// A colour as the automation gives it: red + green * 256 + blue * 65536.
using OleColor = qint32;

constexpr OleColor rgb(int red, int green, int blue)
{
    return OleColor(red | (green << 8) | (blue << 16));
}

// Colour of an index 1..56 of the default 56-colour palette; nullopt for any other index.
std::optional<OleColor> paletteColor(int index);

struct BorderLine
{
    int lineStyle = xl::LineStyleNone;
    int weight = xl::Thin;
    std::optional<OleColor> color;  // nullopt: automatic

    bool visible() const { return lineStyle != xl::LineStyleNone; }
    bool operator==(const BorderLine &) const = default;
};

struct CellFormat
{
    QString fontName;  // empty: the workbook's default font (Calibri)
    double fontSize = 0;  // points; 0: the default size (11)
    bool bold = false;
    bool italic = false;
    std::optional<OleColor> fontColor;  // nullopt: automatic
    std::optional<OleColor> fill;  // solid fill; nullopt: none
    int horizontalAlignment = xl::General;
    int verticalAlignment = xl::Bottom;
    int orientation = 0;  // degrees -90..90, or xl::Vertical for stacked letters
    bool wrapText = false;
    QString numberFormat;  // empty: "General"
    BorderLine left, top, bottom, right;

    bool operator==(const CellFormat &) const = default;
};

size_t qHash(const BorderLine &line, size_t seed = 0);
size_t qHash(const CellFormat &format, size_t seed = 0);

// The distinct formats of a workbook, each kept once: cells, rows and columns hold an index
// into it. Index 0 is the default format. Indexes and references stay valid while it lives.
class FormatTable
{
public:
    FormatTable();
    quint32 indexOf(const CellFormat &format);
    const CellFormat &at(quint32 index) const { return m_formats[index]; }
    quint32 size() const { return quint32(m_formats.size()); }

private:
    std::deque<CellFormat> m_formats;
    QHash<CellFormat, quint32> m_indexes;
};

inline constexpr double kDefaultFontSize = 11.0;
inline constexpr QLatin1StringView kDefaultFontName("Calibri");
inline constexpr double kDefaultColumnWidth = 8.43;  // characters
inline constexpr double kDefaultRowHeight = 15.0;  // points
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// The text a value shows under a number format (General, "0", "0.00", "0.00%", "@", ...).
QString displayText(const QVariant &value, const QString &numberFormat);

}  // namespace tallix::workbook

#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace tallix::chart {

// Colours are Windows colour values (&H00BBGGRR), as the programs store and pass them.
using OleColor = qint64;
inline constexpr OleColor kNoColor = 536870911;  // &H1FFFFFFF: nothing is drawn
inline constexpr OleColor kDefaultColor = 536870912;  // &H20000000: the series' own colour
QColor toQColor(OleColor color);
OleColor fromQColor(const QColor &color);
inline constexpr OleColor oleRgb(int r, int g, int b)
{
    return OleColor(r) | (OleColor(g) << 8) | (OleColor(b) << 16);
}

// A failing member call leaves its code on the chart (see ChartModel::Error).
enum class ChartError : qint64 {
    None = 0,
    Unexpected = 0x8000FFFF,  // e.g. the mark position of a point that does not exist
    InvalidIndex = 0x80070057,  // a series, point, tool or label index out of range
    WrongKind = 0x80004002,  // asBar of a pie and the like
};

// Series classes passed to AddSeries.
enum class SeriesClass : int {
    Line = 0,
    Bar = 1,
    HorizBar = 2,
    Point = 4,
    Pie = 5,
    Bar3D = 23,
    Donut = 25,
    BarJoin = 31,
};

enum class MarksStyle : int {
    Value = 0,
    Percent = 1,
    Label = 2,  // a point without a label shows its value
    LabelPercent = 3,
    LabelValue = 4,
    Legend = 5,
    PercentTotal = 6,
    LabelPercentTotal = 7,
    XValue = 8,
};

enum class BarStyle : int {
    Rectangle = 0,
    Pyramid = 1,
    InvPyramid = 2,
    Cylinder = 3,
    Ellipse = 4,
    Arrow = 5,
    RectGradient = 6,
};

enum class MultiBar : int { None = 0, Side = 1, Stacked = 2, Stacked100 = 3 };

enum class ToolType : int { Annotation = 10, PageNumber = 11, SeriesAnimation = 14 };

enum class AnnotationPosition : int { LeftTop = 0, LeftBottom = 1, RightTop = 2, RightBottom = 3 };

enum class GradientDirection : int {
    TopBottom = 0,
    BottomTop = 1,
    LeftRight = 2,
    RightLeft = 3,
    FromCenter = 4,
    FromTopLeft = 5,
    FromBottomLeft = 6,
    Radial = 7,
};

enum class LegendAlignment : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

enum class LegendStyle : int { Auto = 0, Series = 1, Values = 2, LastValues = 3 };

enum class TextAlignment : int { Left = 0, Right = 1, Center = 2 };

enum class BrushStyle : int { Solid = 0, Clear = 1 };

enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };

enum class PointerStyle : int {
    Rectangle = 0,
    Circle = 1,
    Triangle = 2,
    DownTriangle = 3,
    Cross = 4,
    DiagCross = 5,
    Star = 6,
    Diamond = 7,
    SmallDot = 8,
    Nothing = 9,
};

enum class ValueOrder : int { None = 0, Ascending = 1, Descending = 2 };

enum class MarginUnits : int { Percent = 0, Pixels = 1 };

enum class AxisLabelStyle : int { Auto = 0, None = 1, Value = 2, Mark = 3, Text = 4 };

// Mouse buttons and shift states as the chart events deliver them.
enum class MouseButton : int { Left = 1, Right = 2, Middle = 4 };
inline constexpr int kShiftShift = 1;
inline constexpr int kShiftAlt = 2;
inline constexpr int kShiftCtrl = 4;

// Windows virtual-key code of a Qt key (0 when it has none): the key-down event speaks these.
int windowsKeyCode(int qtKey);

// Windows virtual-key codes the chart windows answer to.
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Shift = 16;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int A = 65;
inline constexpr int G = 71;
inline constexpr int N = 78;
inline constexpr int P = 80;
inline constexpr int Q = 81;
inline constexpr int R = 82;
inline constexpr int S = 83;
inline constexpr int Z = 90;
}  // namespace vk

// Formats a value with a VB-style number format such as "0", "0.00", "#,##0.00", "0%",
// "(0)" or "0.00%" (a "%" in the format multiplies by 100 unless asPercent says the value
// already is one).
QString formatNumber(double value, const QString &format, bool asPercent = false);

}  // namespace tallix::chart

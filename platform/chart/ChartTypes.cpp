/*
 * Translates between the chart's Windows-style values and Qt's: colours in both directions, keys
 * from Qt to Windows codes, and numbers into text by a VB-like format. The functions keep no state
 * of their own; system colours are looked up in the application's palette at each call, so their
 * result follows the desktop's theme.
 */
#include "platform/chart/ChartTypes.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace tallix::chart {

QColor toQColor(OleColor color)
{
    // Both markers must be caught before the byte split below, which would turn kNoColor into
    // opaque white and kDefaultColor into opaque black.
    if (color == kNoColor || color == kDefaultColor)
        return QColor(Qt::transparent);
    // A system colour may arrive sign-extended from 32 bits or as a positive number: -2147483633
    // and 0x8000000F both end in byte 15 and give the Button role.
    if (color < 0 || (color & 0x80000000LL)) {
        // A system colour (&H800000nn): the nearest role of the desktop's palette.
        const int index = int(color & 0xFF);
        const QPalette pal = QApplication::palette();
        switch (index) {
        case 5:
            return pal.color(QPalette::Base);
        case 8:
            return pal.color(QPalette::Text);
        case 15:
            return pal.color(QPalette::Button);
        case 18:
            return pal.color(QPalette::ButtonText);
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

OleColor fromQColor(const QColor &color)
{
    // Other alpha values are dropped. kDefaultColor does not survive a round trip: it becomes
    // transparent and returns as kNoColor.
    if (color.alpha() == 0)
        return kNoColor;
    return oleRgb(color.red(), color.green(), color.blue());
}

int windowsKeyCode(int qtKey)
{
    // The ranges rely on Qt numbering these keys consecutively, so Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    // Zero makes chartKeyCode() fall back on the typed text.
    default:
        return 0;
    }
}

QString formatNumber(double value, const QString &format, bool asPercent)
{
    if (format.isEmpty())
        return QString::number(value);
    // Split the format into its literal prefix, its number picture and its literal suffix.
    qsizetype first = -1, last = -1;
    // Everything from the first to the last placeholder is the picture: "(0.0#)" splits into "(",
    // "0.0#" and ")".
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return format;
    const QString prefix = format.left(first);
    const QString picture = format.mid(first, last - first + 1);
    QString suffix = format.mid(last + 1);
    // "\%" is a literal percent sign: the value already is a percentage.
    if (suffix.contains(QStringLiteral("\\%"))) {
        suffix.replace(QStringLiteral("\\%"), QStringLiteral("%"));
        asPercent = true;
    }
    // With "0%", 0.25 prints as "25%"; with asPercent set, 25 does.
    if (format.contains(u'%') && !asPercent)
        value *= 100.0;
    // After the point, "0" digits always show and "#" digits only when they are not zero.
    const qsizetype dot = picture.indexOf(u'.');
    const QString fraction = dot < 0 ? QString() : picture.mid(dot + 1);
    const int decimals = int(fraction.size());
    const int required = int(fraction.count(u'0'));
    const bool grouping = picture.contains(u',');
    // Halves go away from zero, as the number formats of the original control round.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    QString body = QString::number(rounded, 'f', decimals);
    if (grouping) {
        const qsizetype point = body.indexOf(u'.');
        qsizetype end = point < 0 ? body.size() : point;
        const qsizetype start = body.startsWith(u'-') ? 1 : 0;
        // Going from the right keeps the positions still to visit valid: 1234567 becomes 1234,567,
        // then 1,234,567. The bound keeps a comma from leading "123" or following the sign of
        // "-123".
        for (qsizetype i = end - 3; i > start; i -= 3)
            body.insert(i, u',');
    }
    if (decimals > required) {
        // Only as many zeros as there are "#" places may go: with "0.0#", 1.50 becomes 1.5 but
        // 1.00 stops at 1.0.
        qsizetype keep = body.size() - (decimals - required);
        while (body.size() > keep && body.endsWith(u'0'))
            body.chop(1);
        if (body.endsWith(u'.'))
            body.chop(1);
    }
    // -0.4 with "0" rounds to "-0", which is shown as "0".
    if (body.startsWith(u'-') && rounded == 0.0)
        body.remove(0, 1);
    return prefix + body + suffix;
}

}  // namespace tallix::chart

/*
 * Works out the cells, corrected texts and colours for the OrbitKey set-up windows without
 * touching a widget. A KeypadGridLayout is fixed when constructed and then maps keypad numbers to
 * cells; the clamp functions turn a box's text into its corrected text. Nothing is kept between
 * calls except the busy label's direction, which the caller holds.
 */
#include "controller/drivers/forms/OrbitSetupRules.h"

#include "controller/drivers/forms/OrbitCharacterSet.h"

#include "common/Val.h"

#include <QLatin1String>

#include <algorithm>

namespace tallix::controller::drivers {

namespace {

// The box's text limited to lo..hi; an empty text stays empty.
QString clampText(const QString &text, qint64 lo, qint64 hi)
{
    if (text.isEmpty())
        return text;
    const double v = val(text);
    if (v < lo)
        return QString::number(lo);
    if (v > hi)
        return QString::number(hi);
    // Text already in range comes back exactly as typed, not reformatted from the number.
    return text;
}

}  // namespace

KeypadGridLayout::KeypadGridLayout(qint32 low, qint32 high)
    : m_low(std::max(low, 1))  // keypad 0 has no cell
    , m_high(high)
{
    // The empty cells above the first keypad count towards the columns: for 13 to 25 the start row
    // is 2, so 13 + 2 = 15 cells need 2 columns, and keypad 25 lands at place 14, column 1, row 4.
    m_startRow = (m_low - 1) % kRows;
    const qint64 cells = qint64(m_high) - m_low + 1 + m_startRow;
    m_columns = m_high < m_low ? 0 : int((cells + kRows - 1) / kRows);
}

KeypadGridLayout::Cell KeypadGridLayout::cellOf(qint32 keypad) const
{
    if (!contains(keypad))
        return {};
    const qint64 place = qint64(keypad) - m_low + m_startRow;
    return {int(place / kRows), int(place % kRows)};
}

QString clampRadioChannel(const QString &text)
{
    return clampText(text, 6, 77);
}

QString clampSessionId(const QString &text)
{
    return clampText(text, 0, 255);
}

QString clampGroupSize(const QString &text)
{
    QString result = clampText(text, 2, 128);
    if (result.isEmpty())
        return result;
    // An odd size goes up to the next even one, 7 to 8; the limit of 128 is even, so 127 still
    // ends within it.
    const qint64 v = roundHalfEven(val(result));
    if (v % 2 != 0)
        result = QString::number(v + 1);
    return result;
}

UniverseSize universeSize(qint32 boxValue, qint32 low, qint32 high)
{
    UniverseSize u;
    u.boxValue = boxValue;
    if (u.boxValue < 1)
        u.boxValue = high - low + 1;
    if (u.boxValue > 4095)
        u.boxValue = 4095;
    u.argument = universeArgument(u.boxValue);
    return u;
}

qint32 universeArgument(qint32 value)
{
    // Widened to 64 bits before the addition, so a value near the top of qint32 gives 4095 instead
    // of overflowing.
    return std::clamp<qint64>(qint64(value) + 320, 320, 4095);
}

qint32 batteryColour(qint32 level, qint32 majorVersion)
{
    // The two scales run in opposite directions: from version 3 a low level is the bad one, before
    // that a high level is.
    if (majorVersion >= 3) {
        if (level < 120)
            return OrbitColour::Red;
        return level < 150 ? OrbitColour::Orange : OrbitColour::Green;
    }
    if (level > 220)
        return OrbitColour::Red;
    return level > 180 ? OrbitColour::Orange : OrbitColour::Green;
}

QString animateBusyText(const QString &text, bool &movingIn)
{
    constexpr int kMargin = 6;
    if (text.size() < 2 * kMargin)
        return text;
    // A right-hand bar at the outer edge turns the movement inward, one at the inner edge turns it
    // outward; anywhere between, the caller's direction stands.
    if (text.endsWith(QLatin1String("     |")))
        movingIn = true;
    else if (text.endsWith(QLatin1String("|     ")))
        movingIn = false;
    // The right margin mirrors the left: moving in from place 2, the left bar goes to 3 and the
    // right one to 5 - 3 = 2. A margin without a bar counts as place 0.
    const qsizetype leftBar = std::max<qsizetype>(0, text.left(kMargin).indexOf(QLatin1Char('|')));
    const int next = std::clamp(int(leftBar) + (movingIn ? 1 : -1), 0, kMargin - 1);
    QString left(kMargin, QLatin1Char(' '));
    left[next] = QLatin1Char('|');
    QString right(kMargin, QLatin1Char(' '));
    right[kMargin - 1 - next] = QLatin1Char('|');
    return left + text.mid(kMargin, text.size() - 2 * kMargin) + right;
}

}  // namespace tallix::controller::drivers

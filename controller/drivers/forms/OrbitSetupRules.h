#pragma once

#include <QString>
#include <QVector>

namespace tallix::controller::drivers {

// Where each keypad of a number range sits in the keypad grid: ten rows, keypad n always in
// row (n - 1) mod 10, so a keypad number ending in 1 starts a column.
class KeypadGridLayout
{
public:
    struct Cell
    {
        int column = 0;
        int row = 0;
    };

    KeypadGridLayout() = default;
    KeypadGridLayout(qint32 low, qint32 high);

    static constexpr int kRows = 10;

    qint32 low() const { return m_low; }
    qint32 high() const { return m_high; }
    int startRow() const { return m_startRow; }
    int columns() const { return m_columns; }
    bool contains(qint32 keypad) const { return keypad >= m_low && keypad <= m_high && m_high >= m_low; }
    // The cell of a keypad of the range (column 0, row 0 for one outside it).
    Cell cellOf(qint32 keypad) const;

private:
    qint32 m_low = 1;
    qint32 m_high = 0;
    int m_startRow = 0;
    int m_columns = 0;
};

// Corrections the New Config boxes make when they lose focus; an empty text stays empty.
QString clampRadioChannel(const QString &text);
QString clampSessionId(const QString &text);
QString clampGroupSize(const QString &text);

// The keypad universe box after its correction (below 1: the range's size; above 4095: 4095)
// and the argument the keypad apply passes (that value + 320, within 320..4095).
struct UniverseSize
{
    qint32 boxValue = 0;
    qint32 argument = 0;
};
UniverseSize universeSize(qint32 boxValue, qint32 low, qint32 high);
// The universe a keypad programming step passes: the value + 320, within 320..4095.
qint32 universeArgument(qint32 value);

// The grid colour (Windows colour value) of a keypad's battery level by its firmware.
qint32 batteryColour(qint32 level, qint32 majorVersion);

// The next frame of the busy label: the bars of its two six-character margins move one place,
// inward or outward; movingIn is kept between frames.
QString animateBusyText(const QString &text, bool &movingIn);

}  // namespace tallix::controller::drivers

#pragma once

#include <QList>
#include <QtGlobal>

#include <array>

namespace tallix::columns {

// The red, green and blue parts of a colour (red in the low byte); true.
bool SplitRGB(qint32 colour, quint8 &red, quint8 &green, quint8 &blue);

// One part of an RGB value: num 1 red, 2 green, 3 blue; 0 for another num or a value outside
// 0 to 16777215.
qint16 GetRGB(double rgbValue, qint16 num);

// The colour dialog's 16 custom colours: the list's colours (its last entry replaced by the
// chart font colour), the rest red, green and blue 254. The list itself is not changed.
std::array<qint32, 16> CustomColours(const QList<qint32> &colours, qint32 graphFontColour);

}  // namespace tallix::columns

#pragma once

#include <QColor>

namespace tallix::rirare {

// Colours as the process file keeps them: 0x00BBGGRR.
inline QColor colourOf(qint32 stored)
{
    return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
}

inline qint32 storedColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace tallix::rirare

#pragma once

#include <QRgb>

#include <array>

namespace tallix::controller {

// The one port colour table: the keypads of each port in the keypad test, the link groups of
// bases in Keypad Setup. Entry 0 is the colour given (the grid's text colour).
inline std::array<QRgb, 11> portColourTable(QRgb first)
{
    return {first,
        qRgb(0, 0, 192),
        qRgb(192, 64, 0),
        qRgb(128, 128, 255),
        qRgb(192, 0, 0),
        qRgb(255, 128, 255),
        qRgb(255, 128, 0),
        qRgb(64, 0, 64),
        qRgb(0, 192, 192),
        qRgb(192, 0, 192),
        qRgb(0, 0, 0)};
}

}  // namespace tallix::controller

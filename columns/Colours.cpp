/*
 * Takes packed colours apart into bytes and packs them again, red in the low byte; CustomColours
 * does both, the first through SplitRGB.
 */
#include "columns/Colours.h"

#include "common/Val.h"

namespace tallix::columns {

bool SplitRGB(qint32 colour, quint8 &red, quint8 &green, quint8 &blue)
{
    // The unsigned copy makes % and / work on the bit pattern, so a negative colour such as -1
    // gives 255 for all three parts.
    const quint32 value = quint32(colour);
    red = quint8(value % 256);
    green = quint8((value / 256) % 256);
    blue = quint8((value / 65536) % 256);
    return true;
}

qint16 GetRGB(double rgbValue, qint16 num)
{
    if (num < 1 || num > 3 || rgbValue <= -1 || rgbValue >= 16777216)
        return 0;
    const qint64 value = tallix::roundHalfEven(rgbValue);
    return qint16((value >> (8 * (num - 1))) & 255);
}

std::array<qint32, 16> CustomColours(const QList<qint32> &colours, qint32 graphFontColour)
{
    std::array<qint32, 16> custom;
    custom.fill(0x00FEFEFE);
    for (qsizetype i = 0; i < colours.size() && i < 16; ++i) {
        const qint32 colour = i == colours.size() - 1 ? graphFontColour : colours.at(i);
        quint8 r = 0, g = 0, b = 0;
        SplitRGB(colour, r, g, b);
        // Rebuilding from the three parts drops the top byte.
        custom[size_t(i)] = qint32(r) | (qint32(g) << 8) | (qint32(b) << 16);
    }
    return custom;
}

}  // namespace tallix::columns

/*
 * Keeps each bar's front colour together with two darker shades, worked out by lowering the three
 * colour bytes separately.
 */
#include "rirare/prefs/BarColours.h"

#include <algorithm>

namespace tallix::rirare {

qint32 shadeOf(qint32 colour, int less)
{
    // Each part stops at 0 before they are joined, since a negative one would borrow from its
    // neighbour: 0x204010 less 35 gives 0x001D00.
    const auto part = [&](int shift) {
        return std::max(0, int((colour >> shift) & 0xFF) - less);
    };
    return qint32(part(0) + 256 * part(8) + 65536 * part(16));
}

void setBarColour(RirareProcess &process, int slot, qint32 colour)
{
    // A slot outside the array is ignored.
    if (slot < 0 || slot >= int(process.columnColours.size()))
        return;
    process.columnColours[size_t(slot)] = colour;
    process.columnTopColours[size_t(slot)] = topShadeOf(colour);
    process.columnSideColours[size_t(slot)] = sideShadeOf(colour);
}

void setAllBarColours(RirareProcess &process, qint32 colour)
{
    for (int slot = 0; slot < int(process.columnColours.size()); ++slot)
        setBarColour(process, slot, colour);
}

void setDefaultBarColours(RirareProcess &process)
{
    process.columnColours = defaultColumnColours(0);
    process.columnTopColours = defaultColumnColours(1);
    process.columnSideColours = defaultColumnColours(2);
}

}  // namespace tallix::rirare

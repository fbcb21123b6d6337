#pragma once

#include "rirare/store/RirareProcess.h"

// The result bars' colours: a front colour per answer point with its top and side shades.
namespace tallix::rirare {

// The colour with less taken from each of red, green and blue, none below 0.
qint32 shadeOf(qint32 colour, int less);
inline qint32 topShadeOf(qint32 colour)
{
    return shadeOf(colour, 35);
}
inline qint32 sideShadeOf(qint32 colour)
{
    return shadeOf(colour, 70);
}

// Bar slot (0 to 10) takes colour on its front and its shades on the top and side.
void setBarColour(RirareProcess &process, int slot, qint32 colour);
// Every bar takes colour and its shades.
void setAllBarColours(RirareProcess &process, qint32 colour);
// The built-in colours of every bar.
void setDefaultBarColours(RirareProcess &process);

}  // namespace tallix::rirare

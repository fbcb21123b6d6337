#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>

namespace tallix::rirare {

// Arranging the scale labels as a group (twips; a label's height follows its text). ref is the
// label the commands take their measure from.
QList<ScreenRect> alignScaleLeft(QList<ScreenRect> labels, int ref);
// Right edges on the reference's right edge (rounded to a whole twip, halves to even).
QList<ScreenRect> alignScaleRight(QList<ScreenRect> labels, int ref);
QList<ScreenRect> sameScaleWidth(QList<ScreenRect> labels, int ref);
// Every gap 50 twips narrower: label i moves up 50 i, unless the label before it already
// reaches down to its top.
QList<ScreenRect> decreaseScaleSpacing(QList<ScreenRect> labels);
// Every gap 50 twips wider, or nothing at all when a label would end below height less the
// allowance.
QList<ScreenRect> increaseScaleSpacing(QList<ScreenRect> labels, double windowHeight, double allowance);
// Equal gaps between the first and the last label, which stay.
QList<ScreenRect> distributeScaleVertically(QList<ScreenRect> labels);
// Labels pushed down so that each starts at least 50 twips below the one before; none moves up.
QList<ScreenRect> keepScaleApart(QList<ScreenRect> labels);

}  // namespace tallix::rirare

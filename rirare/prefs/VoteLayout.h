#pragma once

#include "rirare/store/RirareProcess.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>

// Where a voting screen puts its text and its graph: two rectangles kept as fractions of a
// reference size. The layout editor works in twips of a fixed model of the screen.
namespace tallix::rirare {

// The editor's model of the screen, in twips.
inline constexpr double kLayoutWidth = 7905;
inline constexpr double kLayoutHeight = 5625;
// The smallest side a rectangle can be given.
inline constexpr double kLayoutMinSide = 300;

struct VoteLayout
{
    QRectF text;
    QRectF graph;
    bool operator==(const VoteLayout &) const = default;
};

enum class LayoutTemplate { LeftToRight, TopToBottom };

// A stored graph area in twips (left or top above 1) is put back to fractions as the editor opens:
// left 100 twips, top (height / 2 - stored height - 300) / height. True when it was.
bool repairTwipsGraphArea(RirareProcess &process, QSizeF frame);

// The two rectangles of the stored fractions in the frame, each kept inside it.
VoteLayout storedLayout(const RirareProcess &process, QSizeF frame);
// Stores the rectangles as fractions of the frame.
void storeLayout(RirareProcess &process, const VoteLayout &layout, QSizeF frame);

// The ready-made layouts: side by side, or text over graph.
VoteLayout layoutTemplate(LayoutTemplate which, QSizeF frame);

// A rectangle moved back inside the frame (keeping its size), its size first cut to the frame.
QRectF keepInside(QRectF rect, QSizeF frame);
// The rectangle with corner c (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) moved
// towards point: it stays inside the frame and at least kLayoutMinSide from the opposite sides.
QRectF moveCorner(const QRectF &rect, int corner, QPointF point, QSizeF frame);

}  // namespace tallix::rirare

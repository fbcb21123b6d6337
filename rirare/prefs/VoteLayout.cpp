/*
 * Converts the two areas of a voting screen between the fractions kept in the process and
 * rectangles in the units of a given frame. Stored values pass through storedLayout to be edited
 * with moveCorner or replaced by layoutTemplate, and storeLayout writes them back as fractions.
 * Loading, storing and dragging all end in keepInside, so they share one rule for size and
 * position.
 */
#include "rirare/prefs/VoteLayout.h"

#include <algorithm>

namespace tallix::rirare {

namespace {

QRectF fractionRect(float left, float top, float width, float height, QSizeF frame)
{
    return QRectF(double(left) * frame.width(),
        double(top) * frame.height(),
        double(width) * frame.width(),
        double(height) * frame.height());
}

}  // namespace

// Only left and top are rewritten. A width or height still in twips stays so, and storedLayout
// converts it later. With a stored height of 2000 in a frame 5625 high, top becomes (2812.5 - 2000
// - 300) / 5625, about 0.091.
bool repairTwipsGraphArea(RirareProcess &process, QSizeF frame)
{
    if (process.chartAreaLeft <= 1 && process.chartAreaTop <= 1)
        return false;
    process.chartAreaLeft = float(100 / frame.width());
    process.chartAreaTop
        = float((frame.height() / 2 - double(process.chartAreaHeight) - 300) / frame.height());
    return true;
}

// The frame must be at least kLayoutMinSide on both sides, or the clamp bounds cross, which
// std::clamp does not allow.
QRectF keepInside(QRectF rect, QSizeF frame)
{
    rect.setWidth(std::clamp(rect.width(), kLayoutMinSide, frame.width()));
    rect.setHeight(std::clamp(rect.height(), kLayoutMinSide, frame.height()));
    // The size is settled first because the furthest position depends on it: a width of 500 in a
    // frame of 7905 allows a left of at most 7405.
    rect.moveLeft(std::clamp(rect.left(), 0.0, frame.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), 0.0, frame.height() - rect.height()));
    return rect;
}

VoteLayout storedLayout(const RirareProcess &p, QSizeF frame)
{
    // A value above 1 is twips: it becomes the fraction of the frame it covers.
    const auto fraction = [](float v, double side) {
        // Exactly 1 still counts as a fraction, the whole side. 3952.5 on a side of 7905 becomes
        // 0.5.
        return v > 1 ? float(double(v) / side) : v;
    };
    const auto rect = [&](float l, float t, float w, float h) {
        return keepInside(fractionRect(fraction(l, frame.width()),
                              fraction(t, frame.height()),
                              fraction(w, frame.width()),
                              fraction(h, frame.height()),
                              frame),
            frame);
    };
    return {rect(p.textAreaLeft, p.textAreaTop, p.textAreaWidth, p.textAreaHeight),
        rect(p.chartAreaLeft, p.chartAreaTop, p.chartAreaWidth, p.chartAreaHeight)};
}

void storeLayout(RirareProcess &p, const VoteLayout &layout, QSizeF frame)
{
    // Cutting to the frame first keeps each stored number within 0 to 1, so storedLayout cannot
    // take it for twips.
    const QRectF t = keepInside(layout.text, frame);
    const QRectF g = keepInside(layout.graph, frame);
    p.textAreaLeft = float(t.left() / frame.width());
    p.textAreaTop = float(t.top() / frame.height());
    p.textAreaWidth = float(t.width() / frame.width());
    p.textAreaHeight = float(t.height() / frame.height());
    p.chartAreaLeft = float(g.left() / frame.width());
    p.chartAreaTop = float(g.top() / frame.height());
    p.chartAreaWidth = float(g.width() / frame.width());
    p.chartAreaHeight = float(g.height() / frame.height());
}

VoteLayout layoutTemplate(LayoutTemplate which, QSizeF frame)
{
    const double w = frame.width();
    const double h = frame.height();
    const auto corners = [](double l, double t, double r, double b) {
        return QRectF(QPointF(l, t), QPointF(r, b));
    };
    // In a frame of 7905 by 5625 the text spans 100 to 3852.5 across and the graph 4052.5 to 7705,
    // both from 100 to 4825 down.
    if (which == LayoutTemplate::LeftToRight)
        return {corners(100, 100, w / 2 - 100, h - 800), corners(w / 2 + 100, 100, w - 200, h - 800)};
    return {corners(100, 100, w - 200, h / 2 - 400), corners(100, h / 2 - 300, w - 200, h - 800)};
}

QRectF moveCorner(const QRectF &rect, int corner, QPointF point, QSizeF frame)
{
    const double x = std::clamp(point.x(), 0.0, frame.width());
    const double y = std::clamp(point.y(), 0.0, frame.height());
    QRectF r = rect;
    // Corners run clockwise from the top left, so 0 and 3 share the left side, 0 and 1 the top.
    const bool left = corner == 0 || corner == 3;
    const bool top = corner == 0 || corner == 1;
    if (left)
        r.setLeft(std::min(x, r.right() - kLayoutMinSide));
    else
        r.setRight(std::max(x, r.left() + kLayoutMinSide));
    if (top)
        r.setTop(std::min(y, r.bottom() - kLayoutMinSide));
    else
        r.setBottom(std::max(y, r.top() + kLayoutMinSide));
    // Holding the minimum side can push an edge out of the frame: with the right side at 200, left
    // becomes -100, and this moves the rectangle back to 0..300.
    return keepInside(r, frame);
}

}  // namespace tallix::rirare

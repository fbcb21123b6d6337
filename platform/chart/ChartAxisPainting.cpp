// Painting a chart on axes: its walls, grid, axis lines, labels and titles, then its bars,
// lines and points, and their marks over everything.

#include "platform/chart/ChartPaintSteps.h"

#include <algorithm>
#include <cmath>

namespace tallix::chart::detail {

namespace {

// Paints one wall face as a filled, outlined polygon. bounds is the rectangle the gradient is laid
// over, passed apart from shape because a slanted side wall is not a rectangle. A transparent wall
// is skipped whole, so it loses its outline too.
void paintWall(QPainter &p, const ChartWall &wall, const QPolygonF &shape, const QRectF &bounds)
{
    if (!wall.Visible() || wall.Transparent())
        return;
    p.save();
    p.setPen(penOf(wall.Pen()));
    if (wall.Gradient().Visible())
        p.setBrush(gradientBrush(wall.Gradient(), bounds, wall.Color()));
    else
        p.setBrush(toQColor(wall.Color()));
    p.drawPolygon(shape);
    p.restore();
}

void paintWalls(ChartModel &chart, QPainter &p, const QRectF &f, const QPointF &d)
{
    const ChartWalls &walls = chart.Walls();
    if (!walls.Visible())
        return;
    // Screen y grows downward, so depth moves the back wall right by d.x() and up by d.y(). A plot
    // from (50,20) to (250,120) with depth (10,8) has its back at (60,12) to (260,112).
    const QRectF back = f.translated(d.x(), -d.y());
    paintWall(p, walls.Back(), QPolygonF(back), back);
    // Without depth the back lies on the plot itself, and the side and floor quads would collapse
    // into lines that the pen would still draw.
    if (d.x() > 0 || d.y() > 0) {
        paintWall(p, walls.Left(), quad(f.topLeft(), back.topLeft(), back.bottomLeft(), f.bottomLeft()), f);
        paintWall(p,
            walls.Bottom(),
            quad(f.bottomLeft(), back.bottomLeft(), back.bottomRight(), f.bottomRight()),
            f);
    }
}

// Draws one line on the back wall for each tick in range. Where the depth has a horizontal part,
// it adds a slanted piece that joins the line to the tick's place on the front edge.
void paintGrid(
    QPainter &p, const ChartAxis &axis, const std::vector<Tick> &ticks, const QRectF &f, const QPointF &d)
{
    if (!axis.Visible() || !axis.GridPen().drawn())
        return;
    p.save();
    QPen pen = penOf(axis.GridPen());
    // A cosmetic pen keeps its width in device pixels however the painter is scaled.
    pen.setCosmetic(true);
    p.setPen(pen);
    const QRectF back = f.translated(d.x(), -d.y());
    for (const Tick &t : ticks) {
        const double px = axis.scale().pixel(t.value);
        if (axis.isHorizontal()) {
            // The half pixel of slack keeps ticks that fall on the plot's edge but round slightly
            // past it.
            if (px < f.left() - 0.5 || px > f.right() + 0.5)
                continue;
            const double bx = px + d.x();
            p.drawLine(QPointF(bx, back.top()), QPointF(bx, back.bottom()));
            if (d.x() > 0)
                p.drawLine(QPointF(px, f.bottom()), QPointF(bx, back.bottom()));
        } else {
            if (px < f.top() - 0.5 || px > f.bottom() + 0.5)
                continue;
            const double by = px - d.y();
            p.drawLine(QPointF(back.left(), by), QPointF(back.right(), by));
            if (d.x() > 0)
                p.drawLine(QPointF(f.left(), px), QPointF(back.left(), by));
        }
    }
    p.restore();
}

// Draws the axis line, then ticks and labels, then the title. extent gathers how far the labels
// reach from the axis, so the title must come after them.
void paintAxis(QPainter &p, const ChartAxis &axis, const std::vector<Tick> &ticks, const QRectF &f)
{
    if (!axis.Visible())
        return;
    const bool horiz = axis.isHorizontal();
    if (axis.AxisPen().drawn()) {
        p.save();
        p.setPen(penOf(axis.AxisPen()));
        if (horiz)
            p.drawLine(QPointF(f.left(), f.bottom()), QPointF(f.right(), f.bottom()));
        else
            p.drawLine(QPointF(f.left(), f.top()), QPointF(f.left(), f.bottom()));
        p.restore();
    }
    const ChartAxisLabels &labels = axis.Labels();
    double extent = 0;
    if (labels.Visible()) {
        // A default rectangle is not valid, so the overlap tests let the first label through.
        QRectF lastDrawn;
        int n = 0;
        for (const Tick &t : ticks) {
            const TextRole role(PaintedText::Kind::AxisLabel, horiz, t.value);
            const double px = axis.scale().pixel(t.value);
            const QString text = wrapped(labels, t.text);
            const QSizeF ts = textSize(*t.font, text);
            if (horiz) {
                if (px < f.left() - 1 || px > f.right() + 1)
                    continue;
                if (axis.Ticks().drawn()) {
                    p.setPen(penOf(axis.Ticks()));
                    p.drawLine(QPointF(px, f.bottom()), QPointF(px, f.bottom() + 4));
                }
                // n counts ticks only when Alternate is on, and only those that passed the range
                // test. The first, third and fifth sit in the upper row, and the others one text
                // height lower.
                const double row = (labels.Alternate() && (n++ % 2)) ? ts.height() : 0;
                // Full turns reduce to 0 and take the upright path below.
                const int angle = labels.Angle() % 360;
                if (angle != 0) {
                    p.save();
                    p.translate(px, f.bottom() + 6 + row);
                    // Qt turns clockwise for positive angles, so the sign is flipped to make Angle
                    // run counterclockwise. The text ends 2 pixels before the pivot: at 90 it
                    // reads upward and finishes just under its tick.
                    p.rotate(-angle);
                    drawText(p,
                        QRectF(-ts.width() - 2, -ts.height() / 2, ts.width(), ts.height()),
                        Qt::AlignRight | Qt::AlignVCenter,
                        text,
                        *t.font);
                    p.restore();
                    continue;
                }
                // The test compares against the last label drawn, not the last tick. A 40 wide
                // label centred at 100 ends at 120, so one of equal width at 140 starts at 120,
                // short of 124, and is dropped, while one at 150 is drawn. The tick line of a
                // dropped label is already painted.
                const QRectF r(px - ts.width() / 2, f.bottom() + 6 + row, ts.width(), ts.height());
                if (!labels.Alternate() && labels.Count() == 0 && lastDrawn.isValid()
                    && r.left() < lastDrawn.right() + 4)
                    continue;  // automatic labels that would overlap are left out
                drawText(p, r, Qt::AlignHCenter | Qt::AlignTop, text, *t.font);
                lastDrawn = r;
                extent = std::max(extent, row + ts.height());
            } else {
                if (px < f.top() - 1 || px > f.bottom() + 1)
                    continue;
                if (axis.Ticks().drawn()) {
                    p.setPen(penOf(axis.Ticks()));
                    p.drawLine(QPointF(f.left() - 4, px), QPointF(f.left(), px));
                }
                // Labels end 8 pixels left of the axis, which leaves 4 pixels clear beyond the
                // tick line.
                const QRectF r(f.left() - 8 - ts.width(), px - ts.height() / 2, ts.width(), ts.height());
                if (labels.Count() == 0 && lastDrawn.isValid() && r.intersects(lastDrawn))
                    continue;
                drawText(p, r, Qt::AlignRight | Qt::AlignVCenter, text, *t.font);
                lastDrawn = r;
                extent = std::max(extent, ts.width());
            }
        }
        // A set label size replaces the measured extent, so the title keeps its distance whatever
        // the label texts are.
        if (labels.Size() > 0)
            extent = labels.Size();
    }
    const ChartAxisTitle &title = axis.Title();
    if (title.drawn()) {
        const TextRole role(PaintedText::Kind::AxisTitle);
        const QSizeF ts = textSize(title.Font(), title.Caption());
        if (horiz) {
            const QRectF r(
                f.center().x() - ts.width() / 2, f.bottom() + 10 + extent, ts.width(), ts.height());
            drawText(p, r, Qt::AlignCenter, title.Caption(), title.Font());
        } else {
            p.save();
            // x is the centre of the title, and half the text height is its half width once
            // turned. With the plot's left at 80, extent 30 and height 16, it is 80 - 12 - 30 - 8
            // = 30.
            const double x = f.left() - 12 - extent - ts.height() / 2;
            p.translate(x, f.center().y());
            // 90 and 270 both leave 90 here, so either gives a title that reads upward.
            if (title.Angle() % 180 == 90)
                p.rotate(-90);
            drawText(p,
                QRectF(-ts.width() / 2, -ts.height() / 2, ts.width(), ts.height()),
                Qt::AlignCenter,
                title.Caption(),
                title.Font());
            p.restore();
        }
    }
}

// True when a line to the mark in box would run through another mark.
bool crossesMarks(const ChartModel::Layout &L, const QLineF &line, const QRect &box)
{
    for (const auto &m : L.marks) {
        // The mark's own box is recognised by its rectangle alone, so another mark with exactly
        // the same rectangle is passed over as well.
        if (m.rect == box)
            continue;
        // Shrinking by a pixel lets a line touch a mark's border without counting as a crossing.
        const QRectF r = QRectF(m.rect).adjusted(1, 1, -1, -1);
        const QPolygonF edges(r);
        for (int k = 0; k < 4; ++k) {
            if (line.intersects(QLineF(edges[k], edges[(k + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
                return true;
        }
        // A line lying wholly inside a mark meets none of its edges. Testing one end is enough,
        // since a line with just one end inside must cross an edge.
        if (r.contains(line.p1()))
            return true;
    }
    return false;
}

}  // namespace

void paintAxisChart(ChartModel &chart, QPainter &p, SeriesSets &sets, const ChartModel::Layout &L)
{
    ChartAxes &axes = chart.Axis();
    const QRectF f = L.plot;
    const QPointF d = L.depth;
    // Ticks are worked out once for each axis and shared by grid and labels, so the two line up.
    // The last argument is true for the axis that does not carry the values: left for horizontal
    // bars, bottom otherwise.
    const std::vector<Tick> leftTicks = ticksOf(axes.Left(), sets, sets.horizontal);
    const std::vector<Tick> bottomTicks = ticksOf(axes.Bottom(), sets, !sets.horizontal);
    paintWalls(chart, p, f, d);
    // Grid lines run from the value axis' ticks; a scatter of points also gets the other set.
    const bool gridBoth = sets.bars.empty();
    if (axes.Visible()) {
        if (sets.horizontal || gridBoth)
            paintGrid(p, axes.Bottom(), bottomTicks, f, d);
        if (!sets.horizontal || gridBoth)
            paintGrid(p, axes.Left(), leftTicks, f, d);
    }

    p.save();
    // Cuts series drawing one pixel outside the plot's left and bottom edges, but leaves some 400
    // pixels above and to the right for depth. It must be undone before paintAxis, whose labels
    // lie in the area cut off.
    p.setClipRect(
        QRectF(f.left() - 1, f.top() - d.y() - 400, f.width() + d.x() + 400, f.height() + d.y() + 401)
            .intersected(QRectF(f.left() - 1, -10000, 20000, f.bottom() + 10001)));
    // Bars: left to right (columns) or bottom to top (horizontal), so nearer faces cover.
    std::vector<std::pair<double, std::pair<size_t, int>>> order;
    for (size_t k = 0; k < sets.bars.size(); ++k) {
        const ChartSeries &s = *sets.bars[k];
        for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
            if (s.IsNull(i) || s.drawColor(i) == kNoColor)
                continue;
            const QRectF &r = s.geometry().boxes[size_t(i)];
            // A smaller key is painted earlier. Centres at y 200 and 150 give -200 and -150, so
            // the lower bar goes first. For columns the small series term puts a later series
            // after an earlier one at the same x. Equal keys keep the order they were pushed in,
            // which is why the sort is stable.
            order.push_back({sets.horizontal ? -r.center().y() : r.center().x() + k * 1e-3, {k, i}});
        }
    }
    std::stable_sort(
        order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, ki] : order) {
        // The cast is unchecked, so sets.bars may hold only BarSeries objects; sets.lines has the
        // same rule for LineSeries.
        const auto &s = static_cast<const BarSeries &>(*sets.bars[ki.first]);
        const QRectF &r = s.geometry().boxes[size_t(ki.second)];
        // A bar of no length leaves its slot empty: no flat faces on the floor.
        if ((sets.horizontal ? r.width() : r.height()) < 0.5)
            continue;
        paintBar(p, s, ki.second, r, d, sets.horizontal);
    }
    // Bar-join lines over the bar tops.
    for (ChartSeries *sp : sets.bars) {
        if (sp->SeriesType() != SeriesClass::BarJoin)
            continue;
        const auto &s = static_cast<const BarSeries &>(*sp);
        if (!s.JoinPen().drawn())
            continue;
        QPolygonF line;
        for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
            const QRectF &r = s.geometry().boxes[size_t(i)];
            // The join runs through the middle of each bar's end: the right edge for horizontal
            // bars, the top edge for columns.
            line << (sets.horizontal ? QPointF(r.right(), r.center().y()) : QPointF(r.center().x(), r.top()));
        }
        p.setPen(penOf(s.JoinPen()));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
    }
    for (ChartSeries *sp : sets.lines) {
        const auto &s = static_cast<const LineSeries &>(*sp);
        const auto &g = s.geometry();
        if (s.LinePen().Visible() && s.LinePen().Width() > 0) {
            QPen pen = penOf(s.LinePen());
            // A line pen without a colour of its own takes the series colour and keeps only its
            // width.
            if (s.LinePen().Color() == kNoColor)
                pen = QPen(toQColor(s.Color()), s.LinePen().Width());
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPolygonF line;
            for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
                // A null point ends the current line and starts a new one, leaving a gap. Values
                // 3, 5, null, 4, 6 give two separate lines.
                if (s.IsNull(i)) {
                    p.drawPolyline(line);
                    line.clear();
                    continue;
                }
                line << g.anchors[size_t(i)];
            }
            p.drawPolyline(line);
        }
        // Pointers come after the line so they cover it. The last index is held to the series' own
        // count, as the layout's range may run past a shorter series.
        paintPointers(p, s, L.firstPoint, std::min(L.lastPoint, s.Count() - 1));
    }
    p.restore();

    if (axes.Visible()) {
        paintAxis(p, axes.Left(), leftTicks, f);
        paintAxis(p, axes.Bottom(), bottomTicks, f);
    }

    // Marks last, over everything.
    for (auto *list : {&sets.bars, &sets.lines}) {
        for (ChartSeries *sp : *list) {
            ChartSeries &s = *sp;
            if (!s.Marks().Visible())
                continue;
            for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
                if (!markShown(s, i))
                    continue;
                // Only the series being animated holds its marks back; the others show theirs
                // throughout.
                if (chart.animatedSeries() == &s && chart.animationFraction() < 1.0)
                    continue;  // marks appear once the series has grown
                const QRect box = s.Marks().Positions().slot(i).rect();
                // A mark set inside its bar needs no arrow to it.
                QPointF from = s.geometry().anchors[size_t(i)];
                bool arrow = true, leader = false;
                OleColor on = kNoColor;
                if (s.isBarFamily()) {
                    // A mark moved off its bar gets a line from the bar's nearest point.
                    const QRectF bar = s.geometry().boxes[size_t(i)];
                    // The mark's centre decides, so a box that sticks out of the bar still counts
                    // as inside. The bar's colour is then handed to paintMark as what lies behind
                    // the mark.
                    const bool inside = bar.contains(QRectF(box).center());
                    arrow = !inside;
                    if (inside)
                        on = s.drawColor(i);
                    const QPointF c = QRectF(box).center();
                    // Clamping the mark's centre to the bar gives the bar's nearest point. For a
                    // bar spanning x 100 to 120 and y 50 to 200, a centre at (160,30) gives
                    // (120,50). std::clamp needs left <= right and top <= bottom.
                    const QPointF near(std::clamp(c.x(), bar.left(), bar.right()),
                        std::clamp(c.y(), bar.top(), bar.bottom()));
                    // Its own place: beside the bar or over its top face, within a line's height.
                    const QRectF reach = bar.adjusted(-box.height() - std::abs(L.depth.x()),
                        -box.height() - s.Marks().ArrowLength() - std::abs(L.depth.y()) - 4,
                        box.height() + std::abs(L.depth.x()) + s.Marks().ArrowLength(),
                        box.height());
                    if (!inside && !reach.intersects(box)) {
                        from = near;
                        // Both flags fall together: when the line would run through another mark,
                        // this one is drawn with neither leader nor arrow.
                        leader = arrow = !crossesMarks(L, QLineF(near, c), box);
                    }
                }
                paintMark(p, s, i, box, from, leader, arrow, on);
            }
        }
    }
}

}  // namespace tallix::chart::detail

// Laying out a chart on axes: the page of points shown, the scales, the plot box and its 3D
// depth, the boxes of the bars and points, and their marks' first places.

#include "platform/chart/ChartLayoutSteps.h"
#include "platform/chart/ChartRenderer.h"

#include <algorithm>
#include <cmath>

namespace tallix::chart::detail {

namespace {

// Rounds the raw step up to 1, 2, 2.5, 5 or 10 times a power of ten, so there are no more steps
// than asked for. A range of 130 with 6 ticks gives 21.7, that is 2.17 times 10, and so a step of
// 25. An empty range returns 1, as it has no logarithm.
double niceStep(double range, int targetTicks)
{
    if (range <= 0 || targetTicks < 1)
        return 1;
    const double raw = range / targetTicks;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / mag;
    double step = 10;
    if (n <= 1)
        step = 1;
    else if (n <= 2)
        step = 2;
    else if (n <= 2.5)
        step = 2.5;
    else if (n <= 5)
        step = 5;
    return step * mag;
}

// The series being animated is scaled by the fraction reached; the others keep their full values.
double grownValue(const ChartModel &chart, const ChartSeries &s, int i)
{
    const double v = s.value(i);
    return chart.animatedSeries() == &s ? v * chart.animationFraction() : v;
}

// Start and end of the stacked segment of point i of bar series k.
std::pair<double, double> barSpan(const ChartModel &chart, const SeriesSets &sets, size_t k, int i)
{
    const ChartSeries &s = *sets.bars[k];
    const double v = grownValue(chart, s, i);
    // Bars that are not stacked start at zero, whatever the other series hold.
    if (!stacked(sets.multiBar))
        return {0.0, v};
    // The base adds up the signed values of the series before k, the total the sizes of all of
    // them. At 100 percent stacking, values 20 and 30 put the second segment from 20/50 to 50/50,
    // that is 40 to 100.
    double base = 0, total = 0;
    for (size_t j = 0; j < sets.bars.size(); ++j) {
        const ChartSeries &o = *sets.bars[j];
        // A series that is shorter or has no value at this point adds nothing to the stack.
        if (i >= o.Count() || o.IsNull(i))
            continue;
        const double ov = grownValue(chart, o, i);
        total += std::abs(ov);
        if (j < k)
            base += ov;
    }
    if (sets.multiBar == int(MultiBar::Stacked100)) {
        // With nothing but zeros there is no share to work out, and dividing by the total would
        // fail.
        if (total <= 0)
            return {0.0, 0.0};
        return {base / total * 100.0, (base + v) / total * 100.0};
    }
    return {base, base + v};
}

QSizeF labelExtent(const ChartAxis &axis, const std::vector<Tick> &ticks)
{
    QSizeF ext(0, 0);
    if (!axis.Visible() || !axis.Labels().Visible())
        return ext;
    for (const Tick &t : ticks) {
        QSizeF s = textSize(*t.font, wrapped(axis.Labels(), t.text));
        if (axis.Labels().Angle() % 180 == 90)
            s.transpose();
        else if (axis.Labels().Angle() != 0) {
            // The upright box around the turned text: a label of 100 by 20 at 30 degrees needs
            // about 96.6 by 67.3.
            const double a = axis.Labels().Angle() * kPi / 180;
            s = QSizeF(std::abs(s.width() * std::cos(a)) + std::abs(s.height() * std::sin(a)),
                std::abs(s.width() * std::sin(a)) + std::abs(s.height() * std::cos(a)));
        }
        ext = ext.expandedTo(s);
    }
    return ext;
}

// Sets the ends and increment of the scale but not its pixels, which setPixels() adds. For bars
// with values 0 to 47 on an upright axis of 300 pixels and an 11 pixel font, the spacing is 35.2,
// the target 8 ticks, the step 10, and the scale runs from 0 to 50.
void fixScale(ChartAxis &axis, double dataMin, double dataMax, double pixels, bool isCategory, bool forBars,
    int fontPixels)
{
    ChartAxis::Scale &sc = axis.scale();
    double lo = axis.AutomaticMinimum() ? dataMin : axis.Minimum();
    double hi = axis.AutomaticMaximum() ? dataMax : axis.Maximum();
    if (hi < lo)
        std::swap(hi, lo);
    double inc = axis.Increment();
    if (isCategory) {
        if (inc <= 0)
            inc = 1;
    } else {
        // Labels across need more room than labels stacked up.
        const double spacing = fontPixels * (axis.isHorizontal() ? 6.0 : 3.2);
        const int target = std::max(2, int(pixels / std::max(24.0, spacing)));
        const double step = niceStep(hi - lo > 0 ? hi - lo : std::max(1.0, std::abs(hi)), target);
        // An increment set on the axis is kept for the ticks, but the automatic ends are still
        // rounded to the step worked out here.
        if (inc <= 0)
            inc = step;
        // The small allowance keeps a maximum that is already a multiple of the step from moving
        // up a whole step through rounding error.
        if (axis.AutomaticMaximum() && hi > lo)
            hi = std::ceil(hi / step - 1e-9) * step;
        // Bars stand on zero; lines and points start a step below their lowest value.
        if (axis.AutomaticMinimum() && (lo < 0 || !forBars)) {
            // With a step of 10, lines whose lowest value is 23 start at 20. A lowest value of
            // exactly 20 would lie on the edge, so it starts at 10.
            const double floored = std::floor(lo / step + 1e-9) * step;
            lo = (!forBars && floored == lo && hi > lo) ? lo - step : floored;
        }
    }
    // A range without width is opened up, because later conversions divide by it.
    if (hi <= lo)
        hi = lo + (isCategory ? 1 : std::max(1.0, inc));
    // Keep the label count sane whatever increment was asked for.
    while ((hi - lo) / inc > 200)
        inc *= 2;
    sc.minimum = lo;
    sc.maximum = hi;
    sc.increment = inc;
}

// Screen y grows downwards, so an upright axis starts at the bottom of the plot. Inverting swaps
// the two ends, and Scale::pixel() needs no special case for it.
void setPixels(ChartAxis &axis, const QRectF &plot)
{
    ChartAxis::Scale &sc = axis.scale();
    if (axis.isHorizontal()) {
        sc.startPixel = axis.Inverted() ? plot.right() : plot.left();
        sc.endPixel = axis.Inverted() ? plot.left() : plot.right();
    } else {
        sc.startPixel = axis.Inverted() ? plot.top() : plot.bottom();
        sc.endPixel = axis.Inverted() ? plot.bottom() : plot.top();
    }
    sc.valid = true;
}
}  // namespace

// Works in a fixed order: page, data ranges, a rough scale to measure the labels, the plot and its
// depth, the final value scale with room for marks, then the boxes and marks. Each step reads what
// the earlier ones left in the axes' scales. Results go to L, to the scales, and to the geometry
// and mark positions of each series.
void layoutAxes(ChartModel &chart, SeriesSets &sets, QRect area, ChartModel::Layout &L)
{
    ChartAxes &axes = chart.Axis();
    // Horizontal bars swap the roles: values run along the bottom axis and categories up the left
    // one.
    ChartAxis &valueAxis = sets.horizontal ? axes.Bottom() : axes.Left();
    ChartAxis &catAxis = sets.horizontal ? axes.Left() : axes.Bottom();
    const bool anyBars = !sets.bars.empty();

    // Page of points shown.
    int maxCount = 0;
    for (ChartSeries *s : sets.bars)
        maxCount = std::max(maxCount, s->Count());
    for (ChartSeries *s : sets.lines)
        maxCount = std::max(maxCount, s->Count());
    const ChartPage &page = chart.Page();
    const int per = page.MaxPointsPerPage();
    L.firstPoint = 0;
    L.lastPoint = maxCount - 1;
    bool paged = false;
    if (per > 0 && maxCount > per) {
        paged = true;
        // The current page counts from 1 and is held within the pages there are. Page 3 of 25
        // points at 10 a page shows indexes 20 to 24.
        L.firstPoint = (std::clamp(page.Current(), 1, page.Count()) - 1) * per;
        L.lastPoint = std::min(L.firstPoint + per, maxCount) - 1;
    }

    // Data ranges.
    double vMin = 0, vMax = 0, cMin = 0, cMax = 0;
    bool anyValue = false, anyCat = false;
    // The first value sets both ends, so the starting zeros do not count as data: points from 40
    // to 60 give 40 to 60.
    auto takeValue = [&](double v) {
        if (!anyValue) {
            vMin = vMax = v;
            anyValue = true;
        }
        vMin = std::min(vMin, v);
        vMax = std::max(vMax, v);
    };
    auto takeCat = [&](double c) {
        if (!anyCat) {
            cMin = cMax = c;
            anyCat = true;
        }
        cMin = std::min(cMin, c);
        cMax = std::max(cMax, c);
    };
    for (size_t k = 0; k < sets.bars.size(); ++k) {
        ChartSeries &s = *sets.bars[k];
        for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
            // Taken before the null test, so an empty bar keeps its place on the category axis. A
            // null point of a line, below, widens neither range.
            takeCat(s.position(i));
            if (s.IsNull(i))
                continue;
            // Both ends of the segment count, as a negative bar or a stacked one may reach
            // furthest at either.
            const auto [a, b] = barSpan(chart, sets, k, i);
            takeValue(a);
            takeValue(b);
            // The full value, so a growing series does not rescale the axis as it grows.
            if (chart.animatedSeries() == &s)
                takeValue(
                    stacked(sets.multiBar) ? b / std::max(chart.animationFraction(), 0.01) : s.value(i));
        }
    }
    for (ChartSeries *s : sets.lines) {
        for (int i = L.firstPoint; i <= L.lastPoint && i < s->Count(); ++i) {
            if (s->IsNull(i))
                continue;
            takeCat(s->position(i));
            // The full value is taken here, though the points are drawn at their grown value, so
            // the axis stays still while a line grows.
            takeValue(s->value(i));
        }
    }
    // Bars are drawn from zero, so zero must be in the range: values 40 to 60 become 0 to 60.
    if (anyBars) {
        vMin = std::min(vMin, 0.0);
        vMax = std::max(vMax, 0.0);
    }
    if (!anyValue) {
        vMin = 0;
        vMax = 1;
    }
    if (!anyCat) {
        cMin = 0;
        cMax = std::max(0, maxCount - 1);
    }
    // Half a category on each side lets the first and last bar show whole: positions 0 to 4 give
    // -0.5 to 4.5. A single point without bars gets one unit on each side, which puts it in the
    // middle.
    if (anyBars) {
        cMin -= 0.5;
        cMax += 0.5;
    } else if (cMax == cMin) {
        cMin -= 1;
        cMax += 1;
    } else {
        // Room for the end points' pointers.
        const double pad = (cMax - cMin) * 0.04;
        cMin -= pad;
        cMax += pad;
    }
    // A page replaces the range found above. For indexes 20 to 24 at 10 a page it ends at 24.5, or
    // at 29.5 with ScaleLastPage, which leaves the missing places empty and keeps the bars as wide
    // as on a full page.
    if (paged) {
        cMin = L.firstPoint - 0.5;
        cMax = (page.ScaleLastPage() ? L.firstPoint + per - 1 : L.lastPoint) + 0.5;
    }

    // Titles and labels take room outside the plot.
    const ChartAxis *leftAxis = &axes.Left();
    const ChartAxis *bottomAxis = &axes.Bottom();
    const bool showAxes = axes.Visible();
    auto titleRoom = [](const ChartAxis &a) {
        return a.Visible() && a.Title().drawn() ? textSize(a.Title().Font(), a.Title().Caption()).height() + 8
                                                : 0.0;
    };
    const int valueFontPx = valueAxis.Labels().Font().qfont().pixelSize();
    // First pass for the scale, with the whole area as the length.
    const double roughLength = sets.horizontal ? area.width() * 0.8 : area.height() * 0.8;
    // Set directly, since fixScale() would let a minimum or maximum set on the axis override the
    // page.
    if (paged) {
        catAxis.scale().minimum = cMin;
        catAxis.scale().maximum = cMax;
        catAxis.scale().increment = 1;
    } else {
        fixScale(catAxis, cMin, cMax, 0, true, anyBars, 0);
    }
    fixScale(valueAxis, vMin, vMax, roughLength, false, anyBars, valueFontPx);
    // The scales need pixels to measure labels; the labels decide the pixels: measure with
    // the first scale, which is close enough for the sizes of the texts.
    const std::vector<Tick> leftTicks = ticksOf(*leftAxis, sets, leftAxis == &catAxis);
    const std::vector<Tick> bottomTicks = ticksOf(*bottomAxis, sets, bottomAxis == &catAxis);
    const QSizeF leftExt = labelExtent(*leftAxis, leftTicks);
    const QSizeF bottomExt = labelExtent(*bottomAxis, bottomTicks);
    double leftRoom = 0, bottomRoom = 0;
    if (showAxes && leftAxis->Visible()) {
        // A fixed label size wins over the measured one. Labels 24 pixels wide with no title drawn
        // take 34.
        leftRoom = (leftAxis->Labels().Size() > 0 ? leftAxis->Labels().Size() : leftExt.width()) + 10
            + titleRoom(*leftAxis);
    }
    if (showAxes && bottomAxis->Visible()) {
        double h = bottomAxis->Labels().Size() > 0 ? bottomAxis->Labels().Size() : bottomExt.height();
        // Alternating labels stand in two rows.
        if (bottomAxis->Labels().Alternate())
            h *= 2;
        bottomRoom = h + 10 + titleRoom(*bottomAxis);
    }
    QRectF plot(area.left() + leftRoom, area.top(), area.width() - leftRoom, area.height() - bottomRoom);
    // Half a label of room where the end labels stick out.
    plot.adjust(0, leftExt.height() / 2, -std::min(bottomExt.width() / 2, 30.0), 0);

    // 3D box.
    QPointF depth(0, 0);
    if (chart.Aspect().View3D() && (anyBars || !sets.lines.empty())) {
        // A plot of 400 by 300 at 50 percent starts with a depth of 300 * 0.5 * 0.28 = 42. Ten
        // categories of upright bars give slots of 40, which limit it to 32.
        double d = std::min(plot.width(), plot.height()) * std::clamp(chart.Aspect().Chart3DPercent(), 0, 100)
            / 100.0 * 0.28;
        // Deep boxes behind many thin bars look like slabs: keep the depth near a bar's width.
        const double categories = std::max(1.0, std::abs(catAxis.scale().maximum - catAxis.scale().minimum));
        const double across = sets.horizontal ? plot.height() : plot.width();
        // Keeping the angle between 10 and 80 degrees keeps its sine well above zero, and the
        // depth of horizontal bars is divided by that sine.
        const double a = std::clamp(chart.Aspect().OrthoAngle(), 10, 80) * kPi / 180;
        if (anyBars) {
            const double slot = across / categories;
            d = std::min(d, slot * 0.8);
            if (sets.horizontal) {
                // The top face of a bar stays clear of the bar above it.
                const auto &first = static_cast<const BarSeries &>(*sets.bars.front());
                double thickness = slot * std::clamp(first.BarWidthPercent(), 1, 100) / 100.0;
                if (!first.AutoBarSize() && first.BarWidth() > 0)
                    thickness = first.BarWidth();
                // With a slot of 40 and bars at 70 percent, the gap is 12 and the top face may
                // rise 7.2, six tenths of it. Bars that fill their slot still count as leaving 12
                // percent, so some depth remains.
                const double gap = std::max(slot - thickness, slot * 0.12);
                d = std::min(d, gap * 0.6 / std::sin(a));
            }
        }
        depth = QPointF(d * std::cos(a), d * std::sin(a));
    }
    // The box recedes up and to the right, so the front face gives up its top and right strips to
    // the depth.
    QRectF front = plot.adjusted(0, depth.y(), -depth.x(), 0);

    // Room above (or right of) the tallest bar for its mark.
    std::vector<ChartSeries *> marked = sets.bars;
    marked.insert(marked.end(), sets.lines.begin(), sets.lines.end());
    const QSizeF markRoom = maxMarkSize(marked, L.firstPoint, L.lastPoint);
    double room = sets.horizontal ? markRoom.width() : markRoom.height();
    // The category axis needs its pixels now, because the slot widths below are read from it.
    setPixels(catAxis, front);
    setPixels(valueAxis, front);
    // Columns side by side narrower than their marks: the marks of one category are stacked
    // (below), so the tallest may need the room of several.
    const int sideBars = int(sets.bars.size());
    if (!sets.horizontal && sets.multiBar == int(MultiBar::Side) && sideBars > 1 && room > 0) {
        const auto &first = static_cast<const BarSeries &>(*sets.bars.front());
        const double slotPx = std::abs(catAxis.scale().pixel(1) - catAxis.scale().pixel(0));
        const double barPx = slotPx * std::clamp(first.BarWidthPercent(), 1, 100) / 100.0 / sideBars;
        // Three bars of 20 pixels with marks 52 wide: (52 - 12) / 20 gives 2, so room for two
        // marks is kept. It is never more than one mark for each series.
        if (barPx > 0 && markRoom.width() - 12 > barPx)
            room *= std::min(sideBars, int(std::ceil((markRoom.width() - 12) / barPx)));
    } else if (!sets.horizontal && !sets.bars.empty() && room > 0) {
        // Marks wider than a category take turns in two rows.
        const double slotPx = std::abs(catAxis.scale().pixel(1) - catAxis.scale().pixel(0));
        // The second row is granted if both rows fit in 40 percent of the height: on 200 pixels
        // marks of 30 get it, marks of 45 do not.
        if (markRoom.width() - 8 > slotPx && room * 2 <= front.height() * 0.4)
            room *= 2;
    }
    // The second pass uses the true length, which may allow a different number of ticks than the
    // rough one did.
    fixScale(
        valueAxis, vMin, vMax, sets.horizontal ? front.width() : front.height(), false, anyBars, valueFontPx);
    setPixels(valueAxis, front);
    // A maximum set by the user is left alone, even if the marks then have little room.
    if (room > 0 && valueAxis.AutomaticMaximum() && !valueAxis.Inverted()) {
        ChartAxis::Scale &sc = valueAxis.scale();
        const double step = sc.increment;
        // Each added step moves the tallest value away from the edge. On 200 pixels, with a scale
        // of 0 to 50 and a value of 47, 12 pixels are free; with a maximum of 60 there are 43,
        // enough for a mark of 30. The limit of 40 rounds ends the search when the room cannot be
        // had.
        for (int guard = 0; guard < 40 && vMax > 0; ++guard) {
            const double px = sc.pixel(vMax);
            const double free = sets.horizontal ? front.right() - px : px - front.top();
            if (free >= room + depth.y() * 0.5)
                break;
            sc.maximum += step;
        }
    }
    L.plot = front.toAlignedRect();
    L.depth = depth;
    // These two get the pixel ends of the plot; their minimum and maximum are not set here.
    for (ChartAxis *other : {&axes.Right(), &axes.Top()})
        setPixels(*other, front);

    // Bars.
    const ChartAxis::Scale &vs = valueAxis.scale();
    const ChartAxis::Scale &cs = catAxis.scale();
    const double slot = std::abs(cs.pixel(1) - cs.pixel(0));
    const int sideCount = int(sets.bars.size());
    const bool side = sets.multiBar == int(MultiBar::Side) && sideCount > 1;
    for (size_t k = 0; k < sets.bars.size(); ++k) {
        auto &s = static_cast<BarSeries &>(*sets.bars[k]);
        auto &g = s.geometry();
        const int n = s.Count();
        // Sized for every point of the series, not just the page, so that a point's index is also
        // its index in both lists.
        g.boxes.assign(size_t(n), QRectF());
        g.anchors.assign(size_t(n), QPointF());
        const double group = slot * std::clamp(s.BarWidthPercent(), 1, 100) / 100.0;
        // With a slot of 60 and 80 percent, two series share 48 pixels: each is 24 wide, the first
        // starting 24 left of the category's middle and the second at the middle. Bars that are
        // not side by side are centred with half their own width.
        double w = side ? group / sideCount : group;
        if (!s.AutoBarSize() && s.BarWidth() > 0)
            w = s.BarWidth();
        const double offset = side ? -group / 2 + double(k) * (group / sideCount) : -w / 2;
        const double shift = w * s.OffsetPercent() / 100.0;
        for (int i = 0; i < n; ++i) {
            const auto [a, b] = barSpan(chart, sets, k, i);
            const double c = cs.pixel(s.position(i)) + offset + shift;
            // The foot of the bar is held within the scale: on an axis starting at 20, a bar from
            // zero begins at the plot's edge instead of far outside it.
            const double p0
                = vs.pixel(std::clamp(a, std::min(vs.minimum, vs.maximum), std::max(vs.minimum, vs.maximum)));
            const double p1 = vs.pixel(b);
            QRectF r;
            if (sets.horizontal) {
                // The category axis runs upwards: the bar's top edge is the smaller y.
                const double top = std::min(c, c + w), bottom = std::max(c, c + w);
                r = QRectF(QPointF(std::min(p0, p1), top), QPointF(std::max(p0, p1), bottom));
                g.anchors[size_t(i)] = QPointF(p1, r.top());
            } else {
                r = QRectF(QPointF(c, std::min(p0, p1)), QPointF(c + w, std::max(p0, p1)));
                g.anchors[size_t(i)] = QPointF(r.left(), p1);
            }
            g.boxes[size_t(i)] = r;
            ChartMarkPosition &mp = s.Marks().Positions().slot(i);
            // A mark with a custom position keeps it through each new layout.
            if (mp.Custom())
                continue;
            if (!markShown(s, i) || i < L.firstPoint || i > L.lastPoint) {
                // A mark that is not shown shrinks to an empty rectangle at its anchor, so no
                // place from an earlier layout is left behind.
                mp.place(QRect(g.anchors[size_t(i)].toPoint(), QSize(0, 0)));
                continue;
            }
            const QSizeF ts = textSize(markFont(s, i), ChartRenderer::markText(s, i));
            const double dz = s.DepthPercent() / 100.0;
            const int len = s.Marks().ArrowLength();
            // A bar that runs backwards gets its mark beyond its far end: below a column, or left
            // of a horizontal bar. For a rising column with its top at 120, a full depth of 10 and
            // an arrow of 8, the tip is at 120 - 10 - 4 = 106.
            const bool negative = b < a;
            if (sets.horizontal) {
                const QPointF tip(negative ? r.left() - len : r.right() + depth.x() * dz + len * 0.5,
                    r.center().y() - depth.y() * dz * 0.5);
                mp.place(markRectAt(ts, tip, negative ? 3 : 1, s.Marks().Transparent()));
            } else {
                // Above the back edge of the top face, so the text never sits on the bar.
                const QPointF tip(r.center().x() + depth.x() * dz * 0.5,
                    negative ? r.bottom() + len : r.top() - depth.y() * dz - len * 0.5);
                mp.place(markRectAt(ts, tip, negative ? 2 : 0, s.Marks().Transparent()));
            }
        }
    }
    // Done after the loop, when the marks of all the side-by-side series have their first places.
    if (side && !sets.horizontal)
        unstackSideMarks(sets.bars, L.firstPoint, L.lastPoint);

    // Lines and points.
    for (ChartSeries *sp : sets.lines) {
        // The cast is unchecked, so whoever fills the sets must put nothing but line series in
        // this list, as with bar series in the one above.
        auto &s = static_cast<LineSeries &>(*sp);
        auto &g = s.geometry();
        const int n = s.Count();
        g.boxes.assign(size_t(n), QRectF());
        g.anchors.assign(size_t(n), QPointF());
        const ChartAxis &xAxis = axes.Bottom();
        const ChartAxis &yAxis = axes.Left();
        // Points drawn along with horizontal bars swap their coordinates, so they follow the same
        // two axes.
        const bool vertical = !sets.horizontal;
        for (int i = 0; i < n; ++i) {
            const double v = grownValue(chart, s, i);
            const double pos = s.position(i);
            const QPointF pt = vertical ? QPointF(xAxis.scale().pixel(pos), yAxis.scale().pixel(v))
                                        : QPointF(xAxis.scale().pixel(v), yAxis.scale().pixel(pos));
            g.anchors[size_t(i)] = pt;
            // The pointer sizes count from the centre: 4 by 4 makes a box of 8 by 8 around the
            // point.
            const double hx = s.Pointer().HorizSize(), hy = s.Pointer().VertSize();
            g.boxes[size_t(i)] = QRectF(pt.x() - hx, pt.y() - hy, 2 * hx, 2 * hy);
            ChartMarkPosition &mp = s.Marks().Positions().slot(i);
            if (mp.Custom())
                continue;
            if (!markShown(s, i)) {
                mp.place(QRect(pt.toPoint(), QSize(0, 0)));
                continue;
            }
            const QSizeF ts = textSize(markFont(s, i), ChartRenderer::markText(s, i));
            // A visible pointer 4 high with an arrow of 10 lifts the mark by 14; without the
            // pointer it is 10.
            const double lift = (s.Pointer().Visible() ? hy : 0) + s.Marks().ArrowLength();
            mp.place(markRectAt(ts, QPointF(pt.x(), pt.y() - lift), 0, s.Marks().Transparent()));
        }
    }
    // While a series is growing, the marks keep their first places; they are settled when the
    // animation is over.
    if (!chart.animatedSeries()) {
        // Marks may use the chart's margins, but keep off the axes' labels where they are
        // shown, and off the titles, the legend and the annotations.
        auto labelled = [&](const ChartAxis &a) {
            return showAxes && a.Visible() && a.Labels().Visible();
        };
        const QRect whole(QPoint(0, 0), L.size);
        const QRect markArea(QPoint(labelled(axes.Left()) ? L.plot.left() : whole.left(), whole.top()),
            QPoint(whole.right(), labelled(axes.Bottom()) ? L.plot.bottom() : whole.bottom()));
        std::vector<QRect> covered = annotationBoxes(chart);
        // The titles' bounds, the legend's rectangle and L.size are read but not set here, so they
        // must be laid out before the axes. Empty rectangles are left out, as they cover nothing.
        for (const QRect &r : {chart.Header().bounds().rect(), chart.Foot().bounds().rect(), L.legendRect}) {
            if (!r.isEmpty())
                covered.push_back(r);
        }
        settleAxisMarks(sets, markArea, covered, L.firstPoint, L.lastPoint);
    }
}

}  // namespace tallix::chart::detail

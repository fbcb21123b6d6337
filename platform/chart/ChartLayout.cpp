#include "platform/chart/ChartDrawing.h"
#include "platform/chart/ChartRenderer.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

// The layout pass: where the axes, bars, slices, marks, legend and texts of a chart go, written
// back into the chart so that its position members can report them.

namespace tallix::chart {

using namespace detail;

namespace {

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

double grownValue(const ChartModel &chart, const ChartSeries &s, int i)
{
    const double v = s.value(i);
    return chart.animatedSeries() == &s ? v * chart.animationFraction() : v;
}

bool stacked(int multiBar)
{
    return multiBar == int(MultiBar::Stacked) || multiBar == int(MultiBar::Stacked100);
}

// Start and end of the stacked segment of point i of bar series k.
std::pair<double, double> barSpan(const ChartModel &chart, const SeriesSets &sets, size_t k, int i)
{
    const ChartSeries &s = *sets.bars[k];
    const double v = grownValue(chart, s, i);
    if (!stacked(sets.multiBar))
        return {0.0, v};
    double base = 0, total = 0;
    for (size_t j = 0; j < sets.bars.size(); ++j) {
        const ChartSeries &o = *sets.bars[j];
        if (i >= o.Count() || o.IsNull(i))
            continue;
        const double ov = grownValue(chart, o, i);
        total += std::abs(ov);
        if (j < k)
            base += ov;
    }
    if (sets.multiBar == int(MultiBar::Stacked100)) {
        if (total <= 0)
            return {0.0, 0.0};
        return {base / total * 100.0, (base + v) / total * 100.0};
    }
    return {base, base + v};
}

QRect markRectAt(const QSizeF &size, const QPointF &anchor, int side, bool transparent)
{
    // side: 0 above the anchor, 1 right of it, 2 below, 3 left; boxes get a little padding.
    const double padX = transparent ? 2 : 6, padY = transparent ? 1 : 3;
    const double w = size.width() + 2 * padX, h = size.height() + 2 * padY;
    QRectF r;
    switch (side) {
    case 1:
        r = QRectF(anchor.x(), anchor.y() - h / 2, w, h);
        break;
    case 2:
        r = QRectF(anchor.x() - w / 2, anchor.y(), w, h);
        break;
    case 3:
        r = QRectF(anchor.x() - w, anchor.y() - h / 2, w, h);
        break;
    default:
        r = QRectF(anchor.x() - w / 2, anchor.y() - h, w, h);
    }
    return r.toAlignedRect();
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
            const double a = axis.Labels().Angle() * kPi / 180;
            s = QSizeF(std::abs(s.width() * std::cos(a)) + std::abs(s.height() * std::sin(a)),
                std::abs(s.width() * std::sin(a)) + std::abs(s.height() * std::cos(a)));
        }
        ext = ext.expandedTo(s);
    }
    return ext;
}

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
        if (inc <= 0)
            inc = step;
        if (axis.AutomaticMaximum() && hi > lo)
            hi = std::ceil(hi / step - 1e-9) * step;
        // Bars stand on zero; lines and points start a step below their lowest value.
        if (axis.AutomaticMinimum() && (lo < 0 || !forBars)) {
            const double floored = std::floor(lo / step + 1e-9) * step;
            lo = (!forBars && floored == lo && hi > lo) ? lo - step : floored;
        }
    }
    if (hi <= lo)
        hi = lo + (isCategory ? 1 : std::max(1.0, inc));
    // Keep the label count sane whatever increment was asked for.
    while ((hi - lo) / inc > 200)
        inc *= 2;
    sc.minimum = lo;
    sc.maximum = hi;
    sc.increment = inc;
}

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

// Marks of columns standing side by side that would overlap: each is moved away from the
// marks of the columns to its left (up above positive columns, down below negative ones).
void unstackSideMarks(const std::vector<ChartSeries *> &bars, int first, int last)
{
    const int points = bars.empty() ? 0 : bars.front()->Count();
    for (int i = std::max(0, first); i <= last && i < points; ++i) {
        std::vector<QRect> placed;
        for (ChartSeries *s : bars) {
            if (i >= s->Count() || !s->Marks().Visible() || !markShown(*s, i))
                continue;
            ChartMarkPosition &mp = s->Marks().Positions().slot(i);
            QRect r = mp.rect();
            if (mp.Custom() || r.isEmpty())
                continue;
            const bool down = s->value(i) < 0;
            for (bool moved = true; moved;) {
                moved = false;
                for (const QRect &p : placed) {
                    if (!r.intersects(p))
                        continue;
                    r.moveTop(down ? p.bottom() + 2 : p.top() - r.height() - 1);
                    moved = true;
                }
            }
            mp.place(r);
            placed.push_back(r);
        }
    }
}

QSizeF maxMarkSize(const std::vector<ChartSeries *> &series, int first, int last)
{
    QSizeF m(0, 0);
    for (const ChartSeries *s : series) {
        if (!s->Marks().Visible())
            continue;
        for (int i = std::max(0, first); i <= last && i < s->Count(); ++i) {
            if (!markShown(*s, i))
                continue;
            const QSizeF t = textSize(markFont(*s, i), ChartRenderer::markText(*s, i));
            m = m.expandedTo(QSizeF(t.width() + 12, t.height() + 6 + s->Marks().ArrowLength()));
        }
    }
    return m;
}

// The marks the layout placed itself (shown, not custom), for moving them apart.
struct PlacedMark
{
    ChartSeries *series;
    int point;
    QRect rect;
    QPointF anchor;
};

std::vector<PlacedMark> placedMarks(const std::vector<ChartSeries *> &series, int first, int last)
{
    std::vector<PlacedMark> out;
    for (ChartSeries *s : series) {
        if (!s->Marks().Visible())
            continue;
        for (int i = std::max(0, first); i <= last && i < s->Count(); ++i) {
            ChartMarkPosition &mp = s->Marks().Positions().slot(i);
            if (mp.Custom() || !markShown(*s, i) || mp.rect().isEmpty())
                continue;
            const auto &anchors = s->geometry().anchors;
            out.push_back({s, i, mp.rect(), size_t(i) < anchors.size() ? anchors[size_t(i)] : QPointF()});
        }
    }
    return out;
}

// The order in which marks claim room: kept marks first, then the larger values.
bool claimsFirst(const PlacedMark &a, const PlacedMark &b)
{
    const bool ka = a.series->Marks().kept(a.point), kb = b.series->Marks().kept(b.point);
    if (ka != kb)
        return ka;
    const double va = std::abs(a.series->value(a.point)), vb = std::abs(b.series->value(b.point));
    if (va != vb)
        return va > vb;
    return a.point < b.point;
}

// A mark left out for want of room: no box, at its anchor.
void leaveOut(const PlacedMark &m)
{
    m.series->Marks().Positions().slot(m.point).place(QRect(m.anchor.toPoint(), QSize(0, 0)));
}

// r moved the least into bounds; unchanged when it is larger than bounds that way.
QRect within(QRect r, const QRect &bounds)
{
    if (r.width() <= bounds.width())
        r.moveLeft(std::clamp(r.left(), bounds.left(), bounds.right() + 1 - r.width()));
    if (r.height() <= bounds.height())
        r.moveTop(std::clamp(r.top(), bounds.top(), bounds.bottom() + 1 - r.height()));
    return r;
}

// Pie marks that would overlap are spread up and down their side of the pie, clear of the
// pie, with leader lines back to their slices; marks with no room left on their side at all
// are left out, the smallest first and never a kept one.
void spreadPieMarks(PieSeries &pie, const QRect &area, double thick)
{
    const auto &g = pie.geometry();
    std::vector<PlacedMark> marks = placedMarks({&pie}, 0, pie.Count() - 1);
    const double len = pie.Marks().ArrowLength() + 4;
    constexpr int kGap = 2;
    // Marks above and below the pie that reach across its middle keep to their own side when
    // they meet a mark of the other side.
    const double cx = g.centre.x();
    for (PlacedMark &a : marks) {
        for (PlacedMark &b : marks) {
            if (a.anchor.x() < cx || b.anchor.x() >= cx || !a.rect.intersects(b.rect))
                continue;
            a.rect.moveLeft(std::max(a.rect.left(), int(std::ceil(cx)) + 1));
            b.rect.moveRight(std::min(b.rect.right(), int(std::floor(cx)) - 1));
        }
    }
    for (const bool right : {false, true}) {
        std::vector<PlacedMark> side;
        for (const PlacedMark &m : marks) {
            if ((m.anchor.x() >= g.centre.x()) == right)
                side.push_back(m);
        }
        if (side.empty())
            continue;
        // Left out until the rest fit one above another.
        auto height = [&] {
            int h = 0;
            for (const PlacedMark &m : side)
                h += m.rect.height() + kGap;
            return h - kGap;
        };
        while (height() > area.height() && side.size() > 1) {
            auto smallest = std::min_element(
                side.begin(), side.end(), [](const auto &a, const auto &b) { return claimsFirst(b, a); });
            if (smallest->series->Marks().kept(smallest->point))
                break;
            leaveOut(*smallest);
            side.erase(smallest);
        }
        std::sort(side.begin(), side.end(), [](const auto &a, const auto &b) {
            return a.rect.center().y() < b.rect.center().y();
        });
        bool overlap = false;
        for (const PlacedMark &m : side)
            pie.Marks().Positions().slot(m.point).place(m.rect);
        for (size_t k = 1; k < side.size(); ++k)
            overlap = overlap || side[k].rect.intersects(side[k - 1].rect);
        for (const PlacedMark &m : side)
            overlap = overlap || !area.contains(m.rect);
        if (!overlap)
            continue;
        std::vector<int> tops;
        for (const PlacedMark &m : side)
            tops.push_back(m.rect.top());
        // Down from the top, then back up from the bottom.
        int floor = area.top();
        for (size_t k = 0; k < side.size(); ++k) {
            tops[k] = std::max(tops[k], floor);
            floor = tops[k] + side[k].rect.height() + kGap;
        }
        int ceiling = area.bottom() + 1;
        for (size_t k = side.size(); k-- > 0;) {
            tops[k] = std::min(tops[k], ceiling - side[k].rect.height());
            ceiling = tops[k] - kGap;
        }
        for (size_t k = 0; k < side.size(); ++k) {
            QRect r = side[k].rect;
            const bool moved = tops[k] != r.top();
            r.moveTop(tops[k]);
            if (moved) {
                // Beside the pie's outline at the mark's height, on the slice's side.
                const double cy = g.centre.y();
                const double dy
                    = r.bottom() < cy ? cy - r.bottom() : (r.top() > cy + thick ? r.top() - cy - thick : 0);
                const double ry = g.yRadius + len, rx = g.xRadius + len;
                const double reach = dy >= ry ? 0 : rx * std::sqrt(1 - (dy / ry) * (dy / ry));
                if (right)
                    r.moveLeft(int(std::ceil(g.centre.x() + reach)));
                else
                    r.moveRight(int(std::floor(g.centre.x() - reach)));
            }
            r = within(r, area);
            pie.Marks().Positions().slot(side[k].point).place(r);
        }
    }
    // Whatever still meets another mark (a crowded side against the other) is left out, the
    // smaller first.
    marks = placedMarks({&pie}, 0, pie.Count() - 1);
    std::stable_sort(marks.begin(), marks.end(), claimsFirst);
    std::vector<QRect> placed;
    for (const PlacedMark &m : marks) {
        const bool free = std::none_of(
            placed.begin(), placed.end(), [&](const QRect &p) { return p.intersects(m.rect); });
        if (free || m.series->Marks().kept(m.point))
            placed.push_back(m.rect);
        else
            leaveOut(m);
    }
}

// Marks of bars and points that would overlap each other, a bar or the chart's edge are moved:
// stacked segments take theirs inside when it fits, others go up a row (right, for bars
// across) until one is free. A mark with no free place is left out, the smallest values first
// and never a kept one.
// area: where marks may go, clear of the axes' labels; covered: boxes drawn over the chart
// (annotations) that no mark may lie under.
void settleAxisMarks(
    const SeriesSets &sets, const QRect &area, const std::vector<QRect> &covered, int first, int last)
{
    std::vector<ChartSeries *> all = sets.bars;
    all.insert(all.end(), sets.lines.begin(), sets.lines.end());
    std::vector<PlacedMark> marks = placedMarks(all, first, last);
    std::stable_sort(marks.begin(), marks.end(), claimsFirst);
    const bool isStacked = stacked(sets.multiBar) && sets.bars.size() > 1;
    // The bars a moved mark keeps off.
    std::vector<std::pair<QRectF, int>> bars;
    for (ChartSeries *s : sets.bars) {
        const auto &boxes = s->geometry().boxes;
        for (int i = std::max(0, first); i <= last && i < int(boxes.size()); ++i) {
            if (!s->IsNull(i) && boxes[size_t(i)].width() >= 0.5 && boxes[size_t(i)].height() >= 0.5)
                bars.push_back({boxes[size_t(i)], i});
        }
    }
    std::vector<QRect> placed = covered;
    auto free = [&](const QRect &r, const PlacedMark &m, bool moved) {
        if (!area.contains(r))
            return false;
        for (const QRect &p : placed) {
            if (r.intersects(p))
                return false;
        }
        if (moved) {
            for (const auto &[box, point] : bars) {
                if ((isStacked || point != m.point) && QRectF(r).intersects(box))
                    return false;
            }
        }
        return true;
    };
    for (const PlacedMark &m : marks) {
        const bool isBar = m.series->isBarFamily();
        const QRect natural = m.rect;
        std::vector<std::pair<QRect, bool>> candidates;
        std::vector<std::pair<QRect, bool>> aside;  // beside a stacked segment, tried after its top
        if (isBar && isStacked) {
            const QRectF seg = m.series->geometry().boxes[size_t(m.point)];
            QRect inside = natural;
            inside.moveCenter(seg.center().toPoint());
            if (seg.height() >= inside.height() && seg.width() >= inside.width())
                candidates.push_back({inside, false});
            // A segment too small for its mark has it beside the column, level with it.
            QRect beside = natural;
            beside.moveCenter(seg.center().toPoint());
            std::vector<QRect> besides;
            if (sets.horizontal) {
                beside.moveTop(int(seg.bottom()) + 2);
                besides.push_back(beside);
            } else {
                beside.moveLeft(int(std::ceil(seg.right())) + 2);
                besides.push_back(beside);
                beside.moveRight(int(seg.left()) - 2);
                besides.push_back(beside);
            }
            // And a little along the column from there.
            for (const int part : {0, 1, -1, 2, -2, 3, -3}) {
                for (const QRect &b : besides) {
                    const int step = part * (sets.horizontal ? b.width() : b.height()) / 2;
                    aside.push_back({sets.horizontal ? b.translated(step, 0) : b.translated(0, step), true});
                }
            }
            // Else in a row beyond the column's end, where the top segment's mark stands.
            double end = sets.horizontal ? seg.right() : seg.top();
            for (ChartSeries *o : sets.bars) {
                if (m.point < int(o->geometry().boxes.size())) {
                    const QRectF &b = o->geometry().boxes[size_t(m.point)];
                    end = sets.horizontal ? std::max(end, b.right()) : std::min(end, b.top());
                }
            }
            for (int row = 0; row <= 4; ++row) {
                QRect r = natural;
                if (sets.horizontal) {
                    r.moveLeft(int(std::ceil(end)) + 2 + row * (r.width() + 2));
                    r.moveTop(int(seg.center().y() - r.height() / 2.0));
                } else {
                    r.moveBottom(int(end) - 2 - row * (r.height() + 1));
                    r.moveLeft(int(seg.center().x() - r.width() / 2.0));
                }
                aside.push_back({r, true});
            }
        }
        // On a stacked column only the top segment's mark stands above it: the others would
        // lie on the segment above.
        bool onTop = true;
        if (isBar && isStacked) {
            const auto at = std::find(sets.bars.begin(), sets.bars.end(), m.series);
            for (auto o = at + 1; o < sets.bars.end(); ++o) {
                if (m.point < (*o)->Count() && !(*o)->IsNull(m.point) && (*o)->value(m.point) != 0)
                    onTop = false;
            }
        }
        if (onTop) {
            candidates.push_back({natural, false});
            candidates.push_back({within(natural, area), true});
        }
        // Then a little to either side, a row further out, and so on: the nearer to its own
        // place, the sooner tried.
        const bool across = isBar && sets.horizontal;
        const bool down = isBar && !across && m.series->value(m.point) < 0;
        const int rowStep = across ? natural.width() + 2 : natural.height() + 1;
        const int nudge = across ? natural.height() : natural.width();
        for (int row = 0; row <= 4 && onTop; ++row) {
            for (const int part : {0, 1, -1, 2, -2}) {
                if (row == 0 && part == 0)
                    continue;
                QRect r = natural;
                const int along = row * rowStep * (across || down ? 1 : -1);
                const int sideways = part * nudge / 4;
                r.translate(across ? along : sideways, across ? sideways : along);
                candidates.push_back({r, true});
            }
        }
        candidates.insert(candidates.end(), aside.begin(), aside.end());
        bool done = false;
        for (const auto &[r, moved] : candidates) {
            if (free(r, m, moved)) {
                m.series->Marks().Positions().slot(m.point).place(r);
                placed.push_back(r);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        if (m.series->Marks().kept(m.point)) {
            const QRect r = within(natural, area);
            m.series->Marks().Positions().slot(m.point).place(r);
            placed.push_back(r);
        } else {
            leaveOut(m);
        }
    }
}

// The boxes of the annotations shown over the chart (a correct answer's tick, a note).
std::vector<QRect> annotationBoxes(ChartModel &chart)
{
    std::vector<QRect> out;
    for (const auto &tool : chart.Tools().all()) {
        auto *a = dynamic_cast<AnnotationTool *>(tool.get());
        if (a && a->Active() && a->Shape().Visible() && !a->shownText().trimmed().isEmpty())
            out.push_back(a->Shape().bounds().rect());
    }
    return out;
}

double pieTilt(const ChartModel &chart)
{
    if (!chart.Aspect().View3D())
        return 1.0;
    const int e = ((chart.Aspect().Elevation() % 360) + 360) % 360;
    const double t = (e >= 270) ? (e - 270) / 90.0 : 1.0;
    return 1.0 - 0.68 * t;
}

// centreX: where the pie would best stand across (the middle of the chart); it stays within the
// area with its marks.
void layoutPie(ChartModel &chart, PieSeries &pie, const QRect &area, double centreX)
{
    auto &g = pie.geometry();
    const int n = pie.Count();
    g.boxes.assign(size_t(n), QRectF());
    g.anchors.assign(size_t(n), QPointF());
    g.angles.assign(size_t(n), {0.0, 0.0});
    double total = 0;
    for (int i = 0; i < n; ++i) {
        if (!pie.IsNull(i) && pie.value(i) > 0)
            total += pie.value(i);
    }
    const QSizeF marks = maxMarkSize({&pie}, 0, n - 1);
    const double tilt = pieTilt(chart);
    // The pie, its side and its marks must fit: ry + thickness / 2 + marks within half the height.
    const double sideShare = chart.Aspect().View3D() ? pieThickness(chart, 1.0) / 2 : 0.0;
    const double markW = marks.width() + 8, markH = marks.height() + 8;
    double rx = std::max(
        10.0, std::min(area.width() / 2.0 - markW, (area.height() / 2.0 - markH) / (tilt + sideShare)));
    double ry = rx * tilt;
    if (!pie.Circled() && !chart.Aspect().View3D()) {
        rx = std::max(10.0, area.width() / 2.0 - markW);
        ry = std::max(10.0, area.height() / 2.0 - markH);
    }
    if (pie.customXRadius() > 0)
        rx = pie.customXRadius();
    if (pie.customYRadius() > 0)
        ry = pie.customYRadius();
    const double thick = pieThickness(chart, rx);
    g.xRadius = rx;
    g.yRadius = ry;
    double x = area.center().x() + 0.5;
    const double halfWidth = rx + markW;
    if (area.left() + halfWidth <= area.right() + 1 - halfWidth)
        x = std::clamp(centreX, area.left() + halfWidth, area.right() + 1 - halfWidth);
    g.centre = QPointF(x, area.center().y() + 0.5 - thick / 2);
    const double fraction = chart.animatedSeries() == &pie ? chart.animationFraction() : 1.0;
    double angle = pie.RotationAngle();
    for (int i = 0; i < n; ++i) {
        const double v = (!pie.IsNull(i) && pie.value(i) > 0) ? pie.value(i) : 0;
        const double sweep = total > 0 ? v / total * 360.0 * fraction : 0;
        g.angles[size_t(i)] = {std::fmod(angle, 360.0), sweep};
        const double mid = (angle + sweep / 2) * kPi / 180;
        const QPointF edge(g.centre.x() + rx * std::sin(mid), g.centre.y() - ry * std::cos(mid));
        g.anchors[size_t(i)] = edge;
        g.boxes[size_t(i)] = QRectF(edge, QSizeF(1, 1));
        angle += sweep;
        ChartMarkPosition &mp = pie.Marks().Positions().slot(i);
        if (mp.Custom())
            continue;
        if (!markShown(pie, i) || sweep <= 0) {
            mp.place(QRect(qRound(edge.x()), qRound(edge.y()), 0, 0));
            continue;
        }
        const QSizeF ts = textSize(markFont(pie, i), ChartRenderer::markText(pie, i));
        const double len = pie.Marks().ArrowLength() + 4;
        const double s = std::sin(mid), c = std::cos(mid);
        QPointF tip(edge.x() + len * s, edge.y() - len * c);
        if (c < 0)
            tip.ry() += thick;  // marks of the front half clear the pie's side
        const int side = std::abs(s) > 0.35 ? (s > 0 ? 1 : 3) : (c > 0 ? 0 : 2);
        mp.place(markRectAt(ts, tip, side, pie.Marks().Transparent()));
    }
    if (fraction >= 1.0)
        spreadPieMarks(pie, area, thick);
}

void layoutAxes(ChartModel &chart, SeriesSets &sets, QRect area, ChartModel::Layout &L)
{
    ChartAxes &axes = chart.Axis();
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
        L.firstPoint = (std::clamp(page.Current(), 1, page.Count()) - 1) * per;
        L.lastPoint = std::min(L.firstPoint + per, maxCount) - 1;
    }

    // Data ranges.
    double vMin = 0, vMax = 0, cMin = 0, cMax = 0;
    bool anyValue = false, anyCat = false;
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
            takeCat(s.position(i));
            if (s.IsNull(i))
                continue;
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
            takeValue(s->value(i));
        }
    }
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
        leftRoom = (leftAxis->Labels().Size() > 0 ? leftAxis->Labels().Size() : leftExt.width()) + 10
            + titleRoom(*leftAxis);
    }
    if (showAxes && bottomAxis->Visible()) {
        double h = bottomAxis->Labels().Size() > 0 ? bottomAxis->Labels().Size() : bottomExt.height();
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
        double d = std::min(plot.width(), plot.height()) * std::clamp(chart.Aspect().Chart3DPercent(), 0, 100)
            / 100.0 * 0.28;
        // Deep boxes behind many thin bars look like slabs: keep the depth near a bar's width.
        const double categories = std::max(1.0, std::abs(catAxis.scale().maximum - catAxis.scale().minimum));
        const double across = sets.horizontal ? plot.height() : plot.width();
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
                const double gap = std::max(slot - thickness, slot * 0.12);
                d = std::min(d, gap * 0.6 / std::sin(a));
            }
        }
        depth = QPointF(d * std::cos(a), d * std::sin(a));
    }
    QRectF front = plot.adjusted(0, depth.y(), -depth.x(), 0);

    // Room above (or right of) the tallest bar for its mark.
    std::vector<ChartSeries *> marked = sets.bars;
    marked.insert(marked.end(), sets.lines.begin(), sets.lines.end());
    const QSizeF markRoom = maxMarkSize(marked, L.firstPoint, L.lastPoint);
    double room = sets.horizontal ? markRoom.width() : markRoom.height();
    setPixels(catAxis, front);
    setPixels(valueAxis, front);
    // Columns side by side narrower than their marks: the marks of one category are stacked
    // (below), so the tallest may need the room of several.
    const int sideBars = int(sets.bars.size());
    if (!sets.horizontal && sets.multiBar == int(MultiBar::Side) && sideBars > 1 && room > 0) {
        const auto &first = static_cast<const BarSeries &>(*sets.bars.front());
        const double slotPx = std::abs(catAxis.scale().pixel(1) - catAxis.scale().pixel(0));
        const double barPx = slotPx * std::clamp(first.BarWidthPercent(), 1, 100) / 100.0 / sideBars;
        if (barPx > 0 && markRoom.width() - 12 > barPx)
            room *= std::min(sideBars, int(std::ceil((markRoom.width() - 12) / barPx)));
    } else if (!sets.horizontal && !sets.bars.empty() && room > 0) {
        // Marks wider than a category take turns in two rows.
        const double slotPx = std::abs(catAxis.scale().pixel(1) - catAxis.scale().pixel(0));
        if (markRoom.width() - 8 > slotPx && room * 2 <= front.height() * 0.4)
            room *= 2;
    }
    fixScale(
        valueAxis, vMin, vMax, sets.horizontal ? front.width() : front.height(), false, anyBars, valueFontPx);
    setPixels(valueAxis, front);
    if (room > 0 && valueAxis.AutomaticMaximum() && !valueAxis.Inverted()) {
        ChartAxis::Scale &sc = valueAxis.scale();
        const double step = sc.increment;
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
        g.boxes.assign(size_t(n), QRectF());
        g.anchors.assign(size_t(n), QPointF());
        const double group = slot * std::clamp(s.BarWidthPercent(), 1, 100) / 100.0;
        double w = side ? group / sideCount : group;
        if (!s.AutoBarSize() && s.BarWidth() > 0)
            w = s.BarWidth();
        const double offset = side ? -group / 2 + double(k) * (group / sideCount) : -w / 2;
        const double shift = w * s.OffsetPercent() / 100.0;
        for (int i = 0; i < n; ++i) {
            const auto [a, b] = barSpan(chart, sets, k, i);
            const double c = cs.pixel(s.position(i)) + offset + shift;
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
            if (mp.Custom())
                continue;
            if (!markShown(s, i) || i < L.firstPoint || i > L.lastPoint) {
                mp.place(QRect(g.anchors[size_t(i)].toPoint(), QSize(0, 0)));
                continue;
            }
            const QSizeF ts = textSize(markFont(s, i), ChartRenderer::markText(s, i));
            const double dz = s.DepthPercent() / 100.0;
            const int len = s.Marks().ArrowLength();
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
    if (side && !sets.horizontal)
        unstackSideMarks(sets.bars, L.firstPoint, L.lastPoint);

    // Lines and points.
    for (ChartSeries *sp : sets.lines) {
        auto &s = static_cast<LineSeries &>(*sp);
        auto &g = s.geometry();
        const int n = s.Count();
        g.boxes.assign(size_t(n), QRectF());
        g.anchors.assign(size_t(n), QPointF());
        const ChartAxis &xAxis = axes.Bottom();
        const ChartAxis &yAxis = axes.Left();
        const bool vertical = !sets.horizontal;
        for (int i = 0; i < n; ++i) {
            const double v = grownValue(chart, s, i);
            const double pos = s.position(i);
            const QPointF pt = vertical ? QPointF(xAxis.scale().pixel(pos), yAxis.scale().pixel(v))
                                        : QPointF(xAxis.scale().pixel(v), yAxis.scale().pixel(pos));
            g.anchors[size_t(i)] = pt;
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
            const double lift = (s.Pointer().Visible() ? hy : 0) + s.Marks().ArrowLength();
            mp.place(markRectAt(ts, QPointF(pt.x(), pt.y() - lift), 0, s.Marks().Transparent()));
        }
    }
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
        for (const QRect &r : {chart.Header().bounds().rect(), chart.Foot().bounds().rect(), L.legendRect}) {
            if (!r.isEmpty())
                covered.push_back(r);
        }
        settleAxisMarks(sets, markArea, covered, L.firstPoint, L.lastPoint);
    }
}

void layoutLegend(ChartModel &chart, QRect &area, ChartModel::Layout &L)
{
    ChartLegend &legend = chart.Legend();
    L.legend.clear();
    L.legendRect = QRect();
    legend.bounds().setRect(QRect());
    if (!legend.Visible())
        return;
    L.legend = chart.legendItems();
    if (L.legend.empty())
        return;
    const QFont f = legend.Font().qfont();
    const QFontMetricsF fm(f);
    const double sym = std::round(fm.height() * 0.75);
    const double rowH = std::ceil(fm.height() * 1.35);
    const double pad = std::round(fm.height() * 0.5);
    double textW = 0;
    for (const auto &item : L.legend)
        textW = std::max(textW, fm.horizontalAdvance(item.text));
    const double itemW = sym + pad * 0.8 + textW;
    const int align = legend.Alignment();
    QRectF box;
    if (align == int(LegendAlignment::Top) || align == int(LegendAlignment::Bottom)) {
        const double avail = area.width() - 2 * pad;
        const int perRow = std::max(1, int((avail + pad * 2) / (itemW + pad * 2)));
        const int rows = int((L.legend.size() + size_t(perRow) - 1) / size_t(perRow));
        const int cols = std::min<int>(perRow, int(L.legend.size()));
        const double w = cols * itemW + (cols - 1) * pad * 2 + 2 * pad;
        const double h = rows * rowH + 2 * pad - (rowH - fm.height());
        const double x = area.center().x() - w / 2;
        const double y = align == int(LegendAlignment::Top) ? area.top() : area.bottom() - h;
        box = QRectF(x, y, w, h);
        for (size_t i = 0; i < L.legend.size(); ++i) {
            const int r = int(i) / perRow, c = int(i) % perRow;
            L.legend[i].rect = QRectF(x + pad + c * (itemW + pad * 2), y + pad + r * rowH, itemW, fm.height())
                                   .toAlignedRect();
        }
        if (align == int(LegendAlignment::Top))
            area.setTop(int(box.bottom() + pad));
        else
            area.setBottom(int(box.top() - pad));
    } else {
        const double w = itemW + 2 * pad;
        const double h = L.legend.size() * rowH + 2 * pad - (rowH - fm.height());
        const double x = align == int(LegendAlignment::Left) ? area.left() : area.right() - w;
        const double y = area.center().y() - h / 2;
        box = QRectF(x, std::max<double>(area.top(), y), w, h);
        for (size_t i = 0; i < L.legend.size(); ++i)
            L.legend[i].rect
                = QRectF(box.left() + pad, box.top() + pad + i * rowH, itemW, fm.height()).toAlignedRect();
        if (align == int(LegendAlignment::Left))
            area.setLeft(int(box.right() + pad * 1.5));
        else
            area.setRight(int(box.left() - pad * 1.5));
    }
    L.legendRect = box.toAlignedRect();
    legend.bounds().setRect(L.legendRect);
}

void layoutTitle(ChartTitle &title, QRect &area, bool atTop)
{
    if (!title.drawn()) {
        title.bounds().setRect(QRect());
        return;
    }
    const QString text = title.Text().text();
    const QSizeF ts = textSize(title.Font(), text);
    const int h = int(std::ceil(ts.height())) + 6;
    const int w = int(std::ceil(ts.width())) + 12;
    int x = area.center().x() - w / 2;
    if (title.Alignment() == int(TextAlignment::Left))
        x = area.left();
    else if (title.Alignment() == int(TextAlignment::Right))
        x = area.right() - w;
    const int y = atTop ? area.top() : area.bottom() - h;
    title.bounds().setRect(QRect(x, y, w, h));
    if (atTop)
        area.setTop(y + h + 6);
    else
        area.setBottom(y - 6);
}

void layoutAnnotations(ChartModel &chart, const QRect &full)
{
    for (const auto &tool : chart.Tools().all()) {
        auto *a = dynamic_cast<AnnotationTool *>(tool.get());
        if (!a)
            continue;
        ChartTextShape &shape = a->Shape();
        const QSizeF ts = textSize(shape.Font(), a->shownText());
        const int w = shape.Width() > 0 ? shape.Width() : int(std::ceil(ts.width())) + 12;
        const int h = shape.Height() > 0 ? shape.Height() : int(std::ceil(ts.height())) + 8;
        QPoint at;
        if (shape.CustomPosition()) {
            at = QPoint(shape.Left(), shape.Top());
        } else {
            const int m = 10;
            switch (AnnotationPosition(a->Position())) {
            case AnnotationPosition::LeftBottom:
                at = QPoint(full.left() + m, full.bottom() - m - h);
                break;
            case AnnotationPosition::RightTop:
                at = QPoint(full.right() - m - w, full.top() + m);
                break;
            case AnnotationPosition::RightBottom:
                at = QPoint(full.right() - m - w, full.bottom() - m - h);
                break;
            default:
                at = QPoint(full.left() + m, full.top() + m);
            }
            shape.placeAt(at.x(), at.y());
        }
        shape.bounds().setRect(QRect(at, QSize(w, h)));
    }
}

}  // namespace

void ChartRenderer::layout(ChartModel &chart, const QSize &size)
{
    ChartModel::Layout &L = chart.mutableLayout();
    L = ChartModel::Layout();
    L.size = size;
    const QRect full(QPoint(0, 0), size);
    const ChartPanel &panel = chart.Panel();
    QRect area;
    if (panel.MarginUnits() == int(MarginUnits::Pixels)) {
        area = full.adjusted(
            panel.MarginLeft(), panel.MarginTop(), -panel.MarginRight(), -panel.MarginBottom());
    } else {
        area = full.adjusted(size.width() * panel.MarginLeft() / 100,
            size.height() * panel.MarginTop() / 100,
            -size.width() * panel.MarginRight() / 100,
            -size.height() * panel.MarginBottom() / 100);
    }
    L.panel = area;
    layoutTitle(chart.Header(), area, true);
    layoutTitle(chart.Foot(), area, false);
    // Annotations first: marks keep out from under them.
    layoutAnnotations(chart, full);
    const QRect beforeLegend = area;
    layoutLegend(chart, area, L);
    if (area.width() < 20 || area.height() < 20)
        area = QRect(area.topLeft(), area.size().expandedTo(QSize(20, 20)));
    SeriesSets sets = collect(chart);
    if (sets.pie) {
        // Uneven side margins do not push a pie off the middle while it fits beside them; a
        // legend at the side takes its room.
        const bool sideLegend = area.left() != beforeLegend.left() || area.right() != beforeLegend.right();
        layoutPie(chart, *sets.pie, area, sideLegend ? area.center().x() + 0.5 : size.width() / 2.0);
    }
    layoutAxes(chart, sets, area, L);
    if (sets.pie)
        L.plot = area;
    // The marks as the painting draws them: the pie's alone, or those of the page shown.
    std::vector<ChartSeries *> drawn = sets.bars;
    drawn.insert(drawn.end(), sets.lines.begin(), sets.lines.end());
    if (sets.pie)
        drawn = {sets.pie};
    const int first = sets.pie ? 0 : L.firstPoint;
    const auto &all = chart.allSeries();
    for (ChartSeries *s : drawn) {
        if (!s->Marks().Visible())
            continue;
        const int index = int(std::find_if(all.begin(), all.end(), [&](const auto &up) {
            return up.get() == s;
        }) - all.begin());
        const int last = sets.pie ? s->Count() - 1 : L.lastPoint;
        for (int i = first; i <= last && i < s->Count(); ++i) {
            const QRect r = s->Marks().Positions().slot(i).rect();
            if (markShown(*s, i) && !r.isEmpty() && !ChartRenderer::markText(*s, i).isEmpty())
                L.marks.push_back({index, i, r});
        }
    }
    L.valid = true;
}

}  // namespace tallix::chart

// The layout pass: where the panel, titles, legend, annotations, pie and axes of a chart go,
// written back into the chart so that its position members can report them. The axes and the
// marks have files of their own (ChartAxisLayout.cpp, ChartMarkPlacement.cpp).

#include "platform/chart/ChartLayoutSteps.h"
#include "platform/chart/ChartRenderer.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace tallix::chart {

using namespace detail;

namespace {

// Ratio of the pie's vertical to its horizontal radius. The elevation is first brought into 0 to
// 359, so -45 counts as 315: t is then 0.5 and the ratio 0.66. At 270 the pie is a full circle,
// and angles below 270 give the flattest ratio, 0.32.
double pieTilt(const ChartModel &chart)
{
    if (!chart.Aspect().View3D())
        return 1.0;
    const int e = ((chart.Aspect().Elevation() % 360) + 360) % 360;
    const double t = (e >= 270) ? (e - 270) / 90.0 : 1.0;
    return 1.0 - 0.68 * t;
}

// Marks inside a pie that would cover one another: the marks of the larger slices keep their
// places; each other one moves along its slice's middle line, in or out (past the rim when it
// must), to the nearest place clear of those already kept by a few pixels, or, with no such
// place, is left out.
void unstackInsidePieMarks(PieSeries &pie, const QRect &area)
{
    // Needs the angles and anchors that layoutPie has filled in for every point, and the first
    // places it gave the marks.
    const auto &g = pie.geometry();
    std::vector<int> order;
    for (int i = 0; i < pie.Count(); ++i) {
        const ChartMarkPosition &mp = pie.Marks().Positions().slot(i);
        if (!mp.Custom() && markShown(pie, i) && g.angles[size_t(i)].second > 0 && !mp.rect().isEmpty())
            order.push_back(i);
    }
    // A stable sort lets slices of equal sweep claim room in point order, so the outcome is the
    // same on each layout.
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return g.angles[size_t(a)].second > g.angles[size_t(b)].second; });
    // The text's ink reaches a little past its box: the marks keep that far apart.
    constexpr int kApart = 3;
    std::vector<QRect> kept;
    for (const int i : order) {
        ChartMarkPosition &mp = pie.Marks().Positions().slot(i);
        const QRect start = mp.rect();
        const double mid = (g.angles[size_t(i)].first + g.angles[size_t(i)].second / 2) * kPi / 180;
        // Angles run clockwise from the top while y grows downward, hence the minus: at 0 degrees
        // the direction is straight up, at 90 to the right.
        const QPointF dir(std::sin(mid), -std::cos(mid));
        const auto clear = [&](const QRect &r) {
            return area.contains(r) && std::none_of(kept.begin(), kept.end(), [&](const QRect &k) {
                return k.adjusted(-kApart, -kApart, kApart, kApart).intersects(r);
            });
        };
        QRect best = start;
        const double reach = std::max(g.xRadius, g.yRadius) + start.height();
        for (int step = 1; !clear(best) && step * 4 <= reach * 2; ++step) {
            // Steps alternate outward and inward with growing distance: 4, -4, 8, -8 pixels and so
            // on, so the first clear place is also about the nearest on the line.
            const double d = (step % 2 ? 1 : -1) * 4.0 * ((step + 1) / 2);
            const QRect moved = start.translated(qRound(dir.x() * d), qRound(dir.y() * d));
            if (clear(moved))
                best = moved;
        }
        // Else a little across the line as well, up to the mark's own height either way.
        const QPointF across(-dir.y(), dir.x());
        double nearest = -1;
        // The wider search runs only when the line itself offered no clear place.
        const bool search = !clear(best);
        for (int a = -int(reach) / 4; search && a <= int(reach) / 4; ++a) {
            for (int b = -start.height() / 4; b <= start.height() / 4; ++b) {
                const QPointF shift = dir * (4.0 * a) + across * (4.0 * b);
                const QRect moved = start.translated(shift.toPoint());
                // Moving across the line costs double: 8 pixels across weigh 64 + 192 = 256, as
                // much as 16 pixels along. A mark thus stays near its own slice's middle line
                // where it can.
                const double distance = QPointF::dotProduct(shift, shift) + 3 * 16.0 * b * b;
                // The distance is compared first, which spares the test against all kept marks for
                // places that could not win anyway.
                if ((nearest < 0 || distance < nearest) && clear(moved)) {
                    nearest = distance;
                    best = moved;
                }
            }
        }
        if (!clear(best)) {
            const bool meets = std::any_of(kept.begin(), kept.end(), [&](const QRect &k) {
                return k.adjusted(-kApart, -kApart, kApart, kApart).intersects(start);
            });
            // A mark is dropped only if its first place meets a kept one and it is not marked as
            // kept itself. One that merely reaches out of the area returns to its first place.
            if (meets && !pie.Marks().kept(i)) {
                // An empty box at the anchor stands for a mark left out; the list of marks built
                // at the end of the layout skips empty boxes.
                mp.place(QRect(g.anchors[size_t(i)].toPoint(), QSize(0, 0)));
                continue;
            }
            best = start;
        }
        mp.place(best);
        kept.push_back(best);
    }
}

// centreX: where the pie would best stand across (the middle of the chart); it stays within the
// area with its marks.
void layoutPie(ChartModel &chart, PieSeries &pie, const QRect &area, double centreX)
{
    auto &g = pie.geometry();
    const int n = pie.Count();
    // All three lists get an entry for each point, null and zero ones too, so that later steps can
    // index them by point number.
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
    // A negative arrow length sets the marks inside the pie, over their slices: no room is kept
    // round the pie for them.
    const bool marksInside = pie.Marks().ArrowLength() < 0;
    const double markW = marksInside ? 8 : marks.width() + 8, markH = marksInside ? 8 : marks.height() + 8;
    // Solves rx * (tilt + sideShare) + markH = half the height for rx and takes the width's limit
    // if that is smaller. A flat pie in 400 by 300 with markW 48 and markH 28 gets min(152, 122) =
    // 122.
    double rx = std::max(
        10.0, std::min(area.width() / 2.0 - markW, (area.height() / 2.0 - markH) / (tilt + sideShare)));
    double ry = rx * tilt;
    // A flat pie that need not be round fills width and height separately and may become an
    // ellipse.
    if (!pie.Circled() && !chart.Aspect().View3D()) {
        rx = std::max(10.0, area.width() / 2.0 - markW);
        ry = std::max(10.0, area.height() / 2.0 - markH);
    }
    // Radii set by hand replace the fitted ones, each on its own and without a check against the
    // area.
    if (pie.customXRadius() > 0)
        rx = pie.customXRadius();
    if (pie.customYRadius() > 0)
        ry = pie.customYRadius();
    // Taken from the final rx, since a custom radius changes the height of the side as well.
    const double thick = pieThickness(chart, rx);
    g.xRadius = rx;
    g.yRadius = ry;
    double x = area.center().x() + 0.5;
    const double halfWidth = rx + markW;
    // The clamp needs its lower bound not above its upper one; a pie too wide for that stays in
    // the middle of the area. The + 1 is there because QRect's right() is the last pixel inside.
    if (area.left() + halfWidth <= area.right() + 1 - halfWidth)
        x = std::clamp(centreX, area.left() + halfWidth, area.right() + 1 - halfWidth);
    // Raised by half the side's height, so that the top face and the side together stand centred
    // in the area.
    g.centre = QPointF(x, area.center().y() + 0.5 - thick / 2);
    const double fraction = chart.animatedSeries() == &pie ? chart.animationFraction() : 1.0;
    double angle = pie.RotationAngle();
    for (int i = 0; i < n; ++i) {
        const double v = (!pie.IsNull(i) && pie.value(i) > 0) ? pie.value(i) : 0;
        // While the pie is animated every sweep shrinks by the same fraction: at 0.5 the slices
        // together cover 180 degrees. Without positive values the sweeps stay 0, which avoids
        // dividing by zero.
        const double sweep = total > 0 ? v / total * 360.0 * fraction : 0;
        g.angles[size_t(i)] = {std::fmod(angle, 360.0), sweep};
        const double mid = (angle + sweep / 2) * kPi / 180;
        const QPointF edge(g.centre.x() + rx * std::sin(mid), g.centre.y() - ry * std::cos(mid));
        // The anchor is the middle of the slice's rim. It is set before the custom marks are
        // skipped, so those have one too.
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
        const double s = std::sin(mid), c = std::cos(mid);
        if (marksInside) {
            // Centred on the slice's middle line, the arrow's length in from the rim, but never
            // past the middle of the pie.
            const double in = std::min(double(-pie.Marks().ArrowLength()), std::min(rx, ry) * 0.6);
            const QPointF at(g.centre.x() + (rx - in) * s, g.centre.y() - (ry - in) * c);
            const QRect r = markRectAt(ts, at, 0, pie.Marks().Transparent());
            // Side 0 puts the box above the point, so half its height down centres it there.
            mp.place(r.translated(0, r.height() / 2));
            continue;
        }
        const double len = pie.Marks().ArrowLength() + 4;
        QPointF tip(edge.x() + len * s, edge.y() - len * c);
        if (c < 0)
            tip.ry() += thick;  // marks of the front half clear the pie's side
        // Within about 20 degrees of the vertical the mark goes above or below its tip, elsewhere
        // to the right or left: 90 degrees gives side 1, 180 degrees side 2.
        const int side = std::abs(s) > 0.35 ? (s > 0 ? 1 : 3) : (c > 0 ? 0 : 2);
        mp.place(markRectAt(ts, tip, side, pie.Marks().Transparent()));
    }
    // Outside marks are spread only once the pie is fully open; inside marks are sorted out at
    // every stage of the animation.
    if (fraction >= 1.0 && !marksInside)
        spreadPieMarks(pie, area, thick);
    if (marksInside)
        unstackInsidePieMarks(pie, area);
}

// Sizes the legend from its font and cuts its room off area, so it must run before the pie or the
// axes are laid out. The old result is cleared first, and a hidden or empty legend leaves area
// untouched.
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
    // Every entry takes the width of the longest text, which keeps the columns aligned across
    // rows.
    for (const auto &item : L.legend)
        textW = std::max(textW, fm.horizontalAdvance(item.text));
    const double itemW = sym + pad * 0.8 + textW;
    const int align = legend.Alignment();
    QRectF box;
    if (align == int(LegendAlignment::Top) || align == int(LegendAlignment::Bottom)) {
        const double avail = area.width() - 2 * pad;
        // The last entry in a row needs no gap after it, so one gap is added to the room: with
        // avail 300, itemW 80 and pad 10 this is 320 / 100, thus 3. At least one goes in a row,
        // however narrow the area.
        const int perRow = std::max(1, int((avail + pad * 2) / (itemW + pad * 2)));
        // Rounded up: 7 entries at 3 a row take 3 rows.
        const int rows = int((L.legend.size() + size_t(perRow) - 1) / size_t(perRow));
        const int cols = std::min<int>(perRow, int(L.legend.size()));
        const double w = cols * itemW + (cols - 1) * pad * 2 + 2 * pad;
        // The spacing under the last row is taken off again, so the padding is equal above and
        // below.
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
        // A legend taller than the area starts at its top, so the first entries stay in view.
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

// Places one title and takes its height plus a gap of 6 from area, so each later step sees only
// what is left. Text 24 high in an area starting at 10 gives a box of 30 and a new top of 46. A
// title that is not drawn takes no room.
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

// Annotations are placed against the whole chart and not the area inside the margins, and take no
// room from it. Inactive ones get a box too; annotationBoxes filters those out.
void layoutAnnotations(ChartModel &chart, const QRect &full)
{
    for (const auto &tool : chart.Tools().all()) {
        auto *a = dynamic_cast<AnnotationTool *>(tool.get());
        if (!a)
            continue;
        ChartTextShape &shape = a->Shape();
        const QSizeF ts = textSize(shape.Font(), a->shownText());
        // A width or height above zero is used as given; otherwise the text's size with padding
        // decides.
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
            // Only a corner worked out here is handed back to the shape; a custom position stays
            // as it was set.
            shape.placeAt(at.x(), at.y());
        }
        shape.bounds().setRect(QRect(at, QSize(w, h)));
    }
}

}  // namespace

// Runs the steps in a fixed order, as each one works in the area the earlier ones left: margins,
// titles, legend, then pie and axes. Results go into the chart's Layout and into the positions of
// its parts, replacing those of the previous pass.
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
        // Margins in percent refer to the chart's own width and height: 5 at the left of a chart
        // 640 wide is 32 pixels.
        area = full.adjusted(size.width() * panel.MarginLeft() / 100,
            size.height() * panel.MarginTop() / 100,
            -size.width() * panel.MarginRight() / 100,
            -size.height() * panel.MarginBottom() / 100);
    }
    // Recorded before the titles and the legend cut into the area, so the panel encloses them.
    L.panel = area;
    layoutTitle(chart.Header(), area, true);
    layoutTitle(chart.Foot(), area, false);
    // Annotations first: marks keep out from under them.
    layoutAnnotations(chart, full);
    const QRect beforeLegend = area;
    layoutLegend(chart, area, L);
    // Keeps the later steps from working with an empty or negative area in a very small chart,
    // even if the result then reaches past its edge.
    if (area.width() < 20 || area.height() < 20)
        area = QRect(area.topLeft(), area.size().expandedTo(QSize(20, 20)));
    SeriesSets sets = collect(chart);
    if (sets.pie) {
        // Uneven side margins do not push a pie off the middle while it fits beside them; a
        // legend at the side takes its room.
        const bool sideLegend = area.left() != beforeLegend.left() || area.right() != beforeLegend.right();
        layoutPie(chart, *sets.pie, area, sideLegend ? area.center().x() + 0.5 : size.width() / 2.0);
    }
    // Takes area by value, so the plot of a pie can be set from it unchanged afterwards.
    layoutAxes(chart, sets, area, L);
    if (sets.pie)
        L.plot = area;
    // The marks as the painting draws them: the pie's alone, or those of the page shown.
    std::vector<ChartSeries *> drawn = sets.bars;
    drawn.insert(drawn.end(), sets.lines.begin(), sets.lines.end());
    if (sets.pie)
        drawn = {sets.pie};
    // The page's points are read from L only after layoutAxes has had it; a pie shows all its
    // points instead.
    const int first = sets.pie ? 0 : L.firstPoint;
    const auto &all = chart.allSeries();
    for (ChartSeries *s : drawn) {
        if (!s->Marks().Visible())
            continue;
        // The marks are listed by the series' index among all series, inactive ones included, and
        // not by its place in the drawn list.
        const int index = int(std::find_if(all.begin(), all.end(), [&](const auto &up) {
            return up.get() == s;
        }) - all.begin());
        const int last = sets.pie ? s->Count() - 1 : L.lastPoint;
        for (int i = first; i <= last && i < s->Count(); ++i) {
            const QRect r = s->Marks().Positions().slot(i).rect();
            // Marks left out for want of room have an empty box and drop out here, as do those
            // without text.
            if (markShown(*s, i) && !r.isEmpty() && !ChartRenderer::markText(*s, i).isEmpty())
                L.marks.push_back({index, i, r});
        }
    }
    // Set last, when everything else in the layout has been written.
    L.valid = true;
}

}  // namespace tallix::chart

// Placing marks: their boxes beside bars, points and slices, moved apart where they would
// overlap each other, a bar, an annotation or the chart's edge, and left out where no room is.

#include "platform/chart/ChartLayoutSteps.h"
#include "platform/chart/ChartRenderer.h"

#include <algorithm>
#include <cmath>

namespace tallix::chart::detail {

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

namespace {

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

}  // namespace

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

}  // namespace tallix::chart::detail

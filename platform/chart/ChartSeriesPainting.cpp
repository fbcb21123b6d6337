// How each kind of series draws: bars (plain, 3D, pyramids, cylinders), the pointers of lines
// and points, pie slices with their sides and hole, and the marks of them all.

#include "platform/chart/ChartPaintSteps.h"

#include "platform/chart/ChartContrast.h"
#include "platform/chart/ChartRenderer.h"

#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace tallix::chart::detail {

namespace {

// The satin look of plain bars: light on the left, the colour in the middle, a little darker
// at the far edge.
QBrush sheen(const QRectF &r, const QColor &c, bool horizontal)
{
    QLinearGradient g = horizontal ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                   : QLinearGradient(r.topLeft(), r.topRight());
    g.setColorAt(0, c.lighter(122));
    g.setColorAt(0.38, c);
    g.setColorAt(1, c.darker(118));
    return g;
}

// A raster device without scaling: pictures drawn on it land pixel for pixel.
bool rasterAtOnePixel(QPainter &p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
        && p.transform().type() <= QTransform::TxTranslate && p.device() && p.device()->devicePixelRatio() == 1;
}

// The sheen of an upright bar varies across it only: on a raster device at one pixel per unit
// it is drawn as a picture of one repeated row, which is many times faster than a gradient that
// runs along the scan lines. False when it cannot be drawn that way (the caller fills the
// gradient).
bool drawUprightSheen(QPainter &p, const QRectF &r, const QColor &c)
{
    if (c.alpha() != 255 || !rasterAtOnePixel(p))
        return false;
    const QRect px(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    if (px.width() < 1 || px.height() < 1)
        return true;
    const QColor stops[3] = {c.lighter(122), c, c.darker(118)};
    const double at[3] = {0, 0.38, 1};
    QImage face(px.width(), 1, QImage::Format_RGB32);
    auto *row = reinterpret_cast<QRgb *>(face.scanLine(0));
    for (int x = 0; x < px.width(); ++x) {
        const double t = std::clamp((px.left() + x + 0.5 - r.left()) / r.width(), 0.0, 1.0);
        const int k = t <= at[1] ? 0 : 1;
        const double f = (t - at[k]) / (at[k + 1] - at[k]);
        const QColor &a = stops[k];
        const QColor &b = stops[k + 1];
        row[x] = qRgb(qRound(a.red() + (b.red() - a.red()) * f),
            qRound(a.green() + (b.green() - a.green()) * f),
            qRound(a.blue() + (b.blue() - a.blue()) * f));
    }
    // The row repeated down the bar, with no picture of the whole bar to fill first.
    const QPointF origin = p.brushOrigin();
    p.setBrushOrigin(px.topLeft());
    p.fillRect(px, QBrush(face));
    p.setBrushOrigin(origin);
    return true;
}

QColor pointColor(const ChartSeries &s, int i)
{
    return toQColor(s.drawColor(i));
}

// A text colour over a background: kNoColor where its own reads (3:1), else black or white.
OleColor readableOn(OleColor text, OleColor background)
{
    const QColor bg = toQColor(background);
    if (contrastRatio(toQColor(text), bg) >= 3.0)
        return kNoColor;
    const QColor readable = chart::readableOn(bg);
    return oleRgb(readable.red(), readable.green(), readable.blue());
}

}  // namespace

void paintBar(QPainter &p, const BarSeries &s, int i, const QRectF &r, const QPointF &depth, bool horizontal)
{
    const QColor c = pointColor(s, i);
    const bool hollow = s.BarBrush().Style() == int(BrushStyle::Clear);
    const QPen pen = penOf(s.BarPen());
    const double dz = s.DepthPercent() / 100.0;
    const QPointF d(depth.x() * dz, -depth.y() * dz);
    const int style = s.BarStyle();
    const bool gradient = style == int(BarStyle::RectGradient) || s.Gradient().Visible();
    QBrush face = hollow
        ? QBrush(Qt::NoBrush)
        : (gradient ? gradientBrush(s.Gradient(), r, s.drawColor(i)) : sheen(r, c, horizontal));
    p.setPen(pen);
    if (style == int(BarStyle::Pyramid) || style == int(BarStyle::InvPyramid)) {
        const bool inv = style == int(BarStyle::InvPyramid);
        QPolygonF front, sideFace;
        if (!horizontal) {
            const double base = inv ? r.top() : r.bottom(), tip = inv ? r.bottom() : r.top();
            const QPointF apex(r.center().x() + d.x() / 2, tip + d.y() / 2);
            front << QPointF(r.left(), base) << QPointF(r.right(), base) << apex;
            sideFace << QPointF(r.right(), base) << QPointF(r.right() + d.x(), base + d.y()) << apex;
        } else {
            const double base = r.left(), tip = r.right();
            const QPointF apex(tip + d.x() / 2, r.center().y() + d.y() / 2);
            front << QPointF(base, r.bottom()) << QPointF(base, r.top()) << apex;
            sideFace << QPointF(base, r.top()) << QPointF(base + d.x(), r.top() + d.y()) << apex;
        }
        if (d.x() != 0 || d.y() != 0) {
            p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(c.darker(135)));
            p.drawPolygon(sideFace);
        }
        p.setBrush(face);
        p.drawPolygon(front);
        return;
    }
    if (style == int(BarStyle::Cylinder) || style == int(BarStyle::Ellipse)) {
        // A cylinder standing in the middle of its depth: body shaded across, lit ellipse on top.
        const double e = std::max(4.0, (horizontal ? r.height() : r.width()) * 0.28 + std::abs(d.y()) * 0.3);
        QLinearGradient g = horizontal ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                       : QLinearGradient(r.topLeft(), r.topRight());
        g.setColorAt(0, c.darker(135));
        g.setColorAt(0.3, c.lighter(135));
        g.setColorAt(0.55, c);
        g.setColorAt(1, c.darker(150));
        const QPointF shift(d.x() / 2, d.y() / 2);
        QPainterPath body;
        if (!horizontal) {
            const QRectF top(r.left(), r.top() - e / 2, r.width(), e);
            const QRectF bottom(r.left(), r.bottom() - e / 2, r.width(), e);
            body.moveTo(r.left(), r.top());
            body.lineTo(r.left(), r.bottom());
            body.arcTo(bottom, 180, 180);
            body.lineTo(r.right(), r.top());
            body.arcTo(top, 0, -180);
            body.translate(shift);
            p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(g));
            p.drawPath(body);
            p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(c.lighter(118)));
            p.drawEllipse(top.translated(shift));
        } else {
            const QRectF right(r.right() - e / 2, r.top(), e, r.height());
            const QRectF left(r.left() - e / 2, r.top(), e, r.height());
            body.moveTo(r.left(), r.top());
            body.lineTo(r.right(), r.top());
            body.arcTo(right, 90, -180);
            body.lineTo(r.left(), r.bottom());
            body.arcTo(left, 270, 180);
            body.translate(shift);
            p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(g));
            p.drawPath(body);
            p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(c.lighter(118)));
            p.drawEllipse(right.translated(shift));
        }
        return;
    }
    // Rectangles: front face, and top and side faces in 3D.
    if (d.x() != 0 || d.y() != 0) {
        const QPolygonF top = quad(r.topLeft(), r.topLeft() + d, r.topRight() + d, r.topRight());
        const QPolygonF side = quad(r.topRight(), r.topRight() + d, r.bottomRight() + d, r.bottomRight());
        p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(c.darker(138)));
        p.drawPolygon(side);
        p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(c.lighter(128)));
        p.drawPolygon(top);
    }
    if (!horizontal && !hollow && !gradient && drawUprightSheen(p, r, c)) {
        p.setBrush(Qt::NoBrush);
        if (pen.style() != Qt::NoPen)
            p.drawRect(r);
        return;
    }
    p.setBrush(face);
    p.drawRect(r);
}

void paintMark(QPainter &p, const ChartSeries &s, int i, const QRect &box, const QPointF &from,
    bool leader, bool arrow, OleColor on)
{
    const ChartMarks &m = s.Marks();
    const QString text = ChartRenderer::markText(s, i);
    if (text.isEmpty() || box.isEmpty())
        return;
    // Meet the box at its nearest edge.
    QPointF to = box.center();
    to.setX(std::clamp(from.x(), double(box.left()), double(box.right())));
    to.setY(std::clamp(from.y(), double(box.top()), double(box.bottom())));
    const bool far = leader && QLineF(from, to).length() > m.ArrowLength() + 8;
    if ((arrow && m.Arrow().drawn() && m.ArrowLength() > 0) || far) {
        p.save();
        p.setPen(m.Arrow().drawn() ? penOf(m.Arrow()) : QPen(QColor(128, 128, 128), 1));
        p.drawLine(from, to);
        p.restore();
    }
    const ChartMarkItem *item = m.itemIfAny(i);
    const bool transparent = item ? item->Transparent() : m.Transparent();
    if (!transparent) {
        p.save();
        p.setPen(penOf(m.Frame()));
        p.setBrush(toQColor(m.Color()));
        p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.restore();
    }
    const ChartFont &font = markFont(s, i);
    // A mark on its own box reads against the box, not what lies under it.
    const OleColor under = transparent ? on : m.Color();
    drawText(p, box, Qt::AlignCenter, text, font, under == kNoColor ? kNoColor : readableOn(font.Color(), under));
}

void paintPointer(QPainter &p, const LineSeries &s, int i, const QRectF &r)
{
    const ChartPointer &ptr = s.Pointer();
    if (!ptr.Visible() || ptr.Style() == int(PointerStyle::Nothing))
        return;
    const QColor c = ptr.Brush().Color() != kNoColor ? toQColor(ptr.Brush().Color()) : pointColor(s, i);
    p.setPen(penOf(ptr.Pen()));
    QRadialGradient g(
        r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), std::max(r.width(), r.height()));
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c);
    p.setBrush(g);
    const QPointF ctr = r.center();
    switch (PointerStyle(ptr.Style())) {
    case PointerStyle::Rectangle:
        p.drawRect(r);
        break;
    case PointerStyle::Triangle:
        p.drawPolygon(QPolygonF({QPointF(ctr.x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case PointerStyle::DownTriangle:
        p.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), QPointF(ctr.x(), r.bottom())}));
        break;
    case PointerStyle::Diamond:
        p.drawPolygon(QPolygonF({QPointF(ctr.x(), r.top()),
            QPointF(r.right(), ctr.y()),
            QPointF(ctr.x(), r.bottom()),
            QPointF(r.left(), ctr.y())}));
        break;
    case PointerStyle::Cross:
        p.setPen(QPen(c, 2));
        p.drawLine(QPointF(ctr.x(), r.top()), QPointF(ctr.x(), r.bottom()));
        p.drawLine(QPointF(r.left(), ctr.y()), QPointF(r.right(), ctr.y()));
        break;
    case PointerStyle::DiagCross:
        p.setPen(QPen(c, 2));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case PointerStyle::SmallDot:
        p.drawEllipse(ctr, 2, 2);
        break;
    case PointerStyle::Star: {
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double a = k * kPi / 5 - kPi / 2;
            const double rr = (k % 2) ? 0.45 : 1.0;
            star << QPointF(
                ctr.x() + r.width() / 2 * rr * std::cos(a), ctr.y() + r.height() / 2 * rr * std::sin(a));
        }
        p.drawPolygon(star);
        break;
    }
    default:
        p.drawEllipse(r);
    }
}

void paintPointers(QPainter &p, const LineSeries &s, int first, int last)
{
    const auto &boxes = s.geometry().boxes;
    last = std::min(last, int(boxes.size()) - 1);
    constexpr int kStampFrom = 64;
    if (last - first + 1 < kStampFrom) {
        for (int i = first; i <= last; ++i)
            if (!s.IsNull(i) && s.drawColor(i) != kNoColor)
                paintPointer(p, s, i, boxes[size_t(i)]);
        return;
    }
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRectF visible = p.hasClipping() ? p.clipBoundingRect() : QRectF();
    std::map<std::tuple<OleColor, qint64, qint64>, QImage> stamps;
    for (int i = first; i <= last; ++i) {
        if (s.IsNull(i) || s.drawColor(i) == kNoColor)
            continue;
        const QRectF &r = boxes[size_t(i)];
        if (!visible.isNull() && !visible.intersects(r.adjusted(-2, -2, 2, 2)))
            continue;
        const auto key = std::make_tuple(s.drawColor(i), qRound64(r.width() * 64), qRound64(r.height() * 64));
        auto found = stamps.find(key);
        if (found == stamps.end()) {
            // The pointer drawn once with a margin for its pen, at the device's pixel ratio.
            const QSizeF size = r.size() + QSizeF(4, 4);
            QImage stamp((size * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            stamp.setDevicePixelRatio(ratio);
            stamp.fill(Qt::transparent);
            QPainter sp(&stamp);
            sp.setRenderHints(p.renderHints());
            paintPointer(sp, s, i, QRectF(QPointF(2, 2), r.size()));
            sp.end();
            found = stamps.emplace(key, std::move(stamp)).first;
        }
        const QPointF at = r.topLeft() - QPointF(2, 2);
        p.drawImage(QPointF(std::round(at.x() * ratio) / ratio, std::round(at.y() * ratio) / ratio), found->second);
    }
}

namespace {

// The outline of slices that cover the pie: each rim as a filled ring, the edges between the
// slices as lines from the hole (or the centre) to the rim.
void paintPieOutline(QPainter &p, const QPen &pen, const std::vector<std::pair<double, double>> &angles,
    const QRectF &outer, const QRectF &hole)
{
    const double half = pen.widthF() / 2;
    QPainterPath rims;
    rims.setFillRule(Qt::OddEvenFill);
    for (const QRectF &rim : {outer, hole}) {
        if (rim.isEmpty())
            continue;
        rims.addEllipse(rim.adjusted(-half, -half, half, half));
        if (rim.width() > 2 * half && rim.height() > 2 * half)
            rims.addEllipse(rim.adjusted(half, half, -half, -half));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pen.color());
    p.drawPath(rims);

    int slices = 0;
    for (const auto &[start, sweep] : angles)
        slices += sweep > 0 ? 1 : 0;
    if (slices < 2)
        return;
    // Angles run clockwise from 12 o'clock.
    const QPointF c = outer.center();
    const auto onEllipse = [&](const QRectF &e, double degrees) {
        const double a = degrees * kPi / 180;
        return QPointF(c.x() + e.width() / 2 * std::sin(a), c.y() - e.height() / 2 * std::cos(a));
    };
    QList<QLineF> edges;
    for (const auto &[start, sweep] : angles) {
        if (sweep <= 0)
            continue;
        edges.append(QLineF(hole.isEmpty() ? c : onEllipse(hole, start), onEllipse(outer, start)));
    }
    p.setPen(pen);
    p.drawLines(edges);
}

}  // namespace

void paintPie(ChartModel &chart, QPainter &p, PieSeries &pie)
{
    const auto &g = pie.geometry();
    const double rx = g.xRadius, ry = g.yRadius;
    const QPointF c = g.centre;
    const QRectF top(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    const double thick = pieThickness(chart, rx);
    const double hole = pie.isDonut() ? std::clamp(pie.DonutPercent(), 0, 95) / 100.0 : 0;
    const QRectF inner(c.x() - rx * hole, c.y() - ry * hole, 2 * rx * hole, 2 * ry * hole);
    const QPen pen = penOf(pie.PiePen());

    auto slicePath = [&](const QRectF &outer, const QRectF &in, double start, double sweep) {
        QPainterPath path;
        const double qs = 90 - start;
        if (sweep >= 359.999) {
            path.addEllipse(outer);
            if (hole > 0)
                path.addEllipse(in);
            return path;
        }
        if (hole > 0) {
            path.arcMoveTo(outer, qs);
            path.arcTo(outer, qs, -sweep);
            path.arcTo(in, qs - sweep, sweep);
            path.closeSubpath();
        } else {
            path.moveTo(outer.center());
            path.arcTo(outer, qs, -sweep);
            path.closeSubpath();
        }
        return path;
    };

    // Side walls of the front half (screen angles 90 to 270, clockwise from 12 o'clock).
    if (thick > 0) {
        struct Side
        {
            double from, to;
            int index;
        };
        std::vector<Side> sides;
        for (size_t i = 0; i < g.angles.size(); ++i) {
            const auto [start, sweep] = g.angles[i];
            if (sweep <= 0 || pie.drawColor(int(i)) == kNoColor)
                continue;
            // Starts lie in [0, 360) and slices reach at most a turn on: the front half is
            // [90, 270] and, a turn later, [450, 630].
            for (const double shift : {0.0, 360.0}) {
                const double lo = std::max(start, 90.0 + shift), hi = std::min(start + sweep, 270.0 + shift);
                if (hi > lo)
                    sides.push_back({lo - shift, hi - shift, int(i)});
            }
        }
        std::sort(sides.begin(), sides.end(), [](const Side &a, const Side &b) {
            return std::abs((a.from + a.to) / 2 - 180) > std::abs((b.from + b.to) / 2 - 180);
        });
        const QRectF bottom = top.translated(0, thick);
        for (const Side &s : sides) {
            QPainterPath path;
            path.arcMoveTo(top, 90 - s.from);
            path.arcTo(top, 90 - s.from, -(s.to - s.from));
            path.arcTo(bottom, 90 - s.to, s.to - s.from);
            path.closeSubpath();
            const QColor col = toQColor(pie.drawColor(s.index));
            QLinearGradient lg(top.left(), 0, top.right(), 0);
            lg.setColorAt(0, col.darker(165));
            lg.setColorAt(0.45, col.darker(118));
            lg.setColorAt(1, col.darker(170));
            p.setPen(pen.style() == Qt::NoPen ? Qt::NoPen : QPen(col.darker(170), 1));
            p.setBrush(lg);
            p.drawPath(path);
        }
        if (hole > 0) {
            // The inside wall of the hole shows along its back half: the crescent of the hole
            // above the hole's lower rim.
            QPainterPath holePath;
            holePath.addEllipse(inner);
            QPainterPath lower;
            lower.addEllipse(inner.translated(0, thick));
            QLinearGradient lg(inner.left(), 0, inner.right(), 0);
            lg.setColorAt(0, QColor(70, 70, 75));
            lg.setColorAt(0.5, QColor(140, 140, 148));
            lg.setColorAt(1, QColor(70, 70, 75));
            p.setPen(Qt::NoPen);
            p.setBrush(lg);
            p.drawPath(holePath.subtracted(lower));
        }
    }

    // A solid outline round slices that fill the whole pie is drawn once over all of them: a
    // ring filled along the rims and straight lines between the slices, which costs a fraction
    // of stroking every slice's curved edge.
    bool outlineAfter = pen.style() == Qt::SolidLine;
    double covered = 0;
    for (size_t i = 0; i < g.angles.size() && outlineAfter; ++i) {
        outlineAfter = g.angles[i].second <= 0 || pie.drawColor(int(i)) != kNoColor;
        covered += std::max(0.0, g.angles[i].second);
    }
    outlineAfter = outlineAfter && covered >= 359.5;
    for (size_t i = 0; i < g.angles.size(); ++i) {
        const auto [start, sweep] = g.angles[i];
        if (sweep <= 0 || pie.drawColor(int(i)) == kNoColor)
            continue;
        const QColor col = toQColor(pie.drawColor(int(i)));
        QBrush brush;
        if (pie.Gradient().Visible()) {
            brush = gradientBrush(pie.Gradient(), top, pie.drawColor(int(i)));
        } else {
            // Light from above: a ramp down the pie fills each scan line with one colour, many
            // times faster than a slanted or radial one.
            QLinearGradient lg(top.topLeft(), top.bottomLeft());
            lg.setColorAt(0, col.lighter(130));
            lg.setColorAt(0.55, col);
            lg.setColorAt(1, col.darker(115));
            brush = lg;
        }
        p.setPen(outlineAfter ? QPen(Qt::NoPen) : pen);
        p.setBrush(brush);
        p.drawPath(slicePath(top, inner, start, sweep));
    }
    if (outlineAfter)
        paintPieOutline(p, pen, g.angles, top, hole > 0 ? inner : QRectF());
    if (hole > 0 && thick > 0) {
        // The hole's rim.
        p.setPen(QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
    }
    if (pie.Marks().Visible() && !(chart.animatedSeries() == &pie && chart.animationFraction() < 1.0)) {
        for (int i = 0; i < pie.Count(); ++i) {
            if (!markShown(pie, i) || g.angles[size_t(i)].second <= 0)
                continue;
            // Marks set inside the pie need no leader and read against their slice; one moved
            // past the rim reads against what lies round the pie.
            const QRect box = pie.Marks().Positions().slot(i).rect();
            const bool inside = pie.Marks().ArrowLength() < 0;
            const QPointF off = QRectF(box).center() - g.centre;
            const bool onPie = inside && g.xRadius > 0 && g.yRadius > 0
                && std::pow(off.x() / g.xRadius, 2) + std::pow(off.y() / g.yRadius, 2) <= 1.0;
            paintMark(p, pie, i, box, g.anchors[size_t(i)], !inside, true, onPie ? pie.drawColor(i) : kNoColor);
        }
    }
}

}  // namespace tallix::chart::detail

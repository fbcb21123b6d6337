#include "platform/chart/ChartRenderer.h"

#include "platform/chart/ChartDrawing.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace tallix::chart {

using namespace detail;

namespace {

// Draws text with the font's colour, shadow and outline.
void drawText(QPainter &p, const QRectF &rect, int flags, const QString &raw, const ChartFont &font,
    OleColor colorOverride = kNoColor)
{
    const QString text = symbolText(font, raw);
    const QFont qf = font.qfont();
    p.setFont(qf);
    const ChartShadow &sh = font.Shadow();
    if (sh.drawn()) {
        QColor sc = toQColor(sh.Color());
        sc.setAlphaF(qBound(0.0, 1.0 - sh.Transparency() / 100.0, 1.0));
        p.setPen(sc);
        p.drawText(rect.translated(sh.HorizSize(), sh.VertSize()), flags, text);
    }
    const QColor color = toQColor(colorOverride != kNoColor ? colorOverride : font.Color());
    if (font.Outline().drawn()) {
        // Outlined text: a path so the stroke and fill line up.
        const QFontMetricsF fm(qf);
        const QStringList lines = text.split(u'\n');
        const double total = fm.height() * lines.size();
        double y = rect.top();
        if (flags & Qt::AlignVCenter)
            y = rect.center().y() - total / 2;
        else if (flags & Qt::AlignBottom)
            y = rect.bottom() - total;
        QPainterPath path;
        for (const QString &l : lines) {
            const double w = fm.horizontalAdvance(l);
            double x = rect.left();
            if (flags & Qt::AlignHCenter)
                x = rect.center().x() - w / 2;
            else if (flags & Qt::AlignRight)
                x = rect.right() - w;
            path.addText(QPointF(x, y + fm.ascent()), qf, l);
            y += fm.height();
        }
        p.save();
        p.setPen(QPen(toQColor(font.Outline().Color()),
            font.Outline().Width(),
            Qt::SolidLine,
            Qt::RoundCap,
            Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(path);
        p.restore();
        return;
    }
    p.setPen(color);
    p.drawText(rect, flags, text);
}

QPen penOf(const ChartPen &pen, double extraWidth = 0)
{
    if (!pen.drawn())
        return Qt::NoPen;
    Qt::PenStyle style = Qt::SolidLine;
    switch (PenStyle(pen.Style())) {
    case PenStyle::Dash:
        style = Qt::DashLine;
        break;
    case PenStyle::Dot:
        style = Qt::DotLine;
        break;
    case PenStyle::DashDot:
        style = Qt::DashDotLine;
        break;
    case PenStyle::DashDotDot:
        style = Qt::DashDotDotLine;
        break;
    default:
        break;
    }
    QPen p(toQColor(pen.Color()), pen.Width() + extraWidth, style, Qt::FlatCap, Qt::MiterJoin);
    return p;
}

QBrush gradientBrush(int direction, const QRectF &r, const QColor &start, const QColor &end)
{
    QPointF from, to;
    switch (GradientDirection(direction)) {
    case GradientDirection::TopBottom:
        from = r.topLeft(), to = r.bottomLeft();
        break;
    case GradientDirection::BottomTop:
        from = r.bottomLeft(), to = r.topLeft();
        break;
    case GradientDirection::LeftRight:
        from = r.topLeft(), to = r.topRight();
        break;
    case GradientDirection::RightLeft:
        from = r.topRight(), to = r.topLeft();
        break;
    case GradientDirection::FromTopLeft:
        from = r.topLeft(), to = r.bottomRight();
        break;
    case GradientDirection::FromBottomLeft:
        from = r.bottomLeft(), to = r.topRight();
        break;
    default: {
        // From the centre and radial.
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.6);
        g.setColorAt(0, start);
        g.setColorAt(1, end);
        return g;
    }
    }
    QLinearGradient g(from, to);
    g.setColorAt(0, start);
    g.setColorAt(1, end);
    return g;
}

QBrush gradientBrush(const ChartGradient &g, const QRectF &r, OleColor ownerColor)
{
    const QColor end = toQColor(g.EndColor() != kNoColor ? g.EndColor() : ownerColor);
    // A hint of the end colour at the start, so a white start still shows the shape's edge.
    const QColor s = toQColor(g.StartColor());
    const QColor start = QColor::fromRgbF(s.redF() * 0.85 + end.redF() * 0.15,
        s.greenF() * 0.85 + end.greenF() * 0.15,
        s.blueF() * 0.85 + end.blueF() * 0.15,
        s.alphaF());
    return gradientBrush(g.Direction(), r, start, end);
}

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
    QImage face(px.size(), QImage::Format_RGB32);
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
    const qsizetype bytes = qsizetype(px.width()) * qsizetype(sizeof(QRgb));
    for (int y = 1; y < px.height(); ++y)
        std::memcpy(face.scanLine(y), row, size_t(bytes));
    p.drawImage(px.topLeft(), face);
    return true;
}

QString lineBreak(const ChartMarks &marks)
{
    return marks.MultiLine() ? QStringLiteral("\n") : QStringLiteral(" ");
}

// A label and a figure on one mark; a label that already ends in a blank ("2: ") gets no second.
QString joinedMark(const ChartMarks &marks, const QString &label, const QString &figure)
{
    if (!marks.MultiLine() && label.back().isSpace())
        return label + figure;
    return label + lineBreak(marks) + figure;
}

void paintPanel(ChartModel &chart, QPainter &p, const QRect &full)
{
    const ChartPanel &panel = chart.Panel();
    if (panel.Gradient().Visible()) {
        p.fillRect(full, gradientBrush(panel.Gradient(), full, panel.Color()));
    } else if (panel.Color() != kNoColor) {
        p.fillRect(full, toQColor(panel.Color()));
    }
    if (!panel.backImage().isNull())
        p.drawImage(full, panel.backImage());
    if (panel.Border().drawn() || panel.BevelWidth() > 0) {
        p.save();
        const int w = std::max(panel.Border().drawn() ? panel.Border().Width() : 0, panel.BevelWidth());
        p.setPen(QPen(toQColor(panel.Border().drawn() ? panel.Border().Color() : oleRgb(160, 160, 160)), w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(full).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        p.restore();
    }
}

void paintTitle(ChartTitle &title, QPainter &p)
{
    if (!title.drawn())
        return;
    const QRect r = title.bounds().rect();
    if (!title.Transparent()) {
        p.save();
        p.setPen(QPen(QColor(190, 190, 190), 1));
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.restore();
    }
    drawText(p, r, Qt::AlignCenter, title.Text().text(), title.Font());
}

QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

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
    const QRectF back = f.translated(d.x(), -d.y());
    paintWall(p, walls.Back(), QPolygonF(back), back);
    if (d.x() > 0 || d.y() > 0) {
        paintWall(p, walls.Left(), quad(f.topLeft(), back.topLeft(), back.bottomLeft(), f.bottomLeft()), f);
        paintWall(p,
            walls.Bottom(),
            quad(f.bottomLeft(), back.bottomLeft(), back.bottomRight(), f.bottomRight()),
            f);
    }
}

void paintGrid(
    QPainter &p, const ChartAxis &axis, const std::vector<Tick> &ticks, const QRectF &f, const QPointF &d)
{
    if (!axis.Visible() || !axis.GridPen().drawn())
        return;
    p.save();
    QPen pen = penOf(axis.GridPen());
    pen.setCosmetic(true);
    p.setPen(pen);
    const QRectF back = f.translated(d.x(), -d.y());
    for (const Tick &t : ticks) {
        const double px = axis.scale().pixel(t.value);
        if (axis.isHorizontal()) {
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
        QRectF lastDrawn;
        int n = 0;
        for (const Tick &t : ticks) {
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
                const double row = (labels.Alternate() && (n++ % 2)) ? ts.height() : 0;
                const int angle = labels.Angle() % 360;
                if (angle != 0) {
                    p.save();
                    p.translate(px, f.bottom() + 6 + row);
                    p.rotate(-angle);
                    drawText(p,
                        QRectF(-ts.width() - 2, -ts.height() / 2, ts.width(), ts.height()),
                        Qt::AlignRight | Qt::AlignVCenter,
                        text,
                        *t.font);
                    p.restore();
                    continue;
                }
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
                const QRectF r(f.left() - 8 - ts.width(), px - ts.height() / 2, ts.width(), ts.height());
                if (labels.Count() == 0 && lastDrawn.isValid() && r.intersects(lastDrawn))
                    continue;
                drawText(p, r, Qt::AlignRight | Qt::AlignVCenter, text, *t.font);
                lastDrawn = r;
                extent = std::max(extent, ts.width());
            }
        }
        if (labels.Size() > 0)
            extent = labels.Size();
    }
    const ChartAxisTitle &title = axis.Title();
    if (title.drawn()) {
        const QSizeF ts = textSize(title.Font(), title.Caption());
        if (horiz) {
            const QRectF r(
                f.center().x() - ts.width() / 2, f.bottom() + 10 + extent, ts.width(), ts.height());
            drawText(p, r, Qt::AlignCenter, title.Caption(), title.Font());
        } else {
            p.save();
            const double x = f.left() - 12 - extent - ts.height() / 2;
            p.translate(x, f.center().y());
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

QColor pointColor(const ChartSeries &s, int i)
{
    return toQColor(s.drawColor(i));
}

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

double luminance(const QColor &c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text colour over a background: kNoColor where its own reads (3:1), else black or white.
OleColor readableOn(OleColor text, OleColor background)
{
    const QColor bg = toQColor(background);
    if (contrast(toQColor(text), bg) >= 3.0)
        return kNoColor;
    return contrast(Qt::black, bg) >= contrast(Qt::white, bg) ? oleRgb(0, 0, 0) : oleRgb(255, 255, 255);
}

// leader: the mark may have been moved away from its point, and then gets a line back to it.
// on: the colour a mark is drawn over (its own bar's), or kNoColor.
void paintMark(QPainter &p, const ChartSeries &s, int i, const QRect &box, const QPointF &from,
    bool leader = false, bool arrow = true, OleColor on = kNoColor)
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
    drawText(p, box, Qt::AlignCenter, text, font, on == kNoColor ? kNoColor : readableOn(font.Color(), on));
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

// True when a line to the mark in box would run through another mark.
bool crossesMarks(const ChartModel::Layout &L, const QLineF &line, const QRect &box)
{
    for (const auto &m : L.marks) {
        if (m.rect == box)
            continue;
        const QRectF r = QRectF(m.rect).adjusted(1, 1, -1, -1);
        const QPolygonF edges(r);
        for (int k = 0; k < 4; ++k) {
            if (line.intersects(QLineF(edges[k], edges[(k + 1) % 4]), nullptr) == QLineF::BoundedIntersection)
                return true;
        }
        if (r.contains(line.p1()))
            return true;
    }
    return false;
}

void paintAxisChart(ChartModel &chart, QPainter &p, SeriesSets &sets, const ChartModel::Layout &L)
{
    ChartAxes &axes = chart.Axis();
    const QRectF f = L.plot;
    const QPointF d = L.depth;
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
            order.push_back({sets.horizontal ? -r.center().y() : r.center().x() + k * 1e-3, {k, i}});
        }
    }
    std::stable_sort(
        order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, ki] : order) {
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
            if (s.LinePen().Color() == kNoColor)
                pen = QPen(toQColor(s.Color()), s.LinePen().Width());
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            QPolygonF line;
            for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
                if (s.IsNull(i)) {
                    p.drawPolyline(line);
                    line.clear();
                    continue;
                }
                line << g.anchors[size_t(i)];
            }
            p.drawPolyline(line);
        }
        for (int i = L.firstPoint; i <= L.lastPoint && i < s.Count(); ++i) {
            if (!s.IsNull(i) && s.drawColor(i) != kNoColor)
                paintPointer(p, s, i, g.boxes[size_t(i)]);
        }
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
                    const bool inside = bar.contains(QRectF(box).center());
                    arrow = !inside;
                    if (inside)
                        on = s.drawColor(i);
                    const QPointF c = QRectF(box).center();
                    const QPointF near(std::clamp(c.x(), bar.left(), bar.right()),
                        std::clamp(c.y(), bar.top(), bar.bottom()));
                    // Its own place: beside the bar or over its top face, within a line's height.
                    const QRectF reach = bar.adjusted(-box.height() - std::abs(L.depth.x()),
                        -box.height() - s.Marks().ArrowLength() - std::abs(L.depth.y()) - 4,
                        box.height() + std::abs(L.depth.x()) + s.Marks().ArrowLength(),
                        box.height());
                    if (!inside && !reach.intersects(box)) {
                        from = near;
                        leader = arrow = !crossesMarks(L, QLineF(near, c), box);
                    }
                }
                paintMark(p, s, i, box, from, leader, arrow, on);
            }
        }
    }
}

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
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPath(slicePath(top, inner, start, sweep));
    }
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
            paintMark(p, pie, i, pie.Marks().Positions().slot(i).rect(), g.anchors[size_t(i)], true);
        }
    }
}

void paintLegend(ChartModel &chart, QPainter &p, const ChartModel::Layout &L)
{
    if (L.legend.empty())
        return;
    const ChartLegend &legend = chart.Legend();
    const QRectF box = L.legendRect;
    p.save();
    if (!legend.Transparent()) {
        if (legend.Shadow().drawn()) {
            QColor sc = toQColor(legend.Shadow().Color());
            sc.setAlphaF(1.0 - legend.Shadow().Transparency() / 100.0);
            p.setPen(Qt::NoPen);
            p.setBrush(sc);
            p.drawRoundedRect(box.translated(legend.Shadow().HorizSize(), legend.Shadow().VertSize()), 6, 6);
        }
        p.setPen(legend.Frame().drawn() ? penOf(legend.Frame()) : QPen(Qt::NoPen));
        QColor fill = toQColor(legend.Color());
        fill.setAlpha(235);
        p.setBrush(fill);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    } else if (legend.Frame().drawn() && !legend.Symbol().DefaultPen()) {
        // An outlined, see-through legend.
        p.setPen(penOf(legend.Frame()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QFontMetricsF fm(legend.Font().qfont());
    const double sym = std::round(fm.height() * 0.75);
    for (const auto &item : L.legend) {
        const QRectF r = item.rect;
        const QRectF s(r.left(), r.center().y() - sym / 2, sym, sym);
        const QColor c = toQColor(item.color);
        QLinearGradient g(s.topLeft(), s.bottomLeft());
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c);
        p.setBrush(g);
        p.setPen(legend.Symbol().DefaultPen() ? QPen(c.darker(150), 1) : QPen(Qt::NoPen));
        if (legend.Symbol().Squared())
            p.drawRect(s);
        else
            p.drawRoundedRect(s, 3, 3);
        drawText(p,
            QRectF(s.right() + fm.height() * 0.4, r.top(), r.width(), r.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            item.text,
            legend.Font());
    }
    p.restore();
}

void paintAnnotations(ChartModel &chart, QPainter &p)
{
    for (const auto &tool : chart.Tools().all()) {
        auto *a = dynamic_cast<AnnotationTool *>(tool.get());
        if (!a || !a->Active())
            continue;
        const ChartTextShape &shape = a->Shape();
        if (!shape.Visible())
            continue;
        const QRectF r = shape.bounds().rect();
        if (!shape.Transparent() && shape.Transparency() < 100) {
            p.save();
            const double alpha = 1.0 - shape.Transparency() / 100.0;
            if (shape.Shadow().drawn()) {
                QColor sc = toQColor(shape.Shadow().Color());
                sc.setAlphaF(alpha * (1.0 - shape.Shadow().Transparency() / 100.0));
                p.setPen(Qt::NoPen);
                p.setBrush(sc);
                p.drawRoundedRect(r.translated(shape.Shadow().HorizSize(), shape.Shadow().VertSize()), 5, 5);
            }
            QColor fill = toQColor(shape.Color());
            fill.setAlphaF(alpha * fill.alphaF());
            QPen pen = penOf(shape.Frame());
            QColor pc = pen.color();
            pc.setAlphaF(alpha);
            pen.setColor(pc);
            p.setPen(shape.Frame().drawn() ? pen : QPen(Qt::NoPen));
            if (shape.Gradient().Visible())
                p.setBrush(gradientBrush(shape.Gradient(), r, shape.Color()));
            else
                p.setBrush(fill);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.restore();
        } else if (!shape.Transparent() && shape.Frame().drawn()) {
            // A fully see-through box keeps its frame, as the control draws it.
            p.save();
            p.setPen(penOf(shape.Frame()));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.restore();
        }
        int align = Qt::AlignVCenter;
        switch (TextAlignment(a->TextAlignment())) {
        case TextAlignment::Left:
            align |= Qt::AlignLeft;
            break;
        case TextAlignment::Right:
            align |= Qt::AlignRight;
            break;
        default:
            align |= Qt::AlignHCenter;
        }
        drawText(p, r.adjusted(6, 4, -6, -4), align, a->shownText(), shape.Font());
    }
}

}  // namespace

QString ChartRenderer::markText(const ChartSeries &s, int i)
{
    const ChartMarks &m = s.Marks();
    const double v = s.value(i);
    const QString value = formatNumber(v, s.ValueFormat());
    double total = 0;
    for (int k = 0; k < s.Count(); ++k) {
        if (!s.IsNull(k))
            total += std::abs(s.value(k));
    }
    const QString percent = formatNumber(total > 0 ? v / total : 0.0, s.PercentFormat());
    QString label = s.points()[size_t(i)].label;
    switch (MarksStyle(m.Style())) {
    case MarksStyle::Percent:
    case MarksStyle::PercentTotal:
        return percent;
    case MarksStyle::Label:
    case MarksStyle::Legend:
        return label.isEmpty() ? value : label;
    case MarksStyle::LabelPercent:
    case MarksStyle::LabelPercentTotal:
        return label.isEmpty() ? (m.MultiLine() ? value + lineBreak(m) + percent : percent)
                               : joinedMark(m, label, percent);
    case MarksStyle::LabelValue:
        return label.isEmpty() ? value : joinedMark(m, label, value);
    case MarksStyle::XValue:
        return formatNumber(s.points()[size_t(i)].x, s.ValueFormat());
    case MarksStyle::Value:
    default:
        return value;
    }
}

void ChartRenderer::paint(ChartModel &chart, QPainter &p, const QSize &size)
{
    chart.setChartSize(size);
    // A widget keeps its own size: draw at the asked one, then let its positions follow the
    // widget again.
    const bool otherSize = chart.chartSize() != size;
    if (otherSize)
        chart.beginPictureSize(size);
    paintLaidOut(chart, p, size);
    if (otherSize)
        chart.endPictureSize();
}

void ChartRenderer::paintLaidOut(ChartModel &chart, QPainter &p, const QSize &size)
{
    const ChartModel::Layout &L = chart.chartLayout();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect full(QPoint(0, 0), size);
    paintPanel(chart, p, full);
    paintTitle(chart.Header(), p);
    paintTitle(chart.Foot(), p);
    SeriesSets sets = collect(chart);
    if (sets.pie)
        paintPie(chart, p, *sets.pie);
    else
        paintAxisChart(chart, p, sets, L);
    paintLegend(chart, p, L);
    paintAnnotations(chart, p);
    p.restore();
}

QImage ChartRenderer::picture(ChartModel &chart, const QSize &wanted)
{
    const QSize size = wanted.isEmpty() ? chart.chartSize() : wanted;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // 96 pixels per inch, so that point sizes come out as the chart lays them out.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QSize before = chart.chartSize();
    QPainter p(&image);
    paint(chart, p, size);
    p.end();
    chart.setChartSize(before);
    return image;
}

}  // namespace tallix::chart

// Painting tools of charts: text with shadow and outline, pens, gradient brushes and the
// four-cornered faces of the 3D look.

#include "platform/chart/ChartPaintSteps.h"

#include "platform/chart/ChartContrast.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tallix::chart::detail {

namespace {

// Straight directions join two corners that share a side, so the colour changes along one axis
// only; the diagonal ones run from corner to opposite corner. The points are in the same
// coordinates as r, so the brush fits only a shape painted at that place.
QBrush directedGradient(int direction, const QRectF &r, const QColor &start, const QColor &end)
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
    // Directions without a case of their own land here too. This branch returns by itself, so the
    // unset from and to never reach the linear gradient below. For a rectangle of 200 by 100 the
    // radius is 120, which puts the full end colour a little outside the short edges, 100 from the
    // centre.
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

// Borrowed, not owned: the image must outlive the ScopedBackdrop that set it.
const QImage *g_backdrop = nullptr;

// The colours under a rectangle of the painter: its own pixels where it paints a picture, laid
// over the backdrop where they let it through. Empty where neither tells.
std::vector<QRgb> groundUnder(QPainter &p, const QRectF &rect)
{
    QPaintDevice *device = p.device();
    // The device type is checked first because the cast is valid for a QImage alone. With a
    // widget, own stays null and the backdrop has to tell the colours.
    const QImage *own = device && device->devType() == QInternal::Image ? static_cast<const QImage *>(device) : nullptr;
    const QImage *back = g_backdrop && !g_backdrop->isNull() ? g_backdrop : nullptr;
    if (!own && !back)
        return {};
    // Mapped to device pixels, rounded outwards and cut to the image that is read, so no pixel is
    // asked for outside it. When both images exist the cut follows the painter's own one, and the
    // backdrop may be smaller.
    const QRect r = p.transform().mapRect(rect).toAlignedRect().intersected(own ? own->rect() : back->rect());
    if (r.isEmpty())
        return {};
    std::vector<QRgb> out;
    out.reserve(size_t(r.width()) * size_t(r.height()));
    // Sum of the see-through shares for which no backdrop pixel was found, in units of whole
    // pixels.
    double unknown = 0;
    // A pixel's colour depends on its stored word alone, and a text's ground is mostly one or a
    // few colours: in pictures of 32-bit words each run of equal words is worked out once.
    const bool ownWords = own && own->depth() == 32;
    const bool backWords = back && back->depth() == 32;
    // The first three fields are the key, the last two the result kept for it. hasUnder belongs to
    // the key because the same half-transparent pixel comes out differently beyond the backdrop's
    // edge.
    struct Seen
    {
        QRgb mine = 0;
        QRgb under = 0;
        bool hasUnder = false;
        QRgb out = 0;
        double unknown = 0;
    };
    std::optional<Seen> last;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *ownLine = ownWords ? reinterpret_cast<const QRgb *>(own->constScanLine(y)) : nullptr;
        // Needed because r was cut to the painter's own image when there is one, and scan lines
        // outside the backdrop must not be read.
        const bool backRow = back && y >= 0 && y < back->height();
        const auto *backLine = backWords && backRow ? reinterpret_cast<const QRgb *>(back->constScanLine(y)) : nullptr;
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool backHere = backRow && x >= 0 && x < back->width();
            std::optional<Seen> key;
            // A key is made only when each image that counts at this pixel can be read as 32-bit
            // words. Otherwise it stays empty and the pixel takes the slow path through
            // pixelColor.
            if ((!own || ownLine) && (!backHere || backLine)) {
                key = Seen{ownLine ? ownLine[x] : 0, backHere ? backLine[x] : 0, backHere};
                if (last && last->mine == key->mine && last->hasUnder == key->hasUnder
                    && (!key->hasUnder || last->under == key->under)) {
                    out.push_back(last->out);
                    unknown += last->unknown;
                    continue;
                }
            }
            // Without a picture of its own the painter counts as fully transparent, so the
            // backdrop's colour comes through unchanged.
            const QColor mine = own ? own->pixelColor(x, y) : QColor(0, 0, 0, 0);
            const double a = mine.alphaF();
            QColor under;
            if (a < 1 && backHere)
                under = back->pixelColor(x, y);
            double unseen = 0;
            // Nothing is known below this pixel, so its own colour stands in for the ground and
            // the missing share is counted: an alpha of 0.25 adds 0.75 to unknown.
            if (a < 1 && !under.isValid()) {
                unseen = 1 - a;
                under = mine;
            }
            unknown += unseen;
            // Ordinary blending by alpha: white at 0.25 over black gives 63.75, rounded to 64.
            out.push_back(qRgb(qRound(255 * (mine.redF() * a + under.redF() * (1 - a))),
                qRound(255 * (mine.greenF() * a + under.greenF() * (1 - a))),
                qRound(255 * (mine.blueF() * a + under.blueF() * (1 - a)))));
            if (key) {
                key->out = out.back();
                key->unknown = unseen;
                last = key;
            }
        }
    }
    // Too much guesswork: of 1000 pixels, more than 100 fully unseen ones make the answer empty,
    // and the caller then leaves the text without a plate.
    if (unknown > 0.1 * double(out.size()))
        return {};
    return out;
}

// Has to run before the shadow and the text are drawn, since it reads the pixels under them.
void plateIfUnreadable(QPainter &p, const QRectF &rect, int flags, const QString &text, const QFont &font,
    const QColor &color, const QColor &shadow)
{
    // The box of the text itself, not the rectangle it is laid out in, so colours beside the text
    // do not count and the plate stays close to it.
    const QRectF box = QFontMetricsF(font).boundingRect(rect, flags, text);
    // The root of the area factor is the length factor: doubling both axes gives a determinant of
    // 4 and a scale of 2, so a 13 pixel font is judged as 26. A mirrored painter has a negative
    // determinant, hence abs.
    const double scale = std::sqrt(std::abs(p.transform().determinant()));
    const std::vector<QRgb> ground = groundUnder(p, box);
    // Measured as the room reads it: by the font's pixel height, not its line's.
    if (!ground.empty() && contrastOverMost(color, ground, shadow) < neededContrast(QFontInfo(font).pixelSize() * scale))
        paintPlate(p, box, color);
}

}  // namespace

// Keeps the pointer that was in force, so scopes can nest as long as they end in reverse order, as
// locals do.
ScopedBackdrop::ScopedBackdrop(const QImage *backdrop)
    : m_before(g_backdrop)
{
    g_backdrop = backdrop;
}

ScopedBackdrop::~ScopedBackdrop()
{
    g_backdrop = m_before;
}

// Works from the ground up: plate, note in the log, shadow, then the text. The font and pen set
// here stay on the painter, so a caller that needs its own back must save and restore around the
// call.
void drawText(QPainter &p, const QRectF &rect, int flags, const QString &raw, const ChartFont &font,
    OleColor colorOverride)
{
    const QString text = symbolText(font, raw);
    const QFont qf = font.qfont();
    // Set before anything is measured, because the painter's boundingRect and drawText below use
    // its current font.
    p.setFont(qf);
    const QColor ink = toQColor(colorOverride != kNoColor ? colorOverride : font.Color());
    // A shadow nearly opaque edges the text as an outline does.
    const bool edged = font.Shadow().drawn() && font.Shadow().Transparency() < 50;
    // The plate under a text that would not read is part of its ground.
    if (!font.Outline().drawn() && !text.trimmed().isEmpty())
        plateIfUnreadable(p, rect, flags, text, qf, ink, edged ? toQColor(font.Shadow().Color()) : QColor());
    // By now the plate is painted but no glyph is, so a log that leaves texts out still gets the
    // plates in the picture.
    if (PaintedTextLog *log = PaintedTextLog::current(); log && !text.trimmed().isEmpty()) {
        PaintedText noted;
        noted.text = text;
        noted.rect = p.boundingRect(rect, flags, text);
        noted.color = ink;
        if (font.Outline().drawn())
            noted.outline = toQColor(font.Outline().Color());
        else if (edged)
            noted.outline = toQColor(font.Shadow().Color());
        noted.pixelSize = QFontInfo(qf).pixelSize();
        noteText(std::move(noted), p.transform());
        if (log->leavesOut())
            return;
    }
    const ChartShadow &sh = font.Shadow();
    if (sh.drawn()) {
        QColor sc = toQColor(sh.Color());
        // Percent to alpha: 25 gives 0.75. The bound is there because the property takes any int.
        sc.setAlphaF(qBound(0.0, 1.0 - sh.Transparency() / 100.0, 1.0));
        p.setPen(sc);
        p.drawText(rect.translated(sh.HorizSize(), sh.VertSize()), flags, text);
    }
    const QColor &color = ink;
    if (font.Outline().drawn()) {
        // Outlined text: a path so the stroke and fill line up.
        const QFontMetricsF fm(qf);
        // A path knows neither alignment flags nor line breaks, so both are worked out here. Three
        // lines of 15 are 45 high, and centred in a rectangle from 0 to 100 they start at 27.5.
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
            // addText wants the baseline, hence the ascent added to the top of the line.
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
    // Set again here because the shadow may have left its own colour in the pen.
    p.setPen(color);
    p.drawText(rect, flags, text);
}

QPen penOf(const ChartPen &pen, double extraWidth)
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
    // Flat caps end a line exactly at its points and keep dashes from growing into the gaps. Qt
    // measures dashes in pen widths, so extraWidth lengthens them as well.
    QPen p(toQColor(pen.Color()), pen.Width() + extraWidth, style, Qt::FlatCap, Qt::MiterJoin);
    return p;
}

QBrush gradientBrush(const ChartGradient &g, const QRectF &r, OleColor ownerColor)
{
    const QColor end = toQColor(g.EndColor() != kNoColor ? g.EndColor() : ownerColor);
    // A hint of the end colour at the start, so a white start still shows the shape's edge.
    const QColor s = toQColor(g.StartColor());
    // A white start and a black end give 0.85 of 255, about 217. The start's alpha is kept
    // unmixed.
    const QColor start = QColor::fromRgbF(s.redF() * 0.85 + end.redF() * 0.15,
        s.greenF() * 0.85 + end.greenF() * 0.15,
        s.blueF() * 0.85 + end.blueF() * 0.15,
        s.alphaF());
    return directedGradient(g.Direction(), r, start, end);
}

// The corners must be given in order around the face; swapping two neighbours makes the outline
// cross itself.
QPolygonF quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return QPolygonF({a, b, c, d});
}

}  // namespace tallix::chart::detail

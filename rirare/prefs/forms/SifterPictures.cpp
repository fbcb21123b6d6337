/*
 * Draws the sifter's option pictures with QPainter instead of loading image files. sifterPicture()
 * checks its arguments, maps a 100 x 100 grid onto the requested size and calls one of the
 * helpers. The helpers therefore work in grid units and rely on that transform being set.
 */
#include "rirare/prefs/forms/SifterPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tallix::rirare {

namespace {

const QColor kYes(38, 150, 60);
const QColor kNo(200, 40, 40);

// A thumb pointing up, drawn on a 100 x 100 grid: the fist, its finger lines and the thumb.
void drawThumb(QPainter &p, const QColor &colour, bool outlined)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(22, 42, 56, 48), 12, 12);
    hand.addRoundedRect(QRectF(40, 8, 20, 44), 10, 10);
    // The two rectangles overlap between y 42 and 52. Winding fill and simplified() merge them
    // into one shape, so the pen draws no line where the thumb meets the fist.
    hand.setFillRule(Qt::WindingFill);
    const QPainterPath outline = hand.simplified();
    p.setPen(QPen(outlined ? colour : colour.darker(150), outlined ? 7 : 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(outlined ? QBrush(Qt::white) : QBrush(colour));
    p.drawPath(outline);
    for (int y = 54; y <= 78; y += 12)
        p.drawLine(QPointF(50, y), QPointF(74, y));
}

void drawWord(QPainter &p, const QColor &colour, const QString &word)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    QFont f = p.font();
    f.setBold(true);
    // The size is in grid units and scales with the picture; three letters need the smaller size
    // to fit the disc.
    f.setPixelSize(word.size() > 2 ? 30 : 38);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 6, 88, 88), Qt::AlignCenter, word);
}

void drawTick(QPainter &p)
{
    p.setPen(QPen(kYes, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(16, 54), QPointF(40, 78), QPointF(86, 20)});
}

void drawCross(QPainter &p)
{
    p.setPen(QPen(kNo, 16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(80, 80));
    p.drawLine(QPointF(80, 20), QPointF(20, 80));
}

}  // namespace

QImage sifterPicture(int set, int option, QSize size)
{
    if (set < 0 || set > 3 || option < 0 || option > 1 || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The grid keeps its shape in the largest centred square. For 128 x 64 the side is 64, the
    // origin moves 32 to the right and one grid unit becomes 0.64 pixels.
    const qreal side = std::min(size.width(), size.height());
    p.translate((size.width() - side) / 2, (size.height() - side) / 2);
    p.scale(side / 100, side / 100);
    const bool first = option == 0;
    switch (set) {
    case 0:
    case 1:
        if (!first) {
            // The second option's thumb points down.
            p.translate(100, 100);
            // Rotating alone would swing the drawing off the grid; after the shift the thumb's tip
            // at (50, 8) lands on (50, 92).
            p.rotate(180);
        }
        drawThumb(p, first ? kYes : kNo, set == 1);
        break;
    case 2:
        drawWord(p, first ? kYes : kNo, first ? QStringLiteral("YES") : QStringLiteral("NO"));
        break;
    default:
        if (first)
            drawTick(p);
        else
            drawCross(p);
    }
    return image;
}

}  // namespace tallix::rirare

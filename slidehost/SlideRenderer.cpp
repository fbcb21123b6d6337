/*
 * Paints a presentation's slides through QPainter and measures the text of single shapes.
 * paintSlide maps slide points onto the target rectangle, then draws background, master shapes,
 * the slide's own shapes and the footer, so that later items cover earlier ones. Painting and
 * measuring both go through layoutText, so the reported bounds agree with the text as drawn.
 * Nothing is kept between calls except one tiny image that gives text layouts their resolution.
 */
#include "slidehost/SlideRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tallix::slidehost {

namespace {

// A paint device at 72 dots per inch, so that one point of font size is one unit of layout.
QPaintDevice *pointDevice()
{
    // Built on first use and kept for the life of the program, because each layout holds the bare
    // pointer to it.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.setDotsPerMeterX(qRound(72 / 0.0254));
        img.setDotsPerMeterY(qRound(72 / 0.0254));
        return img;
    }();
    return &device;
}

QTextCharFormat charFormat(const CharFormat &f)
{
    QTextCharFormat cf;
    QFont font(f.fontName);
    // QFont refuses point sizes of zero or less, so 1 is the floor.
    font.setPointSizeF(std::max(1.0, f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    cf.setFont(font);
    cf.setForeground(toQColor(f.color));
    return cf;
}

// The shape's text as a document laid out in points within the frame width.
std::unique_ptr<QTextDocument> layoutText(const Shape &s)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(pointDevice());
    // Qt's default document margin would add to the frame's margins, which the callers apply
    // themselves.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(charFormat(s.text.defaultFormat).font());
    QTextOption opt;
    opt.setWrapMode(s.text.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    opt.setAlignment(s.text.alignment == Alignment::Center ? Qt::AlignHCenter
            : s.text.alignment == Alignment::Right         ? Qt::AlignRight
                                                           : Qt::AlignLeft);
    doc->setDefaultTextOption(opt);
    // A frame 10 wide with margins of 7 each would give -4, which Qt takes as no width at all; the
    // floor of 1 keeps the text wrapping.
    const double width = std::max(1.0, s.width - s.text.marginLeft - s.text.marginRight);
    if (s.text.wordWrap)
        doc->setTextWidth(width);
    QTextCursor cur(doc.get());
    QTextBlockFormat bf;
    bf.setAlignment(opt.alignment());
    cur.setBlockFormat(bf);
    cur.setBlockCharFormat(charFormat(s.text.defaultFormat));
    const QString &t = s.text.text;
    // Numbered paragraphs count on over empty ones, which show no number.
    int number = 0;
    // Starts a paragraph at text index at with its bullet or number, in the format of its first
    // character. Past the end there is no format to read, so nothing is inserted. With numbering,
    // "a\r\rb" shows 1. before a and 2. before b.
    const auto marker = [&](int at) {
        if (!s.text.bullet || at >= t.size())
            return;
        if (!s.text.numbered) {
            cur.insertText(QStringLiteral("\u2022 "), charFormat(s.text.formats.at(at)));
        } else if (t.at(at) != QLatin1Char('\r')) {
            cur.insertText(
                QString::number(++number) + QStringLiteral(". "), charFormat(s.text.formats.at(at)));
        }
    };
    marker(0);
    // Cuts the text at each '\r' and at each change of format, inserting every stretch whole.
    // formats is indexed in step with the text, '\r' included, so it needs an entry for each
    // character.
    for (int i = 0; i < t.size();) {
        if (t.at(i) == QLatin1Char('\r')) {
            cur.insertBlock(bf, charFormat(s.text.formats.at(i)));
            ++i;
            marker(i);
            continue;
        }
        int j = i + 1;
        while (j < t.size() && t.at(j) != QLatin1Char('\r') && s.text.formats.at(j) == s.text.formats.at(i))
            ++j;
        // A line break stays within its paragraph: the layout's own line separator.
        QString run = t.mid(i, j - i);
        run.replace(QChar(kLineBreak), QChar(QChar::LineSeparator));
        cur.insertText(run, charFormat(s.text.formats.at(i)));
        i = j;
    }
    // Centre and right alignment need a width to work against. Unwrapped text gets that of its
    // widest line, known only once all the text is in.
    if (!s.text.wordWrap)
        doc->setTextWidth(doc->idealWidth());
    return doc;
}

// Draws back to front in slide points: shadow, fill, outline, text. Saving the painter keeps the
// text's translation from shifting the shapes that follow.
void paintShape(QPainter &painter, const Shape &s)
{
    if (!s.visible)
        return;
    const QRectF r(s.left, s.top, s.width, s.height);
    painter.save();
    if (s.isPicture()) {
        if (!s.picture.isNull())
            painter.drawImage(r, s.picture);
        else
            painter.fillRect(r, QColor(220, 220, 220));
        painter.restore();
        return;
    }
    QPainterPath path;
    // autoShapeType counts only for auto shapes; other types, and auto shapes without a case here,
    // get a plain rectangle.
    switch (s.type == ShapeType::AutoShape ? s.autoShapeType : AutoShape::Rectangle) {
    case AutoShape::Oval:
        path.addEllipse(r);
        break;
    case AutoShape::RoundedRectangle:
        // The corner radius follows the shorter side: a shape of 200 by 100 gets 17.
        path.addRoundedRect(
            r, std::min(r.width(), r.height()) * 0.17, std::min(r.width(), r.height()) * 0.17);
        break;
    default:
        path.addRect(r);
        break;
    }
    if (s.shadowVisible && (s.fillVisible || s.lineVisible))
        painter.fillPath(path.translated(4, 4), QColor(0, 0, 0, 90));
    if (s.fillVisible)
        painter.fillPath(path, toQColor(s.fillColor));
    if (s.lineVisible) {
        QPen pen(toQColor(s.lineColor));
        pen.setWidthF(s.lineWeight);
        painter.strokePath(path, pen);
    }
    if (s.hasTextFrame && !s.text.text.isEmpty()) {
        auto doc = layoutText(s);
        const TextBody &t = s.text;
        // The text lies in the frame less its margins.
        const QRectF inner(s.left + t.marginLeft,
            s.top + t.marginTop,
            s.width - t.marginLeft - t.marginRight,
            s.height - t.marginTop - t.marginBottom);
        const double h = doc->size().height();
        double y = inner.top();
        // With 100 of inner height and text 40 high, centring starts 30 down and bottom anchoring
        // 60 down. Text taller than the frame gives a negative offset and sticks out above.
        if (t.verticalAnchor == 3)
            y = inner.top() + (inner.height() - h) / 2;
        else if (t.verticalAnchor == 4)
            y = inner.bottom() - h;
        double x = inner.left();
        // Wrapped text is laid out to the inner width and aligns itself there. Unwrapped text is
        // only as wide as its longest line, so the whole block is moved, and may overhang the
        // frame.
        if (!t.wordWrap) {
            const double w = doc->size().width();
            if (t.alignment == Alignment::Center)
                x = inner.left() + (inner.width() - w) / 2;
            else if (t.alignment == Alignment::Right)
                x = inner.right() - w;
        }
        painter.translate(x, y);
        QAbstractTextDocumentLayout::PaintContext ctx;
        doc->documentLayout()->draw(&painter, ctx);
    }
    painter.restore();
}

}  // namespace

void paintSlide(QPainter &painter, const Presentation &p, const Slide &slide, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    // The axes scale separately, so a target of other proportions stretches the slide. The slide's
    // width and height must not be zero.
    painter.scale(target.width() / p.slideWidth, target.height() / p.slideHeight);
    painter.setClipRect(QRectF(0, 0, p.slideWidth, p.slideHeight));
    const BgrColor bg = slide.followMasterBackground ? p.master.scheme[1] : slide.background;
    painter.fillRect(QRectF(0, 0, p.slideWidth, p.slideHeight), toQColor(bg));
    for (const Shape &s : p.master.shapes)
        paintShape(painter, s);
    for (const Shape &s : slide.shapes)
        paintShape(painter, s);
    if (slide.footerVisible && !slide.footerText.isEmpty()) {
        QFont f(p.master.bodyFormat.fontName);
        // The pixel size passes through the scaling above, so it means 12 slide points at any
        // output size.
        f.setPixelSize(12);
        painter.setFont(f);
        painter.setPen(toQColor(p.master.scheme[2]));
        // The footer stands above a band of the master along the slide's bottom edge, never on it.
        double bottom = p.slideHeight - 6;
        for (const Shape &band : p.master.shapes) {
            const bool filled = band.isPicture() || band.fillVisible;
            // On a slide 540 high and 720 wide, a band counts if it starts below 432, reaches 539
            // and is at least 360 wide. One starting at 510 moves the footer's bottom from 534 to
            // 508; of several, the highest decides.
            if (filled && band.top + band.height >= p.slideHeight - 1 && band.top > p.slideHeight * 0.8
                && band.width >= p.slideWidth / 2)
                bottom = std::min(bottom, band.top - 2);
        }
        painter.drawText(QRectF(0, bottom - 30, p.slideWidth, 30), Qt::AlignCenter, slide.footerText);
    }
    painter.restore();
}

QImage renderSlide(const Presentation &p, const Slide &slide, const QSize &size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter painter(&img);
    paintSlide(painter, p, slide, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

double textBoundHeight(const Shape &shape)
{
    if (shape.text.text.isEmpty())
        return 0;
    return layoutText(shape)->size().height() + shape.text.marginTop + shape.text.marginBottom;
}

double textBoundWidth(const Shape &shape)
{
    if (shape.text.text.isEmpty())
        return 0;
    // The ideal width is that of the widest line, so wrapped text can measure narrower than its
    // frame.
    return layoutText(shape)->idealWidth() + shape.text.marginLeft + shape.text.marginRight;
}

}  // namespace tallix::slidehost

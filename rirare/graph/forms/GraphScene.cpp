/*
 * Keeps the matrix graph's elements as lists per family name, the first of each list serving as
 * the template that run-time elements are copied from, and paints the visible ones in stacking
 * order. Positions and font sizes are in twips, and the painter is scaled down to pixels once for
 * the whole paint. Long runs of neighbouring elements are drawn into pictures, kept under a hash
 * of what they paint, and put back on later paints while that hash stays the same. Graph texts
 * that would not read on the backdrop get a plate, and their shadows are then left out.
 */
#include "rirare/graph/forms/GraphScene.h"

#include "platform/chart/ChartContrast.h"
#include "platform/chart/ChartDrawing.h"
#include "platform/chart/ChartTextLog.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <cmath>

namespace tallix::rirare {

Qt::BrushStyle fillPattern(int style)
{
    // The order is the meaning of the number: 0 is solid, 1 empty, 6 a cross. Both -1 and 8 fall
    // outside the table and paint no fill.
    static constexpr Qt::BrushStyle kPatterns[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return style >= 0 && style < 8 ? kPatterns[style] : Qt::NoBrush;
}

namespace {

// The graph's own texts and the item labels, which stand on a plate where they would not read;
// the overlay texts read on their cells.
bool platedFamily(const QString &family)
{
    // Names are matched whole, so a shadow family such as "labelRiskShadow" is not in the set and
    // never gets a plate of its own.
    static const QSet<QString> kFamilies = {QStringLiteral("xAxisLabel"), QStringLiteral("yAxisLabel"),
        QStringLiteral("criteria1Label"), QStringLiteral("criteria2Label"), QStringLiteral("graphTitle"),
        QStringLiteral("LabelCategory"), QStringLiteral("labelFilter"), QStringLiteral("labelRisk"),
        QStringLiteral("labelRiskRound2"), QStringLiteral("labelRiskRound3"), QStringLiteral("labelRiskRound4"),
        QStringLiteral("labelOverlap")};
    return kFamilies.contains(family);
}

// The label a shadow is cast by: the family without "Shadow", at the same index.
QString shadowedFamily(const QString &family)
{
    static const QString kShadow = QStringLiteral("Shadow");
    // An empty result means the family is not a shadow; callers test for that before they look for
    // a label.
    return family.endsWith(kShadow) ? family.chopped(kShadow.size()) : QString();
}

// A text's rectangle (twips) in pixels of the backdrop.
QRect pixelsOf(const QRectF &twips)
{
    // Rounds outwards, so a pixel the text only partly covers still counts: 1.2 to 3.5 becomes 1
    // to 4.
    return QRectF(twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
        twips.height() / kTwipsPerPixel)
        .toAlignedRect();
}

// twips: where the text is painted; onWindow: the same place on the window (a turned text differs).
void plateUnder(QPainter &painter, const QImage &backdrop, const QRectF &twips, const QRectF &onWindow,
    const QColor &text, const QFont &font)
{
    if (backdrop.isNull() || twips.isEmpty())
        return;
    // Fonts here are sized in twips, so the division gives the height the text has on screen.
    const double pixelHeight = QFontInfo(font).pixelSize() / kTwipsPerPixel;
    chart::paintPlateIfUnreadable(
        painter, twips, text, chart::meanColour(backdrop, pixelsOf(onWindow)), pixelHeight, kTwipsPerPixel);
}

// The rectangle a label's text takes within the label.
QRectF textRect(const GraphElement &e, const QFont &font)
{
    // The same flags paintElement draws with, so the measured rectangle is where the text really
    // lands. It can reach beyond the label's own box.
    const int flags = int(e.alignment) | (e.wordWrap ? Qt::TextWordWrap : 0);
    return QFontMetricsF(font).boundingRect(e.rect(), flags, e.caption);
}

// Whether a label stands on a plate: a graph text that would not read on the backdrop.
bool onPlate(const GraphElement &e, const QImage &backdrop)
{
    // The cheap tests come first, before a font is built and the backdrop is averaged. An opaque
    // label brings its own background and needs no plate.
    if (backdrop.isNull() || e.opaque || !platedFamily(e.family) || e.caption.trimmed().isEmpty())
        return false;
    const QFont f = GraphScene::font(e);
    // The colour is averaged under the text alone; a label box much wider than its caption would
    // mix in backdrop the text never touches.
    const QColor under = chart::meanColour(backdrop, pixelsOf(textRect(e, f)));
    return under.isValid()
        && chart::contrastRatio(processColour(e.foreColour), under)
        < chart::neededContrast(QFontInfo(f).pixelSize() / kTwipsPerPixel);
}

}  // namespace

// Red is in the lowest byte and blue in the third, the reverse of the usual hex notation: 0xFF8000
// gives red 0, green 128, blue 255. The top byte is ignored.
QColor processColour(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Starts the family afresh with its template alone, dropping run-time elements already loaded. The
// returned reference holds only until the family's list grows or is cleared.
GraphElement &GraphScene::addFamily(const QString &family, ElementKind kind)
{
    QList<GraphElement> &list = m_families[family];
    list.clear();
    GraphElement element;
    element.kind = kind;
    element.family = family;
    list.append(element);
    return list.first();
}

// An index out of range is clamped: with three elements, 7 gives the last and -1 the first. A
// family that does not exist yet is created with one element, so even a mere query through this
// overload can add to the scene.
GraphElement &GraphScene::at(const QString &family, int i)
{
    QList<GraphElement> &list = m_families[family];
    if (list.isEmpty()) {
        GraphElement element;
        element.family = family;
        list.append(element);
    }
    return list[qBound(0, i, int(list.size()) - 1)];
}

// Clamps like the other overload but adds nothing: a missing family yields one shared default
// element. A caller that needs the exact element must compare its index with the one asked for.
const GraphElement &GraphScene::at(const QString &family, int i) const
{
    static const GraphElement kNone;
    const auto it = m_families.constFind(family);
    if (it == m_families.constEnd() || it->isEmpty())
        return kNone;
    return (*it)[qBound(0, i, int(it->size()) - 1)];
}

// The template is counted too, so 1 means that no run-time element is loaded.
int GraphScene::count(const QString &family) const
{
    const auto it = m_families.constFind(family);
    return it == m_families.constEnd() ? 0 : int(it->size());
}

// Appends a hidden copy of the template for the caller to fill in and show. The index is the
// position in the list, which holds because run-time elements are only removed all together. A
// reference from an earlier load of the same family may dangle once the list grows.
GraphElement &GraphScene::load(const QString &family)
{
    QList<GraphElement> &list = m_families[family];
    if (list.isEmpty())
        at(family);
    // Copied out before the append, which may move the list's storage.
    GraphElement element = list.first();
    element.index = int(list.size());
    element.visible = false;
    // Each load takes the next higher level, so of two elements loaded one after the other the
    // later lies above until the levels are set anew.
    element.z = ++m_top;
    list.append(element);
    return list.last();
}

void GraphScene::unloadRunTime(const QString &family)
{
    // Looked up with find so that an unknown family is not created. Only the template at position
    // 0 stays.
    auto it = m_families.find(family);
    if (it != m_families.end() && it->size() > 1)
        it->resize(1);
}

QFont GraphScene::font(const QString &name, double size, bool bold, bool italic)
{
    QFont f(name);
    // A point is 20 twips, so 8.25 points become 165 units, which the painter's scale turns into
    // pixels. Qt accepts only sizes above zero, hence the floor of 1.
    f.setPixelSize(qMax(1, qRound(size * 20)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont GraphScene::font(const GraphElement &element)
{
    QFont f = font(element.fontName, element.fontSize, element.bold, element.italic);
    f.setStrikeOut(element.strikethrough);
    f.setUnderline(element.underline);
    return f;
}

double GraphScene::textWidth(const QFont &font, const QString &text)
{
    // In twips, like the font, so the result can be set against element widths directly.
    return QFontMetricsF(font).horizontalAdvance(text);
}

double GraphScene::textHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

double GraphScene::readableSize(double points, double heightTwips)
{
    // The height is handed over in whole pixels; the result can raise the asked size but never
    // lower it.
    return std::max(points, double(chart::readablePointSize(int(std::lround(heightTwips / kTwipsPerPixel)))));
}

// With wrapping the width is kept and the height follows the text; otherwise both follow the
// caption's lines. Left and top stay, so a label to be centred or right-aligned must be placed
// after this call.
void GraphScene::autoSize(GraphElement &element)
{
    const QFont f = font(element);
    const QFontMetricsF metrics(f);
    if (element.wordWrap && element.width > 0) {
        // The huge height leaves the wrapped text unlimited downwards; only the width constrains
        // it.
        const QRectF r = metrics.boundingRect(QRectF(0, 0, element.width, 1e9), Qt::TextWordWrap, element.caption);
        element.height = qMax(metrics.height(), r.height());
    } else {
        // An empty caption splits into one empty line, giving width 0 and the height of one line.
        const QStringList lines = element.caption.split(QLatin1Char('\n'));
        double w = 0;
        for (const QString &line : lines)
            w = qMax(w, metrics.horizontalAdvance(line));
        element.width = w;
        element.height = metrics.height() * lines.size();
    }
}

// The pointers lead into the families' own lists and are good only while no element is added or
// removed.
QList<const GraphElement *> GraphScene::paintingOrder() const
{
    QList<const GraphElement *> order;
    for (const QList<GraphElement> &list : m_families)
        for (const GraphElement &element : list)
            if (element.visible)
                order.append(&element);
    std::stable_sort(order.begin(), order.end(), [](const GraphElement *a, const GraphElement *b) {
        if (a->z != b->z)
            return a->z < b->z;
        // Ties go by family, then index, so the order does not depend on how the families are
        // stored. At equal levels "labelRisk" sorts before "labelRiskShadow", so a shadow needs a
        // lower level to lie beneath its label.
        return a->family == b->family ? a->index < b->index : a->family < b->family;
    });
    return order;
}

namespace {

// Notes a text for a layout check that reads what the graph paints; false when the check asks for
// the texts to be left out.
bool noteText(QPainter &painter, const QRectF &bounds, const QString &text, const QFont &font, const QColor &colour,
    chart::PaintedText::Kind kind)
{
    // With no log, or a blank text, the answer is to draw as usual.
    if (!chart::PaintedTextLog::current() || text.trimmed().isEmpty())
        return true;
    chart::PaintedText noted;
    noted.kind = kind;
    noted.text = text;
    noted.rect = bounds;
    noted.color = colour;
    noted.pixelSize = QFontInfo(font).pixelSize();
    // The bounds are in the painter's own units, so its transform goes along with them.
    return chart::notePaintedText(std::move(noted), painter.transform());
}

}  // namespace

namespace {

// Runs shorter than this are painted element by element.
constexpr qsizetype kShortestPictureRun = 16;
// A picture is kept this many paints after the last that took it, within kRunPicturesBytes.
constexpr quint64 kRunPictureLife = 8;
// 96 MiB in all. A single picture may take a quarter, 24 MiB, which at four bytes a pixel is for
// instance 3072 x 2048.
constexpr qsizetype kRunPicturesBytes = qsizetype(96) << 20;

qsizetype pictureBytes(const QRect &rect, qreal ratio)
{
    // Counted in device pixels: 100 x 50 at a ratio of 1.5 is 150 x 75 pixels, 45000 bytes.
    return qsizetype(std::ceil(rect.width() * ratio)) * qsizetype(std::ceil(rect.height() * ratio)) * 4;
}

// Whether the element paints the same from a picture: a line, a shape (its hatching keeps to the
// graph's origin), a label unless a layout check reads the painted texts.
bool picturable(const GraphElement &e)
{
    switch (e.kind) {
    case ElementKind::Line:
    case ElementKind::Shape:
        return true;
    case ElementKind::Label:
        // A label put back from a picture would not pass through noteText, and the check would
        // miss it.
        return !chart::PaintedTextLog::current();
    case ElementKind::Picture:
        return false;
    }
    return false;
}

// What the element paints, and where.
size_t paintKey(const GraphElement &e, size_t seed)
{
    // Whatever paintElement reads from an element must enter this key, or a change to it would
    // leave an outdated picture on the window. The level is left out: elements are chained through
    // the seed in painting order, so a changed order changes the key by itself.
    seed = qHashMulti(seed, int(e.kind), e.x1, e.y1, e.x2, e.y2, e.left, e.top, e.width, e.height);
    seed = qHashMulti(seed, e.borderColour, e.borderWidth, e.fillColour, e.fillStyle, e.backColour, e.opaque,
        e.circle);
    if (e.kind != ElementKind::Label)
        return seed;
    // Family and index count for labels because they decide on the plate and on which label a
    // shadow belongs to.
    seed = qHashMulti(seed, e.family, e.index, e.caption, e.fontName, e.fontSize, e.bold, e.italic, e.strikethrough);
    return qHashMulti(seed, e.underline, e.foreColour, e.bordered, int(e.alignment), e.wordWrap);
}

// A label's shadow and the label itself paint in one run.
QStringView stemOf(const QString &family)
{
    static const QString kShadow = QStringLiteral("Shadow");
    // The view points into the caller's string, which must outlive it.
    return family.endsWith(kShadow) ? QStringView(family).chopped(kShadow.size()) : QStringView(family);
}

// The twips an element's strokes can reach.
QRectF paintBounds(const GraphElement &e)
{
    const double pen = e.borderWidth * kTwipsPerPixel;
    // A line may run leftwards or upwards; normalizing keeps its extent positive so that it is not
    // lost when the rectangles are united.
    const QRectF area = e.kind == ElementKind::Line ? QRectF(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2)).normalized()
                                                    : e.rect().normalized();
    if (e.kind != ElementKind::Label)
        return area.adjusted(-pen, -pen, pen, pen);
    // A label's text and plate can stand out of its box.
    const double reach = qMax(area.height(), 20 * e.fontSize);
    // The larger of the box height and the font size in twips: an 8-point label 200 twips high
    // reaches 200 beyond its box, one 100 high reaches 160.
    return area.adjusted(-reach, -reach, reach, reach);
}

}  // namespace

// The turned surface texts are painted first and lie under all elements. The elements follow from
// the lowest level up, either straight onto the painter or gathered into pictures.
void GraphScene::paint(QPainter &painter, const QImage &backdrop) const
{
    painter.save();
    painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SurfaceText &line : surface) {
        painter.save();
        painter.setFont(line.font);
        painter.setPen(processColour(line.colour));
        painter.translate(line.x, line.y);
        painter.rotate(-90);
        // After the quarter turn the text runs up the window from its origin. A text at (100,
        // 900), 600 wide and 200 high, covers x 100 to 300 and y 300 to 900 there, and that is
        // where the backdrop is read.
        plateUnder(painter, backdrop, QRectF(0, 0, line.width, line.height),
            QRectF(line.x, line.y - line.width, line.height, line.width), processColour(line.colour), line.font);
        if (noteText(painter, QRectF(0, 0, line.width, QFontMetricsF(line.font).height()), line.text, line.font,
                processColour(line.colour), chart::PaintedText::Kind::AxisTitle))
            painter.drawText(QPointF(0, QFontMetricsF(line.font).ascent()), line.text);
        painter.restore();
    }
    const QList<const GraphElement *> order = paintingOrder();
    m_runs.last = {};
    // The paint count serves as the clock by which kept pictures age.
    ++m_runs.paints;
    // Runs of one family each; those that paint from a picture and follow one another are put
    // on the window as one picture.
    QList<RunPlan> group;
    // Puts the waiting runs on the window. It has to run before any element is painted directly,
    // or runs lying lower would cover it.
    const auto paintGroup = [&] {
        paintPictures(painter, order, group, backdrop);
        group.clear();
    };
    for (qsizetype i = 0; i < order.size();) {
        qsizetype end = i + 1;
        // Only neighbours in painting order join, so stacking is kept: 20 shadows followed by
        // their 20 labels make one run of 40.
        while (end < order.size() && stemOf(order[end]->family) == stemOf(order[i]->family))
            ++end;
        if (std::optional<RunPlan> plan = planRun(painter, order, i, end, backdrop)) {
            group.append(*plan);
        } else {
            paintGroup();
            for (qsizetype j = i; j < end; ++j)
                paintElement(painter, *order[j], backdrop);
        }
        i = end;
    }
    paintGroup();
    // Pictures no paint of late took are let go.
    const quint64 now = m_runs.paints;
    // Comes after the painting, which renews the pictures it took. One last used at paint 100
    // still stands at 107 and goes at 108.
    m_runs.pictures.removeIf([now](const RunPicture &p) { return now - p.usedAt >= kRunPictureLife; });
    painter.restore();
}

// Returns the key and pixel rectangle of a run that can be painted from a picture, or nothing when
// it has to be painted element by element. It draws nothing itself.
std::optional<GraphScene::RunPlan> GraphScene::planRun(QPainter &painter, const QList<const GraphElement *> &order,
    qsizetype from, qsizetype to, const QImage &backdrop) const
{
    // On paint engines other than the raster one, such as a PDF writer, the elements are drawn
    // directly and stay vectors.
    if (to - from < kShortestPictureRun || !painter.paintEngine()
        || painter.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    const QTransform toPixels = painter.combinedTransform();
    // Pictures are axis-parallel rectangles, so only moved and scaled painters qualify, not turned
    // or sheared ones.
    if (toPixels.type() > QTransform::TxScale)
        return std::nullopt;
    QRectF twips;
    // Scale, offset, device ratio and antialiasing start the key, so zooming or moving the graph
    // leads to new pictures.
    size_t key = qHashMulti(0, toPixels.m11(), toPixels.m22(), toPixels.dx(), toPixels.dy(),
        painter.device()->devicePixelRatio(), painter.testRenderHint(QPainter::Antialiasing));
    for (qsizetype i = from; i < to; ++i) {
        const GraphElement &e = *order[i];
        if (!picturable(e))
            return std::nullopt;
        twips |= paintBounds(e);
        key = paintKey(e, key);
        if (e.kind != ElementKind::Label)
            continue;
        // A label reads its plate off the backdrop and draws in the fonts installed; a shadow
        // paints as its label stands.
        key = qHashMulti(key, backdrop.cacheKey(), chart::detail::currentFontGeneration());
        // A shadow disappears when its visible label stands on a plate, so the label's looks and
        // visibility count even if the label itself is not in this run.
        if (const QString owner = shadowedFamily(e.family); !owner.isEmpty()) {
            const GraphElement &label = at(owner, e.index);
            key = qHashMulti(paintKey(label, key), label.visible);
        }
    }
    // Two pixels round for the antialiased edges.
    const QRect rect = toPixels.mapRect(twips).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (rect.isEmpty() || pictureBytes(rect, painter.device()->devicePixelRatio()) > kRunPicturesBytes / 4)
        return std::nullopt;
    return RunPlan{key, rect, from, to};
}

GraphScene::RunPicture *GraphScene::keptPicture(size_t key, const QRect &rect) const
{
    // The rectangle is compared as well as the hash. A hit renews the picture's age; the pointer
    // holds until the list of pictures next changes.
    for (RunPicture &p : m_runs.pictures)
        if (p.key == key && p.rect == rect) {
            p.usedAt = m_runs.paints;
            return &p;
        }
    return nullptr;
}

// Draws a new picture and stores it, dropping the longest unused ones beyond the limit. This may
// reorder and shrink the list, so references to pictures obtained earlier are no longer good
// afterwards.
GraphScene::RunPicture &GraphScene::keepPicture(size_t key, const QRect &rect, qreal ratio,
    const std::function<void(QPainter &)> &paint) const
{
    RunPicture picture{key, rect, QImage((QSizeF(rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied),
        m_runs.paints};
    picture.image.setDevicePixelRatio(ratio);
    picture.image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished before the image is moved
        // into the list. The shift brings the rectangle's corner to the image's origin, so the
        // callback draws at window positions.
        QPainter layer(&picture.image);
        layer.translate(-rect.topLeft());
        paint(layer);
    }
    // The pictures used longest ago make room.
    qsizetype bytes = picture.image.sizeInBytes();
    for (const RunPicture &p : std::as_const(m_runs.pictures))
        bytes += p.image.sizeInBytes();
    std::sort(m_runs.pictures.begin(), m_runs.pictures.end(),
        [](const RunPicture &a, const RunPicture &b) { return a.usedAt > b.usedAt; });
    // The new picture is counted but not yet in the list, so it cannot be dropped itself. With 80
    // MiB kept and 24 MiB new, dropping an oldest picture of 10 leaves 94, within the limit.
    while (bytes > kRunPicturesBytes && !m_runs.pictures.isEmpty()) {
        bytes -= m_runs.pictures.last().image.sizeInBytes();
        m_runs.pictures.removeLast();
    }
    m_runs.pictures.append(std::move(picture));
    return m_runs.pictures.last();
}

// Works on two levels: each run has a picture, and a group of several runs has one more that
// combines them. When one run changes, the others' pictures can be reused to build the new
// combination.
void GraphScene::paintPictures(QPainter &painter, const QList<const GraphElement *> &order,
    const QList<RunPlan> &runs, const QImage &backdrop) const
{
    if (runs.isEmpty())
        return;
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform toPixels = painter.combinedTransform();
    // A run's own picture, drawn when it is not kept.
    const auto runPicture = [&](const RunPlan &run) -> RunPicture & {
        if (RunPicture *kept = keptPicture(run.key, run.rect)) {
            ++m_runs.last.reused;
            return *kept;
        }
        ++m_runs.last.drawn;
        return keepPicture(run.key, run.rect, ratio, [&](QPainter &layer) {
            layer.setRenderHints(painter.renderHints());
            // Combined with the shift keepPicture has set: an element goes from twips to window
            // pixels first, then to its place in the image.
            layer.setTransform(toPixels, true);
            for (qsizetype i = run.from; i < run.to; ++i)
                paintElement(layer, *order[i], backdrop);
        });
    };
    size_t key = 0;
    QRect rect;
    for (const RunPlan &run : runs) {
        // The runs' keys are chained in order, so a change in one run or in their sequence gives
        // the group a new key.
        key = qHashMulti(key, run.key, run.rect.x(), run.rect.y(), run.rect.width(), run.rect.height());
        rect |= run.rect;
    }
    const RunPicture *picture = nullptr;
    // A lone run's picture is already the whole. Runs far apart can span a rectangle too large to
    // keep, and are then put on one by one.
    if (runs.size() == 1 || pictureBytes(rect, ratio) > kRunPicturesBytes / 4) {
        for (const RunPlan &run : runs) {
            // Used up before the next call, which may rearrange the kept pictures.
            const RunPicture &own = runPicture(run);
            painter.save();
            painter.resetTransform();
            painter.drawImage(own.rect.topLeft(), own.image);
            painter.restore();
        }
        return;
    }
    // A hit here does not renew the single runs' pictures. They expire while the combined one
    // lives on, so a later change to one run may mean drawing all of them again.
    if (RunPicture *kept = keptPicture(key, rect)) {
        m_runs.last.reused += int(runs.size());
        picture = kept;
    } else {
        // The runs' pictures one over the other, kept as one.
        QList<QImage> images;
        QList<QPoint> places;
        for (const RunPlan &run : runs) {
            const RunPicture &part = runPicture(run);
            // The image is held by an implicitly shared copy, since keeping the next run's picture
            // may drop this one from the list.
            images.append(part.image);
            places.append(part.rect.topLeft());
        }
        picture = &keepPicture(key, rect, ratio, [&](QPainter &layer) {
            for (qsizetype i = 0; i < images.size(); ++i)
                layer.drawImage(places[i], images[i]);
        });
    }
    painter.save();
    // The rectangle is already in pixels, so the twips scale must not apply to it a second time.
    painter.resetTransform();
    painter.drawImage(picture->rect.topLeft(), picture->image);
    painter.restore();
}

// Paints one element, with the painter in twips, the same way onto the window and into a picture.
// What it draws may depend only on what planRun puts into the key.
void GraphScene::paintElement(QPainter &painter, const GraphElement &element, const QImage &backdrop) const
{
    const GraphElement *e = &element;
    switch (e->kind) {
    case ElementKind::Line:
        // Border widths are in pixels. A width of 0 gives Qt's cosmetic pen, which still draws a
        // line one pixel wide.
        painter.setPen(QPen(processColour(e->borderColour), e->borderWidth * kTwipsPerPixel));
        painter.drawLine(QPointF(e->x1, e->y1), QPointF(e->x2, e->y2));
        break;
    case ElementKind::Shape: {
        const QPen pen(processColour(e->borderColour), e->borderWidth * kTwipsPerPixel);
        // The back colour goes on first, so it shows through between the lines of a hatched fill.
        if (e->opaque) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(processColour(e->backColour));
            e->circle ? painter.drawEllipse(e->rect()) : painter.drawRect(e->rect());
        }
        painter.setPen(pen);
        QBrush fill(processColour(e->fillColour), fillPattern(e->fillStyle));
        // Without this the painter's scale would shrink the hatching too.
        fill.setTransform(QTransform::fromScale(kTwipsPerPixel, kTwipsPerPixel));  // hatching in pixels
        painter.setBrush(fill);
        if (e->circle) {
            // A circle of the smaller side, centred in the shape.
            const double d = qMin(e->width, e->height);
            // In a shape 300 wide and 200 high the circle is 200 across and starts 50 from the
            // left edge.
            painter.drawEllipse(QRectF(e->left + (e->width - d) / 2, e->top + (e->height - d) / 2, d, d));
        } else {
            painter.drawRect(e->rect());
        }
        painter.setBrush(Qt::NoBrush);
        break;
    }
    case ElementKind::Picture:
        if (!e->picture.isNull())
            painter.drawImage(e->rect(), e->picture);
        break;
    case ElementKind::Label: {
        // A label on a plate reads without its shadow, which the plate would muddy.
        if (const QString owner = shadowedFamily(e->family); !owner.isEmpty()) {
            const GraphElement &label = at(owner, e->index);
            // The index is compared because at() clamps: a shadow without a label of its own index
            // would otherwise follow the last label of the family.
            if (label.visible && label.index == e->index && onPlate(label, backdrop))
                break;
        }
        if (e->opaque)
            painter.fillRect(e->rect(), processColour(e->backColour));
        // Box, border, plate and text follow in this order, each lying over the one before.
        if (e->bordered) {
            painter.setPen(QPen(Qt::black, kTwipsPerPixel));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(e->rect());
        }
        const QFont labelFont = font(*e);
        const QColor colour = processColour(e->foreColour);
        const int flags = int(e->alignment) | (e->wordWrap ? Qt::TextWordWrap : 0);
        painter.setFont(labelFont);
        if (onPlate(*e, backdrop)) {
            const QRectF text = textRect(*e, labelFont);
            plateUnder(painter, backdrop, text, text, colour, labelFont);
        }
        // Set here because the border above leaves a black pen.
        painter.setPen(colour);
        // The text's bounds are laid out only for a check that reads them.
        if (!chart::PaintedTextLog::current()
            || noteText(painter, painter.boundingRect(e->rect(), flags, e->caption), e->caption, labelFont, colour,
                chart::PaintedText::Kind::Mark))
            painter.drawText(e->rect(), flags, e->caption);
        break;
    }
    }
}

}  // namespace tallix::rirare

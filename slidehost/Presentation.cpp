/*
 * Implements the in-memory model of a presentation: its slides, their shapes, the text in them and
 * name/value tags. Adding a slide builds its placeholders through the layout code and then inserts
 * it; duplicating one gives a copy fresh ids first. Slides and shapes are found by linear search
 * on ids drawn from two counters in the presentation, so list positions may change while ids keep
 * their meaning. Adding and duplicating clear the saved flag; laying out, making a shape and
 * adopting a slide leave that to the caller.
 */
#include "slidehost/Presentation.h"

#include <QColor>
#include <QFileInfo>

namespace tallix::slidehost {

// Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0x3399FF gives red 0xFF,
// green 0x99, blue 0x33. The top byte is ignored.
QColor toQColor(BgrColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

BgrColor fromQColor(const QColor &c)
{
    return BgrColor(c.red()) | (BgrColor(c.green()) << 8) | (BgrColor(c.blue()) << 16);
}

QString normaliseParagraphs(const QString &text)
{
    QString t = text;
    // The pair must be replaced before the lone line feed; otherwise "a\r\nb" would become
    // "a\r\rb", with an extra empty paragraph.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t;
}

// ---- Tags

int Tags::indexOf(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Tags::item(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QString() : m_items.at(i).second;
}

// An existing tag keeps its position and stored name and only its value changes, so a name occurs
// once whatever case the caller uses.
void Tags::add(const QString &name, const QString &value)
{
    const int i = indexOf(name);
    if (i >= 0)
        m_items[i].second = value;
    else
        m_items.append({name.toUpper(), value});
}

// Later tags move down one index, which matters to callers looping by position.
bool Tags::remove(const QString &name)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    m_items.removeAt(i);
    return true;
}

// ---- TextBody

CharFormat TextBody::formatAt(int start) const
{
    // A start past the end gets the last character's format, as text typed there would; a negative
    // start or an empty text gets the default.
    if (start >= 0 && start < formats.size())
        return formats.at(start);
    if (!formats.isEmpty() && start >= formats.size())
        return formats.last();
    return defaultFormat;
}

// Keeps the invariant that formats has exactly one entry per character of text. Out-of-range
// arguments are clamped: with 5 characters, start 3 and length 10 replace the last 2.
void TextBody::replace(int start, int length, const QString &newText)
{
    start = std::clamp(start, 0, int(text.size()));
    length = std::clamp(length, 0, int(text.size()) - start);
    // The format has to be picked before the old entries are removed below.
    CharFormat f = defaultFormat;
    if (length > 0)
        f = formats.at(start);
    else if (start > 0)
        f = formats.at(start - 1);
    else if (!formats.isEmpty())
        f = formats.first();
    // Normalised first because the length can shrink: "a\r\nb" adds 3 characters, and so 3
    // formats.
    const QString inserted = normaliseParagraphs(newText);
    text.replace(start, length, inserted);
    formats.remove(start, length);
    formats.insert(start, inserted.size(), f);
    // An emptied text has no formats left, so the last one is remembered here and text entered
    // later keeps its look.
    if (text.isEmpty())
        defaultFormat = f;
}

// ---- Slide

Shape *Slide::shapeById(int id)
{
    // The returned pointer refers into the list's storage; adding or removing shapes can
    // invalidate it.
    for (Shape &s : shapes) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

const Shape *Slide::shapeById(int id) const
{
    return const_cast<Slide *>(this)->shapeById(id);
}

int Slide::indexOfShape(int id) const
{
    for (int i = 0; i < shapes.size(); ++i) {
        if (shapes.at(i).id == id)
            return i;
    }
    return -1;
}

Shape *Slide::shapeNamed(const QString &n)
{
    // Runs from the top of the z-order down, so the uppermost of several shapes with one name is
    // found. The comparison is case-sensitive.
    for (int i = int(shapes.size()) - 1; i >= 0; --i) {
        if (shapes[i].name == n)
            return &shapes[i];
    }
    return nullptr;
}

const Shape *Slide::titleShape() const
{
    for (const Shape &s : shapes) {
        if (s.type == ShapeType::Placeholder
            && (s.placeholderType == PlaceholderType::Title
                || s.placeholderType == PlaceholderType::CenterTitle))
            return &s;
    }
    return nullptr;
}

// Counts placeholders from 1 in z-order, skipping other shapes; 0 or a number beyond the last
// gives nullptr.
Shape *Slide::placeholder(int n)
{
    int seen = 0;
    for (Shape &s : shapes) {
        if (s.type == ShapeType::Placeholder && ++seen == n)
            return &s;
    }
    return nullptr;
}

// ---- Presentation

QString Presentation::path() const
{
    return filePath.isEmpty() ? QString() : QFileInfo(filePath).absolutePath();
}

QString Presentation::name() const
{
    return filePath.isEmpty() ? fallbackName : QFileInfo(filePath).fileName();
}

QString Presentation::fullName() const
{
    // An unsaved presentation yields its bare fallback name here, not a path, while path() yields
    // an empty string.
    return filePath.isEmpty() ? fallbackName : QFileInfo(filePath).absoluteFilePath();
}

QString Presentation::pictureFolder() const
{
    if (filePath.isEmpty())
        return QString();
    const QFileInfo fi(filePath);
    // Only the last suffix is dropped: "/talks/demo.v2.ppt" gives "/talks/demo.v2_pictures".
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral("_pictures");
}

Slide *Presentation::slideById(int id)
{
    for (Slide &s : slides) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

const Slide *Presentation::slideById(int id) const
{
    return const_cast<Presentation *>(this)->slideById(id);
}

int Presentation::indexOfSlide(int id) const
{
    for (int i = 0; i < slides.size(); ++i) {
        if (slides.at(i).id == id)
            return i;
    }
    return -1;
}

// Tries "Title 5" first for base "Title" and id 5, then "Title 5_2", "Title 5_3" and so on until
// no shape on the slide has the name.
QString Presentation::uniqueShapeName(const Slide &slide, const QString &baseName, int id) const
{
    QString n = baseName + QLatin1Char(' ') + QString::number(id);
    for (int k = 2;
         std::any_of(slide.shapes.begin(), slide.shapes.end(), [&](const Shape &s) { return s.name == n; });
         ++k)
        n = baseName + QLatin1Char(' ') + QString::number(id) + QLatin1Char('_') + QString::number(k);
    return n;
}

// Uses up an id but adds the shape to no slide; the caller must insert it, and may replace the
// name and default format set here.
Shape Presentation::makeShape(int type, const QString &baseName)
{
    Shape s;
    s.id = nextShapeId++;
    s.type = type;
    s.name = baseName;
    s.text.defaultFormat = master.bodyFormat;
    s.text.defaultFormat.size = 18;
    return s;
}

void Presentation::applyLayout(Slide &slide, int layout)
{
    slide.layout = layout;
    struct Want
    {
        int type;
        QString name;
        double l, t, w, h;
    };
    // Places are fractions of the slide size, so layouts scale with it. On a 720 by 540 slide the
    // Title layout's title starts at 54, 167.4 and measures 612 by 113.4.
    const double W = slideWidth, H = slideHeight;
    QList<Want> wants;
    switch (layout) {
    case Layout::Title:
        wants = {
            {PlaceholderType::CenterTitle, QStringLiteral("Title"), W * 0.075, H * 0.31, W * 0.85, H * 0.21},
            {PlaceholderType::Subtitle, QStringLiteral("Subtitle"), W * 0.15, H * 0.57, W * 0.7, H * 0.25}};
        break;
    case Layout::Text:
        wants = {{PlaceholderType::Title, QStringLiteral("Title"), W * 0.05, H * 0.04, W * 0.9, H * 0.167},
            {PlaceholderType::Body,
                QStringLiteral("Text Placeholder"),
                W * 0.05,
                H * 0.233,
                W * 0.9,
                H * 0.66}};
        break;
    case Layout::TwoColumnText:
        wants = {{PlaceholderType::Title, QStringLiteral("Title"), W * 0.05, H * 0.04, W * 0.9, H * 0.167},
            {PlaceholderType::Body,
                QStringLiteral("Text Placeholder"),
                W * 0.05,
                H * 0.233,
                W * 0.44,
                H * 0.66},
            {PlaceholderType::Body,
                QStringLiteral("Text Placeholder"),
                W * 0.51,
                H * 0.233,
                W * 0.44,
                H * 0.66}};
        break;
    case Layout::TitleOnly:
        wants = {{PlaceholderType::Title, QStringLiteral("Title"), W * 0.05, H * 0.04, W * 0.9, H * 0.167}};
        break;
    // Blank and unknown layouts want nothing, so every empty placeholder goes and those with text
    // remain.
    default:
        break;
    }
    // Placeholders are matched by kind in order and take the layout's place and size, as when the
    // presentation program applies a layout again; unmatched empty ones go, ones with text stay.
    QList<Shape> old;
    QList<Shape> kept;
    for (const Shape &s : std::as_const(slide.shapes))
        (s.type == ShapeType::Placeholder ? old : kept).append(s);
    QList<Shape> placed;
    for (const Want &w : wants) {
        const bool isTitle = w.type == PlaceholderType::Title || w.type == PlaceholderType::CenterTitle;
        // Only title or not title counts for a match, so a subtitle can become a body and a
        // centred title a plain one.
        auto it = std::find_if(old.begin(), old.end(), [&](const Shape &s) {
            const bool t = s.placeholderType == PlaceholderType::Title
                || s.placeholderType == PlaceholderType::CenterTitle;
            return t == isTitle;
        });
        if (it != old.end()) {
            Shape s = *it;
            // Taken out so that the next wanted entry cannot claim the same placeholder; the copy
            // is made first because erasing invalidates the iterator.
            old.erase(it);
            // Only kind and box change. Id, name, text, formats, alignment and bullets carry over
            // from the old placeholder.
            s.placeholderType = w.type;
            s.left = w.l;
            s.top = w.t;
            s.width = w.w;
            s.height = w.h;
            placed.append(s);
            continue;
        }
        Shape s = makeShape(ShapeType::Placeholder, QString());
        s.placeholderType = w.type;
        s.name = uniqueShapeName(slide, w.name, s.id);
        s.left = w.l;
        s.top = w.t;
        s.width = w.w;
        s.height = w.h;
        s.text.defaultFormat = isTitle ? master.titleFormat : master.bodyFormat;
        if (w.type == PlaceholderType::Subtitle)
            s.text.defaultFormat.size = 32;
        s.text.alignment
            = isTitle || w.type == PlaceholderType::Subtitle ? Alignment::Center : Alignment::Left;
        s.text.verticalAnchor = isTitle ? 3 : 1;
        s.text.bullet = w.type == PlaceholderType::Body;
        placed.append(s);
    }
    // After going from two columns to one, the second body ends up here: with text it stays at its
    // old place and size, without text it is dropped.
    for (const Shape &s : std::as_const(old)) {
        if (!s.text.text.isEmpty())
            placed.append(s);
    }
    // Placeholders come first and therefore lie beneath all other shapes, which keep their order
    // among themselves.
    slide.shapes = placed + kept;
}

Slide &Presentation::addSlide(int position, int layout)
{
    position = std::clamp(position, 0, int(slides.size()));
    Slide s;
    s.id = nextSlideId++;
    s.name = QStringLiteral("Slide") + QString::number(s.id);
    s.background = master.scheme[1];
    applyLayout(s, layout);
    slides.insert(position, s);
    saved = false;
    // The reference points into the slide list, so it should not be held across a later insertion
    // or removal.
    return slides[position];
}

// Works on its own copy and does not insert it. Shape names are kept, so the number in a name may
// differ from the shape's new id.
Slide Presentation::adopt(Slide slide)
{
    slide.id = nextSlideId++;
    slide.name = QStringLiteral("Slide") + QString::number(slide.id);
    for (Shape &sh : slide.shapes)
        sh.id = nextShapeId++;
    return slide;
}

// The index must be that of an existing slide; unlike in addSlide it is not clamped.
int Presentation::duplicateSlide(int index)
{
    Slide copy = adopt(slides.at(index));
    slides.insert(index + 1, copy);
    saved = false;
    return index + 1;
}

}  // namespace tallix::slidehost

/*
 * Turns a presentation into indented JSON and back, and keeps its picture files on disk in step
 * with the description. Reading goes from loadPresentation to parsePresentation, which walks the
 * tree with one Reader; its getters fall back to defaults and note the first error, and success is
 * decided after the walk. Writing goes through savePresentation, which gives new pictures a file
 * first, because serialisePresentation stores just their relative paths. Reading and saving both
 * fill a local object and hand it over at the end, so a failure leaves the caller's presentation
 * as it was. Key names and defaults stand in writer and reader separately and must be changed
 * together.
 */
#include "slidehost/PresentationFile.h"

#include "common/Files.h"
#include "common/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace tallix::slidehost {

namespace {

// Compared exactly on reading; a description with another value, or with none, is refused before
// its other keys are looked at.
const QString kFormat = QStringLiteral("tallix-presentation");
// A file with a higher number is refused, a lower one is accepted. Raising it therefore shuts out
// programs built with the present number.
constexpr int kVersion = 1;

// HexRgb gives "#rrggbb" without alpha, a form that QColor::fromString in Reader::color reads
// back.
QString colorText(BgrColor c)
{
    return toQColor(c).name(QColor::HexRgb);
}

// The words must match those Reader::shape compares with. A type without a case of its own is
// written as "autoShape" and comes back as ShapeType::AutoShape.
const char *typeWord(int type)
{
    switch (type) {
    case ShapeType::Picture:
        return "picture";
    case ShapeType::Placeholder:
        return "placeholder";
    case ShapeType::TextBox:
        return "textBox";
    default:
        return "autoShape";
    }
}

// Pairs in an array keep the tags in their order; a QJsonObject would sort them by name.
QJsonArray tagsJson(const Tags &t)
{
    QJsonArray a;
    for (int i = 0; i < t.count(); ++i)
        a.append(QJsonArray{t.name(i), t.value(i)});
    return a;
}

// Serves both the default fonts and the text runs. textJson adds the key "text" to the returned
// object, so that name must stay unused here.
QJsonObject fontJson(const CharFormat &f)
{
    return {{QStringLiteral("font"), f.fontName},
        {QStringLiteral("size"), f.size},
        {QStringLiteral("color"), colorText(f.color)},
        {QStringLiteral("bold"), f.bold},
        {QStringLiteral("italic"), f.italic},
        {QStringLiteral("underline"), f.underline}};
}

// formats runs parallel to text, one entry per character, and neighbours with equal formats are
// joined into one run. For "abcd" with formats A A B B, j stops at 2 and gives the run "ab", then
// at 4 and gives "cd". An empty text yields an empty list of runs, and its font survives through
// "defaultFont".
QJsonObject textJson(const TextBody &t)
{
    QJsonArray runs;
    int i = 0;
    while (i < t.text.size()) {
        int j = i + 1;
        while (j < t.text.size() && t.formats.at(j) == t.formats.at(i))
            ++j;
        QJsonObject run = fontJson(t.formats.at(i));
        run.insert(QStringLiteral("text"), t.text.mid(i, j - i));
        runs.append(run);
        i = j;
    }
    QJsonObject o{{QStringLiteral("runs"), runs},
        {QStringLiteral("defaultFont"), fontJson(t.defaultFormat)},
        {QStringLiteral("alignment"), t.alignment},
        {QStringLiteral("bullet"), t.bullet},
        {QStringLiteral("wordWrap"), t.wordWrap},
        {QStringLiteral("anchor"), t.verticalAnchor},
        {QStringLiteral("autoSize"), t.autoSize}};
    // Written only when set, so that files without numbered bullets read as before everywhere.
    if (t.numbered)
        o.insert(QStringLiteral("numbered"), true);
    // Only margins set by hand are written, so that a text with the usual ones is stored as before.
    if (!t.hasDefaultMargins()) {
        // The four margins are written together even if a single one differs from the usual value.
        o.insert(QStringLiteral("margins"),
            QJsonObject{{QStringLiteral("left"), t.marginLeft},
                {QStringLiteral("top"), t.marginTop},
                {QStringLiteral("right"), t.marginRight},
                {QStringLiteral("bottom"), t.marginBottom}});
    }
    return o;
}

QJsonObject actionJson(const ActionSetting &a)
{
    return {{QStringLiteral("action"), a.action},
        {QStringLiteral("run"), a.run},
        {QStringLiteral("hyperlink"), a.hyperlink},
        {QStringLiteral("soundEffect"), a.soundEffectType},
        {QStringLiteral("animate"), a.animateAction}};
}

QJsonObject shapeJson(const Shape &s)
{
    QJsonObject o{{QStringLiteral("id"), s.id},
        {QStringLiteral("name"), s.name},
        {QStringLiteral("type"), QLatin1String(typeWord(s.type))},
        {QStringLiteral("autoShapeType"), s.autoShapeType},
        {QStringLiteral("placeholderType"), s.placeholderType},
        {QStringLiteral("left"), s.left},
        {QStringLiteral("top"), s.top},
        {QStringLiteral("width"), s.width},
        {QStringLiteral("height"), s.height},
        {QStringLiteral("visible"), s.visible},
        {QStringLiteral("hasText"), s.hasTextFrame},
        {QStringLiteral("fill"),
            QJsonObject{{QStringLiteral("visible"), s.fillVisible},
                {QStringLiteral("color"), colorText(s.fillColor)}}},
        {QStringLiteral("line"),
            QJsonObject{{QStringLiteral("visible"), s.lineVisible},
                {QStringLiteral("color"), colorText(s.lineColor)},
                {QStringLiteral("weight"), s.lineWeight}}},
        {QStringLiteral("shadow"), s.shadowVisible},
        {QStringLiteral("lockAspectRatio"), s.lockAspectRatio},
        {QStringLiteral("tags"), tagsJson(s.tags)}};
    // The text of a shape without a text frame is not stored. On loading, such a shape gets an
    // empty body built from the master's body font.
    if (s.hasTextFrame)
        o.insert(QStringLiteral("text"), textJson(s.text));
    // Just the reference is stored, never the image, so savePresentation must have filled in
    // pictureFile before this runs.
    if (s.isPicture())
        o.insert(QStringLiteral("picture"), s.pictureFile);
    // Index 0 is the click and index 1 the mouse-over setting, the same order as in Reader::shape.
    // An omitted one is rebuilt there from the defaults of Reader::action.
    if (s.actions[0] != ActionSetting{})
        o.insert(QStringLiteral("click"), actionJson(s.actions[0]));
    if (s.actions[1] != ActionSetting{})
        o.insert(QStringLiteral("mouseOver"), actionJson(s.actions[1]));
    return o;
}

QJsonArray shapesJson(const QList<Shape> &shapes)
{
    QJsonArray a;
    for (const Shape &s : shapes)
        a.append(shapeJson(s));
    return a;
}

// ---- reading

// Collects the first error with its place; every getter returns a usable value regardless.
class Reader
{
public:
    explicit Reader(QString folder)
        : m_folder(std::move(folder))
    { }

    // Still empty after the walk means success; parsePresentation tests it once, at the end,
    // instead of after each getter.
    QString error;
    // Problems that do not stop the loading. They reach the caller when the parse succeeds.
    QStringList warnings;
    // The place put in front of a message. parsePresentation sets it before it reads a slide or
    // shape; while it is empty, messages carry no prefix.
    QString where;

    // Later errors are dropped, since reading goes on with substituted values. With where set to
    // "slide 2, shape 3", a bad "left" is reported as: slide 2, shape 3: "left" must be a number.
    void fail(const QString &what)
    {
        if (error.isEmpty())
            error = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
    }

    // A missing key and an explicit null both mean the default and are no error; this holds for
    // the other getters too. A number written as text, such as "12", is not converted but
    // reported.
    double number(const QJsonObject &o, const char *key, double def)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isDouble()) {
            fail(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
            return def;
        }
        const double d = v.toDouble();
        // NaN compares false with the bound, so it needs the test of its own. The bound applies
        // before integer() rounds the value to an int.
        if (!std::isfinite(d) || std::abs(d) > kLargestNumber) {
            fail(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
            return def;
        }
        return d;
    }
    // Fractions are rounded, not refused: 2.4 becomes 2 and 2.5 becomes 3.
    int integer(const QJsonObject &o, const char *key, int def) { return qRound(number(o, key, def)); }
    bool boolean(const QJsonObject &o, const char *key, bool def)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isBool()) {
            fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
            return def;
        }
        return v.toBool();
    }
    QString text(const QJsonObject &o, const char *key, const QString &def = QString())
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isString()) {
            fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
            return def;
        }
        return v.toString();
    }
    // An empty string counts as absent. Colour names that QColor knows, such as "red", are
    // accepted besides the "#rrggbb" that colorText writes.
    BgrColor color(const QJsonObject &o, const char *key, BgrColor def)
    {
        const QString t = text(o, key);
        if (t.isEmpty())
            return def;
        const QColor c = QColor::fromString(t);
        if (!c.isValid()) {
            fail(QStringLiteral("\"%1\" is not a colour: %2").arg(QLatin1String(key), t));
            return def;
        }
        return fromQColor(c);
    }
    // When the key is absent or of the wrong type the result is an empty object, on which the
    // other getters yield their defaults, so callers need no test of their own.
    QJsonObject object(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isObject())
            fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
        return v.toObject();
    }
    // An absent or wrong value gives an empty array, so loops over the result simply do not run.
    QJsonArray array(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull() && !v.isArray())
            fail(QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key)));
        return v.toArray();
    }

    // Reads what tagsJson writes. An entry such as ["a"] or ["a", 1] sets the error and is
    // skipped, while the rest of the list is still read.
    Tags tags(const QJsonObject &o)
    {
        Tags t;
        for (const QJsonValue &v : array(o, "tags")) {
            const QJsonArray pair = v.toArray();
            if (!v.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) {
                fail(QStringLiteral("a tag must be a list of a name and a value"));
                continue;
            }
            t.add(pair.at(0).toString(), pair.at(1).toString());
        }
        return t;
    }

    // Attributes are inherited one by one: a font of just {"bold": true} keeps the name, size and
    // colour of def.
    CharFormat font(const QJsonObject &o, const CharFormat &def)
    {
        CharFormat f;
        f.fontName = text(o, "font", def.fontName);
        f.size = number(o, "size", def.size);
        f.color = color(o, "color", def.color);
        f.bold = boolean(o, "bold", def.bold);
        f.italic = boolean(o, "italic", def.italic);
        f.underline = boolean(o, "underline", def.underline);
        return f;
    }

    // Zero is allowed. A negative margin sets the error and is replaced by the default, so the
    // body under construction never holds one.
    double margin(const QJsonObject &o, const char *key, double def)
    {
        const double d = number(o, key, def);
        if (d < 0) {
            fail(QStringLiteral("the margin \"%1\" must not be negative").arg(QLatin1String(key)));
            return def;
        }
        return d;
    }

    // Defaults come in two steps: "defaultFont" inherits from def, and the runs inherit from
    // "defaultFont". If def has size 24 and "defaultFont" says 18, a run without a size gets 18.
    TextBody textBody(const QJsonObject &o, const CharFormat &def)
    {
        TextBody t;
        t.defaultFormat = font(object(o, "defaultFont"), def);
        for (const QJsonValue &v : array(o, "runs")) {
            if (!v.isObject()) {
                fail(QStringLiteral("a text run must be an object"));
                continue;
            }
            const QJsonObject run = v.toObject();
            // The normalised string is the one whose length counts below, because formats must
            // grow by exactly as many entries as text gains characters. Runs "ab" and "cde" add 2
            // and 3 entries for 5 characters; an empty run adds none.
            const QString s = normaliseParagraphs(text(run, "text"));
            const CharFormat f = font(run, t.defaultFormat);
            t.text += s;
            t.formats.insert(t.formats.size(), s.size(), f);
        }
        t.alignment = integer(o, "alignment", Alignment::Left);
        t.bullet = boolean(o, "bullet", false);
        t.numbered = boolean(o, "numbered", false);
        t.wordWrap = boolean(o, "wordWrap", true);
        t.verticalAnchor = integer(o, "anchor", 1);
        t.autoSize = boolean(o, "autoSize", false);
        const QJsonObject margins = object(o, "margins");
        // The writer leaves margins out when hasDefaultMargins() holds, so the defaults given here
        // have to agree with the values that method tests for.
        t.marginLeft = margin(margins, "left", kTextMarginX);
        t.marginTop = margin(margins, "top", kTextMarginY);
        t.marginRight = margin(margins, "right", kTextMarginX);
        t.marginBottom = margin(margins, "bottom", kTextMarginY);
        return t;
    }

    ActionSetting action(const QJsonObject &o)
    {
        ActionSetting a;
        a.action = integer(o, "action", ActionKind::None);
        a.run = text(o, "run");
        a.hyperlink = text(o, "hyperlink");
        a.soundEffectType = integer(o, "soundEffect", 0);
        a.animateAction = boolean(o, "animate", false);
        return a;
    }

    Shape shape(const QJsonObject &o, const CharFormat &defFont)
    {
        Shape s;
        // Zero marks a missing id; parsePresentation replaces it once it has seen the ids in the
        // whole file.
        s.id = integer(o, "id", 0);
        s.name = text(o, "name");
        const QString type = text(o, "type", QStringLiteral("autoShape"));
        if (type == QLatin1String("picture"))
            s.type = ShapeType::Picture;
        else if (type == QLatin1String("placeholder"))
            s.type = ShapeType::Placeholder;
        else if (type == QLatin1String("textBox"))
            s.type = ShapeType::TextBox;
        else if (type == QLatin1String("autoShape"))
            s.type = ShapeType::AutoShape;
        else
            fail(QStringLiteral("unknown shape type \"%1\"").arg(type));
        s.autoShapeType = integer(o, "autoShapeType", AutoShape::Rectangle);
        s.placeholderType = integer(o, "placeholderType", PlaceholderType::None);
        s.left = number(o, "left", 0);
        s.top = number(o, "top", 0);
        s.width = number(o, "width", 0);
        s.height = number(o, "height", 0);
        s.visible = boolean(o, "visible", true);
        // The default depends on the type, so the type must be read first: without "hasText" a
        // picture gets no text frame and the other types get one.
        s.hasTextFrame = boolean(o, "hasText", !s.isPicture());
        const QJsonObject fill = object(o, "fill");
        s.fillVisible = boolean(fill, "visible", false);
        s.fillColor = color(fill, "color", 0xFFFFFF);
        const QJsonObject line = object(o, "line");
        s.lineVisible = boolean(line, "visible", false);
        s.lineColor = color(line, "color", 0);
        s.lineWeight = number(line, "weight", 0.75);
        s.shadowVisible = boolean(o, "shadow", false);
        s.lockAspectRatio = boolean(o, "lockAspectRatio", false);
        s.tags = tags(o);
        // Read even when there is no text frame, so that the body still carries the default font
        // and margins.
        s.text = textBody(object(o, "text"), defFont);
        s.actions[0] = action(object(o, "click"));
        s.actions[1] = action(object(o, "mouseOver"));
        // Comes after the type is known; a "picture" key on a shape of another type is ignored.
        if (s.isPicture())
            picture(s, text(o, "picture"));
        return s;
    }

    // Pictures must lie inside the presentation folder; a missing one keeps its reference.
    void picture(Shape &s, const QString &rel)
    {
        // Set before the checks, so that a picture that cannot be read keeps its reference and the
        // next save writes it back.
        s.pictureFile = rel;
        if (rel.isEmpty())
            return;
        // cleanPath resolves ".." in the text of the path. For the folder /a/b, "../x.png" becomes
        // /a/x.png and fails the prefix test; the slash at the end of the prefix also stops
        // "../bc/x.png", which becomes /a/bc/x.png. An absolute "/x.png" would turn into
        // /a/b/x.png and pass, hence the separate test for absolute paths.
        const QString full = QDir::cleanPath(m_folder + QLatin1Char('/') + rel);
        if (QDir::isAbsolutePath(rel) || !full.startsWith(QDir::cleanPath(m_folder) + QLatin1Char('/'))) {
            fail(QStringLiteral("picture \"%1\" lies outside the presentation folder").arg(rel));
            return;
        }
        // The file itself, links followed, must lie inside too; it is read by that resolved path.
        if (QFileInfo::exists(full) && tallix::leadsOutOf(m_folder, full)) {
            fail(QStringLiteral("picture \"%1\" lies outside the presentation folder").arg(rel));
            return;
        }
        // canonicalFilePath is empty for a file that does not exist, so the test below covers a
        // missing file, a folder and an image that cannot be decoded. They lead to a warning, and
        // the presentation still opens.
        const QString target = QFileInfo(full).canonicalFilePath();
        if (target.isEmpty() || !QFileInfo(target).isFile() || !s.picture.load(target))
            warnings.append(QStringLiteral("%1: picture \"%2\" could not be read").arg(where, rel));
    }

private:
    QString m_folder;
};

}  // namespace

// A file is taken whatever its extension, while a folder is searched for "*.ppt" in its top level
// only. The result is an absolute path.
QString findPresentationFile(const QString &folderOrFile)
{
    const QFileInfo fi(folderOrFile);
    if (!fi.isDir())
        return fi.exists() ? fi.absoluteFilePath() : QString();
    const QStringList files
        = QDir(folderOrFile).entryList({QStringLiteral("*.ppt")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : QDir(folderOrFile).absoluteFilePath(files.first());
}

// folder is the base for relative picture paths. out is assigned at the very end, so it stays
// untouched on an error; its filePath and saved flag are left to loadPresentation.
LoadResult parsePresentation(const QByteArray &json, const QString &folder, Presentation &out)
{
    LoadResult r;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        r.error = QStringLiteral("not a valid presentation: %1 at offset %2")
                      .arg(pe.errorString())
                      .arg(pe.offset);
        return r;
    }
    if (!doc.isObject()) {
        r.error = QStringLiteral("not a valid presentation: the description must be an object");
        return r;
    }
    const QJsonObject root = doc.object();
    Reader rd(folder);
    // Format and version come first and return with their own message, so that a file from a newer
    // program is reported as such and not by some key it uses differently. A missing version reads
    // as 0 and is accepted.
    if (rd.text(root, "format") != kFormat) {
        r.error = QStringLiteral("not a valid presentation: \"format\" must be \"%1\"").arg(kFormat);
        return r;
    }
    if (rd.integer(root, "version", 0) > kVersion) {
        r.error = QStringLiteral("the presentation was written by a newer version (%1)")
                      .arg(rd.integer(root, "version", 0));
        return r;
    }
    Presentation p;
    p.slideWidth = rd.number(root, "slideWidth", 720);
    p.slideHeight = rd.number(root, "slideHeight", 540);
    if (p.slideWidth <= 0 || p.slideHeight <= 0)
        rd.fail(QStringLiteral("the slide size must be positive"));
    const QJsonObject master = rd.object(root, "master");
    const QJsonArray scheme = rd.array(master, "colorScheme");
    if (!scheme.isEmpty() && scheme.size() != 8)
        rd.fail(QStringLiteral("the colour scheme must hold 8 colours"));
    // The list counts from 0 but the scheme slots in use are 1 to 8, so entry 0 goes to scheme[1].
    // The bound of 8 keeps a longer list, already noted as an error, from writing past the last
    // slot. An empty list leaves the scheme as the constructor made it.
    for (int i = 0; i < scheme.size() && i < 8; ++i) {
        const QColor c = QColor::fromString(scheme.at(i).toString());
        if (!c.isValid())
            rd.fail(QStringLiteral("colour scheme entry %1 is not a colour").arg(i + 1));
        else
            p.master.scheme[i + 1] = fromQColor(c);
    }
    // The master is read before shapes and slides because they inherit from it: bodyFormat is the
    // default font of shapes and scheme[1] the default background of slides.
    p.master.titleFormat = rd.font(rd.object(master, "titleFont"), p.master.titleFormat);
    p.master.bodyFormat = rd.font(rd.object(master, "bodyFont"), p.master.bodyFormat);
    p.tags = rd.tags(root);
    // One set for the master and the slides together, so a shape id is unique in the whole
    // presentation. The master is read first and keeps its id when a slide's shape repeats it.
    QSet<int> shapeIds;
    int maxShapeId = 1;
    // place by value: it is built from rd.where, which each shape sets anew.
    auto readShapes = [&](const QJsonArray &arr, QList<Shape> &into, const QString place) {
        int n = 0;
        for (const QJsonValue &v : arr) {
            ++n;
            rd.where = QStringLiteral("%1, shape %2").arg(place).arg(n);
            if (!v.isObject()) {
                rd.fail(QStringLiteral("must be an object"));
                continue;
            }
            Shape s = rd.shape(v.toObject(), p.master.bodyFormat);
            // The first shape with an id keeps it. Fresh ids must wait for the end of the file, as
            // a later shape may hold a higher one: for 3, 3, 7 the second becomes 0, the maximum
            // ends at 7, and the second shape then gets 8.
            if (s.id <= 0 || shapeIds.contains(s.id))
                s.id = 0;  // given a fresh id below
            else
                shapeIds.insert(s.id);
            maxShapeId = std::max(maxShapeId, s.id);
            into.append(s);
        }
    };
    readShapes(rd.array(master, "shapes"), p.master.shapes, QStringLiteral("master"));
    QSet<int> slideIds;
    // Slide ids start at 256, so without a usable id in the file the first fresh one is 255 + 1.
    int maxSlideId = 255;
    int n = 0;
    for (const QJsonValue &v : rd.array(root, "slides")) {
        ++n;
        rd.where = QStringLiteral("slide %1").arg(n);
        if (!v.isObject()) {
            rd.fail(QStringLiteral("must be an object"));
            continue;
        }
        const QJsonObject o = v.toObject();
        Slide s;
        s.id = rd.integer(o, "id", 0);
        // Ids below 256 count as missing. The ids 256, 10, 256 become 256, 0, 0 here and end as
        // 256, 257, 258.
        if (s.id < 256 || slideIds.contains(s.id))
            s.id = 0;
        else
            slideIds.insert(s.id);
        maxSlideId = std::max(maxSlideId, s.id);
        s.name = rd.text(o, "name");
        s.layout = rd.integer(o, "layout", Layout::Blank);
        s.followMasterBackground = rd.boolean(o, "followMasterBackground", true);
        s.background = rd.color(o, "background", p.master.scheme[1]);
        s.hidden = rd.boolean(o, "hidden", false);
        s.tags = rd.tags(o);
        const QJsonObject footer = rd.object(o, "footer");
        s.footerVisible = rd.boolean(footer, "visible", false);
        s.footerText = rd.text(footer, "text");
        s.slideNumberVisible = rd.boolean(footer, "slideNumber", false);
        s.dateVisible = rd.boolean(footer, "date", false);
        s.dateFormat = rd.integer(footer, "dateFormat", 1);
        readShapes(rd.array(o, "shapes"), s.shapes, rd.where);
        p.slides.append(s);
    }
    // The whole file has been walked by now, with defaults standing in for bad values; one noted
    // error discards the result.
    if (!rd.error.isEmpty()) {
        r.error = QStringLiteral("not a valid presentation: ") + rd.error;
        return r;
    }
    // Ids missing or repeated in the file get fresh ones.
    p.nextSlideId = maxSlideId + 1;
    p.nextShapeId = maxShapeId + 1;
    for (Slide &s : p.slides) {
        if (s.id == 0)
            s.id = p.nextSlideId++;
        // The id must be final at this point, since the substitute name is made from it, for
        // example "Slide257".
        if (s.name.isEmpty())
            s.name = QStringLiteral("Slide") + QString::number(s.id);
        for (Shape &sh : s.shapes) {
            if (sh.id == 0)
                sh.id = p.nextShapeId++;
        }
    }
    for (Shape &sh : p.master.shapes) {
        if (sh.id == 0)
            sh.id = p.nextShapeId++;
    }
    r.ok = true;
    r.warnings = rd.warnings;
    out = std::move(p);
    return r;
}

// Parses into a local presentation and adds what the JSON does not hold: the path, which
// savePresentation later compares with its target, and the saved state.
LoadResult loadPresentation(const QString &filePath, Presentation &out)
{
    LoadResult r;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("%1 could not be opened: %2").arg(filePath, f.errorString());
        return r;
    }
    const QByteArray data = f.readAll();
    const QFileInfo fi(filePath);
    Presentation p;
    r = parsePresentation(data, fi.absolutePath(), p);
    if (!r.ok) {
        r.error = fi.fileName() + QStringLiteral(" is ") + r.error;
        return r;
    }
    p.filePath = fi.absoluteFilePath();
    p.saved = true;
    // The uid belongs to the caller's object and not to the file, so it is carried over the
    // assignment; code that finds the presentation by uid still does so after a reload.
    const int uid = out.uid;
    out = std::move(p);
    out.uid = uid;
    return r;
}

// Works in memory alone and writes no pictures; their references must already be right for the
// folder the result goes to.
QByteArray serialisePresentation(const Presentation &p)
{
    QJsonArray scheme;
    // Slots 1 to 8 are stored, which gives the list of exactly 8 colours that parsePresentation
    // demands.
    for (int i = 1; i <= 8; ++i)
        scheme.append(colorText(p.master.scheme[i]));
    QJsonArray slides;
    for (const Slide &s : p.slides) {
        slides.append(QJsonObject{
            {QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name},
            {QStringLiteral("layout"), s.layout},
            {QStringLiteral("background"), colorText(s.background)},
            {QStringLiteral("followMasterBackground"), s.followMasterBackground},
            {QStringLiteral("hidden"), s.hidden},
            {QStringLiteral("tags"), tagsJson(s.tags)},
            {QStringLiteral("footer"),
                QJsonObject{{QStringLiteral("visible"), s.footerVisible},
                    {QStringLiteral("text"), s.footerText},
                    {QStringLiteral("slideNumber"), s.slideNumberVisible},
                    {QStringLiteral("date"), s.dateVisible},
                    {QStringLiteral("dateFormat"), s.dateFormat}}},
            {QStringLiteral("shapes"), shapesJson(s.shapes)},
        });
    }
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("slideWidth"), p.slideWidth},
        {QStringLiteral("slideHeight"), p.slideHeight},
        {QStringLiteral("master"),
            QJsonObject{{QStringLiteral("colorScheme"), scheme},
                {QStringLiteral("titleFont"), fontJson(p.master.titleFormat)},
                {QStringLiteral("bodyFont"), fontJson(p.master.bodyFormat)},
                {QStringLiteral("shapes"), shapesJson(p.master.shapes)}}},
        {QStringLiteral("tags"), tagsJson(p.tags)},
        {QStringLiteral("slides"), slides},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The order is pictures, description, removal of old pictures: until the new description is in
// place, the old one still finds its files. p changes only after the description is written. error
// must point to a string, as it is written to without a test.
bool savePresentation(Presentation &p, const QString &filePath, QString *error)
{
    const QFileInfo target(filePath);
    // Picture references are relative to the folder. After a change of folder a file found under
    // the same reference may be another picture, so an existing file counts only when the folder
    // is the same. A presentation without a path counts as not moved.
    const bool moved = !p.filePath.isEmpty() && QFileInfo(p.filePath).absolutePath() != target.absolutePath();
    Presentation copy = p;
    copy.filePath = target.absoluteFilePath();
    // Asked of the copy after its path is set, so that new pictures go to the target's folder and
    // not to that of the old file.
    const QString pictures = copy.pictureFolder();
    const QString folder = target.absolutePath();
    auto storePictures = [&](QList<Shape> &shapes, int slideId) -> bool {
        for (Shape &s : shapes) {
            // A null picture is one that could not be loaded; there is nothing to write, and its
            // reference stays as it is.
            if (!s.isPicture() || s.picture.isNull())
                continue;
            if (!s.pictureFile.isEmpty() && !moved
                && QFile::exists(folder + QLatin1Char('/') + s.pictureFile))
                continue;
            // Reached only when a picture must be written, so a presentation without pictures gets
            // no folder. An existing folder is no error for mkpath.
            if (!QDir().mkpath(pictures)) {
                *error = QStringLiteral("The folder %1 could not be created.").arg(pictures);
                return false;
            }
            QString base = QStringLiteral("s%1-%2").arg(slideId).arg(s.id);
            QString file = base + QStringLiteral(".png");
            // An existing file is never overwritten, as the old description may still refer to it.
            // Shape 3 on slide 256 gets "s256-3.png"; if that is taken, "s256-3_2.png", then
            // "s256-3_3.png".
            for (int k = 2; QFile::exists(pictures + QLatin1Char('/') + file); ++k)
                file = base + QLatin1Char('_') + QString::number(k) + QStringLiteral(".png");
            // The file appears under its name only at commit(), so a failed write leaves no
            // half-written picture that a later save would take for a stored one.
            QSaveFile out(pictures + QLatin1Char('/') + file);
            if (!out.open(QIODevice::WriteOnly) || !s.picture.save(&out, "PNG") || !out.commit()) {
                *error = QStringLiteral("The picture %1 could not be written.").arg(file);
                return false;
            }
            s.pictureFile = QDir(folder).relativeFilePath(pictures + QLatin1Char('/') + file);
        }
        return true;
    };
    for (Slide &s : copy.slides) {
        if (!storePictures(s.shapes, s.id))
            return false;
    }
    // The 0 takes the place of the slide id in the master's file names. Slides from a loaded file
    // have ids from 256 up, so their names do not clash.
    if (!storePictures(copy.master.shapes, 0))
        return false;
    QSaveFile out(copy.filePath);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1 could not be written: %2").arg(copy.filePath, out.errorString());
        return false;
    }
    // The result needs no test here: QSaveFile remembers a failed write, and commit() then returns
    // false.
    out.write(serialisePresentation(copy));
    if (!out.commit()) {
        *error = QStringLiteral("%1 could not be written: %2").arg(copy.filePath, out.errorString());
        return false;
    }
    // Pictures of shapes removed since the last save go with them.
    QSet<QString> kept;
    // Both sides are compared as absolute paths. A shape without a picture adds just the folder's
    // own path, which matches no picture file.
    for (const Slide &s : copy.slides)
        for (const Shape &shape : s.shapes)
            kept.insert(QFileInfo(folder + QLatin1Char('/') + shape.pictureFile).absoluteFilePath());
    for (const Shape &shape : copy.master.shapes)
        kept.insert(QFileInfo(folder + QLatin1Char('/') + shape.pictureFile).absoluteFilePath());
    // Limits the removal to names of the form storePictures makes, such as "s256-3.png" or
    // "s256-3_2.png"; a "sunset.png" passes the "s*.png" filter but stays.
    static const QRegularExpression ours(QStringLiteral("^s\\d+-\\d+(_\\d+)?\\.png$"));
    const QDir pictureDir(pictures);
    for (const QFileInfo &file : pictureDir.entryInfoList({QStringLiteral("s*.png")}, QDir::Files))
        if (ours.match(file.fileName()).hasMatch() && !kept.contains(file.absoluteFilePath()))
            QFile::remove(file.absoluteFilePath());
    copy.saved = true;
    // The caller receives the new path, the new picture references and the saved state in one
    // step.
    p = std::move(copy);
    return true;
}

}  // namespace tallix::slidehost

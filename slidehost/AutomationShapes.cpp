/*
 * Carries out automation members on shapes: listing, adding and pasting them, acting on ranges,
 * and reading or writing one shape with its fill, line, shadow and click actions. A Node names a
 * shape by id and not by pointer, so the shape is looked up again on each call and a caller may
 * hold a node whose shape has since gone. Shapes are created in shapes() and pastePicture() and
 * enter the slide through addShape(); shapeRange() forwards to shape() for the ids that still
 * exist. Code that alters the model calls changed(n) after the write, and results travel back as a
 * Reply with a value, a further Node or an error.
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"
#include "slidehost/SlideRenderer.h"

#include <QImageReader>

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

// Takes the shape by value and appends it last, which is the top of the z-order. The id must
// already be set, since the returned node refers to the shape by it.
Reply ShapeObjects::addShape(const Node &n, Shape s)
{
    QList<Shape> *list = shapeListOf(n);
    Presentation *p = pres(n);
    if (!list)
        return refused(QStringLiteral("The slide no longer exists."));
    // Checked before the append, so a refused shape leaves the slide as it was.
    for (double d : {s.left, s.top, s.width, s.height}) {
        if (!storable(d))
            return valueOutOfRange(QStringLiteral("Shapes.Add"));
    }
    // A name that ends in a space, such as "Oval ", is only a stem: it is trimmed and handed to
    // uniqueShapeName() with the id to be completed. A name without the trailing space is kept. On
    // a master an empty Slide is passed, as there is no slide to look at.
    if (s.name.isEmpty() || s.name.endsWith(QLatin1Char(' ')))
        s.name = p->uniqueShapeName(n.master ? Slide{} : *slideOf(n), s.name.trimmed(), s.id);
    list->append(s);
    changed(n);
    Node c = child(n, NodeKind::Shape);
    c.shape = s.id;
    return Reply::of(c);
}

Reply ShapeObjects::pastePicture(const Node &n, const QImage &img, double pixelsPerPixel)
{
    Presentation *p = pres(n);
    Shape s = p->makeShape(ShapeType::Picture, QStringLiteral("Picture "));
    s.hasTextFrame = false;
    s.picture = img;
    // A picture drawn at a higher density keeps its size on the slide.
    const double density = pixelsPerPixel > 0 ? pixelsPerPixel : 1.0;
    // One pixel counts as 0.75 points. An 800 by 600 image at density 2 becomes 300 by 225 points,
    // and on a slide 720 wide its left edge lands at (720 - 300) / 2 = 210. A picture larger than
    // the slide gets negative offsets and stays centred.
    s.width = img.width() * 0.75 / density;
    s.height = img.height() * 0.75 / density;
    s.left = (p->slideWidth - s.width) / 2;
    s.top = (p->slideHeight - s.height) / 2;
    s.lockAspectRatio = true;
    Reply r = addShape(n, s);
    // Pasting answers with a range of one shape, where the Add members answer with the shape
    // itself. An error from addShape() passes through unchanged.
    if (r.node) {
        Node range = child(n, NodeKind::ShapeRange);
        range.ids = {r.node->shape};
        r.node = range;
    }
    return r;
}

// Serves both the Shapes and the Placeholders collection; the node's kind decides which shapes
// count as members.
Reply ShapeObjects::shapes(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Presentation *p = pres(n);
    QList<Shape> *list = shapeListOf(n);
    if (!list)
        return refused(QStringLiteral("The slide no longer exists."));
    const bool placeholders = n.kind == NodeKind::Placeholders;
    // These pointers lead into the slide's own list, so they hold only until a shape is added,
    // moved or removed. The branches that add shapes must not use them after addShape().
    QList<const Shape *> members;
    for (const Shape &s : *list) {
        if (!placeholders || s.type == ShapeType::Placeholder)
            members.append(&s);
    }
    auto shapeNode = [&](int id) {
        Node c = child(n, NodeKind::Shape);
        c.shape = id;
        return c;
    };
    // Resolves a string key by name and anything else as a position counted from 1 among the
    // members. The number is rounded, so 1.6 picks the second member. A value that is neither
    // string nor number reads as 0 and is not found.
    auto find = [&](const QJsonValue &key, int *id) -> bool {
        if (key.isString()) {
            for (const Shape *s : members) {
                if (s->name == key.toString()) {
                    *id = s->id;
                    return true;
                }
            }
            return false;
        }
        const int i = qRound(key.toDouble());
        if (i < 1 || i > members.size())
            return false;
        *id = members.at(i - 1)->id;
        return true;
    };
    if (is(m, "Count"))
        return Reply::of(int(members.size()));
    if (is(m, "Item")) {
        int id = 0;
        // A missing name is reported with the name in the message, while a bad position or no
        // argument at all gives the out of range error.
        if (args.isEmpty() || !find(args.at(0), &id)) {
            if (!args.isEmpty() && args.at(0).isString())
                return refused(QStringLiteral("Shapes.Item : Item %1 not found in the Shapes collection.")
                                   .arg(args.at(0).toString()));
            return outOfRange(
                placeholders ? QStringLiteral("Placeholders.Item") : QStringLiteral("Shapes.Item"));
        }
        return Reply::of(shapeNode(id));
    }
    if (is(m, "Range")) {
        Node c = child(n, NodeKind::ShapeRange);
        QJsonArray keys = args;
        // A single array argument is unpacked, so Range([1, 3]) and Range(1, 3) select the same
        // shapes. With no keys the range covers all members. One key that is not found fails the
        // whole call, and a key given twice puts its id in twice.
        if (keys.size() == 1 && keys.at(0).isArray())
            keys = keys.at(0).toArray();
        if (keys.isEmpty()) {
            for (const Shape *s : members)
                c.ids.append(s->id);
        }
        for (const QJsonValue &k : keys) {
            int id = 0;
            if (!find(k, &id))
                return outOfRange(QStringLiteral("Shapes.Range"));
            c.ids.append(id);
        }
        return Reply::of(c);
    }
    // Placeholders know only Count, Item and Range; the members below belong to Shapes alone.
    if (placeholders)
        return noMember(n.kind, m);
    // With an index the call re-enters this method on the Placeholders node, so the position
    // counts placeholders only. On a slide holding a picture, a title and a body, Placeholders(2)
    // is the body.
    if (is(m, "Placeholders"))
        return hasArg(args, 0) ? shapes(child(n, NodeKind::Placeholders), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Placeholders));
    // The first title placeholder in list order decides for HasTitle, Title and AddTitle alike, so
    // the three agree.
    const Shape *title = nullptr;
    for (const Shape *s : members) {
        if (s->type == ShapeType::Placeholder
            && (s->placeholderType == PlaceholderType::Title
                || s->placeholderType == PlaceholderType::CenterTitle)) {
            title = s;
            break;
        }
    }
    if (is(m, "HasTitle"))
        return Reply::of(triState(title != nullptr));
    if (is(m, "Title")) {
        if (!title)
            return refused(QStringLiteral("Shapes.Title : Invalid request.  This slide has no title."));
        return Reply::of(shapeNode(title->id));
    }
    if (is(m, "AddTitle")) {
        if (title || n.master)
            return refused(
                QStringLiteral("Shapes.AddTitle : Invalid request.  The slide already has a title."));
        Shape s = p->makeShape(ShapeType::Placeholder, QStringLiteral("Title "));
        s.placeholderType = PlaceholderType::Title;
        // Placed in proportion to the slide: at 720 by 540 points the title sits at 36, 21.6 and
        // measures 648 by 90.18.
        s.left = p->slideWidth * 0.05;
        s.top = p->slideHeight * 0.04;
        s.width = p->slideWidth * 0.9;
        s.height = p->slideHeight * 0.167;
        s.text.defaultFormat = p->master.titleFormat;
        s.text.alignment = Alignment::Center;
        s.text.verticalAnchor = 3;
        Reply r = addShape(n, s);
        // The title goes to the bottom of the z-order, where layouts put it.
        QList<Shape> *l = shapeListOf(n);
        l->move(l->size() - 1, 0);
        return r;
    }
    // The three members share one argument order, with left, top, width and height at 1 to 4.
    // Argument 0 is the shape type for AddShape and is not read for the two text members. Omitting
    // the type gives a rectangle.
    if (is(m, "AddShape") || is(m, "AddTextbox") || is(m, "AddLabel")) {
        const bool box = !is(m, "AddShape");
        Shape s = p->makeShape(box ? ShapeType::TextBox : ShapeType::AutoShape,
            box ? QStringLiteral("Text Box ") : QStringLiteral("Rectangle "));
        if (!box) {
            s.autoShapeType = argInt(args, 0, AutoShape::Rectangle);
            // The names keep their trailing space because addShape() completes only names that end
            // in one.
            if (s.autoShapeType == AutoShape::Oval)
                s.name = QStringLiteral("Oval ");
            else if (s.autoShapeType != AutoShape::Rectangle)
                s.name = QStringLiteral("AutoShape ");
            s.fillVisible = true;
            s.fillColor = p->master.scheme[5];
            s.lineVisible = true;
            s.lineColor = p->master.scheme[2];
            s.text.alignment = Alignment::Center;
            s.text.verticalAnchor = 3;
        }
        s.left = argNum(args, 1);
        s.top = argNum(args, 2);
        s.width = argNum(args, 3);
        s.height = argNum(args, 4);
        // Only AddTextbox turns automatic sizing on; labels and drawn shapes start with it off.
        s.text.autoSize = is(m, "AddTextbox");
        return addShape(n, s);
    }
    if (is(m, "AddPicture")) {
        const QString file = argStr(args, 0);
        QImageReader reader(file);
        // Applies the orientation stored in the file while reading, so the width and height used
        // below are those of the upright picture.
        reader.setAutoTransform(true);
        const QImage img = reader.read();
        if (img.isNull())
            return refused(
                QStringLiteral("Shapes.AddPicture : The specified file wasn't found or could not be read: %1")
                    .arg(file));
        Shape s = p->makeShape(ShapeType::Picture, QStringLiteral("Picture "));
        s.hasTextFrame = false;
        s.picture = img;
        s.lockAspectRatio = true;
        s.left = argNum(args, 3);
        s.top = argNum(args, 4);
        // A size that is omitted, zero or negative means it is to be worked out. For a 400 by 200
        // pixel image, neither size gives 300 by 150 points, and a width of 100 alone gives a
        // height of 100 * 200 / 400 = 50.
        const double w = argNum(args, 5, -1), h = argNum(args, 6, -1);
        s.width = w > 0 ? w : img.width() * 0.75;
        s.height = h > 0 ? h : (w > 0 ? w * img.height() / std::max(1, img.width()) : img.height() * 0.75);
        return addShape(n, s);
    }
    if (is(m, "Paste")) {
        // The picture comes from the caller's clipboard (sent along) or from this program's own.
        // A second argument: the picture's pixels per pixel on the slide.
        QImage img;
        // Data that does not decode to an image leaves img null and is refused below just like an
        // empty clipboard.
        if (hasArg(args, 0))
            img = QImage::fromData(QByteArray::fromBase64(args.at(0).toString().toLatin1()));
        else
            img = m_host.pictureClipboard;
        if (img.isNull())
            return refused(QStringLiteral("Shapes.Paste : Invalid request.  Clipboard is empty or contains "
                                          "data which may not be pasted here."));
        return pastePicture(n, img, argNum(args, 1, 1));
    }
    return noMember(n.kind, m);
}

Reply ShapeObjects::shapeRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    // The node keeps the ids it was made with, so shapes deleted since then are dropped here
    // before anything acts on the range.
    QList<int> ids;
    for (int id : n.ids) {
        Node c = child(n, NodeKind::Shape);
        c.shape = id;
        if (shapeOf(c))
            ids.append(id);
    }
    // Asked before the empty check, so the members it answers also work on a range whose shapes
    // have all gone.
    if (auto r = rangeMember(n, m, args, ids, NodeKind::Shape))
        return *r;
    if (ids.isEmpty())
        return refused(
            QStringLiteral("ShapeRange : Invalid request.  Nothing appropriate is currently selected."));
    // Puts and deletes act on every shape of the range; gets read the first.
    if (put || is(m, "Delete")) {
        // Stops at the first error. Shapes handled before it keep their new value.
        for (int id : ids) {
            Node c = child(n, NodeKind::Shape);
            c.shape = id;
            const Reply r = shape(c, m, put, args);
            if (r.error)
                return r;
        }
        return Reply::of(QJsonValue());
    }
    Node c = child(n, NodeKind::Shape);
    c.shape = ids.first();
    return shape(c, m, put, args);
}

Reply ShapeObjects::shape(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    // Points into the slide's list, so it is good only until that list changes.
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    // Reads or writes one number. The new value is the last argument of a put, and it is checked
    // before the field is touched, so a refused put changes nothing.
    auto numberProp = [&](double &field) -> Reply {
        if (put) {
            const std::optional<double> v = storable(argNum(args, int(args.size()) - 1));
            if (!v)
                return valueOutOfRange(QStringLiteral("Shape.") + m);
            field = *v;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(field);
    };
    auto boolProp = [&](bool &field) -> Reply {
        if (put) {
            field = truthy(putValue(args));
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(triState(field));
    };
    // Yields a text range from its start and length; a length that was not sent becomes -1.
    if (is(m, "#t")) {
        Node c = child(n, NodeKind::TextRange);
        c.start = argInt(args, 0);
        c.length = argInt(args, 1, -1);
        return Reply::of(c);
    }
    if (is(m, "Name")) {
        if (put) {
            const QString name = putValue(args).toString();
            // The shape itself is skipped, so a name can be put again or changed only in case, as
            // from "title 1" to "Title 1". Any other shape on the slide with that name, in
            // whatever case, makes the put fail.
            for (const Shape &o : *shapeListOf(n)) {
                if (o.id != s->id && o.name.compare(name, Qt::CaseInsensitive) == 0)
                    return Reply::fail(kErrPermissionDenied, QStringLiteral("Permission denied"));
            }
            s->name = name;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(s->name);
    }
    if (is(m, "Id"))
        return Reply::of(s->id);
    if (is(m, "Type"))
        return Reply::of(s->type);
    if (is(m, "AutoShapeType")) {
        if (put) {
            s->autoShapeType = putValue(args).toInt();
            changed(n);
            return Reply::of(QJsonValue());
        }
        // Text placeholders are rectangles, as the presentation program reports them.
        return Reply::of(s->type == ShapeType::AutoShape || s->type == ShapeType::TextBox
                    || s->type == ShapeType::Placeholder
                ? s->autoShapeType
                : -2);
    }
    if (is(m, "Left"))
        return numberProp(s->left);
    if (is(m, "Top"))
        return numberProp(s->top);
    if (is(m, "Width") || is(m, "Height")) {
        double &field = is(m, "Width") ? s->width : s->height;
        // With 400 by 300 points the ratio is 4 / 3, so putting a Width of 200 also sets the
        // Height to 150. Both results are checked before either is stored, which keeps a refused
        // put from distorting the shape. If a side is zero there is no usable ratio, and only the
        // requested side is set.
        if (put && s->lockAspectRatio && s->width > 0 && s->height > 0) {
            // A locked picture keeps its proportions.
            const double ratio = s->width / s->height;
            const std::optional<double> v = storable(argNum(args, int(args.size()) - 1));
            const std::optional<double> other = v ? storable(is(m, "Width") ? *v / ratio : *v * ratio) : v;
            if (!v || !other)
                return valueOutOfRange(QStringLiteral("Shape.") + m);
            field = *v;
            (is(m, "Width") ? s->height : s->width) = *other;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return numberProp(field);
    }
    if (is(m, "Visible"))
        return boolProp(s->visible);
    if (is(m, "LockAspectRatio"))
        return boolProp(s->lockAspectRatio);
    if (is(m, "HasTextFrame"))
        return Reply::of(triState(s->hasTextFrame));
    if (is(m, "TextFrame")) {
        if (!s->hasTextFrame)
            return refused(QStringLiteral(
                "Shape.TextFrame : Invalid request.  This type of shape cannot have a TextRange."));
        return Reply::of(child(n, NodeKind::TextFrame));
    }
    if (is(m, "Tags"))
        return Reply::of(child(n, NodeKind::Tags));
    if (is(m, "ActionSettings")) {
        // ActionSettings(1) is a short form of ActionSettings.Item(1) and goes through the same
        // range check.
        if (hasArg(args, 0))
            return actionSetting(child(n, NodeKind::ActionSettings), QStringLiteral("Item"), false, args);
        return Reply::of(child(n, NodeKind::ActionSettings));
    }
    if (is(m, "Fill"))
        return Reply::of(child(n, NodeKind::Fill));
    if (is(m, "Line"))
        return Reply::of(child(n, NodeKind::Line));
    if (is(m, "Shadow"))
        return Reply::of(child(n, NodeKind::Shadow));
    if (is(m, "PlaceholderFormat")) {
        if (s->type != ShapeType::Placeholder)
            return refused(QStringLiteral(
                "Shape.PlaceholderFormat : Invalid request.  This shape is not a placeholder."));
        return Reply::of(child(n, NodeKind::PlaceholderFormat));
    }
    if (is(m, "Delete")) {
        QList<Shape> *list = shapeListOf(n);
        // After this s no longer points to the shape, so the id is taken from the node and nothing
        // below may read s.
        list->removeIf([&](const Shape &o) { return o.id == n.shape; });
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Select")) {
        Presentation *p = pres(n);
        // The presentation and the slide are brought up first, since selectShapes() receives bare
        // shape ids with no word of where they belong.
        m_host.activate(p->uid);
        if (!n.master && m_host.editSlideId() != n.slide)
            m_host.setEditSlide(n.slide);
        // A missing or true argument starts a new selection; false adds the shape to the current
        // one.
        QList<int> sel
            = truthy(args.isEmpty() ? QJsonValue(true) : args.at(0)) ? QList<int>() : m_host.selectedShapes();
        sel.append(s->id);
        m_host.selectShapes(sel);
        m_host.touch(nullptr);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Copy")) {
        // A picture is copied with its own pixels. Any other shape is drawn, by rendering a copy
        // of the presentation whose slide is as large as the shape, with the shape moved to the
        // corner and the master's shapes removed so that nothing else shows. The real presentation
        // is not touched. The size is held to at least 1, so a flat line still gives an image, and
        // a 200 by 50 point shape gives 200 by 50 pixels.
        if (s->isPicture()) {
            m_host.pictureClipboard = s->picture;
        } else {
            Presentation probe = *pres(n);
            Slide only;
            Shape at = *s;
            at.left = at.top = 0;
            only.shapes = {at};
            probe.slideWidth = std::max(1.0, s->width);
            probe.slideHeight = std::max(1.0, s->height);
            probe.master.shapes.clear();
            m_host.pictureClipboard
                = renderSlide(probe, only, QSize(qRound(probe.slideWidth), qRound(probe.slideHeight)));
        }
        return Reply::of(QJsonValue());
    }
    if (is(m, "ZOrder")) {
        QList<Shape> *list = shapeListOf(n);
        const int i = std::find_if(list->begin(), list->end(), [&](const Shape &o) {
            return o.id == n.shape;
        }) - list->begin();
        // The end of the list is the front. For the second of four shapes, at index 1, command 0
        // moves it to index 3, 1 to index 0, 2 one step forward to index 2, and any other value
        // one step back to index 0. The clamping leaves a shape that is already at the end or the
        // start where it is.
        const int cmd = argInt(args, 0);
        const int to = cmd == 0 ? int(list->size()) - 1
            : cmd == 1          ? 0
            : cmd == 2          ? std::min(i + 1, int(list->size()) - 1)
                                : std::max(i - 1, 0);
        list->move(i, to);
        changed(n);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

// Handles the small objects that hang off a shape. Their nodes carry the same shape id, and the
// kind tells which group of fields is meant.
Reply ShapeObjects::format(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    auto done = [&] {
        changed(n);
        return Reply::of(QJsonValue());
    };
    switch (n.kind) {
    case NodeKind::PlaceholderFormat:
        // If the shape has gone this falls through to the unknown member reply, unlike the kinds
        // below, which report the missing shape.
        if (is(m, "Type") && shapeOf(n))
            return Reply::of(shapeOf(n)->placeholderType);
        break;
    case NodeKind::Fill:
    case NodeKind::Line:
    case NodeKind::Shadow: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        // Binding the flag by kind lets one Visible branch serve fill, line and shadow. Shadow
        // offers nothing beyond it.
        bool &visible = n.kind == NodeKind::Fill ? s->fillVisible
            : n.kind == NodeKind::Line           ? s->lineVisible
                                                 : s->shadowVisible;
        if (is(m, "Visible")) {
            return accessField(put, args, visible, [&] { changed(n); });
        }
        if (n.kind != NodeKind::Shadow && is(m, "ForeColor")) {
            Node c = child(n, NodeKind::ColorFormat);
            // The colour node has to remember which of the shape's two colours it stands for,
            // because the kind ColorFormat is the same for both.
            c.color = n.kind == NodeKind::Fill ? ColorTarget::Fill : ColorTarget::Line;
            return Reply::of(c);
        }
        if (n.kind == NodeKind::Line && is(m, "Weight")) {
            return accessField(put, args, s->lineWeight, [&] { changed(n); });
        }
        // No field is written here; the call only reports a change and succeeds.
        if (n.kind == NodeKind::Fill && is(m, "Solid"))
            return done();
        break;
    }
    default:
        break;
    }
    return noMember(n.kind, m);
}

// Covers the collection, a single setting and its sound effect. A setting is found by shape id
// plus sub, the index into the shape's actions.
Reply ShapeObjects::actionSetting(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    if (n.kind == NodeKind::ActionSettings) {
        if (is(m, "Count"))
            return Reply::of(2);
        if (is(m, "Item")) {
            const int i = argInt(args, 0);
            if (i < 1 || i > 2)
                return outOfRange(QStringLiteral("ActionSettings.Item"));
            Node c = child(n, NodeKind::ActionSetting);
            // Callers count from 1 and the array from 0, so Item(2) leads to actions[1].
            c.sub = i - 1;
            return Reply::of(c);
        }
        return noMember(n.kind, m);
    }
    // Not checked here: it relies on sub having been set by Item above, which admits only 0 and 1.
    // A SoundEffect node must carry the same sub as the setting it was reached from.
    ActionSetting &a = s->actions[n.sub];
    if (n.kind == NodeKind::SoundEffect) {
        if (!is(m, "Type"))
            return noMember(n.kind, m);
        return accessField(put, args, a.soundEffectType, [&] { changed(n); });
    }
    if (is(m, "Action")) {
        return accessField(put, args, a.action, [&] { changed(n); });
    }
    if (is(m, "Run")) {
        return accessField(put, args, a.run, [&] { changed(n); });
    }
    if (is(m, "Hyperlink")) {
        return accessField(put, args, a.hyperlink, [&] { changed(n); });
    }
    if (is(m, "AnimateAction")) {
        return accessField(put, args, a.animateAction, [&] { changed(n); });
    }
    if (is(m, "SoundEffect"))
        return Reply::of(child(n, NodeKind::SoundEffect));
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost::automation

/*
 * Turns a node, which names an object by kind and ids, into the live model object behind it, and
 * sends each member access to the family that answers for that kind. The ObjectFamily methods only
 * forward to the shared ObjectModel, so a family can look objects up or route an access to another
 * family without knowing it. Nodes hold ids rather than pointers, so lookups run again on each
 * access and give null once the object is gone. After writing to the model, a family calls
 * changed(), which refits text boxes and notifies the host.
 */
#include "slidehost/AutomationModel.h"

#include "slidehost/AutomationHelpers.h"
#include "slidehost/SlideRenderer.h"

namespace tallix::slidehost {

// Only the error code and its description are set; value and node keep their defaults.
Reply Reply::fail(qint32 code, const QString &why)
{
    Reply r;
    r.error = code;
    r.description = why;
    return r;
}

Reply Reply::of(QJsonValue v)
{
    Reply r;
    r.value = std::move(v);
    return r;
}

// Answers with an object instead of a plain value: the node goes back in its own field and value
// keeps its default.
Reply Reply::of(const Node &n)
{
    Reply r;
    r.node = n;
    return r;
}

namespace automation {

// Runs while ObjectModel is still being constructed. Reading owner, host and addIn is fine because
// they are declared before the families and so are already bound; moving them below the families
// would break this.
ObjectFamily::ObjectFamily(ObjectModel &model)
    : m_model(model)
    , m_owner(model.owner)
    , m_host(model.host)
    , m_addIn(model.addIn)
{ }

Presentation *ObjectFamily::pres(const Node &n) const
{
    return m_model.pres(n);
}

Slide *ObjectFamily::slideOf(const Node &n) const
{
    return m_model.slideOf(n);
}

QList<Shape> *ObjectFamily::shapeListOf(const Node &n) const
{
    return m_model.shapeListOf(n);
}

Shape *ObjectFamily::shapeOf(const Node &n) const
{
    return m_model.shapeOf(n);
}

Tags *ObjectFamily::tagsOf(const Node &n) const
{
    return m_model.tagsOf(n);
}

void ObjectFamily::changed(const Node &n) const
{
    m_model.changed(n);
}

// Goes back through the router, so the check for an open presentation applies to the forwarded
// access as well.
Reply ObjectFamily::member(const Node &n, const QString &m, bool put, const QJsonArray &args) const
{
    return m_model.member(n, m, put, args);
}

ObjectModel::ObjectModel(Automation &owner, Host &host, AddIn &addIn)
    : owner(owner)
    , host(host)
    , addIn(addIn)
    , m_application(*this)
    , m_presentation(*this)
    , m_slides(*this)
    , m_shapes(*this)
    , m_text(*this)
    , m_show(*this)
{ }

Presentation *ObjectModel::pres(const Node &n) const
{
    return host.presentation(n.pres);
}

// A node under the master has no slide, so it gives null whatever slide id it carries.
Slide *ObjectModel::slideOf(const Node &n) const
{
    Presentation *p = pres(n);
    return p && !n.master ? p->slideById(n.slide) : nullptr;
}

// The master flag is tested first and wins over the slide id. child() copies the flag, so a Shapes
// or Shape node derived from the master ends up in the master's list here.
QList<Shape> *ObjectModel::shapeListOf(const Node &n) const
{
    Presentation *p = pres(n);
    if (!p)
        return nullptr;
    if (n.master)
        return &p->master.shapes;
    Slide *s = p->slideById(n.slide);
    return s ? &s->shapes : nullptr;
}

// Searches the list by id, not by position. The pointer points into the list, so don't keep it
// across an insertion or removal there.
Shape *ObjectModel::shapeOf(const Node &n) const
{
    QList<Shape> *list = shapeListOf(n);
    if (!list)
        return nullptr;
    for (Shape &s : *list) {
        if (s.id == n.shape)
            return &s;
    }
    return nullptr;
}

// The most specific id decides: shape, then slide, then presentation, with 0 meaning not set. A
// node with both a slide and a shape id gives the shape's tags, and null if that shape was
// deleted; it does not fall back to the slide's tags.
Tags *ObjectModel::tagsOf(const Node &n) const
{
    if (n.shape)
        return shapeOf(n) ? &shapeOf(n)->tags : nullptr;
    if (n.slide)
        return slideOf(n) ? &slideOf(n)->tags : nullptr;
    return pres(n) ? &pres(n)->tags : nullptr;
}

// Call it after the model was written, since the refit measures the new state.
void ObjectModel::changed(const Node &n) const
{
    // A text change refits a shape that follows its text.
    const bool textChange = n.kind == NodeKind::TextFrame || n.kind == NodeKind::TextRange
        || n.kind == NodeKind::Font || n.kind == NodeKind::ParagraphFormat || n.kind == NodeKind::Bullet;
    // Colour changes arrive as ColorFormat nodes and don't refit, as they leave the text's extent
    // alone.
    if (textChange || (n.kind == NodeKind::Shape && n.shape)) {
        Shape *s = shapeOf(n);
        if (s && s->text.autoSize && !s->text.text.isEmpty()) {
            // A new width of a wrapping box moves its text to other lines; the height follows.
            if (textChange && !s->text.wordWrap)
                s->width = textBoundWidth(*s);
            // Comes after the width so that the measurement gets the shape with its new width. New
            // text in a wrapping box changes only the height, new text in a box without wrapping
            // changes both, and a shape change on a box without wrapping changes neither.
            if (textChange || s->text.wordWrap)
                s->height = textBoundHeight(*s);
        }
    }
    // Reached for every kind of node, also when no shape was refitted.
    host.touch(pres(n));
}

// ---- routing

Reply ObjectModel::member(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    // Every object but the application and its collections lives in a presentation.
    if (n.kind != NodeKind::Application && n.kind != NodeKind::Presentations && n.kind != NodeKind::AddIns
        && n.kind != NodeKind::AddIn && n.kind != NodeKind::SlideShowWindows
        && n.kind != NodeKind::DocumentWindows && !pres(n))
        return refused(QStringLiteral("The presentation is no longer open."));
    // From here on the presentation is known to be open for the kinds not exempted above, so their
    // handlers may use pres(n) without testing it. A new kind that lives outside a presentation
    // must be added to the exemptions as well as to this switch.
    switch (n.kind) {
    case NodeKind::Application:
        return m_application.application(n, m, put, args);
    case NodeKind::Presentations:
        return m_application.presentations(n, m, put, args);
    case NodeKind::Presentation:
        return m_presentation.presentation(n, m, put, args);
    case NodeKind::Slides:
        return m_slides.slides(n, m, put, args);
    case NodeKind::SlideRange:
        return m_slides.slideRange(n, m, put, args);
    case NodeKind::Slide:
        return m_slides.slide(n, m, put, args);
    case NodeKind::Shapes:
    case NodeKind::Placeholders:
        return m_shapes.shapes(n, m, put, args);
    case NodeKind::ShapeRange:
        return m_shapes.shapeRange(n, m, put, args);
    case NodeKind::Shape:
        return m_shapes.shape(n, m, put, args);
    case NodeKind::TextRange:
        return m_text.textRange(n, m, put, args);
    case NodeKind::Font:
        return m_text.font(n, m, put, args);
    case NodeKind::ColorFormat:
        return m_text.color(n, m, put, args);
    case NodeKind::Tags:
        return m_presentation.tags(n, m, put, args);
    case NodeKind::ActionSettings:
    case NodeKind::ActionSetting:
    case NodeKind::SoundEffect:
        return m_shapes.actionSetting(n, m, put, args);
    case NodeKind::SlideShowWindows:
    case NodeKind::SlideShowWindow:
        return m_show.showWindow(n, m, put, args);
    case NodeKind::SlideShowView:
        return m_show.showView(n, m, put, args);
    case NodeKind::DocumentWindows:
    case NodeKind::DocumentWindow:
    case NodeKind::WindowView:
    case NodeKind::Selection:
        return m_application.documentWindow(n, m, put, args);
    case NodeKind::AddIns:
    case NodeKind::AddIn:
        return m_application.addIns(n, m, put, args);
    case NodeKind::PageSetup:
    case NodeKind::SlideMaster:
    case NodeKind::ColorScheme:
        return m_presentation.parts(n, m, put, args);
    case NodeKind::SlideShowTransition:
    case NodeKind::HeadersFooters:
    case NodeKind::HeaderFooter:
        return m_slides.parts(n, m, put, args);
    case NodeKind::PlaceholderFormat:
    case NodeKind::Fill:
    case NodeKind::Line:
    case NodeKind::Shadow:
        return m_shapes.format(n, m, put, args);
    case NodeKind::TextFrame:
    case NodeKind::ParagraphFormat:
    case NodeKind::Bullet:
        return m_text.textFrame(n, m, put, args);
    case NodeKind::SlideShowSettings:
        return m_show.settings(n, m, put, args);
    // A kind without a case is refused like an unknown member, not treated as an internal error.
    default:
        return noMember(n.kind, m);
    }
}

}  // namespace automation
}  // namespace tallix::slidehost

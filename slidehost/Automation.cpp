/*
 * Turns a request into calls on the object model. A path is followed from the application object,
 * one member access per segment, and the last member is then read, put or called on the object
 * reached. canonical goes the other way and writes a node as a path of ids, which a later request
 * resolves afresh, so no object is kept between requests.
 */
#include "slidehost/Automation.h"

#include "slidehost/AutomationHelpers.h"
#include "slidehost/AutomationModel.h"

namespace tallix::slidehost {

using namespace automation;

Automation::Automation(Host &host, AddIn &addIn, QObject *parent)
    : QObject(parent)
    , m_model(std::make_unique<ObjectModel>(*this, host, addIn))
{ }

// Defined here because the header just declares ObjectModel, and unique_ptr needs the complete
// type to delete it.
Automation::~Automation() = default;

// With the path [["Presentations"],["Item",1]] and the member "Name", n goes from the application
// to the collection to the first presentation, which is then asked for its name. An empty path
// asks the application itself. The first error ends the walk.
Reply Automation::request(const QJsonArray &path, const QString &memberName, bool put, const QJsonArray &args)
{
    Node n;
    for (const QJsonValue &seg : path) {
        const QJsonArray a = seg.toArray();
        if (!seg.isArray() || a.isEmpty() || !a.at(0).isString())
            return refused(QStringLiteral("Malformed object reference."));
        const Reply r = m_model->member(n, a.at(0).toString(), false, tail(a, 1));
        if (r.error)
            return r;
        // A plain value such as Version can stand last, but not inside a path.
        if (!r.node)
            return refused(QStringLiteral("%1 is not an object.").arg(a.at(0).toString()));
        n = *r.node;
    }
    if (memberName.isEmpty())
        return Reply::of(n);
    return m_model->member(n, memberName, put, args);
}

QJsonArray Automation::canonical(const Node &n) const
{
    QJsonArray p;
    auto presSeg = [&] {
        p.append(QJsonArray{QStringLiteral("#p"), n.pres});
    };
    // Shapes and text belong to a slide or to the slide master, so their path must say which.
    auto ownerSeg = [&] {
        presSeg();
        if (n.master)
            p.append(QJsonArray{QStringLiteral("SlideMaster")});
        else
            p.append(QJsonArray{QStringLiteral("#s"), n.slide});
    };
    // Flattens a range into one segment: ids 256 and 257 give ["#sr",256,257].
    auto ids = [&](const char *tag) {
        QJsonArray a{QLatin1String(tag)};
        for (int id : n.ids)
            a.append(id);
        return a;
    };
    switch (n.kind) {
    case NodeKind::Application:
        break;
    case NodeKind::Presentation:
        presSeg();
        break;
    case NodeKind::Slide:
        presSeg();
        p.append(QJsonArray{QStringLiteral("#s"), n.slide});
        break;
    case NodeKind::SlideRange:
        presSeg();
        p.append(ids("#sr"));
        break;
    case NodeKind::Shape:
        ownerSeg();
        p.append(QJsonArray{QStringLiteral("#h"), n.shape});
        break;
    case NodeKind::ShapeRange:
        ownerSeg();
        p.append(ids("#hr"));
        break;
    case NodeKind::TextRange:
        ownerSeg();
        p.append(QJsonArray{QStringLiteral("#h"), n.shape});
        p.append(QJsonArray{QStringLiteral("#t"), n.start, n.length});
        break;
    case NodeKind::SlideShowWindow:
        presSeg();
        p.append(QJsonArray{QStringLiteral("SlideShowWindow")});
        break;
    case NodeKind::DocumentWindow:
        presSeg();
        p.append(QJsonArray{QStringLiteral("#dw")});
        break;
    case NodeKind::AddIn:
        p.append(QJsonArray{QStringLiteral("AddIns"), QStringLiteral("tallix")});
        break;
    // The path stays empty, just as for Application, so callers have to look at the node's kind to
    // tell the two apart.
    default:
        // Sub-objects are named by their parents' paths; callers keep those.
        break;
    }
    return p;
}

}  // namespace tallix::slidehost

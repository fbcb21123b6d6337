/*
 * Answers for the objects near the root of the model: the application, its presentations, the
 * add-in list, and the editing windows with their view and selection. Each handler compares the
 * member name with the ones it knows and returns either a value or a child node holding ids, which
 * the next step of the path uses; an unknown name ends in noMember. State lives in the host, while
 * raising the window, quitting and window geometry go through the owner's callbacks, which may be
 * unset.
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"

#include <QFileInfo>

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

// Handles members of the root object, where each path begins. Window geometry is tried last, after
// the named members, and for reading alone: a put to it ends in noMember.
Reply ApplicationObjects::application(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *active = m_host.active();
    if (is(m, "#p")) {
        Node c = child(n, NodeKind::Presentation);
        c.pres = argInt(args, 0);
        // References are kept by uid, so one to a closed presentation is refused here. Later steps
        // count on this: documentWindow uses the presentation without testing it.
        if (!m_host.presentation(c.pres))
            return refused(QStringLiteral("The presentation is no longer open."));
        return Reply::of(c);
    }
    if (is(m, "Version"))
        return Reply::of(QStringLiteral("11.0"));
    if (is(m, "Name"))
        return Reply::of(QStringLiteral("Microsoft PowerPoint"));
    if (is(m, "Presentations"))
        return Reply::of(child(n, NodeKind::Presentations));
    if (is(m, "SlideShowWindows"))
        return Reply::of(child(n, NodeKind::SlideShowWindows));
    // AddIns("tallix") is short for AddIns.Item("tallix"): with an argument the call goes straight
    // on to the collection's Item.
    if (is(m, "AddIns"))
        return hasArg(args, 0) ? member(child(n, NodeKind::AddIns), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::AddIns));
    // The same shorthand for windows. The application node has no presentation (pres is 0), so the
    // index counts the windows of all open presentations.
    if (is(m, "Windows"))
        return hasArg(args, 0)
            ? documentWindow(child(n, NodeKind::DocumentWindows), QStringLiteral("Item"), false, args)
            : Reply::of(child(n, NodeKind::DocumentWindows));
    if (is(m, "ActivePresentation") || is(m, "ActiveWindow")) {
        if (!active)
            return refused(QStringLiteral("%1 : Invalid request.  There is no active presentation.").arg(m));
        // Both members lead to the active presentation and differ just in the kind of the node, so
        // they share the test above.
        Node c = child(n, is(m, "ActiveWindow") ? NodeKind::DocumentWindow : NodeKind::Presentation);
        c.pres = active->uid;
        return Reply::of(c);
    }
    if (is(m, "Run")) {
        if (args.isEmpty() || !args.at(0).isString())
            return refused(QStringLiteral("Application.Run : Invalid request.  Macro name missing."));
        // The first argument is the macro's name and the rest are its own arguments. The macro's
        // reply, error included, is the reply of Run.
        return m_addIn.run(args.at(0).toString(), tail(args, 1));
    }
    if (is(m, "Activate")) {
        if (m_owner.onActivate)
            m_owner.onActivate();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Quit")) {
        // Queued, so that this call returns its reply before the program starts to quit. The owner
        // is the context object, so the call is dropped if the owner is gone by then.
        if (m_owner.onQuit)
            QMetaObject::invokeMethod(
                &m_owner, [owner = &m_owner] { owner->onQuit(); }, Qt::QueuedConnection);
        return Reply::of(QJsonValue());
    }
    // A put gets the same answer as a get and changes nothing.
    if (is(m, "Visible"))
        return Reply::of(triState(true));
    // Without a callback from the program, the window counts as 1024 by 768 at the origin.
    const QRect r = m_owner.mainWindowRect ? m_owner.mainWindowRect() : QRect(0, 0, 1024, 768);
    if (!put)
        if (std::optional<Reply> reply = rectMember(m, r))
            return *reply;
    return noMember(n.kind, m);
}

// Item, Open and Add all end in a Presentation node that holds the uid, not the position, so the
// reference stays right when the list changes.
Reply ApplicationObjects::presentations(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    const auto &list = m_host.presentations();
    if (is(m, "Count"))
        return Reply::of(int(list.size()));
    if (is(m, "Item")) {
        Node c = child(n, NodeKind::Presentation);
        const QJsonValue key = args.isEmpty() ? QJsonValue() : args.at(0);
        // A presentation "talk.ppt" is found by that name, by its full path, or as "talk", in any
        // letter case. If several fit, the first in the list wins.
        if (key.isString()) {
            for (const auto &p : list) {
                if (p->name().compare(key.toString(), Qt::CaseInsensitive) == 0
                    || p->fullName().compare(key.toString(), Qt::CaseInsensitive) == 0
                    || QFileInfo(p->name()).completeBaseName().compare(key.toString(), Qt::CaseInsensitive)
                        == 0) {
                    c.pres = p->uid;
                    return Reply::of(c);
                }
            }
            return refused(QStringLiteral("Presentations.Item : Item %1 not found.").arg(key.toString()));
        }
        // A key that is not a string is taken as a position counted from 1, so 1 reads list.at(0),
        // and 0 is out of range.
        const int i = argInt(args, 0);
        if (i < 1 || i > list.size())
            return outOfRange(QStringLiteral("Presentations.Item"));
        c.pres = list.at(i - 1)->uid;
        return Reply::of(c);
    }
    if (is(m, "Open")) {
        const LoadResult r = m_host.open(argStr(args, 0));
        if (!r.ok)
            return refused(QStringLiteral("Presentations.Open : %1").arg(r.error));
        Node c = child(n, NodeKind::Presentation);
        // Relies on a successful open leaving the new presentation active; its uid is read from
        // there and not from the load result.
        c.pres = m_host.active()->uid;
        return Reply::of(c);
    }
    if (is(m, "Add")) {
        Node c = child(n, NodeKind::Presentation);
        c.pres = m_host.addNew().uid;
        return Reply::of(c);
    }
    return noMember(n.kind, m);
}

// The collection holds a single entry, found by its name in any letter case or by the number 1, in
// agreement with Count.
Reply ApplicationObjects::addIns(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    switch (n.kind) {
    case NodeKind::AddIns:
        if (is(m, "Count"))
            return Reply::of(1);
        if (is(m, "Item")) {
            const QJsonValue key = args.isEmpty() ? QJsonValue() : args.at(0);
            if ((key.isString() && key.toString().compare(QLatin1String("tallix"), Qt::CaseInsensitive) == 0)
                || (key.isDouble() && key.toInt() == 1))
                return Reply::of(child(n, NodeKind::AddIn));
            return refused(QStringLiteral("AddIns.Item : Item %1 not found.").arg(argStr(args, 0)));
        }
        break;
    case NodeKind::AddIn: {
        // An install folder "/apps/tallix/" is given as "/apps/tallix", so that FullName has one
        // slash before "tallix.ppa". The size test keeps a bare "/" from becoming empty.
        QString folder = m_host.installFolder();
        if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
            folder.chop(1);
        if (is(m, "Name"))
            return Reply::of(QStringLiteral("tallix"));
        if (is(m, "Path"))
            return Reply::of(folder);
        if (is(m, "FullName"))
            return Reply::of(folder + QStringLiteral("/tallix.ppa"));
        if (is(m, "Loaded"))
            return Reply::of(triState(true));
        break;
    }
    default:
        break;
    }
    return noMember(n.kind, m);
}

// Serves four kinds of node: the window collection, a window, its view and its selection. The
// collection comes first because it can do without a presentation; the other three read the one
// named by the node.
Reply ApplicationObjects::documentWindow(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    if (n.kind == NodeKind::DocumentWindows) {
        // One editing window per presentation; the application's list follows the presentations.
        QList<int> uids;
        // Reached from a presentation, the collection holds that one window; with pres 0 it holds
        // one for each open presentation, in the host's order.
        if (n.pres)
            uids = {n.pres};
        else {
            for (const auto &p : m_host.presentations())
                uids.append(p->uid);
        }
        if (is(m, "Count"))
            return Reply::of(int(uids.size()));
        if (is(m, "Item")) {
            const int i = argInt(args, 0);
            if (i < 1 || i > uids.size())
                return outOfRange(QStringLiteral("Windows.Item"));
            Node c = child(n, NodeKind::DocumentWindow);
            c.pres = uids.at(i - 1);
            return Reply::of(c);
        }
        return noMember(n.kind, m);
    }
    Presentation *p = pres(n);
    const bool isActive = m_host.active() == p;
    // The host tracks one edited slide, that of the active presentation. Any other presentation
    // counts as standing on its first slide, and 0 means there is no slide.
    const int editSlide = isActive ? m_host.editSlideId() : (p->slides.isEmpty() ? 0 : p->slides.first().id);
    if (n.kind == NodeKind::DocumentWindow) {
        if (is(m, "ViewType")) {
            if (put) {
                // The view type belongs to the host and not to a window, so a put through one
                // window shows in the ViewType of the others.
                m_host.setViewType(putValue(args).toInt());
                return Reply::of(QJsonValue());
            }
            return Reply::of(m_host.viewType());
        }
        if (is(m, "View"))
            return Reply::of(child(n, NodeKind::WindowView));
        if (is(m, "Selection"))
            return Reply::of(child(n, NodeKind::Selection));
        if (is(m, "Presentation"))
            return Reply::of(child(n, NodeKind::Presentation));
        if (is(m, "Activate")) {
            m_host.activate(p->uid);
            if (m_owner.onActivate)
                m_owner.onActivate();
            return Reply::of(QJsonValue());
        }
        const QRect r = m_owner.mainWindowRect ? m_owner.mainWindowRect() : QRect(0, 0, 1024, 768);
        if (std::optional<Reply> reply = rectMember(m, r))
            return *reply;
        return noMember(n.kind, m);
    }
    if (n.kind == NodeKind::WindowView) {
        if (is(m, "Slide")) {
            if (!editSlide)
                return refused(QStringLiteral("View.Slide : Invalid request.  There is no current slide."));
            Node c = child(n, NodeKind::Slide);
            c.slide = editSlide;
            return Reply::of(c);
        }
        if (is(m, "GotoSlide")) {
            const int i = argInt(args, 0);
            // The range is tested before activate, so a bad number leaves the active presentation
            // as it was. Slides count from 1: GotoSlide 3 takes slides.at(2).
            if (i < 1 || i > p->slides.size())
                return outOfRange(QStringLiteral("View.GotoSlide"));
            m_host.activate(p->uid);
            m_host.setEditSlide(p->slides.at(i - 1).id);
            return Reply::of(QJsonValue());
        }
        if (is(m, "Zoom"))
            return Reply::of(100);
        return noMember(n.kind, m);
    }
    // Selection
    const QList<int> selected = isActive ? m_host.selectedShapes() : QList<int>();
    // Selected shapes come before the slide: 2 with shapes selected, else 1 when there is a
    // current slide, else 0.
    if (is(m, "Type"))
        return Reply::of(!selected.isEmpty() ? 2 : editSlide ? 1 : 0);
    if (is(m, "SlideRange")) {
        if (!editSlide)
            return refused(QStringLiteral(
                "Selection.SlideRange : Invalid request.  Nothing appropriate is currently selected."));
        Node c = child(n, NodeKind::SlideRange);
        c.ids = {editSlide};
        return Reply::of(c);
    }
    if (is(m, "ShapeRange")) {
        if (selected.isEmpty())
            return refused(QStringLiteral(
                "Selection.ShapeRange : Invalid request.  Nothing appropriate is currently selected."));
        Node c = child(n, NodeKind::ShapeRange);
        // Shape ids are looked up on their slide, so the range has to carry the slide along;
        // canonical writes it ahead of the ids.
        c.slide = editSlide;
        c.ids = selected;
        return Reply::of(c);
    }
    if (is(m, "TextRange")) {
        if (selected.isEmpty())
            return refused(QStringLiteral(
                "Selection.TextRange : Invalid request.  Nothing appropriate is currently selected."));
        Node c = child(n, NodeKind::TextRange);
        c.slide = editSlide;
        // With several shapes selected the first one's text is meant. Start and length keep their
        // defaults, 0 and -1, which cover the whole text.
        c.shape = selected.first();
        return Reply::of(c);
    }
    if (is(m, "Unselect")) {
        m_host.selectShapes({});
        // No presentation is named, unlike in addVoteToSlide, since just the selection has
        // changed.
        m_host.touch(nullptr);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost::automation

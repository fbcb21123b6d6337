/*
 * Answers the members of a presentation and of its page setup, master, colour scheme and tags.
 * Members that lead to another object return a child node, a copy of the current one with a new
 * kind, so the presentation id travels along. Collections called with an argument are routed back
 * through member() as Item. Puts to the page size and edits of tags end in changed(), while names
 * that match nothing fall through to noMember().
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"

#include <QDir>

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

// The pointer from pres() is used untested because ObjectModel::member() refuses the access first
// when the presentation is closed.
Reply PresentationObjects::presentation(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    // Finds a slide by its id, not by its position. A missing argument reads as 0.
    if (is(m, "#s")) {
        Node c = child(n, NodeKind::Slide);
        c.slide = argInt(args, 0);
        if (!p->slideById(c.slide))
            return refused(QStringLiteral("The slide no longer exists."));
        return Reply::of(c);
    }
    // Builds a range from slide ids, in argument order. One unknown id refuses the whole range.
    if (is(m, "#sr")) {
        Node c = child(n, NodeKind::SlideRange);
        for (const QJsonValue &v : args) {
            if (!p->slideById(v.toInt()))
                return refused(QStringLiteral("The slide no longer exists."));
            c.ids.append(v.toInt());
        }
        return Reply::of(c);
    }
    // Both names give the same node for this presentation; nothing is opened here.
    if (is(m, "#dw") || is(m, "NewWindow"))
        return Reply::of(child(n, NodeKind::DocumentWindow));
    if (is(m, "Name"))
        return Reply::of(p->name());
    if (is(m, "FullName"))
        return Reply::of(p->fullName());
    if (is(m, "Path"))
        return Reply::of(QDir::toNativeSeparators(p->path()));
    if (is(m, "Saved")) {
        if (put) {
            // Sets the flag alone, without going through changed() as the page size does.
            p->saved = truthy(putValue(args));
            return Reply::of(QJsonValue());
        }
        return Reply::of(triState(p->saved));
    }
    if (is(m, "Save") || is(m, "SaveAs") || is(m, "SaveCopyAs")) {
        QString target = p->filePath;
        // Save reuses the presentation's own path, while the other two take theirs from the first
        // argument.
        if (!is(m, "Save"))
            target = argStr(args, 0);
        // Covers a presentation that never had a file as well as a missing or empty path argument.
        if (target.isEmpty())
            return refused(QStringLiteral("Presentation.Save : The presentation has no file name yet."));
        QString error;
        if (is(m, "SaveCopyAs")) {
            // Saving from a copy keeps the open presentation's own fields, such as filePath and
            // saved, as they were. SaveCopyAs therefore also bypasses the host's save, which gets
            // the open presentation itself.
            Presentation copy = *p;
            if (!savePresentation(copy, target, &error))
                return refused(QStringLiteral("Presentation.SaveCopyAs : ") + error);
        } else if (!m_host.save(*p, target, &error)) {
            return refused(QStringLiteral("Presentation.Save : ") + error);
        }
        return Reply::of(QJsonValue());
    }
    if (is(m, "Close")) {
        // p must not be used after this call, since the presentation it points to may be gone.
        m_host.close(p->uid);
        return Reply::of(QJsonValue());
    }
    // With an argument this is short for Slides.Item, so the index is handled in one place.
    if (is(m, "Slides"))
        return hasArg(args, 0) ? member(child(n, NodeKind::Slides), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Slides));
    if (is(m, "SlideShowWindow")) {
        // The host has one show state for all presentations, so a running show counts only if it
        // belongs to this one.
        if (!m_host.show().running || m_host.show().presUid != p->uid)
            return refused(QStringLiteral(
                "Presentation.SlideShowWindow : Invalid request.  There is no slide show view."));
        return Reply::of(child(n, NodeKind::SlideShowWindow));
    }
    if (is(m, "SlideShowSettings"))
        return Reply::of(child(n, NodeKind::SlideShowSettings));
    if (is(m, "PageSetup"))
        return Reply::of(child(n, NodeKind::PageSetup));
    if (is(m, "SlideMaster")) {
        Node c = child(n, NodeKind::SlideMaster);
        // Nodes derived from this one inherit the flag, which makes shapeListOf() pick the
        // master's shapes instead of a slide's.
        c.master = true;
        return Reply::of(c);
    }
    if (is(m, "ColorScheme"))
        return Reply::of(child(n, NodeKind::ColorScheme));
    if (is(m, "Tags"))
        return Reply::of(child(n, NodeKind::Tags));
    if (is(m, "Windows"))
        return hasArg(args, 0)
            ? member(child(n, NodeKind::DocumentWindows), QStringLiteral("Item"), false, args)
            : Reply::of(child(n, NodeKind::DocumentWindows));
    return noMember(n.kind, m);
}

Reply PresentationObjects::parts(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    const QJsonValue v = putValue(args);
    // Ends a successful put: reports the change and gives an empty reply.
    auto done = [&] {
        changed(n);
        return Reply::of(QJsonValue());
    };
    switch (n.kind) {
    case NodeKind::PageSetup:
        if (is(m, "SlideWidth") || is(m, "SlideHeight")) {
            // A reference to the chosen field lets width and height share the check, the put and
            // the read.
            double &field = is(m, "SlideWidth") ? p->slideWidth : p->slideHeight;
            if (put) {
                if (v.toDouble() <= 0 || !storable(v.toDouble()))
                    return refused(
                        QStringLiteral("PageSetup : Invalid request.  The value is out of range."));
                field = v.toDouble();
                return done();
            }
            return Reply::of(field);
        }
        break;
    case NodeKind::SlideMaster:
        if (is(m, "Shapes"))
            return hasArg(args, 0) ? member(child(n, NodeKind::Shapes), QStringLiteral("Item"), false, args)
                                   : Reply::of(child(n, NodeKind::Shapes));
        if (is(m, "ColorScheme"))
            return Reply::of(child(n, NodeKind::ColorScheme));
        // The master has no size of its own; it reports the slide size of the presentation.
        if (is(m, "Width"))
            return Reply::of(p->slideWidth);
        if (is(m, "Height"))
            return Reply::of(p->slideHeight);
        if (is(m, "Name"))
            return Reply::of(QStringLiteral("Slide Master"));
        // Finds a master shape by id. The node still carries the master flag, so shapeOf()
        // searches the master's list, and a deleted shape is refused here already.
        if (is(m, "#h")) {
            Node c = child(n, NodeKind::Shape);
            c.shape = argInt(args, 0);
            if (!shapeOf(c))
                return shapeGone();
            return Reply::of(c);
        }
        if (is(m, "#hr")) {
            Node c = child(n, NodeKind::ShapeRange);
            for (const QJsonValue &id : args)
                c.ids.append(id.toInt());
            return Reply::of(c);
        }
        break;
    case NodeKind::ColorScheme:
        if (is(m, "Count"))
            return Reply::of(8);
        if (is(m, "Colors")) {
            const int i = argInt(args, 0);
            // Colours are counted from 1 to 8. A missing argument reads as 0 and is refused as
            // well.
            if (i < 1 || i > 8)
                return outOfRange(QStringLiteral("ColorScheme.Colors"));
            Node c = child(n, NodeKind::ColorFormat);
            c.color = ColorTarget::Scheme;
            // Keeps the index 1-based, as the client gave it.
            c.sub = i;
            return Reply::of(c);
        }
        break;
    default:
        break;
    }
    return noMember(n.kind, m);
}

// Serves presentations, slides and shapes alike: tagsOf() picks the set from the ids in the node,
// and gives null when that object was deleted.
Reply PresentationObjects::tags(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Tags *t = tagsOf(n);
    if (!t)
        return refused(QStringLiteral("The object no longer exists."));
    if (is(m, "Count"))
        return Reply::of(t->count());
    // Takes text rather than an index: argStr() turns the number 2 into "2".
    if (is(m, "Item"))
        return Reply::of(t->item(argStr(args, 0)));
    if (is(m, "Name") || is(m, "Value")) {
        const int i = argInt(args, 0);
        // Clients count from 1 and the tag list from 0. With three tags, 3 reads entry 2, while 0
        // and 4 are refused.
        if (i < 1 || i > t->count())
            return outOfRange(QStringLiteral("Tags.") + m);
        return Reply::of(is(m, "Name") ? t->name(i - 1) : t->value(i - 1));
    }
    if (is(m, "Add")) {
        // A missing name reads as an empty string and is refused here too; a missing value is
        // stored as an empty string.
        if (argStr(args, 0).isEmpty())
            return refused(QStringLiteral("Tags.Add : Invalid request.  The tag name is empty."));
        t->add(argStr(args, 0), argStr(args, 1));
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Delete")) {
        // A failed removal returns before changed(), so the host is notified only when a tag was
        // really removed.
        if (!t->remove(argStr(args, 0)))
            return refused(
                QStringLiteral("Tags.Delete : Invalid request.  No such tag: %1").arg(argStr(args, 0)));
        changed(n);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost::automation

/*
 * Carries out automation members on slides: finding, adding and pasting them, acting on ranges,
 * and reading or changing one slide with its transition, headers and footers. Nodes hold slide
 * ids, which stay the same when slides move, while callers give positions counted from 1 that are
 * turned into list positions at the point of use. slideRange() forwards to slide(), and Copy or
 * Cut there fills the host's slide clipboard that Slides.Paste reads. Code that alters the
 * presentation calls changed(n) after the write.
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"
#include "slidehost/SlideRenderer.h"

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

Reply SlideObjects::slides(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Presentation *p = pres(n);
    auto slideNode = [&](int id) {
        Node c = child(n, NodeKind::Slide);
        c.slide = id;
        return c;
    };
    // Resolves a string key by name, whatever its case, and anything else as a rounded position
    // from 1. It hands out the id and not a pointer, as a node has to outlive changes to the list.
    auto findSlide = [&](const QJsonValue &key, int *id) -> bool {
        if (key.isString()) {
            for (const Slide &s : p->slides) {
                if (s.name.compare(key.toString(), Qt::CaseInsensitive) == 0) {
                    *id = s.id;
                    return true;
                }
            }
            return false;
        }
        const int i = qRound(key.toDouble());
        if (i < 1 || i > p->slides.size())
            return false;
        *id = p->slides.at(i - 1).id;
        return true;
    };
    if (is(m, "Count"))
        return Reply::of(int(p->slides.size()));
    if (is(m, "Item")) {
        int id = 0;
        if (args.isEmpty() || !findSlide(args.at(0), &id))
            return outOfRange(QStringLiteral("Slides.Item"));
        return Reply::of(slideNode(id));
    }
    if (is(m, "FindBySlideID")) {
        // The argument is a slide's id and not its position, so it finds the same slide after
        // others were moved or deleted.
        if (!p->slideById(argInt(args, 0)))
            return refused(QStringLiteral("Slides.FindBySlideID : Invalid request."));
        return Reply::of(slideNode(argInt(args, 0)));
    }
    if (is(m, "Add")) {
        const int index = argInt(args, 0);
        // One past the end is allowed and appends: with 5 slides, index 6 becomes list position 5.
        // An empty presentation accepts only 1.
        if (index < 1 || index > p->slides.size() + 1)
            return outOfRange(QStringLiteral("Slides.Add"));
        const Slide &s = p->addSlide(index - 1, argInt(args, 1, Layout::Blank));
        changed(n);
        return Reply::of(slideNode(s.id));
    }
    if (is(m, "Range")) {
        Node c = child(n, NodeKind::SlideRange);
        QJsonArray keys = args;
        // Takes either one array or separate keys. No keys at all means every slide, and one
        // unknown key fails the whole call.
        if (keys.size() == 1 && keys.at(0).isArray())
            keys = keys.at(0).toArray();
        if (keys.isEmpty()) {
            for (const Slide &s : p->slides)
                c.ids.append(s.id);
        }
        for (const QJsonValue &k : keys) {
            int id = 0;
            if (!findSlide(k, &id))
                return outOfRange(QStringLiteral("Slides.Range"));
            c.ids.append(id);
        }
        return Reply::of(c);
    }
    if (is(m, "Paste")) {
        if (!m_host.slideClipboard)
            return refused(QStringLiteral("Slides.Paste : Invalid request.  Clipboard is empty or contains "
                                          "data which may not be pasted here."));
        // Without an argument the slide goes to the end, since the default is one past the last
        // position.
        const int index = hasArg(args, 0) ? argInt(args, 0) : int(p->slides.size()) + 1;
        if (index < 1 || index > p->slides.size() + 1)
            return outOfRange(QStringLiteral("Slides.Paste"));
        // The returned range uses the id of the adopted slide, the one that is inserted here, and
        // not that of the clipboard's slide.
        Slide s = p->adopt(*m_host.slideClipboard);
        // A slide pasted from another presentation is drawn with this presentation's size.
        p->slides.insert(index - 1, s);
        changed(n);
        Node c = child(n, NodeKind::SlideRange);
        c.ids = {s.id};
        return Reply::of(c);
    }
    return noMember(n.kind, m);
}

Reply SlideObjects::slideRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    QList<int> ids;
    // Slides deleted since the range was made are dropped, so the first remaining one answers
    // below.
    for (int id : n.ids) {
        if (p->slideById(id))
            ids.append(id);
    }
    if (auto r = rangeMember(n, m, args, ids, NodeKind::Slide))
        return *r;
    if (ids.isEmpty())
        return refused(QStringLiteral("SlideRange : Invalid request.  The range is empty."));
    if (is(m, "Delete")) {
        // Works by id, so the positions that shift with each deletion do not matter. An id listed
        // twice is refused by slide() the second time, and that reply is ignored.
        for (int id : ids) {
            Node c = child(n, NodeKind::Slide);
            c.slide = id;
            slide(c, m, false, args);
        }
        return Reply::of(QJsonValue());
    }
    // Everything else acts on the range's one (first) slide, as single-slide ranges do.
    Node c = child(n, NodeKind::Slide);
    c.slide = ids.first();
    return slide(c, m, put, args);
}

Reply SlideObjects::slide(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    Slide *s = slideOf(n);
    if (!s)
        return refused(QStringLiteral("The slide no longer exists."));
    // The position as callers see it, from 1. Calls on the list below subtract 1 again.
    const int index = p->indexOfSlide(s->id) + 1;
    // Reaches a shape directly by its id and fails at once if the slide has no such shape.
    if (is(m, "#h")) {
        Node c = child(n, NodeKind::Shape);
        c.shape = argInt(args, 0);
        if (!s->shapeById(c.shape))
            return shapeGone();
        return Reply::of(c);
    }
    // The ids are taken over unchecked; ShapeObjects::shapeRange() drops those without a shape
    // when the range is used.
    if (is(m, "#hr")) {
        Node c = child(n, NodeKind::ShapeRange);
        for (const QJsonValue &v : args)
            c.ids.append(v.toInt());
        return Reply::of(c);
    }
    if (is(m, "SlideNumber") || is(m, "SlideIndex"))
        return Reply::of(index);
    if (is(m, "SlideID"))
        return Reply::of(s->id);
    if (is(m, "Name")) {
        if (put) {
            const QString name = putValue(args).toString();
            // Skips the slide itself, so it can keep its name or change only the case. A name held
            // by another slide is refused.
            for (const Slide &o : p->slides) {
                if (o.id != s->id && o.name.compare(name, Qt::CaseInsensitive) == 0)
                    return Reply::fail(kErrPermissionDenied, QStringLiteral("Permission denied"));
            }
            s->name = name;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(s->name);
    }
    if (is(m, "Layout")) {
        if (put) {
            p->applyLayout(*s, putValue(args).toInt());
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(s->layout);
    }
    if (is(m, "FollowMasterBackground")) {
        if (put) {
            s->followMasterBackground = truthy(putValue(args));
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(triState(s->followMasterBackground));
    }
    if (is(m, "Shapes"))
        return hasArg(args, 0) ? member(child(n, NodeKind::Shapes), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Shapes));
    if (is(m, "Tags"))
        return Reply::of(child(n, NodeKind::Tags));
    if (is(m, "HeadersFooters"))
        return Reply::of(child(n, NodeKind::HeadersFooters));
    if (is(m, "SlideShowTransition"))
        return Reply::of(child(n, NodeKind::SlideShowTransition));
    if (is(m, "Duplicate")) {
        // The result is the copy's position in the list, from 0, and is used to look up the id for
        // the returned range.
        const int pos = p->duplicateSlide(index - 1);
        changed(n);
        Node c = child(n, NodeKind::SlideRange);
        c.ids = {p->slides.at(pos).id};
        return Reply::of(c);
    }
    if (is(m, "Copy") || is(m, "Cut")) {
        // Fills two clipboards: the slide for Slides.Paste and a rendering of it for Shapes.Paste.
        // The rendering has one pixel per point, so a 720 by 540 slide gives a 720 by 540 image.
        // Both are made before Cut deletes the slide that s points to.
        m_host.slideClipboard = *s;
        m_host.pictureClipboard = renderSlide(*p, *s, QSize(qRound(p->slideWidth), qRound(p->slideHeight)));
        if (is(m, "Cut"))
            return slide(n, QStringLiteral("Delete"), false, {});
        return Reply::of(QJsonValue());
    }
    if (is(m, "Delete")) {
        const int id = s->id;
        // The show has to leave the slide before it is removed, while positions still count it.
        // With 5 slides, deleting the third sends the show to position 4, and deleting the fifth
        // sends it back to 4.
        if (m_host.show().running && m_host.show().presUid == p->uid && m_host.show().slideId == id) {
            // The show moves on from a slide that goes away, or ends with the last one.
            if (p->slides.size() == 1)
                m_host.endShow();
            else
                m_host.gotoSlide(index < p->slides.size() ? index + 1 : index - 1);
        }
        p->slides.removeAt(index - 1);
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "MoveTo")) {
        const int to = argInt(args, 0);
        // Unlike Add and Paste, one past the end is refused, because moving does not lengthen the
        // list. In the order A B C D, moving A to 3 gives B C A D.
        if (to < 1 || to > p->slides.size())
            return outOfRange(QStringLiteral("Slide.MoveTo"));
        p->slides.move(index - 1, to - 1);
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Select")) {
        // setEditSlide() is given only a slide id, so the slide's presentation is made active
        // first.
        m_host.activate(p->uid);
        m_host.setEditSlide(s->id);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

// Handles the objects that hang off a slide: its transition and its headers and footers. Nodes of
// these kinds carry the slide's id.
Reply SlideObjects::parts(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    const QJsonValue v = putValue(args);
    auto done = [&] {
        changed(n);
        return Reply::of(QJsonValue());
    };
    switch (n.kind) {
    case NodeKind::SlideShowTransition:
        // The slide is looked up as part of the test, so with the slide gone the member is
        // reported as unknown instead of being read through a null pointer.
        if (is(m, "Hidden") && slideOf(n)) {
            if (put) {
                slideOf(n)->hidden = truthy(v);
                return done();
            }
            return Reply::of(triState(slideOf(n)->hidden));
        }
        break;
    case NodeKind::HeadersFooters:
        if (is(m, "Footer") || is(m, "SlideNumber") || is(m, "DateAndTime")) {
            Node c = child(n, NodeKind::HeaderFooter);
            // The number written to sub is what tells the three HeaderFooter objects apart in the
            // next case: 1 for the footer, 2 for the slide number, 3 for the date.
            c.sub = is(m, "Footer") ? 1 : is(m, "SlideNumber") ? 2 : 3;
            return Reply::of(c);
        }
        break;
    case NodeKind::HeaderFooter: {
        Slide *s = slideOf(n);
        if (!s)
            return refused(QStringLiteral("The slide no longer exists."));
        // All three parts have a Visible flag, so it is bound once here. Text belongs to the
        // footer only, and Format and UseFormat to the date only.
        bool &visible = n.sub == 1 ? s->footerVisible : n.sub == 2 ? s->slideNumberVisible : s->dateVisible;
        if (is(m, "Visible")) {
            return accessField(put, args, visible, [&] { changed(n); });
        }
        if (n.sub == 1 && is(m, "Text")) {
            return accessField(put, args, s->footerText, [&] { changed(n); });
        }
        if (n.sub == 3 && is(m, "Format")) {
            return accessField(put, args, s->dateFormat, [&] { changed(n); });
        }
        if (n.sub == 3 && is(m, "UseFormat")) {
            // Nothing is stored: a put is accepted whatever its value and reported as a change,
            // and a read answers true.
            return put ? done() : Reply::of(triState(true));
        }
        break;
    }
    default:
        break;
    }
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost::automation

#include "slidehost/Automation.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/SlideRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tallix::slidehost {

using namespace tallix::ppt;

namespace {

bool is(const QString &m, const char *name)
{
    return m.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QJsonValue triState(bool b)
{
    return b ? -1 : 0;
}

bool truthy(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isString())
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || v.toString().toDouble() != 0;
    return v.toDouble() != 0;
}

int argInt(const QJsonArray &a, int i, int def = 0)
{
    if (i >= a.size() || a.at(i).isNull() || a.at(i).isUndefined())
        return def;
    if (a.at(i).isString())
        return qRound(a.at(i).toString().toDouble());
    return qRound(a.at(i).toDouble(def));
}

double argNum(const QJsonArray &a, int i, double def = 0)
{
    if (i >= a.size() || a.at(i).isNull() || a.at(i).isUndefined())
        return def;
    if (a.at(i).isString())
        return a.at(i).toString().toDouble();
    return a.at(i).toDouble(def);
}

QString argStr(const QJsonArray &a, int i)
{
    if (i >= a.size())
        return QString();
    const QJsonValue v = a.at(i);
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

bool hasArg(const QJsonArray &a, int i)
{
    return i < a.size() && !a.at(i).isNull() && !a.at(i).isUndefined();
}

// The value being put: the last argument.
QJsonValue putValue(const QJsonArray &a)
{
    return a.isEmpty() ? QJsonValue() : a.last();
}

Reply refused(const QString &what)
{
    return Reply::fail(kErrRefused, what);
}

// A reference kept by a client to a shape that has since been deleted.
Reply shapeGone()
{
    return refused(QStringLiteral("The shape no longer exists."));
}

Reply noMember(NodeKind, const QString &m)
{
    return refused(QStringLiteral("Object does not support this property or method: %1").arg(m));
}

Reply outOfRange(const QString &where)
{
    return refused(QStringLiteral("%1 : Integer out of range.").arg(where));
}

QJsonArray tail(const QJsonArray &a, int from)
{
    QJsonArray r;
    for (int i = from; i < a.size(); ++i)
        r.append(a.at(i));
    return r;
}

// The 0-based start and length a text range node covers, clamped to the text.
std::pair<int, int> textSpan(const Node &n, const TextBody &t)
{
    const int size = int(t.text.size());
    const int start = std::clamp(n.start, 0, size);
    return {start, n.length < 0 ? size - start : std::clamp(n.length, 0, size - start)};
}

Node child(const Node &n, NodeKind k)
{
    Node c = n;
    c.kind = k;
    return c;
}

// Ranges of the paragraphs of a text (each with its trailing "\r").
QList<QPair<int, int>> paragraphSpans(const QString &t)
{
    QList<QPair<int, int>> spans;
    int s = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('\r')) {
            spans.append({s, i + 1 - s});
            s = i + 1;
        }
    }
    if (s < t.size() || t.isEmpty())
        spans.append({s, int(t.size()) - s});
    return spans;
}

// Count and Item of a range of slides or shapes; nullopt for the other members.
std::optional<Reply> rangeMember(
    const Node &n, const QString &m, const QJsonArray &args, const QList<int> &ids, NodeKind itemKind)
{
    if (is(m, "Count"))
        return Reply::of(int(ids.size()));
    if (!is(m, "Item"))
        return std::nullopt;
    const bool slides = itemKind == NodeKind::Slide;
    const int i = argInt(args, 0);
    if (i < 1 || i > ids.size())
        return outOfRange(slides ? QStringLiteral("SlideRange.Item") : QStringLiteral("ShapeRange.Item"));
    Node c = child(n, itemKind);
    (slides ? c.slide : c.shape) = ids.at(i - 1);
    return Reply::of(c);
}

// Reads or sets one field of the model; a put reports the change.
template<typename T, typename Changed>
Reply accessField(bool put, const QJsonArray &args, T &field, Changed changed)
{
    if (!put) {
        if constexpr (std::is_same_v<T, bool>)
            return Reply::of(triState(field));
        else
            return Reply::of(field);
    }
    const QJsonValue v = args.isEmpty() ? QJsonValue() : args.last();
    if constexpr (std::is_same_v<T, bool>)
        field = truthy(v);
    else if constexpr (std::is_same_v<T, int>)
        field = qRound(v.toDouble());
    else if constexpr (std::is_same_v<T, double>)
        field = v.toDouble();
    else
        field = v.toString();
    changed();
    return Reply::of(QJsonValue());
}

}  // namespace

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

Reply Reply::of(const Node &n)
{
    Reply r;
    r.node = n;
    return r;
}

Automation::Automation(Host &host, AddIn &addIn, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_addIn(addIn)
{ }

Reply Automation::request(const QJsonArray &path, const QString &memberName, bool put, const QJsonArray &args)
{
    Node n;
    for (const QJsonValue &seg : path) {
        const QJsonArray a = seg.toArray();
        if (!seg.isArray() || a.isEmpty() || !a.at(0).isString())
            return refused(QStringLiteral("Malformed object reference."));
        const Reply r = member(n, a.at(0).toString(), false, tail(a, 1));
        if (r.error)
            return r;
        if (!r.node)
            return refused(QStringLiteral("%1 is not an object.").arg(a.at(0).toString()));
        n = *r.node;
    }
    if (memberName.isEmpty())
        return Reply::of(n);
    return member(n, memberName, put, args);
}

QJsonArray Automation::canonical(const Node &n) const
{
    QJsonArray p;
    auto presSeg = [&] {
        p.append(QJsonArray{QStringLiteral("#p"), n.pres});
    };
    auto ownerSeg = [&] {
        presSeg();
        if (n.master)
            p.append(QJsonArray{QStringLiteral("SlideMaster")});
        else
            p.append(QJsonArray{QStringLiteral("#s"), n.slide});
    };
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
    default:
        // Sub-objects are named by their parents' paths; callers keep those.
        break;
    }
    return p;
}

// ---- lookups

Presentation *Automation::pres(const Node &n)
{
    return m_host.presentation(n.pres);
}

Slide *Automation::slideOf(const Node &n)
{
    Presentation *p = pres(n);
    return p && !n.master ? p->slideById(n.slide) : nullptr;
}

QList<Shape> *Automation::shapeListOf(const Node &n)
{
    Presentation *p = pres(n);
    if (!p)
        return nullptr;
    if (n.master)
        return &p->master.shapes;
    Slide *s = p->slideById(n.slide);
    return s ? &s->shapes : nullptr;
}

Shape *Automation::shapeOf(const Node &n)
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

Tags *Automation::tagsOf(const Node &n)
{
    if (n.shape)
        return shapeOf(n) ? &shapeOf(n)->tags : nullptr;
    if (n.slide)
        return slideOf(n) ? &slideOf(n)->tags : nullptr;
    return pres(n) ? &pres(n)->tags : nullptr;
}

void Automation::changed(const Node &n)
{
    m_host.touch(pres(n));
}

// ---- dispatch

Reply Automation::member(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    // Every object but the application and its collections lives in a presentation.
    if (n.kind != NodeKind::Application && n.kind != NodeKind::Presentations && n.kind != NodeKind::AddIns
        && n.kind != NodeKind::AddIn && n.kind != NodeKind::SlideShowWindows
        && n.kind != NodeKind::DocumentWindows && !pres(n))
        return refused(QStringLiteral("The presentation is no longer open."));
    switch (n.kind) {
    case NodeKind::Application:
        return application(n, m, put, args);
    case NodeKind::Presentations:
        return presentations(n, m, put, args);
    case NodeKind::Presentation:
        return presentation(n, m, put, args);
    case NodeKind::Slides:
        return slides(n, m, put, args);
    case NodeKind::SlideRange:
        return slideRange(n, m, put, args);
    case NodeKind::Slide:
        return slide(n, m, put, args);
    case NodeKind::Shapes:
    case NodeKind::Placeholders:
        return shapes(n, m, put, args);
    case NodeKind::ShapeRange:
        return shapeRange(n, m, put, args);
    case NodeKind::Shape:
        return shape(n, m, put, args);
    case NodeKind::TextRange:
        return textRange(n, m, put, args);
    case NodeKind::Font:
        return font(n, m, put, args);
    case NodeKind::ColorFormat:
        return color(n, m, put, args);
    case NodeKind::Tags:
        return tags(n, m, put, args);
    case NodeKind::ActionSettings:
    case NodeKind::ActionSetting:
    case NodeKind::SoundEffect:
        return actionSetting(n, m, put, args);
    case NodeKind::SlideShowWindows:
    case NodeKind::SlideShowWindow:
        return showWindow(n, m, put, args);
    case NodeKind::SlideShowView:
        return showView(n, m, put, args);
    case NodeKind::DocumentWindows:
    case NodeKind::DocumentWindow:
    case NodeKind::WindowView:
    case NodeKind::Selection:
        return documentWindow(n, m, put, args);
    default:
        return misc(n, m, put, args);
    }
}

Reply Automation::application(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *active = m_host.active();
    if (is(m, "#p")) {
        Node c = child(n, NodeKind::Presentation);
        c.pres = argInt(args, 0);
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
    if (is(m, "AddIns"))
        return hasArg(args, 0) ? misc(child(n, NodeKind::AddIns), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::AddIns));
    if (is(m, "Windows"))
        return hasArg(args, 0)
            ? documentWindow(child(n, NodeKind::DocumentWindows), QStringLiteral("Item"), false, args)
            : Reply::of(child(n, NodeKind::DocumentWindows));
    if (is(m, "ActivePresentation") || is(m, "ActiveWindow")) {
        if (!active)
            return refused(QStringLiteral("%1 : Invalid request.  There is no active presentation.").arg(m));
        Node c = child(n, is(m, "ActiveWindow") ? NodeKind::DocumentWindow : NodeKind::Presentation);
        c.pres = active->uid;
        return Reply::of(c);
    }
    if (is(m, "Run")) {
        if (args.isEmpty() || !args.at(0).isString())
            return refused(QStringLiteral("Application.Run : Invalid request.  Macro name missing."));
        return m_addIn.run(args.at(0).toString(), tail(args, 1));
    }
    if (is(m, "Activate")) {
        if (onActivate)
            onActivate();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Quit")) {
        if (onQuit)
            QMetaObject::invokeMethod(
                this, [this] { onQuit(); }, Qt::QueuedConnection);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Visible"))
        return Reply::of(triState(true));
    const QRect r = mainWindowRect ? mainWindowRect() : QRect(0, 0, 1024, 768);
    if (!put && is(m, "Left"))
        return Reply::of(r.x() * 0.75);
    if (!put && is(m, "Top"))
        return Reply::of(r.y() * 0.75);
    if (!put && is(m, "Width"))
        return Reply::of(r.width() * 0.75);
    if (!put && is(m, "Height"))
        return Reply::of(r.height() * 0.75);
    return noMember(n.kind, m);
}

Reply Automation::presentations(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    const auto &list = m_host.presentations();
    if (is(m, "Count"))
        return Reply::of(int(list.size()));
    if (is(m, "Item")) {
        Node c = child(n, NodeKind::Presentation);
        const QJsonValue key = args.isEmpty() ? QJsonValue() : args.at(0);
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

Reply Automation::presentation(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    if (is(m, "#s")) {
        Node c = child(n, NodeKind::Slide);
        c.slide = argInt(args, 0);
        if (!p->slideById(c.slide))
            return refused(QStringLiteral("The slide no longer exists."));
        return Reply::of(c);
    }
    if (is(m, "#sr")) {
        Node c = child(n, NodeKind::SlideRange);
        for (const QJsonValue &v : args) {
            if (!p->slideById(v.toInt()))
                return refused(QStringLiteral("The slide no longer exists."));
            c.ids.append(v.toInt());
        }
        return Reply::of(c);
    }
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
            p->saved = truthy(putValue(args));
            return Reply::of(QJsonValue());
        }
        return Reply::of(triState(p->saved));
    }
    if (is(m, "Save") || is(m, "SaveAs") || is(m, "SaveCopyAs")) {
        QString target = p->filePath;
        if (!is(m, "Save"))
            target = argStr(args, 0);
        if (target.isEmpty())
            return refused(QStringLiteral("Presentation.Save : The presentation has no file name yet."));
        QString error;
        if (is(m, "SaveCopyAs")) {
            Presentation copy = *p;
            if (!savePresentation(copy, target, &error))
                return refused(QStringLiteral("Presentation.SaveCopyAs : ") + error);
        } else if (!m_host.save(*p, target, &error)) {
            return refused(QStringLiteral("Presentation.Save : ") + error);
        }
        return Reply::of(QJsonValue());
    }
    if (is(m, "Close")) {
        m_host.close(p->uid);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Slides"))
        return hasArg(args, 0) ? slides(child(n, NodeKind::Slides), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Slides));
    if (is(m, "SlideShowWindow")) {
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
        c.master = true;
        return Reply::of(c);
    }
    if (is(m, "ColorScheme"))
        return Reply::of(child(n, NodeKind::ColorScheme));
    if (is(m, "Tags"))
        return Reply::of(child(n, NodeKind::Tags));
    if (is(m, "Windows"))
        return hasArg(args, 0)
            ? documentWindow(child(n, NodeKind::DocumentWindows), QStringLiteral("Item"), false, args)
            : Reply::of(child(n, NodeKind::DocumentWindows));
    return noMember(n.kind, m);
}

Reply Automation::slides(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Presentation *p = pres(n);
    auto slideNode = [&](int id) {
        Node c = child(n, NodeKind::Slide);
        c.slide = id;
        return c;
    };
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
        if (!p->slideById(argInt(args, 0)))
            return refused(QStringLiteral("Slides.FindBySlideID : Invalid request."));
        return Reply::of(slideNode(argInt(args, 0)));
    }
    if (is(m, "Add")) {
        const int index = argInt(args, 0);
        if (index < 1 || index > p->slides.size() + 1)
            return outOfRange(QStringLiteral("Slides.Add"));
        const Slide &s = p->addSlide(index - 1, argInt(args, 1, Layout::Blank));
        changed(n);
        return Reply::of(slideNode(s.id));
    }
    if (is(m, "Range")) {
        Node c = child(n, NodeKind::SlideRange);
        QJsonArray keys = args;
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
        const int index = hasArg(args, 0) ? argInt(args, 0) : int(p->slides.size()) + 1;
        if (index < 1 || index > p->slides.size() + 1)
            return outOfRange(QStringLiteral("Slides.Paste"));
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

Reply Automation::slideRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    QList<int> ids;
    for (int id : n.ids) {
        if (p->slideById(id))
            ids.append(id);
    }
    if (auto r = rangeMember(n, m, args, ids, NodeKind::Slide))
        return *r;
    if (ids.isEmpty())
        return refused(QStringLiteral("SlideRange : Invalid request.  The range is empty."));
    if (is(m, "Delete")) {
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

Reply Automation::slide(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    Slide *s = slideOf(n);
    if (!s)
        return refused(QStringLiteral("The slide no longer exists."));
    const int index = p->indexOfSlide(s->id) + 1;
    if (is(m, "#h")) {
        Node c = child(n, NodeKind::Shape);
        c.shape = argInt(args, 0);
        if (!s->shapeById(c.shape))
            return shapeGone();
        return Reply::of(c);
    }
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
        return hasArg(args, 0) ? shapes(child(n, NodeKind::Shapes), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Shapes));
    if (is(m, "Tags"))
        return Reply::of(child(n, NodeKind::Tags));
    if (is(m, "HeadersFooters"))
        return Reply::of(child(n, NodeKind::HeadersFooters));
    if (is(m, "SlideShowTransition"))
        return Reply::of(child(n, NodeKind::SlideShowTransition));
    if (is(m, "Duplicate")) {
        const int pos = p->duplicateSlide(index - 1);
        changed(n);
        Node c = child(n, NodeKind::SlideRange);
        c.ids = {p->slides.at(pos).id};
        return Reply::of(c);
    }
    if (is(m, "Copy") || is(m, "Cut")) {
        m_host.slideClipboard = *s;
        m_host.pictureClipboard = renderSlide(*p, *s, QSize(qRound(p->slideWidth), qRound(p->slideHeight)));
        if (is(m, "Cut"))
            return slide(n, QStringLiteral("Delete"), false, {});
        return Reply::of(QJsonValue());
    }
    if (is(m, "Delete")) {
        const int id = s->id;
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
        if (to < 1 || to > p->slides.size())
            return outOfRange(QStringLiteral("Slide.MoveTo"));
        p->slides.move(index - 1, to - 1);
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Select")) {
        m_host.activate(p->uid);
        m_host.setEditSlide(s->id);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply Automation::addShape(const Node &n, Shape s)
{
    QList<Shape> *list = shapeListOf(n);
    Presentation *p = pres(n);
    if (!list)
        return refused(QStringLiteral("The slide no longer exists."));
    if (s.name.isEmpty() || s.name.endsWith(QLatin1Char(' ')))
        s.name = p->uniqueShapeName(n.master ? Slide{} : *slideOf(n), s.name.trimmed(), s.id);
    list->append(s);
    changed(n);
    Node c = child(n, NodeKind::Shape);
    c.shape = s.id;
    return Reply::of(c);
}

Reply Automation::pastePicture(const Node &n, const QImage &img)
{
    Presentation *p = pres(n);
    Shape s = p->makeShape(ShapeType::Picture, QStringLiteral("Picture "));
    s.hasTextFrame = false;
    s.picture = img;
    s.width = img.width() * 0.75;
    s.height = img.height() * 0.75;
    s.left = (p->slideWidth - s.width) / 2;
    s.top = (p->slideHeight - s.height) / 2;
    s.lockAspectRatio = true;
    Reply r = addShape(n, s);
    if (r.node) {
        Node range = child(n, NodeKind::ShapeRange);
        range.ids = {r.node->shape};
        r.node = range;
    }
    return r;
}

Reply Automation::shapes(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Presentation *p = pres(n);
    QList<Shape> *list = shapeListOf(n);
    if (!list)
        return refused(QStringLiteral("The slide no longer exists."));
    const bool placeholders = n.kind == NodeKind::Placeholders;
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
    if (placeholders)
        return noMember(n.kind, m);
    if (is(m, "Placeholders"))
        return hasArg(args, 0) ? shapes(child(n, NodeKind::Placeholders), QStringLiteral("Item"), false, args)
                               : Reply::of(child(n, NodeKind::Placeholders));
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
    if (is(m, "AddShape") || is(m, "AddTextbox") || is(m, "AddLabel")) {
        const bool box = !is(m, "AddShape");
        Shape s = p->makeShape(box ? ShapeType::TextBox : ShapeType::AutoShape,
            box ? QStringLiteral("Text Box ") : QStringLiteral("Rectangle "));
        if (!box) {
            s.autoShapeType = argInt(args, 0, AutoShape::Rectangle);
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
        return addShape(n, s);
    }
    if (is(m, "AddPicture")) {
        const QString file = argStr(args, 0);
        QImageReader reader(file);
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
        const double w = argNum(args, 5, -1), h = argNum(args, 6, -1);
        s.width = w > 0 ? w : img.width() * 0.75;
        s.height = h > 0 ? h : (w > 0 ? w * img.height() / std::max(1, img.width()) : img.height() * 0.75);
        return addShape(n, s);
    }
    if (is(m, "Paste")) {
        // The picture comes from the caller's clipboard (sent along) or from this program's own.
        QImage img;
        if (hasArg(args, 0))
            img = QImage::fromData(QByteArray::fromBase64(args.at(0).toString().toLatin1()));
        else
            img = m_host.pictureClipboard;
        if (img.isNull())
            return refused(QStringLiteral("Shapes.Paste : Invalid request.  Clipboard is empty or contains "
                                          "data which may not be pasted here."));
        return pastePicture(n, img);
    }
    return noMember(n.kind, m);
}

Reply Automation::shapeRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    QList<int> ids;
    for (int id : n.ids) {
        Node c = child(n, NodeKind::Shape);
        c.shape = id;
        if (shapeOf(c))
            ids.append(id);
    }
    if (auto r = rangeMember(n, m, args, ids, NodeKind::Shape))
        return *r;
    if (ids.isEmpty())
        return refused(
            QStringLiteral("ShapeRange : Invalid request.  Nothing appropriate is currently selected."));
    // Puts and deletes act on every shape of the range; gets read the first.
    if (put || is(m, "Delete")) {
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

Reply Automation::shape(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    auto numberProp = [&](double &field) -> Reply {
        if (put) {
            field = argNum(args, int(args.size()) - 1);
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
    if (is(m, "#t")) {
        Node c = child(n, NodeKind::TextRange);
        c.start = argInt(args, 0);
        c.length = argInt(args, 1, -1);
        return Reply::of(c);
    }
    if (is(m, "Name")) {
        if (put) {
            const QString name = putValue(args).toString();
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
        return Reply::of(
            s->type == ShapeType::AutoShape || s->type == ShapeType::TextBox ? s->autoShapeType : -2);
    }
    if (is(m, "Left"))
        return numberProp(s->left);
    if (is(m, "Top"))
        return numberProp(s->top);
    if (is(m, "Width") || is(m, "Height")) {
        double &field = is(m, "Width") ? s->width : s->height;
        if (put && s->lockAspectRatio && s->width > 0 && s->height > 0) {
            // A locked picture keeps its proportions.
            const double ratio = s->width / s->height;
            field = argNum(args, int(args.size()) - 1);
            if (is(m, "Width"))
                s->height = s->width / ratio;
            else
                s->width = s->height * ratio;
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
        list->removeIf([&](const Shape &o) { return o.id == n.shape; });
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Select")) {
        Presentation *p = pres(n);
        m_host.activate(p->uid);
        if (!n.master && m_host.editSlideId() != n.slide)
            m_host.setEditSlide(n.slide);
        QList<int> sel
            = truthy(args.isEmpty() ? QJsonValue(true) : args.at(0)) ? QList<int>() : m_host.selectedShapes();
        sel.append(s->id);
        m_host.selectShapes(sel);
        m_host.touch(nullptr);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Copy")) {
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

Reply Automation::textRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    TextBody &t = s->text;
    const auto [start, len] = textSpan(n, t);
    auto sub = [&](int from, int count) {
        Node c = n;
        c.start = start + from;
        c.length = std::clamp(count, 0, std::max(0, len - from));
        return c;
    };
    if (is(m, "Text")) {
        if (put) {
            t.replace(start, len, putValue(args).toString());
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(t.text.mid(start, len));
    }
    if (is(m, "Length") || is(m, "Count"))
        return Reply::of(is(m, "Count") ? 1 : len);
    if (is(m, "Start"))
        return Reply::of(start + 1);
    if (is(m, "Characters")) {
        const int from = std::max(1, argInt(args, 0, 1)) - 1;
        return Reply::of(sub(from, hasArg(args, 1) ? argInt(args, 1) : 1));
    }
    if (is(m, "Paragraphs") || is(m, "Lines")) {
        const auto spans = paragraphSpans(t.text.mid(start, len));
        if (!hasArg(args, 0))
            return Reply::of(sub(0, len));
        const int first = argInt(args, 0, 1);
        const int count = hasArg(args, 1) ? argInt(args, 1) : 1;
        if (first < 1 || first > spans.size())
            return Reply::of(sub(len, 0));
        const int last = std::min(int(spans.size()), first + count - 1);
        const int from = spans.at(first - 1).first;
        return Reply::of(sub(from, spans.at(last - 1).first + spans.at(last - 1).second - from));
    }
    if (is(m, "InsertAfter") || is(m, "InsertBefore")) {
        const QString text = normaliseParagraphs(argStr(args, 0));
        const int at = is(m, "InsertAfter") ? start + len : start;
        t.replace(at, 0, text);
        changed(n);
        Node c = n;
        c.start = at;
        c.length = int(text.size());
        return Reply::of(c);
    }
    if (is(m, "Font"))
        return Reply::of(child(n, NodeKind::Font));
    if (is(m, "ParagraphFormat"))
        return Reply::of(child(n, NodeKind::ParagraphFormat));
    if (is(m, "BoundHeight"))
        return Reply::of(textBoundHeight(*s));
    if (is(m, "BoundWidth"))
        return Reply::of(textBoundWidth(*s));
    if (is(m, "BoundLeft"))
        return Reply::of(s->left);
    if (is(m, "BoundTop"))
        return Reply::of(s->top);
    if (is(m, "Delete")) {
        t.replace(start, len, QString());
        changed(n);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply Automation::font(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    TextBody &t = s->text;
    const auto [start, len] = textSpan(n, t);
    const CharFormat f = t.formatAt(start);
    const QJsonValue v = putValue(args);
    auto apply = [&](auto change) {
        t.applyFormat(start, len == 0 && t.text.isEmpty() ? 1 : len, change);
        changed(n);
        return Reply::of(QJsonValue());
    };
    if (is(m, "Color")) {
        Node c = child(n, NodeKind::ColorFormat);
        c.color = ColorTarget::Font;
        return Reply::of(c);
    }
    if (is(m, "Name"))
        return put ? apply([&](CharFormat &c) { c.fontName = v.toString(); }) : Reply::of(f.fontName);
    if (is(m, "Size"))
        return put ? apply([&](CharFormat &c) { c.size = v.toDouble(); }) : Reply::of(f.size);
    if (is(m, "Bold"))
        return put ? apply([&](CharFormat &c) { c.bold = truthy(v); }) : Reply::of(triState(f.bold));
    if (is(m, "Italic"))
        return put ? apply([&](CharFormat &c) { c.italic = truthy(v); }) : Reply::of(triState(f.italic));
    if (is(m, "Underline"))
        return put ? apply([&](CharFormat &c) { c.underline = truthy(v); })
                   : Reply::of(triState(f.underline));
    return noMember(n.kind, m);
}

Reply Automation::color(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    if (!is(m, "RGB"))
        return noMember(n.kind, m);
    Presentation *p = pres(n);
    const BgrColor v = BgrColor(putValue(args).toDouble());
    if (n.color == ColorTarget::Scheme) {
        if (put) {
            p->master.scheme[n.sub] = v;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(double(p->master.scheme[n.sub]));
    }
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    BgrColor *field = nullptr;
    if (n.color == ColorTarget::Fill)
        field = &s->fillColor;
    else if (n.color == ColorTarget::Line)
        field = &s->lineColor;
    if (field) {
        if (put) {
            *field = v;
            changed(n);
            return Reply::of(QJsonValue());
        }
        return Reply::of(double(*field));
    }
    TextBody &t = s->text;
    const auto [start, len] = textSpan(n, t);
    if (put) {
        t.applyFormat(start, len, [&](CharFormat &c) { c.color = v; });
        changed(n);
        return Reply::of(QJsonValue());
    }
    return Reply::of(double(t.formatAt(start).color));
}

Reply Automation::tags(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    Tags *t = tagsOf(n);
    if (!t)
        return refused(QStringLiteral("The object no longer exists."));
    if (is(m, "Count"))
        return Reply::of(t->count());
    if (is(m, "Item"))
        return Reply::of(t->item(argStr(args, 0)));
    if (is(m, "Name") || is(m, "Value")) {
        const int i = argInt(args, 0);
        if (i < 1 || i > t->count())
            return outOfRange(QStringLiteral("Tags.") + m);
        return Reply::of(is(m, "Name") ? t->name(i - 1) : t->value(i - 1));
    }
    if (is(m, "Add")) {
        if (argStr(args, 0).isEmpty())
            return refused(QStringLiteral("Tags.Add : Invalid request.  The tag name is empty."));
        t->add(argStr(args, 0), argStr(args, 1));
        changed(n);
        return Reply::of(QJsonValue());
    }
    if (is(m, "Delete")) {
        if (!t->remove(argStr(args, 0)))
            return refused(
                QStringLiteral("Tags.Delete : Invalid request.  No such tag: %1").arg(argStr(args, 0)));
        changed(n);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply Automation::actionSetting(const Node &n, const QString &m, bool put, const QJsonArray &args)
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
            c.sub = i - 1;
            return Reply::of(c);
        }
        return noMember(n.kind, m);
    }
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

Reply Automation::showWindow(const Node &n, const QString &m, bool, const QJsonArray &args)
{
    const ShowState &show = m_host.show();
    if (n.kind == NodeKind::SlideShowWindows) {
        if (is(m, "Count"))
            return Reply::of(show.running ? 1 : 0);
        if (is(m, "Item")) {
            if (!show.running || argInt(args, 0) != 1)
                return outOfRange(QStringLiteral("SlideShowWindows.Item"));
            Node c = child(n, NodeKind::SlideShowWindow);
            c.pres = show.presUid;
            return Reply::of(c);
        }
        return noMember(n.kind, m);
    }
    if (!show.running || show.presUid != n.pres)
        return refused(QStringLiteral("SlideShowWindow : Invalid request.  There is no slide show view."));
    if (is(m, "View"))
        return Reply::of(child(n, NodeKind::SlideShowView));
    if (is(m, "Presentation"))
        return Reply::of(child(n, NodeKind::Presentation));
    if (is(m, "Activate")) {
        if (onActivate)
            onActivate();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Active"))
        return Reply::of(triState(true));
    const QRect r = showWindowRect ? showWindowRect() : QRect(0, 0, 1024, 768);
    if (is(m, "Left"))
        return Reply::of(r.x() * 0.75);
    if (is(m, "Top"))
        return Reply::of(r.y() * 0.75);
    if (is(m, "Width"))
        return Reply::of(r.width() * 0.75);
    if (is(m, "Height"))
        return Reply::of(r.height() * 0.75);
    return noMember(n.kind, m);
}

Reply Automation::showView(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    const ShowState &show = m_host.show();
    if (!show.running || show.presUid != n.pres)
        return refused(QStringLiteral("SlideShowView : Invalid request.  There is no slide show view."));
    if (is(m, "State")) {
        if (put) {
            m_host.setShowState(putValue(args).toInt());
            return Reply::of(QJsonValue());
        }
        return Reply::of(show.state);
    }
    if (is(m, "PointerType")) {
        if (put) {
            m_host.setPointerType(putValue(args).toInt());
            return Reply::of(QJsonValue());
        }
        return Reply::of(show.pointerType);
    }
    if (is(m, "Slide")) {
        Node c = child(n, NodeKind::Slide);
        c.slide = show.slideId;
        return Reply::of(c);
    }
    if (is(m, "CurrentShowPosition"))
        return Reply::of(m_host.showIndex());
    if (is(m, "GotoSlide")) {
        if (!m_host.gotoSlide(argInt(args, 0)))
            return outOfRange(QStringLiteral("SlideShowView.GotoSlide"));
        return Reply::of(QJsonValue());
    }
    if (is(m, "Next")) {
        m_host.next();
        return Reply::of(QJsonValue());
    }
    if (is(m, "Previous")) {
        m_host.previous();
        return Reply::of(QJsonValue());
    }
    if (is(m, "First") || is(m, "Last")) {
        Presentation *p = pres(n);
        m_host.gotoSlide(is(m, "First") ? 1 : int(p->slides.size()));
        return Reply::of(QJsonValue());
    }
    if (is(m, "Exit")) {
        m_host.endShow();
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply Automation::documentWindow(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    if (n.kind == NodeKind::DocumentWindows) {
        // One editing window per presentation; the application's list follows the presentations.
        QList<int> uids;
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
    const int editSlide = isActive ? m_host.editSlideId() : (p->slides.isEmpty() ? 0 : p->slides.first().id);
    if (n.kind == NodeKind::DocumentWindow) {
        if (is(m, "ViewType")) {
            if (put) {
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
            if (onActivate)
                onActivate();
            return Reply::of(QJsonValue());
        }
        const QRect r = mainWindowRect ? mainWindowRect() : QRect(0, 0, 1024, 768);
        if (is(m, "Left"))
            return Reply::of(r.x() * 0.75);
        if (is(m, "Top"))
            return Reply::of(r.y() * 0.75);
        if (is(m, "Width"))
            return Reply::of(r.width() * 0.75);
        if (is(m, "Height"))
            return Reply::of(r.height() * 0.75);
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
        c.shape = selected.first();
        return Reply::of(c);
    }
    if (is(m, "Unselect")) {
        m_host.selectShapes({});
        m_host.touch(nullptr);
        return Reply::of(QJsonValue());
    }
    return noMember(n.kind, m);
}

Reply Automation::misc(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Presentation *p = pres(n);
    const QJsonValue v = putValue(args);
    auto done = [&] {
        changed(n);
        return Reply::of(QJsonValue());
    };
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
    case NodeKind::TextFrame: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        if (is(m, "TextRange")) {
            Node c = child(n, NodeKind::TextRange);
            c.start = 0;
            c.length = -1;
            return Reply::of(c);
        }
        if (is(m, "HasText"))
            return Reply::of(triState(!s->text.text.isEmpty()));
        if (is(m, "WordWrap")) {
            return accessField(put, args, s->text.wordWrap, [&] { changed(n); });
        }
        if (is(m, "VerticalAnchor")) {
            return accessField(put, args, s->text.verticalAnchor, [&] { changed(n); });
        }
        if (is(m, "MarginLeft") || is(m, "MarginRight"))
            return Reply::of(kTextMarginX);
        if (is(m, "MarginTop") || is(m, "MarginBottom"))
            return Reply::of(kTextMarginY);
        break;
    }
    case NodeKind::ParagraphFormat:
    case NodeKind::Bullet: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        if (n.kind == NodeKind::ParagraphFormat && is(m, "Bullet"))
            return Reply::of(child(n, NodeKind::Bullet));
        if (n.kind == NodeKind::ParagraphFormat && is(m, "Alignment")) {
            return accessField(put, args, s->text.alignment, [&] { changed(n); });
        }
        if (n.kind == NodeKind::Bullet && is(m, "Visible")) {
            return accessField(put, args, s->text.bullet, [&] { changed(n); });
        }
        break;
    }
    case NodeKind::PlaceholderFormat:
        if (is(m, "Type") && shapeOf(n))
            return Reply::of(shapeOf(n)->placeholderType);
        break;
    case NodeKind::Fill:
    case NodeKind::Line:
    case NodeKind::Shadow: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        bool &visible = n.kind == NodeKind::Fill ? s->fillVisible
            : n.kind == NodeKind::Line           ? s->lineVisible
                                                 : s->shadowVisible;
        if (is(m, "Visible")) {
            return accessField(put, args, visible, [&] { changed(n); });
        }
        if (n.kind != NodeKind::Shadow && is(m, "ForeColor")) {
            Node c = child(n, NodeKind::ColorFormat);
            c.color = n.kind == NodeKind::Fill ? ColorTarget::Fill : ColorTarget::Line;
            return Reply::of(c);
        }
        if (n.kind == NodeKind::Line && is(m, "Weight")) {
            return accessField(put, args, s->lineWeight, [&] { changed(n); });
        }
        if (n.kind == NodeKind::Fill && is(m, "Solid"))
            return done();
        break;
    }
    case NodeKind::PageSetup:
        if (is(m, "SlideWidth") || is(m, "SlideHeight")) {
            double &field = is(m, "SlideWidth") ? p->slideWidth : p->slideHeight;
            if (put) {
                if (v.toDouble() <= 0)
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
            return hasArg(args, 0) ? shapes(child(n, NodeKind::Shapes), QStringLiteral("Item"), false, args)
                                   : Reply::of(child(n, NodeKind::Shapes));
        if (is(m, "ColorScheme"))
            return Reply::of(child(n, NodeKind::ColorScheme));
        if (is(m, "Width"))
            return Reply::of(p->slideWidth);
        if (is(m, "Height"))
            return Reply::of(p->slideHeight);
        if (is(m, "Name"))
            return Reply::of(QStringLiteral("Slide Master"));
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
            if (i < 1 || i > 8)
                return outOfRange(QStringLiteral("ColorScheme.Colors"));
            Node c = child(n, NodeKind::ColorFormat);
            c.color = ColorTarget::Scheme;
            c.sub = i;
            return Reply::of(c);
        }
        break;
    case NodeKind::SlideShowSettings:
        if (is(m, "Run")) {
            if (!m_host.startShow(p->uid))
                return refused(
                    QStringLiteral("SlideShowSettings.Run : Invalid request.  There are no slides to show."));
            return Reply::of(child(n, NodeKind::SlideShowWindow));
        }
        break;
    case NodeKind::SlideShowTransition:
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
            c.sub = is(m, "Footer") ? 1 : is(m, "SlideNumber") ? 2 : 3;
            return Reply::of(c);
        }
        break;
    case NodeKind::HeaderFooter: {
        Slide *s = slideOf(n);
        if (!s)
            return refused(QStringLiteral("The slide no longer exists."));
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
            return put ? done() : Reply::of(triState(true));
        }
        break;
    }
    default:
        break;
    }
    return noMember(n.kind, m);
}

}  // namespace tallix::slidehost

/*
 * Answers automation requests to read or write a shape's text, its layout, its font and its
 * colours. A request names a node and a member; the method looks the shape up again from the node,
 * then either works on the document data or returns a child node for a following request, as Font
 * does with Color. Writes go straight into the presentation's data and are followed by changed(n),
 * while a value refused here returns before anything is altered. A member name that matches
 * nothing ends in noMember.
 */
#include "slidehost/AutomationModel.h"

#include "platform/ppt/PptErrors.h"
#include "slidehost/AddIn.h"
#include "slidehost/AutomationHelpers.h"
#include "slidehost/SlideRenderer.h"

namespace tallix::slidehost::automation {

using namespace tallix::ppt;

Reply TextObjects::textFrame(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    switch (n.kind) {
    case NodeKind::TextFrame: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        if (is(m, "TextRange")) {
            Node c = child(n, NodeKind::TextRange);
            // No length is measured here: start 0 with length -1 is left for textSpan to work out
            // against the text when the range is used.
            c.start = 0;
            c.length = -1;
            return Reply::of(c);
        }
        if (is(m, "HasText"))
            return Reply::of(triState(!s->text.text.isEmpty()));
        if (is(m, "WordWrap")) {
            return accessField(put, args, s->text.wordWrap, [&] { changed(n); });
        }
        if (is(m, "AutoSize")) {
            // 0 none, 1 shape to fit text
            int v = s->text.autoSize ? 1 : 0;
            // autoSize is a bool, so the number goes through the local v: a put leaves the new
            // value in v and the callback copies it back, 1 becoming true and 0 false.
            const Reply r = accessField(put, args, v, [&] {
                s->text.autoSize = v != 0;
                changed(n);
            });
            return r;
        }
        if (is(m, "VerticalAnchor")) {
            return accessField(put, args, s->text.verticalAnchor, [&] { changed(n); });
        }
        double *margin = is(m, "MarginLeft") ? &s->text.marginLeft
            : is(m, "MarginTop")             ? &s->text.marginTop
            : is(m, "MarginRight")           ? &s->text.marginRight
            : is(m, "MarginBottom")          ? &s->text.marginBottom
                                             : nullptr;
        if (margin) {
            if (!put)
                return Reply::of(*margin);
            const std::optional<double> v = storable(argNum(args, int(args.size()) - 1));
            if (!v || *v < 0)
                return valueOutOfRange(QStringLiteral("TextFrame.") + m);
            *margin = *v;
            changed(n);
            return Reply::of(QJsonValue());
        }
        break;
    }
    case NodeKind::ParagraphFormat:
    // The two kinds share the shape lookup, so each test below also compares the kind; Alignment
    // asked of a Bullet node ends in noMember.
    case NodeKind::Bullet: {
        Shape *s = shapeOf(n);
        if (!s)
            return shapeGone();
        if (n.kind == NodeKind::ParagraphFormat && is(m, "Bullet"))
            return Reply::of(child(n, NodeKind::Bullet));
        if (n.kind == NodeKind::ParagraphFormat && is(m, "Alignment")) {
            // Alignment, like the bullet settings, is held once for the whole text body, so a
            // change through a node for one paragraph reaches all of them.
            return accessField(put, args, s->text.alignment, [&] { changed(n); });
        }
        if (n.kind == NodeKind::Bullet && is(m, "Visible")) {
            return accessField(put, args, s->text.bullet, [&] { changed(n); });
        }
        if (n.kind == NodeKind::Bullet && is(m, "Type")) {
            // 0 none, 1 unnumbered, 2 numbered.
            if (!put)
                return Reply::of(!s->text.bullet ? 0 : s->text.numbered ? 2 : 1);
            const std::optional<double> v = storable(argNum(args, int(args.size()) - 1));
            if (!v || (*v != 0 && *v != 1 && *v != 2))
                return valueOutOfRange(QStringLiteral("BulletFormat.Type"));
            // Type is spread over two flags: 0 clears both, 1 sets bullet alone, 2 sets both.
            // Reading tests bullet first, so with bullets hidden the answer is 0 even while
            // numbered is still set.
            s->text.bullet = *v != 0;
            s->text.numbered = *v == 2;
            changed(n);
            return Reply::of(QJsonValue());
        }
        break;
    }
    default:
        break;
    }
    return noMember(n.kind, m);
}

Reply TextObjects::textRange(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    TextBody &t = s->text;
    const auto span = textSpan(n, t);
    const int start = span.first;
    const int len = span.second;
    // Builds a node for part of this range. The offset counts from the range's own start and the
    // length is cut at its end: in a range starting at 10 with 5 characters, sub(3, 9) gives start
    // 13 and length 2.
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
        // Callers count from 1, offsets from 0: Characters(3, 4) becomes sub(2, 4). A start below
        // 1 is raised to 1, and a missing count means one character.
        const int from = std::max(1, argInt(args, 0, 1)) - 1;
        return Reply::of(sub(from, hasArg(args, 1) ? argInt(args, 1) : 1));
    }
    if (is(m, "Paragraphs") || is(m, "Lines")) {
        // The spans are measured in the range's own text, which is what sub expects. Lines are
        // answered by paragraph, without regard to wrapping.
        const auto spans = paragraphSpans(t.text.mid(start, len));
        if (!hasArg(args, 0))
            return Reply::of(sub(0, len));
        const int first = argInt(args, 0, 1);
        const int count = hasArg(args, 1) ? argInt(args, 1) : 1;
        // A paragraph number outside the range yields an empty range at its end, not an error.
        if (first < 1 || first > spans.size())
            return Reply::of(sub(len, 0));
        const int last = std::min(int(spans.size()), first + count - 1);
        const int from = spans.at(first - 1).first;
        // With spans (0,4), (4,4) and (8,5), Paragraphs(2, 5) has last cut to 3 and from at 4, so
        // the length is 8 + 5 - 4 = 9.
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

Reply TextObjects::font(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    Shape *s = shapeOf(n);
    if (!s)
        return shapeGone();
    TextBody &t = s->text;
    const auto span = textSpan(n, t);
    const int start = span.first;
    const int len = span.second;
    // Reads report the format at the start of the range even where it is mixed; writes cover the
    // whole range.
    const CharFormat f = t.formatAt(start);
    const QJsonValue v = putValue(args);
    auto apply = [&](auto change) {
        // With no text at all the length is passed as 1, so a font chosen before any typing still
        // has a span to act on. An empty range inside existing text stays at 0.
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
    if (is(m, "Size")) {
        if (!put)
            return Reply::of(f.size);
        const std::optional<double> size = storable(v.toDouble());
        if (!size)
            return valueOutOfRange(QStringLiteral("Font.Size"));
        return apply([&](CharFormat &c) { c.size = *size; });
    }
    if (is(m, "Bold"))
        return put ? apply([&](CharFormat &c) { c.bold = truthy(v); }) : Reply::of(triState(f.bold));
    if (is(m, "Italic"))
        return put ? apply([&](CharFormat &c) { c.italic = truthy(v); }) : Reply::of(triState(f.italic));
    if (is(m, "Underline"))
        return put ? apply([&](CharFormat &c) { c.underline = truthy(v); })
                   : Reply::of(triState(f.underline));
    return noMember(n.kind, m);
}

Reply TextObjects::color(const Node &n, const QString &m, bool put, const QJsonArray &args)
{
    if (!is(m, "RGB"))
        return noMember(n.kind, m);
    Presentation *p = pres(n);
    const BgrColor v = BgrColor(putValue(args).toDouble());
    // Scheme colours live in the master and have no shape, so they are settled before shapeOf is
    // called.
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
    const auto span = textSpan(n, t);
    const int start = span.first;
    const int len = span.second;
    if (put) {
        t.applyFormat(start, len, [&](CharFormat &c) { c.color = v; });
        changed(n);
        return Reply::of(QJsonValue());
    }
    return Reply::of(double(t.formatAt(start).color));
}

}  // namespace tallix::slidehost::automation

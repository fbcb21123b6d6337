#pragma once

// Small helpers shared by the object families of the automation interface.

#include "platform/ppt/PptErrors.h"
#include "slidehost/Automation.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

namespace tallix::slidehost::automation {

inline bool is(const QString &m, const char *name)
{
    return m.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

inline QJsonValue triState(bool b)
{
    return b ? -1 : 0;
}

inline bool truthy(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isString())
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || v.toString().toDouble() != 0;
    return v.toDouble() != 0;
}

inline int argInt(const QJsonArray &a, int i, int def = 0)
{
    if (i >= a.size() || a.at(i).isNull() || a.at(i).isUndefined())
        return def;
    if (a.at(i).isString())
        return qRound(a.at(i).toString().toDouble());
    return qRound(a.at(i).toDouble(def));
}

inline double argNum(const QJsonArray &a, int i, double def = 0)
{
    if (i >= a.size() || a.at(i).isNull() || a.at(i).isUndefined())
        return def;
    if (a.at(i).isString())
        return a.at(i).toString().toDouble();
    return a.at(i).toDouble(def);
}

inline QString argStr(const QJsonArray &a, int i)
{
    if (i >= a.size())
        return QString();
    const QJsonValue v = a.at(i);
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

inline bool hasArg(const QJsonArray &a, int i)
{
    return i < a.size() && !a.at(i).isNull() && !a.at(i).isUndefined();
}

// The value being put: the last argument.
inline QJsonValue putValue(const QJsonArray &a)
{
    return a.isEmpty() ? QJsonValue() : a.last();
}

inline Reply refused(const QString &what)
{
    return Reply::fail(tallix::ppt::kErrRefused, what);
}

// A reference kept by a client to a shape that has since been deleted.
inline Reply shapeGone()
{
    return refused(QStringLiteral("The shape no longer exists."));
}

inline Reply noMember(NodeKind, const QString &m)
{
    return refused(QStringLiteral("Object does not support this property or method: %1").arg(m));
}

// Left, Top, Width or Height of a window's rectangle in points (3/4 of a pixel at 96 DPI); nothing
// for any other member.
inline std::optional<Reply> rectMember(const QString &m, const QRect &r)
{
    if (is(m, "Left"))
        return Reply::of(r.x() * 0.75);
    if (is(m, "Top"))
        return Reply::of(r.y() * 0.75);
    if (is(m, "Width"))
        return Reply::of(r.width() * 0.75);
    if (is(m, "Height"))
        return Reply::of(r.height() * 0.75);
    return std::nullopt;
}

// A number put into the model: nothing when the presentation file could not hold it.
inline std::optional<double> storable(double d)
{
    if (!std::isfinite(d) || std::abs(d) > kLargestNumber)
        return std::nullopt;
    return d;
}

inline Reply valueOutOfRange(const QString &member = QString())
{
    const QString why = QStringLiteral("Invalid request.  The specified value is out of range.");
    return refused(member.isEmpty() ? why : member + QStringLiteral(" : ") + why);
}

inline Reply outOfRange(const QString &where)
{
    return refused(QStringLiteral("%1 : Integer out of range.").arg(where));
}

inline QJsonArray tail(const QJsonArray &a, int from)
{
    QJsonArray r;
    for (int i = from; i < a.size(); ++i)
        r.append(a.at(i));
    return r;
}

// The 0-based start and length a text range node covers, clamped to the text.
inline std::pair<int, int> textSpan(const Node &n, const TextBody &t)
{
    const int size = int(t.text.size());
    const int start = std::clamp(n.start, 0, size);
    return {start, n.length < 0 ? size - start : std::clamp(n.length, 0, size - start)};
}

inline Node child(const Node &n, NodeKind k)
{
    Node c = n;
    c.kind = k;
    return c;
}

// Ranges of the paragraphs of a text (each with its trailing "\r").
inline QList<QPair<int, int>> paragraphSpans(const QString &t)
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
inline std::optional<Reply> rangeMember(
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
inline Reply accessField(bool put, const QJsonArray &args, T &field, Changed changed)
{
    if (!put) {
        if constexpr (std::is_same_v<T, bool>)
            return Reply::of(triState(field));
        else
            return Reply::of(field);
    }
    const QJsonValue v = args.isEmpty() ? QJsonValue() : args.last();
    if constexpr (std::is_same_v<T, bool>) {
        field = truthy(v);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
        const std::optional<double> d = storable(v.toDouble());
        if (!d)
            return valueOutOfRange();
        if constexpr (std::is_same_v<T, int>)
            field = qRound(*d);
        else
            field = *d;
    } else {
        field = v.toString();
    }
    changed();
    return Reply::of(QJsonValue());
}

}  // namespace tallix::slidehost::automation

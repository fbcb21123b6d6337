#pragma once

#include "common/Val.h"

#include <QString>

#include <limits>
#include <optional>

namespace tallix::formats {

// Conversions of one field's text of a sequential record, as the definition readers take them:
// nothing when the text does not convert.

inline std::optional<bool> boolFromText(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.isEmpty() || t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (tallix::isNumeric(t))
        return tallix::val(t) != 0;
    return std::nullopt;
}

inline std::optional<double> numberFromText(const QString &raw)
{
    const QString t = raw.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1.0;
    if (t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0.0;
    if (!tallix::isNumeric(t))
        return std::nullopt;
    return tallix::val(t);
}

// A whole number rounded half to even; nothing outside T's range.
template<typename T> std::optional<T> wholeFromText(const QString &raw)
{
    const std::optional<double> n = numberFromText(raw);
    if (!n)
        return std::nullopt;
    const qint64 v = tallix::roundHalfEven(*n);
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(v);
}

// The text with every double quote removed.
inline QString unquoted(const QString &text)
{
    return QString(text).remove(QLatin1Char('"'));
}

}  // namespace tallix::formats

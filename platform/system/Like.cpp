#include "platform/system/Like.h"

namespace tallix {

namespace {

// Matches one character against the bracket list starting after "[" at pattern[pos].
// Returns the index after the closing "]", or -1 when the list is not closed.
qsizetype matchList(const QString &pattern, qsizetype pos, QChar c, bool *matched)
{
    bool negate = false;
    if (pos < pattern.size() && pattern[pos] == QLatin1Char('!')) {
        negate = true;
        ++pos;
    }
    bool hit = false;
    bool first = true;
    while (pos < pattern.size()) {
        const QChar p = pattern[pos];
        if (p == QLatin1Char(']') && !first) {
            *matched = hit != negate;
            return pos + 1;
        }
        if (p == QLatin1Char(']')) {
            // "[]" is an empty list: it matches nothing ("[!]" matches any one character).
            *matched = negate;
            return pos + 1;
        }
        first = false;
        if (pos + 2 < pattern.size() && pattern[pos + 1] == QLatin1Char('-')
            && pattern[pos + 2] != QLatin1Char(']')) {
            QChar lo = p.toUpper();
            QChar hi = pattern[pos + 2].toUpper();
            if (lo > hi)
                std::swap(lo, hi);
            if (c >= lo && c <= hi)
                hit = true;
            pos += 3;
            continue;
        }
        if (p.toUpper() == c)
            hit = true;
        ++pos;
    }
    return -1;
}

}  // namespace

bool like(const QString &textIn, const QString &patternIn)
{
    const QString text = textIn.toUpper();
    const QString &pattern = patternIn;
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;  // pattern index after the last "*"
    qsizetype starT = 0;  // text index that "*" was last tried at

    while (t < text.size()) {
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == QLatin1Char('*')) {
                starP = ++p;
                starT = t;
                continue;
            }
            bool ok = false;
            qsizetype next = p + 1;
            if (pc == QLatin1Char('?')) {
                ok = true;
            } else if (pc == QLatin1Char('#')) {
                ok = text[t] >= QLatin1Char('0') && text[t] <= QLatin1Char('9');
            } else if (pc == QLatin1Char('[')) {
                next = matchList(pattern, p + 1, text[t], &ok);
                if (next < 0)
                    return false;
            } else {
                ok = pc.toUpper() == text[t];
            }
            if (ok) {
                p = next;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    if (p < pattern.size()) {
        // A bracket list left over must still be well formed to fail cleanly.
        return false;
    }
    return true;
}

}  // namespace tallix

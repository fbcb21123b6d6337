#pragma once

#include <QString>

namespace tallix::testing {

// Keys that type the text as it stands: the characters SendKeys gives a meaning go in braces.
inline QString literalKeys(const QString &text)
{
    QString keys;
    for (const QChar c : text) {
        if (QStringLiteral("+^%~(){}[]").contains(c))
            keys += QLatin1Char('{') + c + QLatin1Char('}');
        else
            keys += c;
    }
    return keys;
}

}  // namespace tallix::testing

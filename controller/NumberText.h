#pragma once

#include "common/Val.h"

#include <QLocale>
#include <QString>

namespace tallix::controller {

// A number text with the system's decimal separator in place of ".", for replies and files
// that follow the regional settings.
inline QString withSystemDecimalPoint(QString text)
{
    const QString point = QLocale::system().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

}  // namespace tallix::controller

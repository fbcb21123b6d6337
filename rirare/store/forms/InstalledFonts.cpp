/*
 * Looks the name up in Qt's list of font families, fetched anew on each call; an empty name counts
 * as not installed.
 */
#include "rirare/store/forms/InstalledFonts.h"

#include <QFontDatabase>

namespace tallix::rirare {

bool isFontInstalled(const QString &name)
{
    return !name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseSensitive);
}

}  // namespace tallix::rirare

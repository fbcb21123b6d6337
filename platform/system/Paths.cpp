/*
 * Splits and joins path texts without touching the disk, taking "/" and "\" alike as separators.
 */
#include "platform/system/Paths.h"

#include <algorithm>

namespace tallix {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

}  // namespace

QString slashPath(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString folderOf(const QString &path)
{
    // Without a separator the index is -1, so left(0) gives an empty text; "a/b\c" has its last
    // one at 3 and gives "a/b\".
    return path.left(lastSeparator(path) + 1);
}

QString fileNameOf(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    QString f = folder;
    // Stops at one character so that the root "/" survives; "a//" and "\b" join to "a/b".
    while (f.size() > 1 && isSeparator(f.back()))
        f.chop(1);
    qsizetype start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    if (f == QLatin1String("/"))
        return f + name.mid(start);
    return f + QLatin1Char('/') + name.mid(start);
}

}  // namespace tallix

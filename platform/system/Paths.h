#pragma once

#include <QString>

namespace tallix {

// A path with every "\" turned into "/".
QString slashPath(const QString &path);

// The folder part of a path up to and including its last "\" or "/"; empty when it has none.
QString folderOf(const QString &path);

// The part of a path behind its last "\" or "/"; the whole path when it has none; empty when
// the path ends in a separator.
QString fileNameOf(const QString &path);

// A folder and a name joined with exactly one "/" between them.
QString joinPath(const QString &folder, const QString &name);

}  // namespace tallix

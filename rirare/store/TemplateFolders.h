#pragma once

#include <QString>

namespace tallix::rirare {

// The templates of one kind ("filters", "overlays", "show backgrounds", ...) under the install
// folder: in the workshop's own folder "rirare.d/", since the program file takes the name "rirare".
QString RirareTemplatesFolder(const QString &installFolder, const QString &kind);

// The same folder, made when missing, for a file dialog to start in.
QString OfferedTemplatesFolder(const QString &installFolder, const QString &kind);

}  // namespace tallix::rirare

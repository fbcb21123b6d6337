#pragma once

#include <QString>

namespace tallix::rirare {

// The install folder's folder of rirare's own files. The program file takes the name "rirare"
// itself, so the folder carries a suffix.
inline const QString kRirareFolder = QStringLiteral("rirare.d/");
// Its templates, by kind in subfolders; relative to the install folder.
inline const QString kRirareTemplates = kRirareFolder + QStringLiteral("templates/");

// The templates of one kind ("filters", "overlays", "show backgrounds", ...) under the install
// folder, in kRirareTemplates.
QString RirareTemplatesFolder(const QString &installFolder, const QString &kind);

// The same folder, made when missing, for a file dialog to start in.
QString OfferedTemplatesFolder(const QString &installFolder, const QString &kind);

}  // namespace tallix::rirare

#pragma once

#include "slidehost/Presentation.h"

#include <QString>

namespace tallix::slidehost {

// Reading and writing a presentation: a JSON description file (extension ".ppt") in the
// presentation folder, with its embedded pictures in "<base>_pictures/" beside it.
// The layout is documented in docs/presentation.md.
struct LoadResult
{
    bool ok = false;
    QString error;  // what is wrong and where, for the user
    QStringList warnings;  // e.g. a picture file that is missing
};

// The description file of a folder or file argument: a file as given, or the single ".ppt" file
// of a folder (the first by name when several). "" when there is none.
QString findPresentationFile(const QString &folderOrFile);

LoadResult loadPresentation(const QString &filePath, Presentation &out);
LoadResult parsePresentation(const QByteArray &json, const QString &folder, Presentation &out);

// Writes the pictures not yet on disk, then the description through a temporary file renamed over
// the old one. Sets filePath (when saving under a new name) and clears the dirty flag on success.
bool savePresentation(Presentation &p, const QString &filePath, QString *error);
QByteArray serialisePresentation(const Presentation &p);

}  // namespace tallix::slidehost

#include "rirare/store/TemplateFolders.h"

#include <QDir>

namespace tallix::rirare {

QString RirareTemplatesFolder(const QString &installFolder, const QString &kind)
{
    return QDir(installFolder).filePath(kRirareTemplates + kind);
}

QString OfferedTemplatesFolder(const QString &installFolder, const QString &kind)
{
    const QString folder = RirareTemplatesFolder(installFolder, kind);
    // A folder that cannot be made is still offered: the dialog then starts where it can. Without
    // an install folder nothing is made (the path would be the working folder's).
    if (!installFolder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

}  // namespace tallix::rirare

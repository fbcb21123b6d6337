#pragma once

#include "common/Files.h"

#include <QString>

namespace tallix {

// Files of a folder (a presentation's set-up files, votes.rec, pictures) are read and written
// only inside it: a symbolic link is followed only when what it leads to lies inside the folder.
// True for a path that leads out of folder, or is a link leading nowhere. A path that does not
// exist does not lead out.
bool leadsOutOf(const QString &folder, const QString &path);

// The same for the folder the path names the file in (its own folder), for a symbolic link.
bool linkLeavesItsFolder(const QString &path);

// readWholeFile for a file read by name from its folder: a link leading out of the folder is
// not read (error says so).
TextRead readFolderFile(const QString &path);

}  // namespace tallix

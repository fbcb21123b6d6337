#pragma once

#include <QString>

namespace tallix {

// The install folder: the programs, tlx.ini, settings and marker files. TALLIX_HOME names it;
// otherwise it is the folder of the running program. Always ends in "/".
QString installFolder();

// The per-user runtime folder that holds the suite's sockets and locks, readable by the user
// alone. TALLIX_RUNTIME_DIR names it; otherwise $XDG_RUNTIME_DIR/tallix, else
// <temporary folder>/tallix-<uid>. Created with mode 0700 on first use. A folder that is a
// symbolic link, is not the user's own or has another mode is refused: the result is then empty,
// runtimeFolderError() says why, and the reason is written once to the error stream. Never ends
// in "/".
QString runtimeFolder();
QString runtimeFolderError();

// Makes `path` a runtime folder for the user `uid`: creates it (mode 0700) when missing, then
// checks it. Returns why it cannot be used, or an empty text when it can. An existing folder is
// never changed.
QString prepareRuntimeFolder(const QString &path, unsigned uid);

}  // namespace tallix

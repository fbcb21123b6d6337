#pragma once

#include <QString>

namespace tallix {

// The install folder: the programs, tlx.ini, settings and marker files. TALLIX_HOME names it;
// otherwise it is the folder of the running program. Always ends in "/".
QString installFolder();

// The per-user runtime folder that holds the suite's sockets, readable by the user alone.
// TALLIX_RUNTIME_DIR names it; otherwise $XDG_RUNTIME_DIR/tallix, else a folder in /tmp.
// Created (mode 0700) on first use. Never ends in "/".
QString runtimeFolder();

}  // namespace tallix

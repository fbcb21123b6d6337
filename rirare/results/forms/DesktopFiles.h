#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

// Files the workshop opens with the desktop's own programs: the manual and the process's notes.
namespace tallix::rirare {

// The shipped manual: the install folder's manuals/rirare.html.
QString manualPath(const QString &installFolder);

// Opens the manual with the desktop's handler; a missing manual, or no program to open it, is
// said in a message. Nothing from the environment is run.
void showRirareHelp(const QString &installFolder);

// The notes of a process: <stem>-notes.txt beside its process file.
QString notesPath(const RirareProcess &process);

// Opens the notes (created empty when missing) with the desktop's handler; a failure stays
// silent.
void openNotepad(const RirareProcess &process);

}  // namespace tallix::rirare

#pragma once

#include <QString>

// Files handed to the desktop's own programs. No shell is involved.
namespace tallix {

// Hands the file to the desktop's handler: through the platform's services, or, where the platform
// has none (a program without a display), through the desktop's opener program. True when one of
// them took it (which says nothing of a program for the file's type).
bool openOnDesktop(const QString &path);

// The desktop's program for the file's type (its desktop entry's name), empty when none is set or
// the desktop's look-up program is missing.
QString desktopProgramFor(const QString &path);

// Opens the file with the desktop's program for its type; false when there is none to open it.
bool openWithDesktopProgram(const QString &path);

}  // namespace tallix

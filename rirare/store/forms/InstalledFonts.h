#pragma once

#include <QString>

namespace tallix::rirare {

// True when a font family of exactly that name (letter case included) is installed for the
// screen. Needs the application object of a program with a screen.
bool isFontInstalled(const QString &name);

}  // namespace tallix::rirare

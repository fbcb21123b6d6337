#pragma once

#include <QString>

class QWidget;

namespace tallix::tools {

// What the results tools learn of the running presentation program: the folder of the active
// presentation, its file name, and the install folder (the add-in's path).
struct PresentationPlace
{
    bool attached = false;  // a presentation program answered
    QString presentationFolder;  // with "/" at the end; empty without an active, saved presentation
    QString presentationName;  // file name of the active presentation
    QString installFolder;  // with "/" at the end; empty when the add-in is not loaded
};

// Asks the running presentation program; nothing is started.
PresentationPlace ReadPresentationPlace();

// True when the file opens for reading (the programs' existence test of a file).
bool fileOpensForInput(const QString &path);

// Centres the form over the presentation program's main window (restored when minimised);
// nothing when no such window is up.
void CentreFormOnPowerPoint(QWidget *form);

}  // namespace tallix::tools

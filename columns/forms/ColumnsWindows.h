#pragma once

#include "common/forms/PowerPointWindows.h"
#include "common/forms/comms.h"

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace tallix::columns {

// Columns' window and presentation-program procedures, shared by all its forms. The lists and
// rectangles are those of the last scan (Columns' title rules); callers scan (directly or through
// EnablePowerPointWindows or CentreFormOverPowerPoint) before they rely on them.

// The module's window lists.
forms::PowerPointWindows &PowerPointWindowList();

// A visible window without owner whose title matches the pattern, case ignored ("*", "?", "#",
// "[list]"); a pattern without wildcards must equal the whole title. The controller's window is
// hidden: ask ControllerWindowExists() for it.
bool WindowExists(const QString &pattern);
qint64 FindWindowByTitle(const QString &pattern);
using forms::ControllerWindowExists;
void FindPowerPointWindows();
// Rescans, then enables or disables the main and slide-show windows, bringing each show to the
// front as it stands.
void EnablePowerPointWindows(bool enable);
// Every way out of Columns: the presentation program's windows enabled, the editor marker
// "StyleSheetActive.txt" deleted, the cursor freed and shown.
void ReleasePowerPoint();
// ReleasePowerPoint, then the process ends at once (no form unload handlers run).
void ReleasePowerPointAndEnd(int exitCode = 0);
// A marker file this process made, deleted when it gives the presentation program back (every
// way out, a signal too).
void DeleteOnRelease(const QString &path);
// Runs ReleasePowerPoint when the application quits and ends through ReleasePowerPointAndEnd on
// SIGTERM, SIGINT and SIGHUP. Call once after the QApplication exists.
void GuardPowerPointRelease();
// The editor-open marker in the install folder.
QString StyleSheetMarkerPath();

// A picture of the whole slide-show window of a fresh scan; a null image without a show.
QImage GrabSlideShow();

// Restores a minimised presentation window, centres the form over it and shows it if asked.
void CentreFormOverPowerPoint(QWidget *form, bool show);
// Moves and sizes a window to fractions (top, left, height, width) of the slide show of the last
// scan; 0 keeps its own height or width, -1,-1 bottom centre, -2,-2 centred.
void PlaceWindowOnSlideShow(QWidget *window, double top, double left, double height, double width);

using forms::HideMouseCursor;
using forms::ShowMouseCursor;
// Confines the cursor to the form, centres it unless leaveCursor, then shows or hides it.
void GrabCursor(QWidget *form, bool leaveCursor, bool showCursor);

// True when a form of this process named exactly (case-sensitive) one of the four is loaded;
// empty names match nothing.
bool IsAnyFormLoaded(
    const QString &name1, const QString &name2 = {}, const QString &name3 = {}, const QString &name4 = {});

QString GetFolderPart(const QString &path);
QString GetFileNamePart(const QString &path);
// Field n (from 1) of a line split at every comma; a line without commas is field 1; a field
// in double quotes loses them.
QString GetCsvField(const QString &line, int n);
bool FileExists(const QString &path);

// Runs the add-in's "AddVoteToSlide" with the text (a vote file name, or "NULL" to leave the
// slide alone) in the running presentation program, attached for the call. False, with the
// reason in error, when it could not run.
bool RunAddVoteToSlide(const QString &text, QString *error = nullptr);

// Tests only: what ends the process in place of ending it at once (ReleasePowerPointAndEnd then
// returns).
void setProcessEnd(std::function<void(int)> end);

}  // namespace tallix::columns

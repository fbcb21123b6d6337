#pragma once

#include <QString>
#include <Qt>

namespace tallix::slidehost {

// The one place where slidehost meets the desk (window registry, key stream, program start) and
// the user's dialogs.

// Joins the desk window registry so that other programs find our windows by title.
void joinDesk();
// Publishes a key press of our windows on the desk key stream.
void publishKey(int qtKey, Qt::KeyboardModifiers mods, const QString &text);
// Starts a program of the install folder by the desk's start rule; false when refused.
bool startProgram(const QString &commandLine);

// Dialogs, through the suite's prompt (unattended without a screen). Messages also go to the
// error stream.
void showMessage(const QString &text, const QString &title);
bool askYesNo(const QString &text, const QString &title, bool noByDefault = false);
// Yes, No or Cancel: 1, 0 or -1.
int askYesNoCancel(const QString &text, const QString &title);
// "" when cancelled. The filter is written "Description|*.ext".
QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter);
QString chooseSaveFile(const QString &title, const QString &folder, const QString &filter);

}  // namespace tallix::slidehost

#pragma once

#include <QString>
#include <QStringList>

namespace tallix::launchers {

// What the launcher's one command word asks for.
struct LauncherWord
{
    QString command;  // sent to the controller; empty: nothing is sent
    bool powerPointClosed = false;  // the controller is never started; the launcher ends after sending
    bool closeAllApps = false;  // the voting programs' windows are closed
};

// The word is the whole command line, compared exactly (case counts): "sethook", "removehook",
// "init", "powerpointclosed", "closealltallixapps"; anything else, also empty, asks only for the
// controller to run.
LauncherWord ParseLauncherWord(const QString &commandLine);

// The application windows "closealltallixapps" closes.
const QStringList &TallixAppWindowTitles();

// Messages of the launcher.
QString MissingControllerMessage(const QString &padhostPath);
QString ControllerFailedMessage();
QString ControllerUnableMessage();

}  // namespace tallix::launchers

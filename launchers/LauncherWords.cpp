/*
 * Translates the launcher's command word into flags and a controller command, and supplies the
 * window titles and message texts that go with it.
 */
#include "launchers/LauncherWords.h"

#include <QDir>

namespace tallix::launchers {

LauncherWord ParseLauncherWord(const QString &commandLine)
{
    // Starts with nothing set, which is also the result for an unknown word.
    LauncherWord word;
    if (commandLine == QLatin1String("sethook"))
        word.command = QStringLiteral("SetHook");
    else if (commandLine == QLatin1String("removehook"))
        word.command = QStringLiteral("RemoveHook");
    else if (commandLine == QLatin1String("init"))
        word.command = QStringLiteral("Init");
    else if (commandLine == QLatin1String("powerpointclosed")) {
        word.command = QStringLiteral("powerpointclosed");
        word.powerPointClosed = true;
    } else if (commandLine == QLatin1String("closealltallixapps"))
        word.closeAllApps = true;
    return word;
}

const QStringList &TallixAppWindowTitles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList titles{QStringLiteral("Vote"),
        QStringLiteral("Zazude"),
        QStringLiteral("Quiz"),
        QStringLiteral("Team"),
        QStringLiteral("Rirare")};
    return titles;
}

QString MissingControllerMessage(const QString &padhostPath)
{
    // On Windows "C:/a/padhost" is shown as "C:\a\padhost"; on other systems the path is
    // unchanged.
    return QStringLiteral("Cannot find module ") + QDir::toNativeSeparators(padhostPath)
        + QStringLiteral("\r\n\r\nIt may be necessary to reinstall tallix");
}

QString ControllerFailedMessage()
{
    return QStringLiteral("The tallix controller failed to load");
}

QString ControllerUnableMessage()
{
    return QStringLiteral(
        "The tallix controller is unable to load\r\n\r\nPlease restart your computer and try again");
}

}  // namespace tallix::launchers

/*
 * Defers the start routine to the running event loop and lives as long as the window that routine
 * opens, or ends with code 0 when none opens.
 */
#include "common/Csv.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "tools/joinset/JoinsetStart.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("joinset"));
    // Closing a message box during the start must not end the program.
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    const QString commandLine = tallix::commandLineText(QApplication::arguments());
    tallix::joinset::JoinsetStart start(tallix::installFolder());
    // The zero timer runs Main inside exec(), because exit() called before the loop starts has no
    // effect.
    QTimer::singleShot(0, &start, [&start, commandLine] {
        using Outcome = tallix::joinset::JoinsetStart::Outcome;
        const Outcome outcome = start.Main(commandLine);
        if (outcome != Outcome::Merge && outcome != Outcome::Create) {
            QCoreApplication::exit(0);
            return;
        }
        // The program lives as long as the window it opened.
        QObject::connect(start.window(), SIGNAL(ended()), qApp, SLOT(quit()));
    });
    return app.exec();
}

/*
 * Starts the Qt application and its SlideHostApp, then runs the event loop unless start() returns
 * an exit code.
 */
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/system/EndSignals.h"
#include "slidehost/SlideHostApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    QApplication::setApplicationName(QStringLiteral("slidehost"));
    // Windows hide while the program should live on, so ending is left to an explicit quit.
    QApplication::setQuitOnLastWindowClosed(false);
    tallix::slidehost::SlideHostApp slidehost;
    // A signal quits as the menu's Exit does.
    tallix::onEndSignal([&slidehost](int) { slidehost.quit(); });
    if (const auto code = slidehost.start(tallix::slidehost::parseCommandLine(QApplication::arguments())))
        return *code;
    return QApplication::exec();
}

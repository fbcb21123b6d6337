#include "common/EndSignals.h"
#include "common/forms/Look.h"
#include "platform/desk/Processes.h"
#include "slidehost/SlideHostApp.h"

#include <QApplication>

#include <csignal>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    QApplication::setApplicationName(QStringLiteral("slidehost"));
    QApplication::setQuitOnLastWindowClosed(false);
    tallix::slidehost::SlideHostApp slidehost;
    // A signal quits as the menu's Exit does; a program started from here is reaped when it ends.
    tallix::onEndSignal([&slidehost](int) { slidehost.quit(); });
    tallix::onSignal(SIGCHLD, [] { tallix::desk::reapEndedPrograms(); });
    if (const auto code = slidehost.start(tallix::slidehost::parseCommandLine(QApplication::arguments())))
        return *code;
    return QApplication::exec();
}

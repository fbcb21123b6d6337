#include "launchers/PadLauncher.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("padlauncher"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The whole command line is the one word.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::launchers::PadLauncher launcher(tallix::installFolder());
    // The launcher holds nothing of the presentation and writes no file: a signal ends it at
    // once, in the middle of its wait for the controller too.
    tallix::onEndSignal([](int signal) {
        std::fflush(nullptr);
        std::_Exit(128 + signal);
    });
    QTimer::singleShot(0, &launcher, [&launcher, commandLine] {
        launcher.Main(commandLine);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

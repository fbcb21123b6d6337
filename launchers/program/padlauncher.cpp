#include "common/forms/Look.h"
#include "launchers/PadLauncher.h"
#include "common/Folders.h"
#include "platform/desk/Desk.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    app.setApplicationName(QStringLiteral("padlauncher"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The whole command line is the one word.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::launchers::PadLauncher launcher(tallix::installFolder());
    QTimer::singleShot(0, &launcher, [&launcher, commandLine] {
        launcher.Main(commandLine);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

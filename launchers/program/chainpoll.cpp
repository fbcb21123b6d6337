#include "common/Csv.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "launchers/ChainPoll.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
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
    app.setApplicationName(QStringLiteral("chainpoll"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // One series at a time: a trigger pressed again before the runner has written its marker
    // starts a second runner, which leaves the first alone.
    tallix::desk::SingleInstance instance;
    if (!instance.tryLock(QStringLiteral("chainpoll")))
        return 0;
    // The whole command line is the series list's name, taken as it stands.
    const QString commandLine = tallix::commandLineText(QApplication::arguments());
    tallix::launchers::ChainPoll series(tallix::installFolder());
    // Ended from outside, the series takes its markers with it, so that the controller starts
    // programs from slides again.
    tallix::onEndSignal([&series](int signal) {
        series.ClearSeriesMarkers();
        std::fflush(nullptr);
        std::_Exit(128 + signal);
    });
    QTimer::singleShot(0, &series, [&series, commandLine] {
        series.Main(commandLine);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

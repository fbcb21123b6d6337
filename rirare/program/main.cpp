#include "common/Trace.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    tallix::trace::stamp("rirare_process");
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("Rirare"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::rirare::Rirare rirare;
    // A signal ends the workshop the orderly way: markers removed, the end word written.
    tallix::onEndSignal([&rirare](int) { rirare.CloseRirare(false, false, false); });
    QTimer::singleShot(0, &rirare, [&rirare, commandLine] { rirare.Main(commandLine); });
    // The result charts and graphs come after a vote, so the first one draws warm: the fonts
    // and its picture are made ready once the workshop's window is up.
    QTimer::singleShot(0, &app, [] { tallix::chart::warmUpCharts(); });
    return app.exec();
}

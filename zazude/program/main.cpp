#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/ppt/PresentationWatch.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "zazude/forms/Zazude.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("Zazude"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::zazude::Zazude zazude;
    // A signal, or the end of the presentation program Zazude serves, takes its own way out
    // (the presentation given back, zaZudeActive.txt deleted, the end word written) without
    // moving the show on.
    const auto end = [&zazude] {
        zazude.state().ZazudeOnFinish = 0;
        zazude.EndZazude();
    };
    tallix::onEndSignal([end](int) { end(); });
    tallix::ppt::watchPresentationProgram(end);
    QTimer::singleShot(0, &zazude, [&zazude, commandLine] { zazude.ZazudeMain(commandLine); });
    // The first chart draws warm: the fonts are made ready in the start's first wait.
    QTimer::singleShot(0, &app, [] { tallix::chart::warmUpCharts(); });
    return app.exec();
}

#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/ppt/PresentationWatch.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "tallyout/forms/Tallyout.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("tallyout"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::tallyout::Tallyout tallyout;
    // A signal, or the end of the presentation program, ends tallyout with its end word.
    tallix::onEndSignal([&tallyout](int) { tallyout.End(tallix::tallyout::TallyoutEnd::Cancelled); });
    tallix::ppt::watchPresentationProgram(
        [&tallyout] { tallyout.End(tallix::tallyout::TallyoutEnd::NoPresentationProgram); });
    QTimer::singleShot(0, &tallyout, [&tallyout, commandLine] { tallyout.TallyoutMain(commandLine); });
    // The first chart draws warm: the fonts are made ready in the start's first wait.
    QTimer::singleShot(0, &app, [] { tallix::chart::warmUpCharts(); });
    return app.exec();
}

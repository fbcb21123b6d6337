#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"
#include "vote/forms/VoteRun.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("Vote"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::vote::VoteRun run;
    // A signal ends the vote as the end of the show does: the presentation given back, the
    // markers deleted, the end word written.
    tallix::onEndSignal([&run](int) { run.EndWithTheShow(); });
    QTimer::singleShot(0, &run, [&run, commandLine] { run.Main(commandLine); });
    return app.exec();
}

#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "deckmaker/forms/DeckMaker.h"
#include "platform/desk/Desk.h"
#include "platform/system/EndSignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("deckmaker"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    // The whole command line is the process path.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::deckmaker::DeckMaker form;
    form.quit = [](int code) { QCoreApplication::exit(code); };
    // A signal ends the program as Cancel does: the marker is left for tallyout.
    tallix::onEndSignal([&form](int) { form.Cmd_Cancel_Click(); });
    QTimer::singleShot(0, &form, [&form, commandLine] { form.Form_Load(commandLine); });
    return app.exec();
}

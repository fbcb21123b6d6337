/*
 * Starts the updater as a Qt program and runs its event loop; the window gets a callback that ends
 * it with an exit code.
 */
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "update/forms/frmUPDATE.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("Update"));
    app.setQuitOnLastWindowClosed(false);
    tallix::desk::join();
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::update::frmUPDATE window(tallix::installFolder(), commandLine, [](int code) { QCoreApplication::exit(code); });
    // Form_Load() waits for the loop, because an exit() called before exec() has no effect.
    QTimer::singleShot(0, &window, [&window] { window.Form_Load(); });
    return app.exec();
}

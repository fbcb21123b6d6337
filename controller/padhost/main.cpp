/*
 * Starts the controller: sets up the Qt application, the look and the keypad set-up, then builds
 * the program with the driver bank and runs the event loop. Closing the last window does not end
 * it; a quit or an end signal does.
 */
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "controller/ControllerProgram.h"
#include "controller/receivers/DriverBank.h"
#include "controller/setup/forms/KeypadSetupWiring.h"
#include "controller/tallix_controller.h"
#include "platform/system/EndSignals.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("tallix_controller"));
    app.setQuitOnLastWindowClosed(false);
    tallix::controller::setup::installKeypadSetup();
    tallix::controller::ControllerProgram program(tallix::controller::receivers::driverBankFactory());
    // A signal quits the controller its own way, without asking: the presentation's windows and
    // the taskbar given back, the receivers closed.
    tallix::onEndSignal([&program](int signal) {
        // Without a form there is nothing to give back, so the exit code is 128 plus the signal,
        // 143 for SIGTERM (15).
        tallix::controller::tallix_controller *form = program.form();
        if (!form) {
            QCoreApplication::exit(128 + signal);
            return;
        }
        form->core().state().quitWithoutAsking = true;
        form->quit();
    });
    if (const std::optional<int> code = program.start())
        return *code;
    return app.exec();
}

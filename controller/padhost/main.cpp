#include "common/forms/Look.h"
#include "controller/ControllerProgram.h"
#include "controller/receivers/DriverBank.h"
#include "controller/setup/KeypadSetupWiring.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    app.setApplicationName(QStringLiteral("tallix_controller"));
    app.setQuitOnLastWindowClosed(false);
    tallix::controller::setup::installKeypadSetup();
    tallix::controller::ControllerProgram program(tallix::controller::receivers::driverBankFactory());
    if (const std::optional<int> code = program.start())
        return *code;
    return app.exec();
}

/*
 * Runs the print extension from command line to exit code: it checks the arguments, gathers the
 * pictures, takes up the earlier choice if there is one, and shows the window. The application
 * object must exist before the message box or the window.
 */
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "tools/pagewright/PagewrightWindow.h"

#include <QApplication>

using namespace tallix;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    forms::applyLook();
    forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("pagewright"));
    desk::join();
    const printextension::Arguments arguments = printextension::parseArguments(QApplication::arguments().mid(1));
    if (!arguments.error.isEmpty()) {
        prompt().msgBox(arguments.error, Msg::Critical, QStringLiteral("tallix print extension"));
        // Exit codes: 2 for refused arguments, 1 for a window left without a report, 0 for a
        // report made.
        return 2;
    }
    const QStringList pictures = printextension::capturedPictures(arguments.captureFolder);
    std::optional<printextension::ReportChoice> choice;
    // The choice made last time, when there was one.
    if (fileExists(arguments.managerFile)) {
        const TextRead earlier = readWholeFile(arguments.managerFile);
        // An earlier file that cannot be read or parsed leaves choice empty, and the default
        // choice is used.
        if (earlier.ok)
            choice = printextension::choiceFromManager(earlier.text, arguments.processName, pictures);
    }
    printextension::PagewrightWindow window(arguments, choice.value_or(printextension::defaultChoice(arguments.processName, pictures)));
    window.show();
    window.raise();
    window.activateWindow();
    return window.exec() == QDialog::Accepted ? 0 : 1;
}

/*
 * Runs one export as a program: it prepares the application, picks the dialog's start folder, and
 * turns the outcome of the run into an exit code.
 */
#include "common/forms/DesktopOpen.h"
#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "platform/desk/Desk.h"
#include "tools/PresentationPlace.h"
#include "tools/sheetout/frm_sheetout.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("sheetout"));
    tallix::desk::join();
    // The dialog opens in the presentation's folder when one is open, else where the program runs.
    const tallix::tools::PresentationPlace place = tallix::tools::ReadPresentationPlace();
    const QString start = place.presentationFolder.isEmpty() ? QDir::currentPath() : place.presentationFolder;
    // Made after app, because its window is a widget and needs a QApplication.
    tallix::sheetout::Sheetout sheetout;
    sheetout.openWorkbook = [](const QString &path) { return tallix::openWithDesktopProgram(path); };
    const auto result = sheetout.Run(start);
    using tallix::sheetout::SheetoutOutcome;
    // Cancelling is no failure and exits with 0; InUse and Failed exit with 1.
    return result.outcome == SheetoutOutcome::Saved || result.outcome == SheetoutOutcome::Cancelled ? 0 : 1;
}

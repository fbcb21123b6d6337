#include "common/forms/Look.h"
#include "common/forms/PasteGuard.h"
#include "columns/ColumnsState.h"
#include "columns/forms/ColumnsStart.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/flashpoll/forms/FlashpollForm.h"
#include "columns/import/forms/frmImport.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/forms/comms.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PresentationWatch.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tallix::forms::applyLook();
    tallix::forms::installPasteGuard();
    app.setApplicationName(QStringLiteral("StyleSheet"));
    tallix::desk::join();
    // The one comma-separated argument string of the starter.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    tallix::columns::wizard::registerWizardForm();
    tallix::columns::flashpoll::registerFlashpollForm();
    tallix::columns::import::registerImportForm();
    tallix::columns::ColumnsState state;
    tallix::columns::ColumnsStart start(state, tallix::columns::StartEnvironment::system());
    // Every way out, a signal too, gives the presentation program back and drops the editor's
    // marker.
    tallix::columns::GuardPowerPointRelease();
    // An editor with no presentation program left to serve ends the same way.
    tallix::ppt::watchPresentationProgram([] { tallix::columns::ReleasePowerPointAndEnd(0); });
    QTimer::singleShot(0, &start, [&start, commandLine] { start.Main(commandLine); });
    const int code = app.exec();
    start.end(code);
    return code;
}

/*
 * Connects Keypad Setup and the keypad test window to the running controller form. Both windows
 * get a struct of callbacks and pointers instead of the form itself, so what they do to ports,
 * drivers, votes and PowerPoint passes through the lambdas built here. The lambdas hold the form
 * by reference, so the form must outlive the windows that use them. installKeypadSetup registers
 * the factory, the factory calls openKeypadSetup, and that builds the parts and defers the
 * dialog's load to the event loop.
 */
#include "controller/setup/forms/KeypadSetupWiring.h"

#include "controller/PortSettingsReader.h"
#include "controller/drivers/QtSerialLine.h"
#include "controller/keypadtest/forms/frmInventoryOption.h"
#include "controller/keypadtest/forms/ktest.h"
#include "controller/receivers/DriverBank.h"
#include "controller/tallix_controller.h"
#include "platform/desk/Desk.h"

#include <QPointer>
#include <QTimer>

namespace tallix::controller::setup {

namespace {

// The keypad test window in its mode, fed by the controller's data item.
keypadtest::ktest *openTestWindow(
    tallix_controller &form, receivers::DriverBank *bank, QWidget *dialog, keypadtest::TestMode mode)
{
    keypadtest::KeypadTestParts test;
    test.state = &form.core().state();
    test.orbitKey = bank ? &bank->orbitKey() : nullptr;
    test.queueCommand = [&form](const QString &command) {
        form.core().server().inject(command);
    };
    test.data = [&form] {
        return form.core().data();
    };
    test.endVoteAllBases = [&form] {
        form.core().endVoteAllBases();
    };
    // Asks the form for its receiver bank at the time of the call, since there may be none by then
    // or none yet.
    test.unloadAllDrivers = [&form] {
        if (form.receiverBank())
            form.receiverBank()->close();
    };
    test.presentationFolder = [&form] {
        return form.presentationFolder();
    };
    test.loadParticipantNames = [&form] {
        form.loadParticipantNames(form.core().state());
    };
    test.setupDialog = dialog;
    keypadtest::ktest *window = keypadtest::OpenKeypadTest(std::move(test), mode);
    if (!window)
        return nullptr;
    // The form may call the handler after the window has gone; the QPointer then reads null and
    // the response is dropped.
    form.setTestResponseHandler([window = QPointer<keypadtest::ktest>(window)] {
        if (window)
            window->ShowTestResponse();
    });
    // With the form as context object, Qt drops this connection if the form is destroyed first, so
    // the lambda cannot run on a dead form.
    QObject::connect(window, &QObject::destroyed, &form, [&form] { form.setTestResponseHandler(nullptr); });
    return window;
}

}  // namespace

SetupParts padhostParts(tallix_controller &form)
{
    // Null when the form has no receiver bank or one of another kind. The lambdas below that
    // capture it test for null and keep this one pointer, so they do not notice a bank set later.
    auto *bank = dynamic_cast<receivers::DriverBank *>(form.receiverBank());
    ControllerState &state = form.core().state();
    SetupParts parts;
    parts.state = &state;
    parts.orbitKey = bank ? &bank->orbitKey() : nullptr;
    parts.lines = drivers::QtSerialLine::factory();
    // Read from the install folder at each call, so a change of folder in the state is followed.
    parts.password = [&state] {
        return portFilePassword(state.installFolder);
    };
    parts.unloadAllDrivers = [&form] {
        if (form.receiverBank())
            form.receiverBank()->close();
    };
    parts.readPortSettings = [&form] {
        return form.ReadPortSettings();
    };
    parts.getCommInfo = [&form] {
        form.GetCommInfo();
    };
    // Without a bank there is nothing to search, and that counts as answered: true.
    parts.searchBases = [bank] {
        if (!bank)
            return true;
        bank->searchBases();
        return bank->baseSearchAnswered();
    };
    parts.probeOrbitKeyBase = [bank](qint32 port) {
        return bank && bank->probeBlackBase(port);
    };
    parts.openHiddenOrbitKeySettings = [bank]() -> QWidget * {
        return bank ? bank->openHiddenOrbitKeySettings() : nullptr;
    };
    parts.restorePowerPointWindows = [&form](bool enable) {
        form.windowManager().RestorePowerPointWindows(enable);
    };
    parts.centreOverPowerPoint = [&form](QWidget *dialog) {
        form.windowManager().RestorePowerPointWindow(dialog, false);
    };
    parts.activatePowerPoint = [] {
        desk::activateWindow(QStringLiteral("Microsoft PowerPoint"));
    };
    parts.showOrbitKeySettings = [&form] {
        form.showOrbitKeySettings();
    };
    parts.showProgrammeKeypads = [&form] {
        form.showProgrammeKeypads();
    };
    // Opens the view for the first port of this type only, compared without case, and passes its
    // zero-based index. With base types "", "OrbitKey", "ORBITKEY" the index is 1. False means
    // that no port matched.
    parts.showDebugView = [&form, &state](const QString &access) {
        for (int i = 0; i < state.ports.baseType.size(); ++i) {
            if (state.ports.baseType[i].toUpper() == QLatin1String("ORBITKEY")) {
                form.showMakerDebugView(i, MakerDebugView::BlackBaseV3Form, access);
                return true;
            }
        }
        return false;
    };
    // For the inventory, true says only that the choice of function was shown; whether the test
    // window opened is told to that form by its own callback.
    parts.openKeypadTest = [&form, bank](bool inventory, QWidget *dialog) -> bool {
        if (inventory) {
            // The inventory asks for its function first; Continue opens the window.
            auto *choice = new keypadtest::frmInventoryOption(
                dialog, [&form, bank, dialog](keypadtest::TestMode mode) {
                    return openTestWindow(form, bank, dialog, mode) != nullptr;
                });
            choice->Form_Load();
            return true;
        }
        keypadtest::ktest *window = openTestWindow(form, bank, dialog, keypadtest::TestMode::Test);
        if (!window)
            return false;
        // The set-up dialog starts the test vote at once.
        window->cmd_StartStopVoting_Click();
        return true;
    };
    return parts;
}

// The dialog deletes itself on closing, so a caller that keeps the returned pointer must guard it.
frmInit *openKeypadSetup(tallix_controller &form)
{
    auto *dialog = new frmInit(padhostParts(form));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The load shows the dialog and waits on ports and bases: it runs once the command that
    // opened it has returned.
    QTimer::singleShot(0, dialog, &frmInit::Form_Load);
    return dialog;
}

void installKeypadSetup()
{
    // The lambda captures nothing and gets the form with each call, so installing needs no
    // controller form to exist.
    tallix_controller::setKeypadSetupFactory(
        [](tallix_controller &form) -> QWidget * { return openKeypadSetup(form); });
}

}  // namespace tallix::controller::setup

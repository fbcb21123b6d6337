#include "controller/ControllerProgram.h"

#include "common/Markers.h"
#include "common/Prompt.h"
#include "controller/ControllerOptionsFile.h"
#include "controller/tallix_controller.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>

#include <algorithm>

namespace tallix::controller {

namespace {
// An unattended run answers the restart question with Yes: restarts are bounded.
constexpr int kMaxStarts = 3;
const QString kFailureTitle = QStringLiteral("tallix Controller");
}  // namespace

ControllerProgram::ControllerProgram(ReceiverBankFactory receivers)
    : m_receivers(std::move(receivers))
{ }

ControllerProgram::~ControllerProgram() = default;

QString ControllerProgram::failureMessage(int code, const QString &description, const QString &source)
{
    return QStringLiteral("The tallix controller has encountered a problem and needs to close.\r\n\r\n"
                          "Do you wish to automatically restart the controller?\r\n\r\nError Code: ")
        + QString::number(code) + QStringLiteral("\r\n") + description + QStringLiteral("\r\nSource: ")
        + source;
}

std::optional<int> ControllerProgram::start()
{
    for (int attempt = 0; attempt < kMaxStarts; ++attempt) {
        int exitCode = 0;
        const Outcome outcome = startOnce(exitCode);
        if (outcome == Outcome::Running)
            return std::nullopt;
        if (outcome == Outcome::End)
            return exitCode;
        // The tray icon, the hook and the hot key go with the form.
        m_form.reset();
        WindowManager::ShowCursorFully();
        desk::releaseCursor();
        const MsgResult answer
            = prompt().msgBox(failureMessage(m_failureCode, m_failureText, QStringLiteral("padhost")),
                Msg::YesNo | Msg::Information,
                kFailureTitle);
        if (answer != MsgResult::Yes)
            return 1;
    }
    return 1;
}

ControllerProgram::Outcome ControllerProgram::startOnce(int &exitCode)
{
    // A short settling pause.
    for (int i = 0; i < 501; ++i)
        QCoreApplication::processEvents();
    desk::join();
    // The controller lives beside a running presentation program only.
    if (!desk::findWindowLike(QStringLiteral("*PowerPoint*"))) {
        exitCode = 0;
        return Outcome::End;
    }
    if (!m_instance.isLocked() && !m_instance.tryLock(QStringLiteral("padhost"))) {
        exitCode = 1;
        return Outcome::End;
    }
    const QString folder = tallix::installFolder();
    if (!checkFolderAccess(folder)) {
        prompt().msgBox(folderAccessMessage(folder), Msg::OkOnly | Msg::Critical, kFailureTitle);
        exitCode = 1;
        return Outcome::End;
    }
    // A marker left by a program that was killed would hold the show back for good.
    clearStaleMarkers(folder);
    if (!m_form) {
        m_form = std::make_unique<tallix_controller>();
        m_form->closeController().setLeaveForSure(true);
        m_form->windowManager().RestorePowerPointWindows(true);
        m_form->windowManager().HideShowTaskbar(false);
        readKeepAppsOpen(folder, m_form->core().state().options);
        switch (m_form->Form_Load()) {
        case tallix_controller::LoadResult::Loaded:
            break;
        case tallix_controller::LoadResult::NoPowerPoint:
            exitCode = 0;
            return Outcome::End;
        case tallix_controller::LoadResult::Failed:
            m_failureCode = m_form->loadError().code;
            m_failureText = m_form->loadError().description;
            return Outcome::Failed;
        }
        // The presenter's keys are heard from now on: the conversation is served already, and
        // a slide show may be running. A V's vote waits for the end of the start.
        m_form->setStarting(true);
        if (!m_form->SetHook()) {
            m_failureCode = m_form->loadError().code;
            m_failureText = m_form->loadError().description;
            return Outcome::Failed;
        }
        if (m_receivers)
            m_form->setReceiverBank(m_receivers(m_form->core()));
        // The bases of the maker's newest kind are searched first: their keypad numbers follow
        // the search.
        if (ReceiverBank *bank = m_form->receiverBank())
            bank->searchBases();
        m_form->GetCommInfo();
        m_form->ReadPortSettings();
        m_form->CheckAutoUpdate();
        ControllerState &state = m_form->core().state();
        state.names = {ParticipantName{}};
        m_form->loadParticipantNames(state);
        state.vote.options = 10;
        // A settings file without a keypad count counts the keypads of its keypad range.
        if (state.ports.keypadCount == 0)
            state.ports.keypadCount = qint16(std::clamp(state.ports.keypadHi, 0, 32767));
        m_form->core().responses().resetResponseArrays();
        WindowManager::ShowCursorFully();
        m_form->setStarting(false);
    }
    // Another controller already serves the conversation.
    if (!m_form->startServer()) {
        exitCode = 1;
        return Outcome::End;
    }
    return Outcome::Running;
}

}  // namespace tallix::controller

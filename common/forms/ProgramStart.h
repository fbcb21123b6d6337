#pragma once

#include "common/forms/AppWindow.h"
#include "platform/desk/Processes.h"

#include <QString>

#include <functional>
#include <memory>

namespace tallix::forms {

// What starting the controller came to.
enum class ControllerStart { Running, NotInstalled, StartFailed, NotUp };

// Starts padhost from the install folder with arguments unless its window is up already, and
// waits up to waitMs for its window and its conversation. A missing padhost is told ("The tallix controller is not
// installed."); a failed start is written to the error output under the program's name.
ControllerStart StartController(const QString &installFolder, const QString &arguments, int waitMs,
    const QString &program);

// Starts padlauncher, which starts the controller, and waits for it: its window may take up to
// 2 s to come up, and bears its title for as long as it works, at most waitMs; then what is left
// of settleMs from the start is pumped away for the controller to settle. False when the launcher
// did not finish.
bool RunLauncher(const std::function<bool(const QString &title)> &windowExists,
    const std::function<void()> &startLauncher, int waitMs, int settleMs = 2000);

// The program's one running copy: its lock and its hidden window, by whose title a newer start
// asks it to close. Asked to close, the window runs onClose.
class ProgramInstance
{
public:
    ProgramInstance(const QString &program, const QString &objectName, std::function<void()> onClose);

    // True when this copy holds the lock (taken now or before).
    bool lock();
    // With the window titled standInTitle (so that the request misses this copy), asks the
    // earlier copy to close until the lock is free or waitMs have passed, asking at least once.
    // True when this copy then holds the lock.
    bool askEarlierToClose(const QString &standInTitle, int waitMs);
    // Takes the lock, asking an earlier copy to close when it holds it; the window is shown.
    bool takeOver(const QString &standInTitle, int waitMs);

    AppWindow *window() const { return m_window.get(); }

private:
    QString m_program;
    desk::SingleInstance m_lock;
    std::unique_ptr<AppWindow> m_window;
};

// Hides every visible top-level window of the program but the instance's own, the last opened
// first.
void HideAllForms(const ProgramInstance *instance);

}  // namespace tallix::forms

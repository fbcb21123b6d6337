/*
 * Brings programs up and settles which copy of one runs: it starts the controller, runs the
 * launcher to its end and lets a new copy take over from an earlier one. Each of these waits has a
 * limit in milliseconds, and running out of time is reported through the return value. Between
 * copies the lock decides, while the window title is only how a copy is reached, so the title is
 * changed around the attempt to get the lock.
 */
#include "common/forms/ProgramStart.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/comms.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace tallix::forms {

namespace {
// A controller's window comes up before its conversation is served: a link is taken only then.
bool conversationServed()
{
    dde::DdeClient probe;
    probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    probe.setLinkItem(QStringLiteral("txt_data"));
    const bool served = probe.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None;
    probe.setLinkMode(dde::LinkMode::None);
    return served;
}
}  // namespace

ControllerStart StartController(const QString &installFolder, const QString &arguments, int waitMs,
    const QString &program)
{
    if (ControllerWindowExists())
        return ControllerStart::Running;
    // Either file name will do. The folder serves this check only; the start below goes by the
    // bare name.
    const bool installed = fileExists(findFileNoCase(installFolder, QStringLiteral("padhost")))
        || fileExists(findFileNoCase(installFolder, QStringLiteral("padhost.exe")));
    if (!installed) {
        prompt().msgBox(QStringLiteral("The tallix controller is not installed."),
            Msg::OkOnly | Msg::Critical,
            QStringLiteral("tallix"));
        return ControllerStart::NotInstalled;
    }
    // Started by the desk's rule (the suite's own program); its window is hidden and found by
    // its title.
    const desk::StartResult started = desk::startProgram(QStringLiteral("padhost"), arguments);
    if (!started.ok) {
        std::fprintf(stderr, "%s: padhost: %s\n", qPrintable(program), qPrintable(started.error));
        return ControllerStart::StartFailed;
    }
    QElapsedTimer since;
    since.start();
    if (!waitUntil(ControllerWindowExists, waitMs, 50))
        return ControllerStart::NotUp;
    // Both waits share one waitMs: with 10000 given and the window up after 3000, the conversation
    // gets 7000. A used-up limit counts as 0, not as a negative wait.
    const int left = int(qMax<qint64>(0, waitMs - since.elapsed()));
    return waitUntil(conversationServed, left, 50) ? ControllerStart::Running : ControllerStart::NotUp;
}

ProgramInstance::ProgramInstance(const QString &program, const QString &objectName, std::function<void()> onClose)
    : m_program(program)
    , m_window(std::make_unique<AppWindow>(program, std::move(onClose)))
{
    m_window->setObjectName(objectName);
}

bool ProgramInstance::lock()
{
    return m_lock.isLocked() || m_lock.tryLock(m_program);
}

bool ProgramInstance::askEarlierToClose(const QString &standInTitle, int waitMs)
{
    m_window->setWindowTitle(standInTitle);
    m_window->show();
    QElapsedTimer since;
    since.start();
    bool asked = false;
    // The lock is tried before each request and again after the last. With waitMs 0 there is still
    // one request, given 1 ms, and one more try.
    while (!m_lock.tryLock(m_program) && (!asked || since.elapsed() < waitMs)) {
        desk::closeWindowsByTitle(m_program, int(qMax<qint64>(1, waitMs - since.elapsed())));
        asked = true;
    }
    // The title goes back even when the lock was not won, because a later copy's request looks for
    // m_program.
    m_window->setWindowTitle(m_program);
    return m_lock.isLocked();
}

bool ProgramInstance::takeOver(const QString &standInTitle, int waitMs)
{
    if (lock()) {
        m_window->show();
        return true;
    }
    return askEarlierToClose(standInTitle, waitMs);
}

void HideAllForms(const ProgramInstance *instance)
{
    // Without an instance nothing is kept, so every visible top-level window is hidden.
    const QWidget *keep = instance ? instance->window() : nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (windows.at(i)->isVisible() && windows.at(i) != keep)
            windows.at(i)->hide();
}

bool RunLauncher(const std::function<bool(const QString &title)> &windowExists,
    const std::function<void()> &startLauncher, int waitMs, int settleMs)
{
    const QString title = QStringLiteral("padlauncher");
    QElapsedTimer since;
    since.start();
    startLauncher();
    // Without this wait, the next one could find no window yet and take the launcher for finished.
    // The result is ignored: a launcher that came and went between two looks passes the next wait
    // too.
    waitUntil([&] { return windowExists(title); }, 2000, 20);
    if (!waitUntil([&] { return !windowExists(title); }, waitMs, 20))
        return false;
    // The clock has run since before the launcher's start: with settleMs 2000, a launcher done
    // after 1500 leaves 500 to pump, one done after 3000 leaves nothing.
    const qint64 left = settleMs - since.elapsed();
    if (left > 0)
        pumpFor(int(left));
    return true;
}

}  // namespace tallix::forms

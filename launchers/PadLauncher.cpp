/*
 * Gets the controller running and hands it one command. Main first shows its titled window and has
 * an earlier launcher closed, then starts the controller if its window is missing, waits for that
 * window with a limited number of retries, and last closes windows or sends the command. A request
 * to close only sets m_closing, which the waits and the steps between them look at. Returns from
 * Main go through finish, which takes down the splash, the wait cursor and the window.
 */
#include "launchers/PadLauncher.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/AppWindow.h"
#include "common/forms/PowerPointWindows.h"
#include "launchers/LauncherLink.h"
#include "launchers/frmLoadController.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFileInfo>

namespace tallix::launchers {

namespace {

const QString kAppTitle = QStringLiteral("padlauncher");
const QString kSecondTitle = QStringLiteral("padlauncher2");
const QString kControllerTitle = QStringLiteral("tallix_controller");

}  // namespace

PadLauncher::PadLauncher(QString installFolder, QObject *parent)
    : QObject(parent)
    , m_installFolder(std::move(installFolder))
    , m_instance(std::make_unique<desk::SingleInstance>())
{ }

PadLauncher::~PadLauncher() = default;

QWidget *PadLauncher::appWindow() const
{
    return m_appWindow.get();
}

// The count is of turns, not of time: a turn with no events waiting returns at once. A request to
// close ends it early.
void PadLauncher::pumpEvents(int turns)
{
    for (int i = 0; i < turns && !m_closing; ++i)
        QCoreApplication::processEvents();
}

// A request to close overrides the outcome passed in: Done becomes Closed when m_closing is set.
PadLauncher::Outcome PadLauncher::finish(Outcome outcome)
{
    if (m_splash)
        m_splash->hide();
    m_splash.reset();
    // Override cursors stack in Qt, so they are taken off until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (m_appWindow)
        m_appWindow->hide();
    if (m_closing)
        qInfo().noquote() << "padlauncher: closed by a later launcher";
    return m_closing ? Outcome::Closed : outcome;
}

PadLauncher::Outcome PadLauncher::Main(const QString &commandLine)
{
    // The title starters wait on; asked to close, the launcher ends.
    m_appWindow = std::make_unique<forms::AppWindow>(kAppTitle, [this] { m_closing = true; });
    m_appWindow->setObjectName(QStringLiteral("padlauncher"));
    // Found out before the window is shown, so that it first appears under the right title.
    const bool another = otherInstanceRuns();
    // Titled apart while the earlier launcher is asked to close, so that the request misses this one.
    m_appWindow->setWindowTitle(another ? kSecondTitle : kAppTitle);
    m_appWindow->show();
    pumpEvents(501);
    if (another) {
        closeOtherInstance();
        // The plain title returns only after the requests to close, which go by that title.
        m_appWindow->setWindowTitle(kAppTitle);
    }
    if (m_closing)
        return finish(Outcome::Closed);

    const LauncherWord word = ParseLauncherWord(commandLine);
    // Runs at most three rounds. The first two failures offer a retry, which raises m_retryCount
    // to 1 and then 2; the third failure finds 2 and gives up.
    for (;;) {
        // When PowerPoint has closed, nothing is started and no window is awaited.
        if (!word.powerPointClosed && !controllerWindowExists()) {
            if (!powerPointRuns())
                return finish(Outcome::NoPowerPoint);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (!padhostInstalled()) {
                QApplication::restoreOverrideCursor();
                prompt().msgBox(
                    MissingControllerMessage(padhostPath()), Msg::Critical, QStringLiteral("File Missing"));
                return finish(Outcome::PadhostMissing);
            }
            ++m_controllerStarts;
            // The result is not used: a failed start shows up below as a window that never comes.
            startPadhost();
            showSplash();
            QApplication::restoreOverrideCursor();
        }
        if (m_closing)
            return finish(Outcome::Closed);
        pumpEvents(1001);
        if (word.powerPointClosed || waitForController())
            break;
        if (m_closing)
            return finish(Outcome::Closed);
        if (m_retryCount == 2) {
            prompt().msgBox(ControllerUnableMessage(), Msg::Critical, QStringLiteral("tallix"));
            return finish(Outcome::ControllerFailed);
        }
        if (prompt().msgBox(
                ControllerFailedMessage(), Msg::RetryCancel | Msg::Critical, QStringLiteral("tallix"))
            != MsgResult::Retry)
            return finish(Outcome::Cancelled);
        ++m_retryCount;
    }

    // This word carries no command, so the sending below is skipped for it.
    if (word.closeAllApps)
        closeAppWindows();
    // Looked at again because the loop can end without a controller when PowerPoint has closed.
    if (!word.command.isEmpty() && controllerWindowExists()) {
        sendCommand(word.command);
        m_sent << word.command;
    }
    return finish(Outcome::Done);
}

QString PadLauncher::padhostPath() const
{
    return tallix::findFileNoCase(m_installFolder, QStringLiteral("padhost"));
}

bool PadLauncher::waitForController()
{
    // The controller was just started: its window may take a moment to come up.
    const QDeadlineTimer deadline(controllerWaitMs);
    // The window is looked for before the deadline, so even a wait of 0 ms finds a controller that
    // is already up.
    while (!controllerWindowExists()) {
        if (deadline.hasExpired() || m_closing)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

bool PadLauncher::controllerWindowExists()
{
    return desk::findWindowExact(kControllerTitle).has_value();
}

bool PadLauncher::powerPointRuns()
{
    return forms::PowerPointWindows(forms::TitleRules::Controller)
        .WindowExists(QStringLiteral("*PowerPoint*"));
}

bool PadLauncher::padhostInstalled()
{
    const QFileInfo info(padhostPath());
    return info.isFile() && info.isExecutable();
}

bool PadLauncher::startPadhost()
{
    return desk::startProgram(QStringLiteral("padhost"), QString()).ok;
}

bool PadLauncher::otherInstanceRuns()
{
    // Success means that this launcher now has the lock, so no other one held it.
    return !m_instance->tryLock(kAppTitle);
}

// Repeats the request until the lock is free, 2000 ms have passed or this launcher is itself asked
// to close. Main goes on even if the lock was not obtained.
void PadLauncher::closeOtherInstance()
{
    const QDeadlineTimer deadline(launcher_timing::kInstanceCloseMs);
    // Asked at least once, however busy the machine.
    do {
        desk::closeWindowsByTitle(kAppTitle, launcher_timing::kCloseRequestMs);
        if (m_instance->tryLock(kAppTitle))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    } while (!deadline.hasExpired() && !m_closing);
}

void PadLauncher::closeAppWindows()
{
    for (const QString &title : TallixAppWindowTitles())
        desk::closeWindowsByTitle(title, launcher_timing::kCloseRequestMs);
}

void PadLauncher::sendCommand(const QString &command)
{
    // The link lives only for this call, so its callbacks cannot outlast the launcher they point
    // to.
    LauncherLink link;
    link.controllerWindowExists = [this] {
        return controllerWindowExists();
    };
    link.startController = [this] {
        return startPadhost();
    };
    link.linkFailedWithController = [this] {
        if (m_splash)
            m_splash->hide();
    };
    // The callbacks must be set by now, since this call may use all three.
    link.ResetLink();
    pumpEvents(501);
    link.SendCommandtoController(command);
}

void PadLauncher::showSplash()
{
    ++m_splashShown;
    if (!m_splash)
        m_splash = std::make_unique<frmLoadController>();
    // Placed before it is shown, so that it does not appear elsewhere and jump.
    forms::PowerPointWindows(forms::TitleRules::Controller).CentreFormOverPowerPoint(m_splash.get(), true);
    if (!m_splash->isVisible())
        m_splash->show();
    // Changing the flag hides a visible window in Qt, so each change is followed by show(). The
    // splash stays on top only while Loading runs.
    m_splash->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_splash->show();
    m_splash->Loading(splashMs);
    if (m_splash) {
        m_splash->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        m_splash->show();
    }
}

}  // namespace tallix::launchers

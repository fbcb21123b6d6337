/*
 * Keeps one DDE link to the controller and executes commands over it. A command is tried on the
 * link as it stands, and only a failure other than a refusal goes through ResetLink. The owner
 * sets the callbacks first, since ResetLink uses them to look for the controller and to start it.
 */
#include "launchers/LauncherLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tallix::launchers {

using dde::DdeError;
using dde::LinkMode;

namespace {

void passEvents(int turns)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

void pauseFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

LauncherLink::LauncherLink(QObject *parent)
    : QObject(parent)
{
    m_txtData.setObjectName(QStringLiteral("txt_data"));
    m_txtData.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    m_txtData.setLinkItem(QStringLiteral("txt_data"));
}

bool LauncherLink::linkAndCheck()
{
    // Closing first makes the next line open a new conversation.
    m_txtData.setLinkMode(LinkMode::None);
    // The check goes out even when the link did not open, as it always has.
    const DdeError linked = m_txtData.setLinkMode(LinkMode::Automatic);
    const DdeError checked = m_txtData.linkExecute(QStringLiteral("CheckLink"));
    return linked == DdeError::None && checked == DdeError::None;
}

bool LauncherLink::ResetLink()
{
    if (linkAndCheck())
        return true;
    if (controllerWindowExists && controllerWindowExists()) {
        if (linkFailedWithController)
            linkFailedWithController();
        passEvents(1);
        return false;
    }
    // Without a callback the controller counts as not startable.
    if (!startController || !startController())
        return false;
    passEvents(501);
    pauseFor(startSettleMs);
    return linkAndCheck();
}

DdeError LauncherLink::SendCommandtoController(const QString &command)
{
    const DdeError sent = m_txtData.linkExecute(command);
    // A refusal came from a controller that answered, so relinking would not help.
    if (sent == DdeError::None || sent == DdeError::Refused)
        return sent;
    ResetLink();
    return m_txtData.linkExecute(command);
}

}  // namespace tallix::launchers

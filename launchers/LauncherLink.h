#pragma once

#include "platform/dde/DdeClient.h"

#include <QObject>

#include <functional>

namespace tallix::launchers {

// The launcher's hidden client of the controller's conversation: a hot link to the controller's
// item "txt_data", over which one command is executed. It never asks the user anything.
class LauncherLink : public QObject
{
    Q_OBJECT
public:
    explicit LauncherLink(QObject *parent = nullptr);

    // Closes and reopens the link and sends the link check. When that fails and the controller's
    // window is missing, starts the controller, waits 2 seconds and tries once more; with the
    // window up it leaves the link as it is (a command may then be lost). True when linked.
    bool ResetLink();
    // Executes the command; a refusal is dropped, any other failure relinks and sends once more.
    // The error of the last try.
    dde::DdeError SendCommandtoController(const QString &command);

    dde::DdeClient &txt_data() { return m_txtData; }

    std::function<bool()> controllerWindowExists;
    std::function<bool()> startController;
    // Called when the link fails with the controller's window up (the splash is hidden).
    std::function<void()> linkFailedWithController;
    int startSettleMs = 2000;

private:
    bool linkAndCheck();

    dde::DdeClient m_txtData;
};

}  // namespace tallix::launchers

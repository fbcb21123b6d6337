#pragma once

// The print extension's window answered through the desk as a presenter answers it.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QString>

#include <optional>

namespace tallix::printextension::testing {

// The print extension's window, once it shows.
inline std::optional<desk::WindowInfo> pagewrightWindow(int timeoutMs = 60000)
{
    std::optional<desk::WindowInfo> w;
    desk::join();
    waitUntil(
        [&] {
            w = desk::findWindowLike(QStringLiteral("tallix print extension - *"));
            return w.has_value();
        },
        timeoutMs, 50);
    return w;
}

// Make Report pressed by its key (Alt+M) in the print extension's window; true once the window
// has gone and the manager file is there.
inline bool makeReport(const QString &managerFile, int timeoutMs = 60000)
{
    const std::optional<desk::WindowInfo> w = pagewrightWindow(timeoutMs);
    if (!w)
        return false;
    const auto gone = [&] {
        const std::optional<desk::WindowInfo> still = desk::windowInfo(w->handle);
        return !still || !still->visible;
    };
    return waitUntil(
               [&] {
                   if (gone())
                       return true;
                   // A key lost on a loaded machine is pressed again.
                   desk::activateHandle(w->handle);
                   desk::sendKeys(w->handle, QStringLiteral("%m"));
                   return waitUntil(gone, 5000, 50);
               },
               timeoutMs, 10)
        && fileExists(managerFile);
}

}  // namespace tallix::printextension::testing

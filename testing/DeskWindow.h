#pragma once

#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tallix::testing {

// A window of this process with the title and place, shown and found in the desk registry.
inline std::unique_ptr<QWidget> openDeskWindow(const QString &title, const QRect &geometry)
{
    auto w = std::make_unique<QWidget>();
    w->setWindowTitle(title);
    w->setGeometry(geometry);
    w->show();
    EXPECT_TRUE(waitUntil([&] { return desk::findWindowExact(title).has_value(); }, 10000))
        << title.toStdString();
    return w;
}

// A visible window of the program with the title (a message box of slidehost is titled by the
// add-in), front first.
inline std::optional<desk::WindowInfo> shownWindowOf(const QString &program, const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == program && w.title == title && w.visible)
            return w;
    return std::nullopt;
}

}  // namespace tallix::testing

#pragma once

#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace tallix::testing

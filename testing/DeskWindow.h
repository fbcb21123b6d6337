#pragma once

#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/Repeat.h"

#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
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

// The environment in which the presentation program asks its questions in real boxes, which a
// test answers through the desk as the presenter does (else an unattended answer is taken).
inline QProcessEnvironment questionsInWindows()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
    return environment;
}

// The presentation program's question box that asks the question, answered with the keys ("%n":
// No) until it has gone. A box that came late, or a key lost on a loaded machine, is waited for.
inline ::testing::AssertionResult answerSlidehostQuestion(
    const QString &question, const QString &keys, int timeoutMs = 60000)
{
    const auto box = [] { return shownWindowOf(QStringLiteral("slidehost"), QStringLiteral("tallix")); };
    std::optional<desk::WindowInfo> found;
    if (!waitUntil([&] { return (found = box()).has_value(); }, timeoutMs, 50))
        return ::testing::AssertionFailure() << "no question \"" << question.toStdString() << "\"";
    QStringList asked;
    for (const desk::ShownText &t : desk::windowTexts(found->handle))
        asked << t.text;
    if (!asked.contains(question))
        return ::testing::AssertionFailure() << "the box asked " << asked.join(u'|').toStdString();
    const qint64 handle = found->handle;
    if (!repeatUntil([&] { desk::sendKeys(handle, keys); },
            [&] {
                const std::optional<desk::WindowInfo> now = box();
                return !now || now->handle != handle;
            },
            timeoutMs, 2000))
        return ::testing::AssertionFailure() << "the question stayed after " << keys.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace tallix::testing

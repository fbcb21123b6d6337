#pragma once

// A window of the test process that stands for a program's window on the desk: the same keys and
// clicks go to both, so the twin tells where the program's controls stand, which one has the
// focus there and what state each is in.
#include "platform/desk/Desk.h"
#include "platform/desk/SendKeys.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tallix::testing {

// Keys to the twin and to the program's window; false when the program's did not take them.
inline bool pressBoth(QWidget *twin, qint64 window, const QString &keys)
{
    const std::optional<QList<desk::KeyStroke>> strokes = desk::parseSendKeys(keys);
    if (!strokes)
        return false;
    desk::deliverKeys(twin, *strokes);
    QCoreApplication::processEvents();
    return desk::sendKeys(window, keys);
}

// A left click at a point of the control (its own coordinates), as the desk gives it (it moves
// no focus), in the twin and at the same point of the program's window.
inline bool clickBoth(QWidget *twin, qint64 window, QWidget *control, const QPoint &point)
{
    if (!control || !control->isVisible())
        return false;
    const QPoint at = control->mapTo(twin, point);
    QWidget *under = twin->childAt(at);
    if (!under)
        under = twin;
    const QPointF local = under->mapFrom(twin, QPointF(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, under->mapToGlobal(local), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(under, &event);
    }
    QCoreApplication::processEvents();
    return desk::clickWindow(window, at);
}

// The same in the middle of the control (a box's text area).
inline bool clickBoth(QWidget *twin, qint64 window, QWidget *control)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        control = area->viewport();
    return control && clickBoth(twin, window, control, control->rect().center());
}

// Tab in both until the control has the twin's focus. A text box takes Tab as text, so the keys
// may not pass through one. False when the keys cannot reach the control.
inline bool tabToBoth(QWidget *twin, qint64 window, QWidget *control)
{
    for (int n = 0; control && twin->focusWidget() != control && n < 100; ++n) {
        QWidget *focus = twin->focusWidget();
        const auto *text = qobject_cast<QTextEdit *>(focus);
        const auto *plain = qobject_cast<QPlainTextEdit *>(focus);
        if ((text && !text->tabChangesFocus()) || (plain && !plain->tabChangesFocus()))
            return false;
        if (!pressBoth(twin, window, QStringLiteral("{TAB}")))
            return false;
    }
    return control && twin->focusWidget() == control;
}

}  // namespace tallix::testing

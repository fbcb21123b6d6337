/*
 * Confines and hides the mouse cursor for a window, or shows it and sets it free.
 * ConfineCursorToFirstWindow picks a window and hands it to ConfineCursorToVote, which falls back
 * to ReleaseCursor when there is no window or no reason to trap.
 */
#include "rirare/specialvotes/forms/CursorRules.h"

#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"

#include <QApplication>
#include <QWidget>

namespace tallix::rirare {

namespace {
constexpr int kCursorInset = 8;
}

void ReleaseCursor()
{
    forms::ShowMouseCursor();
    desk::releaseCursor();
}

void ConfineCursorToVote(QWidget *window, bool trapMouse, bool isVotesCast)
{
    if (!window || (!isVotesCast && !trapMouse)) {
        ReleaseCursor();
        return;
    }
    const QRect g = window->frameGeometry();
    // The last row inside the frame: top 100 and height 50 give 149, since a QRect made from two
    // points includes both.
    const int bottom = g.top() + g.height() - 1;
    desk::confineCursor(QRect(QPoint(g.left(), g.top()), QPoint(g.left() + g.width() - 1, qMax(g.top(), bottom))));
    desk::setCursorPos(g.topLeft() + QPoint(kCursorInset, kCursorInset));
    forms::HideMouseCursor();
}

void ConfineCursorToFirstWindow(const QWidget *leaving, bool trapMouse)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == leaving || !w->isVisible() || w->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        ConfineCursorToVote(w, trapMouse);
        return;
    }
}

}  // namespace tallix::rirare

#include "vote/forms/WindowCursor.h"

#include "platform/desk/Cursor.h"

#include <QApplication>
#include <QWidget>

namespace tallix::vote {

void ShowMouseCursor()
{
    do
        desk::showCursor();
    while (desk::cursorDisplayCount() < 0);
}

void HideMouseCursor()
{
    do
        desk::hideCursor();
    while (desk::cursorDisplayCount() >= 0);
}

void GrabCursorOn(QWidget *window, bool keepPosition, bool show)
{
    if (!window)
        return;
    const QRect r = window->frameGeometry();
    desk::confineCursor(r);
    if (!keepPosition)
        desk::setCursorPos(r.center());
    if (show)
        ShowMouseCursor();
    else
        HideMouseCursor();
}

void HandCursorToFirstWindow(const QWidget *leaving)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == leaving || !w->isVisible() || w->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        GrabCursorOn(w, false, false);
        return;
    }
}

}  // namespace tallix::vote

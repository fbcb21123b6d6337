/*
 * Parks, holds and releases the mouse cursor around the slide show.
 */
#include "vote/forms/ShowWindows.h"

#include "platform/desk/Cursor.h"

#include <QWidget>

namespace tallix::vote {

void ShowWindows::ParkCursorOnShow() const
{
    const QRect show = ShowRect();
    if (show.isEmpty())
        return;
    desk::releaseCursor();
    // QRect::bottom() is the last row inside: a 1920 by 1080 show at the origin gives (0, 1079).
    desk::setCursorPos(QPoint(show.left(), show.bottom()));
}

void ShowWindows::GrabCursor(QWidget *form)
{
    forms::GrabCursorOn(form, false, false);
}

void ShowWindows::ReleaseCursor()
{
    desk::releaseCursor();
    forms::ShowMouseCursor();
}

}  // namespace tallix::vote

#pragma once

#include <QScreen>
#include <QWidget>

namespace tallix::forms {

// What a window's frame adds to its size: what the window manager reports, and at least the title
// bar and borders of a common one while it reports less (before the window is first mapped, or on
// a platform without decorations).
inline QSize frameAllowance(const QWidget *window)
{
    const QSize reported = window->frameGeometry().size() - window->size();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return reported;
    return reported.expandedTo(QSize(8, 34));
}

// Keeps a window whole on its screen's free area: shrunk to it when larger (never below the
// window's minimum size), then moved as little as it takes.
inline void fitOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize allowance = frameAllowance(window);
    const QSize most = room.size() - allowance;
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    const QRect frame(window->frameGeometry().topLeft(), window->size() + allowance);
    QPoint at = frame.topLeft();
    at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - frame.width())));
    at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        window->move(window->pos() + (at - frame.topLeft()));
}

}  // namespace tallix::forms

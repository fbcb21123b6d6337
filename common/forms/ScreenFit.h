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

// Moves a window as little as it takes to stand whole, with its frame, on its screen's free area;
// one larger than the area keeps its title bar on it.
inline void keepOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame(window->frameGeometry().topLeft(), window->size() + frameAllowance(window));
    // Along each side: within the room where it fits, else its top or left edge no further out.
    const auto along = [](int at, int low, int high, int size) {
        return size <= high - low + 1 ? qBound(low, at, high + 1 - size) : qMax(low, at);
    };
    const QPoint at(along(frame.x(), room.left(), room.right(), frame.width()),
        along(frame.y(), room.top(), room.bottom(), frame.height()));
    if (at != frame.topLeft())
        window->move(window->pos() + (at - frame.topLeft()));
}

// Keeps a window whole on its screen's free area: shrunk to it when larger (never below the
// window's minimum size), then moved as little as it takes.
inline void fitOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QSize most = screen->availableGeometry().size() - frameAllowance(window);
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    keepOnScreen(window);
}

}  // namespace tallix::forms

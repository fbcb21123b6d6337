#pragma once

#include <QScreen>
#include <QWidget>

namespace tallix::forms {

// Keeps a window whole on its screen's free area: shrunk to it when larger (never below the
// window's minimum size), then moved as little as it takes.
inline void fitOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize extra = window->frameGeometry().size() - window->size();
    const QSize most = room.size() - extra;
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    const QRect frame = window->frameGeometry();
    QPoint at = frame.topLeft();
    at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - frame.width())));
    at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        window->move(window->pos() + (at - frame.topLeft()));
}

}  // namespace tallix::forms

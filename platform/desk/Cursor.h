#pragma once

#include <QPoint>
#include <QRect>

namespace tallix::desk {

// The mouse cursor within our own windows. hideCursor()/showCursor() keep a display count like
// ShowCursor: the cursor shows while the count is 0 or more; each returns the new count.
int hideCursor();
int showCursor();
int cursorDisplayCount();
// Keeps the cursor within rect (screen pixels) while it moves over our windows.
void confineCursor(const QRect &rect);
void releaseCursor();
bool cursorConfined();
void setCursorPos(const QPoint &pos);

}  // namespace tallix::desk

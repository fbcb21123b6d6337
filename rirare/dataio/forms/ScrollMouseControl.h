#pragma once

#include <functional>

class QWidget;

// Mouse-wheel forwarding: while a window is hooked, every wheel turn over its watched widget is
// handed to the window's MouseWheel before the widget gets the turn as usual. One window is
// hooked at a time; its closing unhooks it.
namespace tallix::rirare {

// keys: the mouse buttons and modifier keys held; rotation: the signed wheel delta (120 a notch
// away from the user, -120 towards); x, y: the screen position.
using MouseWheelMethod = std::function<void(int keys, int rotation, int x, int y)>;

// Hooks the window: wheel turns over watched (the window itself when null) reach mouseWheel.
// Hooking while another window is hooked first unhooks that one.
void HookMouseWheel(QWidget *window, MouseWheelMethod mouseWheel, QWidget *watched = nullptr);
// Releases the hook; nothing happens without one.
void UnhookMouseWheel();
// Whether a window is hooked, and which.
bool mouseWheelHooked();
QWidget *hookedWindow();

}  // namespace tallix::rirare

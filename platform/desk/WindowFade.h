#pragma once

class QWidget;

namespace tallix::desk {

// Sets a window's opacity, 0 (clear) to 255 (opaque); values outside are taken to the nearest
// end. False when the widget is not a window.
bool setWindowAlpha(QWidget *window, int alpha);

struct FadeOptions
{
    bool showFirst = false;  // show the window before the fade
    bool noRefresh = false;  // do not repaint during and after the fade
    bool removeLayered = false;  // back to a plain opaque window when the fade ends at 255
    bool chartFade = false;  // step the opacity; otherwise jump to the end value
};

// Fades a window from one opacity to another (0 to 255) in steps of 50, pausing 5 ms after
// each step while events run.
void fadeWindow(QWidget *window, int startAlpha, int endAlpha, const FadeOptions &options);

}  // namespace tallix::desk

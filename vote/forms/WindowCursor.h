#pragma once

class QWidget;

namespace tallix::vote {

// The mouse cursor of the windows that stand over the slide show.

// Shows or hides the cursor, repeating until the display count says so.
void ShowMouseCursor();
void HideMouseCursor();

// Confines the cursor to the window's rectangle; unless keepPosition, puts it in the middle;
// then shows or hides it.
void GrabCursorOn(QWidget *window, bool keepPosition, bool show);

// Hands the cursor, centred and hidden, to the first visible window of the program other than
// the one that is leaving.
void HandCursorToFirstWindow(const QWidget *leaving);

}  // namespace tallix::vote

#pragma once

class QWidget;

namespace tallix::vote {

// The mouse cursor and the windows of the desktop around a vote.

// Shows or hides the cursor, repeating until the display count says so.
void ShowMouseCursor();
void HideMouseCursor();

// Confines the cursor to the window's rectangle; unless keepPosition, puts it in the middle;
// then shows or hides it.
void GrabCursorOn(QWidget *window, bool keepPosition, bool show);

// Hands the cursor, centred and hidden, to the first visible window of the program other than
// the one that is leaving.
void HandCursorToFirstWindow(const QWidget *leaving);

// The taskbar's minimise-all: every window on the desktop that can be minimised goes down, the
// slide show and this program's own windows stay. With undo, the windows it minimised come back.
void TrayCommand(bool undo);

// Fades every window of the program out and hides it, all but the debug window.
void HideAllForms(bool chartFade);

}  // namespace tallix::vote

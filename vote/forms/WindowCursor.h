#pragma once

#include "common/forms/PowerPointWindows.h"

class QWidget;

namespace tallix::vote {

// The mouse cursor and the windows of the desktop around a vote.

using forms::GrabCursorOn;
using forms::HideMouseCursor;
using forms::ShowMouseCursor;

// Hands the cursor, centred and hidden, to the first visible window of the program other than
// the one that is leaving.
void HandCursorToFirstWindow(const QWidget *leaving);

// The taskbar's minimise-all: every window on the desktop that can be minimised goes down, the
// slide show and this program's own windows stay. With undo, the windows it minimised come back.
void TrayCommand(bool undo);

// Fades every window of the program out and hides it, all but the debug window.
void HideAllForms(bool chartFade);

}  // namespace tallix::vote

#pragma once

class QWidget;

// Where the mouse cursor may go while the workshop's windows are open.
namespace tallix::rirare {

// Shows the cursor and lets it go anywhere.
void ReleaseCursor();

// With trapMouse (or for the votes-cast window itself) keeps the cursor inside the window, a
// little in from its top left, and hides it; otherwise releases it.
void ConfineCursorToVote(QWidget *window, bool trapMouse, bool isVotesCast = false);

// Confines the cursor for the first visible window, in the order the windows were made, other
// than the one leaving.
void ConfineCursorToFirstWindow(const QWidget *leaving, bool trapMouse);

}  // namespace tallix::rirare

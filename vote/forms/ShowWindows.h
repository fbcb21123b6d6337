#pragma once

#include "common/forms/PowerPointWindows.h"

class QWidget;

namespace tallix::vote {

// The PowerPoint windows around a vote (found by the vote's title rules): their enabling, the
// slide show's rectangle that the vote's windows are placed in, and the cursor held on a window
// or parked on the show.
class ShowWindows : public forms::PowerPointWindows
{
public:
    ShowWindows()
        : PowerPointWindows(forms::TitleRules::Vote)
    { }

    void ParkCursorOnShow() const;
    static void GrabCursor(QWidget *form);
    static void ReleaseCursor();
};

}  // namespace tallix::vote

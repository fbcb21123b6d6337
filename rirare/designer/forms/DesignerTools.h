#pragma once

#include "common/forms/ChooserPrompt.h"

#include <QPoint>

namespace tallix::rirare {

class Criteria_Master;

// The designer's finishing tools on an open window: "Save Layout" beside the picture, the
// balance keys and weights, File > Template, the scale's group arrangement (Ctrl+D, Ctrl+I), the
// text styles (font, colour, alignment with Ctrl+L, Ctrl+E, Ctrl+R), "Send To Back" and paging
// through items and pairs. Once per window, after it is made.
void installDesignerTools(Criteria_Master &window);

// The text menu (font, colour, send to back) of the title, item, prompt and balance items.
void showDesignerTextMenu(Criteria_Master &window, QPoint at);

// The designer's font dialogs: the screen's scalable fonts only, without the effects box.
FontDialogOptions designerFontDialog(const QFont &initial, QWidget *owner);

// Where the balance preview stands in the pair list; kept for the program's run.
int balancePairPosition();

}  // namespace tallix::rirare

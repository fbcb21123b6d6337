#pragma once

class QWidget;

namespace tallix::columns {

struct ColumnsState;
class FrmTChart;
class FrmLegendText;
class VoteBoxBase;
class VoteSetup;

// "Results Display" of a set-up window: starts the slide-show edit on the selected slide when no
// show runs (on the given slide in every case, when one is given), waits for the show, hides the
// caller, disables the presentation's windows, takes the show's picture and opens the results
// layout editor over it, top-most. The editor deletes itself when it closes, after showing the
// caller again.
FrmTChart *resultsDisplayButton_Click(QWidget &caller, ColumnsState &state, int slide = -1);

// "Reposition" of a set-up window: the same opening for the votes-cast position box (the make
// box of a sequence vote, else the vcast box with the count-down or votes-cast picture).
VoteBoxBase *Command2_Click(QWidget &caller, ColumnsState &state);

// "Legend Settings" for the caller's preview chart; the caller stays disabled until it closes.
FrmLegendText *showLegendSettings(QWidget &caller, ColumnsState &state);

// Binds the set-up editor's "Results &Display" and "Reposition" to the two openings above and
// lets the layout windows use its preview and its colour and font dialogs.
void installLayoutEditor(VoteSetup &setup);

}  // namespace tallix::columns

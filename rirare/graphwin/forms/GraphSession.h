#pragma once

#include <QString>

// What the three graph windows share while the workshop runs: the capture in progress, the
// automatic Store switches, the filter's run and the item the windows act on. Nothing of it is
// saved.
namespace tallix::rirare {

struct GraphSession
{
    // A Store or Print of a graph window runs: the windows keep their buttons off screen.
    bool captureInProgress = false;
    // The next automatic Store is skipped once.
    bool skipAutoCaptureOnce = false;
    // Set after every drawing of the matrix graph; the filter's sets clear it.
    bool autoStoreArmed = false;
    // The matrix filter applies its sets.
    bool filterActive = false;
    // The last option dialog was left with Cancel (the dialogs' openers set it).
    bool dialogCancelled = false;
    // The key table handled the key stroke whose character follows.
    bool keyHandled = false;
    // Where the full-screen item list was opened from: 1 the matrix graph, -1 none.
    int listOpenedFrom = -1;
    // 1 while the average graph was opened from the matrix graph.
    int averageFromRirareGraph = -1;
    // The item the graph windows act on (index into the items), and its side-list line.
    int selectedItem = -1;
    int selectedListIndex = -1;
    int editItemIndex = 0;
    // The assessment the average graph shows (1..9, 10 the computed one).
    int currentAssessment = 1;
    // A revote from a graph window runs (the revote window runs its vote only then); 1 when it
    // takes the matrix graph's selected line, 0 the average graph's.
    bool revoteInProgress = false;
    int revoteFromRirareGraph = 0;
    // The program's mode word, upper case ("DISPLAY", "TEST", ...).
    QString runMode;
    // The window that opened Preferences last.
    QString preferencesCaller;
};

}  // namespace tallix::rirare

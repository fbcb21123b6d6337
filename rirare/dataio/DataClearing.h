#pragma once

#include "rirare/results/Workshop.h"

#include <QString>

// Clearing a process's results so that its meeting can run again.
namespace tallix::rirare {

// What there is to clear.
struct ClearableData
{
    bool live = false;  // votes.rec exists
    bool postal = false;  // the process's postal file exists
};
// Looks for the results; without votes.rec the progress log goes too (tried until gone, for a
// bounded time).
ClearableData findClearableData(Workshop &workshop);

// What the presenter chose to clear.
struct ClearChoice
{
    bool live = false;
    bool postal = false;
    bool deleteGraphs = true;
    bool backup = true;
    bool activateAll = true;
};
// Clears what was chosen, each after its own questions; the items' figures are set to 0 when the
// live data were chosen, whatever the answers. The list is put back into item-number order, the
// run position and the loaded vote are reset, and the postal answers cut to their spare entry.
void clearChosenData(Workshop &workshop, const ClearChoice &choice);

// The warning under the options and whether it is shown in red.
struct ClearWarning
{
    QString text;
    bool red = false;
};
ClearWarning clearWarning(bool backup, bool deleteGraphs);

}  // namespace tallix::rirare

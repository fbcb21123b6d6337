#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

// Removing items from the list, and the checks the list makes before a run or a removal.
namespace tallix::rirare {

// Removes the item at index: later items move up with their item numbers, the identifier
// indices above the removed one close the gap, category memberships follow them, and every
// renumbered item gets its identifier anew. An index outside the list changes nothing.
void removeItem(RirareProcess &process, qsizetype index);

// True when every enabled assessment can be voted: the computed tenth and balance assessments
// always, any other with at least two scale points. With warnings, one message per failure.
bool checkValidAssessments(const RirareProcess &process, bool warnings);

// The process's own results file: its path with "rec" for "mtx", found without regard to case;
// empty for an untitled process.
QString ownResultsFile(const RirareProcess &process);

}  // namespace tallix::rirare

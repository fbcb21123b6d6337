#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

// The texts of the small notices of a run.
namespace tallix::rirare {

// "Items Not Voted On:", then one line per item selected for voting and enabled assessment it
// has no vote on, items by identifier index: "<identifier>: <text>, <a> - <assessment>".
QString itemsNotVotedText(const RirareProcess &process);

// The keys that work during a vote (with the votes-cast window open), else the identifier keys
// of the graph windows.
QString voteKeysText(bool votesCastOpen);

}  // namespace tallix::rirare

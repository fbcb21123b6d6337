#pragma once

#include <QString>

#include <functional>

namespace tallix::vote {

struct VoteDefinition;

// Shows one message to the presenter (an OK box).
using ShowMessage = std::function<void(const QString &)>;

// Reads the vote definition file into def. False only when the file does not exist (after the
// message "Could not find <path>."); short, old or damaged files are read as far as they go and
// every field keeps a usable value. voteIndex picks the chart box that receives the header's
// box; keepChartBox reads the header's box and drops it.
bool LoadVoteInfo(const QString &path, VoteDefinition &def, const ShowMessage &showMessage = {},
    int voteIndex = 0, bool keepChartBox = false);

}  // namespace tallix::vote

#pragma once

#include "zazude/ResultsReader.h"

#include <QString>

namespace tallix::zazude {

class Zazude;
class formPreviousResults;

// The chooser of earlier runs, loaded hidden on first use; one per process.
formPreviousResults *PreviousResultsForm(Zazude &zazude);
// True while the chooser stands on screen.
bool PreviousResultsShowing();

// The run listers: each lists the runs of a vote in votes.rec of the presentation folder in the
// chooser, newest first, and selects the newest. With askFlag and at least one run the chooser
// is shown top-most with the cursor held on it, and the lister waits until the presenter has
// chosen (the chooser's buttons set ZazudeRunNumber or end the program: callers check
// Zazude::ending()); otherwise ZazudeRunNumber becomes the newest run (-1 with none). Nothing
// happens without votes.rec.
// Sequence votes: one run per set of iterations.
void ListVoteRuns(Zazude &zazude, const QString &voteFile, bool askFlag);
// Ordinary votes: one run per line.
void ListVoteRunsForChart(Zazude &zazude, const QString &voteFile, bool askFlag);
// Rate votes: one run per set of rated items.
void ListVoteRunsForRating(Zazude &zazude, const QString &voteFile, bool askFlag);
// Text votes: one run per set of sub-votes.
void ListVoteRunsForText(Zazude &zazude, const QString &voteFile, bool askFlag);

// Shows a reader's messages, one box each, and ends the reshow when the reader asked for it.
// Returns whether the reader found its run (false after the end).
bool ShowReaderResult(Zazude &zazude, const ReaderResult &result);

// A reshow entry's group filter on the loaded responses, its messages shown; false when the
// reshow ended (a group's vote without results).
bool ApplyGroupFilter(Zazude &zazude, const QString &filter);

}  // namespace tallix::zazude

#pragma once

#include <QString>

namespace tallix::vote {

struct VoteRunState;

// Splits the comma-separated command line of the vote runner into the run state's command
// fields. Returns true when a field named the slide ("SLIDE" followed by its number); otherwise
// the caller takes the slide number from the running show.
bool ParseCommandLine(const QString &commandLine, VoteRunState &state);

// The full path of the vote definition: the presentation folder (a trailing "/" is added) and
// the file name of the command's vote file, "untitled.tlx" when it names none.
QString VoteFileFor(const QString &cmdVoteFile, const QString &presentationFolder);

}  // namespace tallix::vote

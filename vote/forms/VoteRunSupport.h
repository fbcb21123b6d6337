#pragma once

#include <QString>

namespace tallix::vote {

// The caption of the vote runner's messages.
inline const QString kVoteAppTitle = QStringLiteral("tallix");

// Runs n passes of the message loop.
void pumpTimes(int n);
// A file of the folder, its name compared without regard to case, exists.
bool FileIn(const QString &folder, const QString &name);
// votes.rec of the current folder holds a line of this vote.
bool HasPreviousResults(const QString &voteFile);

}  // namespace tallix::vote

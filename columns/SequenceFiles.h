#pragma once

#include <QString>
#include <QStringList>

namespace tallix::columns {

// True when the vote definition file at path is a sequence vote (the eighth item of its first
// record, the vote kind, is 2). False for a missing, unreadable or damaged file.
bool IsSequenceVoteFile(const QString &path);

// The candidates for previous winners: the sequence-vote definitions (*.tlx) of the folder in
// name order, without the vote being edited (its file name compared without regard to case).
QStringList ListPreviousWinnerFiles(const QString &presentationFolder, const QString &voteFilePath);

}  // namespace tallix::columns

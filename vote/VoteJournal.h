#pragma once

#include "common/VoteJournal.h"

namespace tallix::vote {

struct VoteRunState;

using tallix::FileSizeOrNone;
using tallix::JournalAnswer;
using tallix::JournalContents;
using tallix::JournalHeader;
using tallix::JournalPathFor;
using tallix::JournalTakesBack;
using tallix::LastAnswerPerKeypad;
using tallix::ReadJournal;
using tallix::RemoveJournalFile;
using tallix::ReplayText;
using tallix::ShowSessionId;
using tallix::VoteJournal;
namespace journal_limits = tallix::journal_limits;

// The answers of a vote-data batch as the vote stored them: keypads within the run's tables,
// each with the keypad's response time.
QList<JournalAnswer> JournalAnswersOf(const QString &batch, const VoteRunState &state);

}  // namespace tallix::vote

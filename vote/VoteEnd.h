#pragma once

#include "formats/VoteDefinition.h"

#include "vote/ResultsLines.h"

#include <QString>

namespace tallix {
class VoteStatusWriter;
}

namespace tallix::vote {
struct VoteRunState;
using tallix::VoteStatusWriter;

// The command text by which the end of the program tells the controller the vote is over.
inline const QString kEndVotingCommand = QStringLiteral("EndVote\r\nDeleteTask=Vote,Voting...");

// What the end of an ordinary chart vote does after its results are dealt with.
enum class FinishStep {
    ReturnToCaller,  // nothing saved (no answer or quit); the caller goes on
    EndProgram,  // end through EndVoting
    KeepLiveChart,  // a dynamic vote: its live chart is the result
    DrawChart,  // draw the result chart and wait on its window
};

struct FinishOutcome
{
    FinishStep step = FinishStep::ReturnToCaller;
    RecordWriteResult record;  // not saved: show record.message to the presenter
    bool recordWritten = false;
};

// The saving part of the end of an ordinary vote: the result word when nothing is saved, the
// votes.rec line otherwise, and what comes next. A line that cannot be written is reported in
// the outcome; it is never passed over as a saved vote.
FinishOutcome FinishVoteRecord(const VoteRunState &state, const formats::VoteDefinition &def,
    VoteStatusWriter &status, Clock clock = nullptr);

}  // namespace tallix::vote

/*
 * Settles how a vote ends: a cancelled or unanswered one only gets the finished word, any other
 * gets its record appended and then a next step chosen from the chart settings. The step and the
 * write result go back in one outcome for the caller to act on.
 */
#include "vote/VoteEnd.h"

#include "common/Trace.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteFiles.h"
#include "vote/VoteJournal.h"
#include "vote/VoteRunState.h"

namespace tallix::vote {

FinishOutcome FinishVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, VoteStatusWriter &status, Clock clock)
{
    FinishOutcome outcome;
    if (state.voteCancelled || !state.votesReceived) {
        status.WriteVoteStatus(result_word::VoteFinished);
        outcome.step = def.VoteKind == qint16(VoteKind::CountDown) ? FinishStep::EndProgram
                                                                   : FinishStep::ReturnToCaller;
        return outcome;
    }
    outcome.record = AppendVoteRecord(state, def, clock);
    outcome.recordWritten = true;
    trace::stamp("record_written");
    // Saved answers never come back from the journal into a later run.
    if (outcome.record.saved())
        RemoveJournalFile(JournalPathFor(state.voteFile));
    // The finished word is written here only when no chart follows; the two chart steps return
    // without writing any status.
    if (!def.ShowGraphs) {
        status.WriteVoteStatus(result_word::VoteFinished);
        outcome.step = FinishStep::EndProgram;
    } else if (def.VoteKind == qint16(VoteKind::Dynamic)) {
        outcome.step = FinishStep::KeepLiveChart;
    } else {
        outcome.step = FinishStep::DrawChart;
    }
    return outcome;
}

}  // namespace tallix::vote

#pragma once

#include <QString>

#include <functional>

namespace tallix::vote {

struct VoteDefinition;
struct VoteRunState;

// The routine that runs a vote of a given type and kind.
enum class VoteRoutine {
    None,
    StartStandardVote,
    RunCountdownVote,
    RunSequenceVote,
    RunDynamicVote,
    StartTextVote,
    RunTextCountdownVote,
    RunTextSequenceVote,
    TextPoll,  // StartTextVote for each question in turn, then the end
    StartRatingItem,
    RunRatingItemCountdown,
};

VoteRoutine VoteRoutineFor(int voteType, int voteKind, bool ratingResultShown);

// Keypads 0..keypadsHi - 1 that answered in the selection (abstain counts); receivers that do
// not keep selections apart ("TALLIX", "PRS", "PDK") are read from keypadValues.
int RecountSequenceVotes(const VoteRunState &state, int answerCount, int selection, int startFrom);

// The not-voted bookkeeping of a refresh of the votes-cast display.
struct NotVotedScan
{
    bool scanned = false;  // false: the refresh returned early
    bool closeVote = false;  // the automatic close ended the vote: call CloseVoting
    bool showNotVotedStrip = false;
};

// Counts the active keypads that have not voted, rebuilds votedKeypads and applies the
// automatic close. Without an active-keypads list every keypad of the range takes part and
// counts as voted only once it has answered.
NotVotedScan ScanNotVoted(VoteRunState &state, const VoteDefinition &def, bool forced, bool stripLoaded);

// The simulated answers of the test key: one "[k;v]," item per keypad of the range without an
// answer, values uniform over the vote's answers, then CR LF. draw gives a fraction in [0, 1).
// The caller sets randomVotesPending, hands the text in as data and then sets voteEnded.
QString GenerateRandomVotes(
    const VoteRunState &state, const VoteDefinition &def, const std::function<double()> &draw = {});

// True when the list holds at least one non-empty entry.
bool HasEntries(const QStringList &list);

}  // namespace tallix::vote

#pragma once

#include "formats/VoteDefinition.h"

#include <QString>

#include <functional>

namespace tallix::vote {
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
NotVotedScan ScanNotVoted(
    VoteRunState &state, const formats::VoteDefinition &def, bool forced, bool stripLoaded);

// The simulated answers of the test key: one "[k;v]," item per keypad of the range without an
// answer, values uniform over the vote's answers, then CR LF. draw gives a fraction in [0, 1).
// The caller sets randomVotesPending, hands the text in as data and then sets voteEnded.
QString GenerateRandomVotes(
    const VoteRunState &state, const formats::VoteDefinition &def, const std::function<double()> &draw = {});

// True when the list holds at least one non-empty entry.
bool HasEntries(const QStringList &list);

// ---- count-down -----------------------------------------------------------------------------

// Whole seconds a count-down shows after elapsedSeconds: the smallest whole number not below
// what is left (30 s shows 30 until a full second has passed).
int CountdownShownSeconds(int countdownSeconds, double elapsedSeconds);

// Full width of the count-down progress bar, in twips.
inline constexpr int kVotesRemainingBarTwips = 1800;

// Width of the count-down progress bar in twips: the keypads of the range holding a valid
// answer (1 to answerCount, or 0 when startFrom is 0) over the entries of the active list.
int CountdownBarWidth(const VoteRunState &state, const formats::VoteDefinition &def);

// ---- sequence votes -------------------------------------------------------------------------

// "1st" to "11th"; any other number gives an empty text.
QString SelectionOrdinal(int n);
// The prompt of selection n: "Please make your", a line feed, the ordinal, " selection now".
QString SelectionPrompt(int n);

// ---- keyboard voting ------------------------------------------------------------------------

// The value a typed character gives: "0" is 10; "z" is abstain when abstaining is allowed,
// else 0; any other character its code minus 48.
float KeyboardVoteValue(QChar c, bool allowAbstain);
// True when a keyboard value is taken by the vote.
bool KeyboardValueTaken(float value, const formats::VoteDefinition &def);

// Drops an immediate repetition of the key handled last (a remote that sends a key twice acts
// once); a third press acts again.
class KeyRepeatFilter
{
public:
    bool accept(int key)
    {
        if (key == m_last) {
            m_last = -1;
            return false;
        }
        m_last = key;
        return true;
    }

private:
    int m_last = 0;
};

// ---- live chart -----------------------------------------------------------------------------

// One pass of the live chart's animation towards the totals: a point at or above its total is
// set to it; a lagging point rises by step. Returns whether a point moved. step must be
// positive, so that every lagging point reaches its total in finitely many passes.
bool LiveChartPass(QList<double> &values, const QList<int> &totals, double step);
// The rise per pass: a tenth of the largest gap between a total and a point's whole value,
// at least 0.1 so the animation always ends.
double LiveChartStep(const QList<double> &values, const QList<int> &totals);

}  // namespace tallix::vote

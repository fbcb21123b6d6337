#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/store/ProgressLog.h"

#include <QString>

namespace tallix::rirare {

class StatusFileWait;

// How one pair's vote ended, as the vote options dialog left it.
struct PairVoteOutcome
{
    bool interrupted = false;  // stopped through the options dialog: nothing is stored
    bool restart = false;  // "Restart this vote"
    bool goBack = false;  // "Go back one"
    bool goTo = false;  // "Go to...": jumpTargetPair the pair index, -1 none chosen
    int jumpTargetPair = -1;
};

// What a balance run asks of the window that shows it.
class BalanceRunWindow
{
public:
    virtual ~BalanceRunWindow() = default;
    // The pair shown for its vote; the one shown last.
    virtual void showPair(int pairIndex) = 0;
    virtual int currentPairIndex() const = 0;
    // The pair's allowed keys set and sent to the controller.
    virtual void SetPCAString() = 0;
    // One pair's vote: its answers in the workshop's live votes and what the options left.
    virtual PairVoteOutcome takePairVote() = 0;
    // The window or the program closed meanwhile.
    virtual bool runClosed() const = 0;
    virtual void writeStatus(const QString &word) = 0;
};

// The run over a balance assessment's pair list: each pair shown and voted, its line stored,
// the status word read after each vote (a revote takes the pair again, "Quit ALL" ends the run),
// and the steps back and jumps the vote options ask for; then the items marked and the log.
class BalanceRun
{
public:
    enum class End { Done, QuitAll, Closed };

    BalanceRun(Workshop &workshop, StatusFileWait &status, BalanceRunWindow &window);

    // Fewer than two items selected: the presenter is told, and no pair is voted.
    bool tooFewItems(int assessmentIndex) const;
    // Every pair of the list from the first on the assessment index.
    End votePairs(int assessmentIndex);
    // One pair's vote and its line (not when interrupted); false when the window closed.
    bool votePair(int assessmentIndex, PairVoteOutcome &outcome);
    // Every selected item marked voted on the assessment (which) and no longer new, and the
    // progress log written for a titled process.
    void finish(int which, const LogPosition &position);

private:
    void storePair(int assessmentIndex);

    Workshop &m_workshop;
    StatusFileWait &m_status;
    BalanceRunWindow &m_window;
};

}  // namespace tallix::rirare

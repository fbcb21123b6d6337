#pragma once

#include "rirare/specialvotes/forms/xyVoteBalance.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"

#include <QPointer>

namespace tallix::rirare {

class VoteCounter;
class VoteSession;

// A balance pair's vote through the run's counter window and the controller link: the counter
// over the balance window, the pair's allowed keys, and the outcome the vote options leave.
class BalancePairCounter : public BalanceVoteLink
{
public:
    BalancePairCounter(RirareProcess &process, VoteData &vote, VoteRun &run, VoteSession &session, VoteCounter &counter);

    // The steps the balance window takes its pair votes through.
    void showCounter(QWidget *over, QPointF at, bool keyboard) override;
    void hideCounter() override;
    void clearKeypadVotes() override;
    bool startVote() override;
    void endVote() override;
    // Without a controller the keyboard answers.
    bool keyboardVoting() override;
    void checkNotVoted() override;
    bool voteEnded() override;
    PairVoteOutcome takeOutcome() override;
    // The allowed keys of a balance pair under way, else empty.
    QString keys() const;
    // The balance window whose pair is voted while one is; none otherwise.
    xyVoteBalance *pairWindow() const { return keys().isEmpty() ? nullptr : m_window.data(); }
    // What the vote options decide for the pair.
    PairVoteOutcome &outcome() { return m_outcome; }

private:
    RirareProcess &m_process;
    VoteData &m_vote;
    VoteRun &m_run;
    VoteSession &m_session;
    VoteCounter &m_counter;
    QPointer<xyVoteBalance> m_window;
    PairVoteOutcome m_outcome;
};

}  // namespace tallix::rirare

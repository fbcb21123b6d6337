/*
 * Takes one pair of a balance vote through the run's counter window and the vote session. The
 * state it works on is shared: the counter's keys set voteFinished, voteAborted and
 * revoteRequested, voteEnded polls the first two, and takeOutcome turns the last two into the
 * pair's result. showCounter has to come first, since it clears what the previous vote left in
 * them.
 */
#include "rirare/voterun/forms/BalancePairCounter.h"

#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/voterun/VoteCapture.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/forms/VoteCounter.h"
#include "rirare/voterun/forms/vcast.h"

#include <utility>

namespace tallix::rirare {

BalancePairCounter::BalancePairCounter(
    RirareProcess &process, VoteData &vote, VoteRun &run, VoteSession &session, VoteCounter &counter)
    : m_process(process)
    , m_vote(vote)
    , m_run(run)
    , m_session(session)
    , m_counter(counter)
{
}

void BalancePairCounter::showCounter(QWidget *over, QPointF at, bool keyboard)
{
    // Without these resets voteEnded could report the new pair as ended at once, on the flags of
    // the vote before it.
    m_vote.voteFinished = 0;
    m_process.run.voteAborted = false;
    m_run.revoteRequested = false;
    m_run.notVotedCount = 0;
    m_outcome = {};
    // Null when the window is of another kind; keys() is then empty and pairWindow() gives none.
    m_window = qobject_cast<xyVoteBalance *>(over);
    m_counter.make();
    m_counter.window()->keyboardMode = keyboard;
    m_counter.window()->SetVoteWindowImage(m_run.voteBoxPicture);
    if (over)
        m_counter.place(QRect(over->mapToGlobal(QPoint(0, 0)), over->size()), at.x(), at.y());
    m_counter.showCounting(keyboard ? QStringLiteral("K'Board") : QStringLiteral("0"));
}

QString BalancePairCounter::keys() const
{
    return m_run.voteMode == 4 && m_window ? m_window->keysText() : QString();
}

void BalancePairCounter::hideCounter()
{
    ReleaseCursor();
    m_counter.unload(m_process.run.voteAborted);
}

void BalancePairCounter::clearKeypadVotes()
{
    ClearKeypadVotes(m_vote);
}

bool BalancePairCounter::startVote()
{
    // The controller's range takes every key up to "0" (10); the allowed keys filter the rest.
    const qint16 options = std::exchange(m_vote.optionsCount, qint16(10 - m_vote.startFromValue + 1));
    // The wider count stands for this call only: from a start value of 1 it is 10, from 0 it is
    // 11. The pair's own count is put back whether or not the vote started.
    const bool started = m_session.startVote();
    m_vote.optionsCount = options;
    return started;
}

void BalancePairCounter::endVote()
{
    m_session.endVote();
}

bool BalancePairCounter::keyboardVoting()
{
    return m_session.keyboardBase();
}

void BalancePairCounter::checkNotVoted()
{
    m_counter.checkNotVoted(m_run, false);
}

bool BalancePairCounter::voteEnded()
{
    // Not while the vote options are up: they decide whether the vote goes on.
    return !m_session.quitOpen() && (m_vote.voteFinished == 1 || m_process.run.voteAborted);
}

PairVoteOutcome BalancePairCounter::takeOutcome()
{
    PairVoteOutcome outcome = std::exchange(m_outcome, PairVoteOutcome{});
    // These two fields come from the run's flags, over whatever the outcome held. A revote by key
    // sets both flags, so it reads as interrupted and restart. The revote flag is cleared as it is
    // taken; voteAborted is only read.
    outcome.interrupted = m_process.run.voteAborted;
    outcome.restart = std::exchange(m_run.revoteRequested, false);
    m_window = nullptr;
    return outcome;
}

}  // namespace tallix::rirare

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
    m_vote.voteFinished = 0;
    m_process.run.voteAborted = false;
    m_run.revoteRequested = false;
    m_run.notVotedCount = 0;
    m_outcome = {};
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

BalanceVoteLink BalancePairCounter::link()
{
    BalanceVoteLink link;
    link.showCounter = [this](QWidget *over, QPointF at, bool keyboard) { showCounter(over, at, keyboard); };
    link.hideCounter = [this] {
        ReleaseCursor();
        m_counter.unload(m_process.run.voteAborted);
    };
    link.clearKeypadVotes = [this] { ClearKeypadVotes(m_vote); };
    link.startVote = [this] {
        // The controller's range takes every key up to "0" (10); the allowed keys filter the rest.
        const qint16 options = std::exchange(m_vote.optionsCount, qint16(10 - m_vote.startFromValue + 1));
        const bool started = m_session.startVote();
        m_vote.optionsCount = options;
        return started;
    };
    link.endVote = [this] { m_session.endVote(); };
    // Without a controller the keyboard answers.
    link.keyboardVoting = [this] { return m_session.keyboardBase(); };
    link.checkNotVoted = [this] { m_counter.checkNotVoted(m_run, false); };
    // Not while the vote options are up: they decide whether the vote goes on.
    link.voteEnded = [this] {
        return !m_session.quitOpen() && (m_vote.voteFinished == 1 || m_process.run.voteAborted);
    };
    link.takeOutcome = [this] {
        PairVoteOutcome outcome = std::exchange(m_outcome, PairVoteOutcome{});
        outcome.interrupted = m_process.run.voteAborted;
        outcome.restart = std::exchange(m_run.revoteRequested, false);
        m_window = nullptr;
        return outcome;
    };
    return link;
}

}  // namespace tallix::rirare

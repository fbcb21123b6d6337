#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/chainpollPopup.h"

#include <QPointer>

#include <functional>
#include <utility>

class QDialog;

namespace tallix::rirare {

class VoteCounter;
class VoteSession;
class xyVoteBalance;
struct PairVoteOutcome;
struct RunContext;

// What the presenter's quit key offers while a vote collects: in a series the series pop-up
// (the vote goes on collecting while it is up), else the vote options, which decide how the vote
// ends, and for a balance pair where the balance run goes next.
class VoteQuitChoices : private SeriesPopupHost
{
public:
    // openedDialog: the window's, told of each box the choices open.
    VoteQuitChoices(RirareProcess &process, VoteData &vote, VoteRun &run, const RunContext &context,
        VoteSession &session, VoteCounter &counter, const std::function<void(QDialog *)> &openedDialog);
    ~VoteQuitChoices();
    VoteQuitChoices(const VoteQuitChoices &) = delete;
    VoteQuitChoices &operator=(const VoteQuitChoices &) = delete;

    // The choices over the window; balanceWindow: the balance window whose pair is voted, whose
    // outcome the options fill.
    void offer(QWidget *window, xyVoteBalance *balanceWindow, PairVoteOutcome &balanceOutcome);

    chainpollPopup *seriesPopup() const { return m_series; }
    // The series pop-up's restart: the run ends and starts anew.
    bool takeRestart() { return std::exchange(m_restartRequested, false); }
    bool restartRequested() const { return m_restartRequested; }

private:
    void offerSeries();
    void makeSeriesPopup();
    void endSeriesVote() override;
    void leaveWith(const QString &word) override;
    void continueVoting() override;
    void restartRun() override;
    void confineCursor(QWidget *window) override;

    RirareProcess &m_process;
    VoteData &m_vote;
    VoteRun &m_run;
    const RunContext &m_context;
    VoteSession &m_session;
    VoteCounter &m_counter;
    const std::function<void(QDialog *)> &m_openedDialog;
    QPointer<chainpollPopup> m_series;
    bool m_restartRequested = false;
};

}  // namespace tallix::rirare

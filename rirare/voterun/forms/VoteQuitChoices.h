#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/xyVoteQuitOptions.h"

#include <QPointer>

#include <utility>

namespace tallix::rirare {

class VoteCounter;
class VoteSession;
class xyVoteBalance;
struct PairVoteOutcome;
class RuntimeHost;

// What the presenter's quit key offers while a vote collects: in a series the series pop-up
// (the vote goes on collecting while it is up), else the vote options, which decide how the vote
// ends, and for a balance pair where the balance run goes next.
class VoteQuitChoices : private SeriesPopupHost, private QuitOptionsHost
{
public:
    VoteQuitChoices(RirareProcess &process, VoteData &vote, VoteRun &run, RuntimeHost &host, VoteSession &session,
        VoteCounter &counter);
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
    void quitAllVotes() override;
    void centreOverShow(QWidget *dialog) override;

    RirareProcess &m_process;
    VoteData &m_vote;
    VoteRun &m_run;
    RuntimeHost &m_host;
    VoteSession &m_session;
    VoteCounter &m_counter;
    QPointer<chainpollPopup> m_series;
    bool m_restartRequested = false;
};

}  // namespace tallix::rirare

#pragma once

namespace tallix::vote {

class VoteRun;

// The count-down vote: collects until its time is up (or the presenter ends it), the clock on
// the votes-cast window, and the start of a count-down that waits for the presenter.
class CountdownVote
{
public:
    explicit CountdownVote(VoteRun &run);

    void Run();
    // The clock's tick.
    void tmr_cDownTimer_Timer();
    // The count-down waits for the presenter's first key or click.
    bool Paused() const;
    void StartPaused();

private:
    VoteRun &m_run;
};

}  // namespace tallix::vote

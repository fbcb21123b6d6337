#pragma once

namespace tallix::vote {

class VoteRun;

// The dynamic vote: a live chart that grows towards the totals while the answers come in.
class DynamicVote
{
public:
    explicit DynamicVote(VoteRun &run);

    void Run();
    // Brings the live chart up to the current totals.
    void UpdateLiveChart();

private:
    VoteRun &m_run;
};

}  // namespace tallix::vote

#pragma once

namespace tallix::vote {

class VoteRun;

// The sequence vote: one selection after another, each collected on its own, then the lines of
// every selection and the chart; a series vote then decides its winners on that chart.
class SequenceVote
{
public:
    explicit SequenceVote(VoteRun &run);

    void Run();
    // After a series vote's chart: its winners go to PreviousWinners.txt.
    void DecideSeriesWinnersOnChart();

private:
    VoteRun &m_run;
};

}  // namespace tallix::vote

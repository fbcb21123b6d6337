#pragma once

#include "formats/VoteDefinition.h"

namespace tallix::charts {
class ChartWindow;
}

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
    // The by-option chart's legend names the iterations.
    static void NameIterations(charts::ChartWindow &form, const formats::VoteDefinition &def);

private:
    // The summary, by-option and per-iteration charts of the selections on the result window.
    bool DrawIterationCharts();

    VoteRun &m_run;
};

}  // namespace tallix::vote

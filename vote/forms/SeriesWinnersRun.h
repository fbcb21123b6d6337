#pragma once

#include "formats/VoteDefinition.h"

#include <QList>

#include <functional>

namespace tallix::charts {
class ChartWindow;
}

namespace tallix::vote {

class comms;
struct VoteRunState;

// What the winner steps ask of the result chart window.
struct SeriesWinnerHooks
{
    std::function<void()> externalRestart;  // the chart window restarts the vote
    std::function<void()> stopKeepFocus;  // the chart window lets a warning take the focus
};

// After a sequence vote with the previous-winners option: decides the winners from the
// summary's point values (position = answer value) and records them in PreviousWinners.txt
// beside the vote file. No votes, or ties beyond the asked count, offer a restart.
void DecideSeriesWinners(VoteRunState &state, const formats::VoteDefinition &def,
    const QList<double> &summaryPoints, const SeriesWinnerHooks &hooks);

// Before a sequence vote with the previous-winners option: marks the earlier winners on the
// slide on show (deleted or coloured), sends the allowed keys through the link and cuts the
// number of selections to the keys left.
void UsePreviousWinners(VoteRunState &state, formats::VoteDefinition &def, comms *link);

// The point values of the summary series (the first series of chart 0) of a result chart.
QList<double> SummaryPoints(charts::ChartWindow &window);

}  // namespace tallix::vote

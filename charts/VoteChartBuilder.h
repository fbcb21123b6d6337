#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

namespace tallix::charts {

// How a caller wants one vote's chart built.
struct VoteChartFlags
{
    int seriesCount = 1;  // the iteration count for the two-chart sequence form
    bool withSecondChart = false;
    bool preview = false;  // sample counts, a bordered window, the cursor left alone
    bool keepKeypadSelection = false;
    bool layoutView = false;  // a layout view places the chart: no fading, sizing or showing
    bool keepCounts = false;
    bool forPicture = false;
    bool fixedValueScale = false;
    bool fadeIn = true;
};

// Draws the result chart of one vote on the window's charts.
void BuildVoteChart(ChartData data, ChartWindow &window, const VoteChartFlags &flags);

// Draws a sequence vote: chart 0 the summed counts, chart 1 one series per iteration, charts
// 2 to N + 1 one chart per iteration; displayMode 0, 1 or 2 shows the first, second or the rest.
void BuildMultiSeriesChart(ChartData data, ChartWindow &window, int displayMode, int iterationCount,
    bool preview, bool keepKeypadSelection, bool forPicture);
// The by-option view (chart 1) names its series after the iterations in their colours, in a
// legend below it when there is more than one.
void NameIterations(ChartWindow &window, const formats::VoteDefinition &def);

// Adds the series of the vote's chart kind to a chart, with outline, fill, bar size and depth
// and bar style set; false for a vote type that has no series. Columns take the fill style only
// when fillColumns is set. A depth entry of 0 keeps the default depth unless zeroDepth is set.
bool addVoteSeries(ChartData data, chart::TChart &chart, int chartNumber, bool applyBarSize, bool fillColumns,
    bool zeroDepth = false);

// The marks of one series: font (in markColour), shadow, style by the definition's marks style.
void styleSeriesMarks(ChartData data, chart::ChartSeries &series, chart::OleColor markColour);

// The panel margins of the vote type (and the back wall of the flat column and bar types).
void applyTypeMargins(const formats::VoteDefinition &def, chart::TChart &chart, bool setTop);

// The left margin as wide as the right one, so that a chart without a stored place stands in the
// middle of its window.
void balanceSideMargins(chart::TChart &chart);

// The text of the abstain annotation.
QString abstainText(int count);

}  // namespace tallix::charts

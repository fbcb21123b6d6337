#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

#include <QString>

namespace tallix::charts {

// How a caller wants one rank item built.
struct RankChartFlags
{
    bool show = false;  // make the item chart visible once built
    bool preview = false;  // 50 keypads of random ratings; the average shows the item number
    bool keepKeypadSelection = false;  // the caller chose the keypads; the window is not shown
    bool hidden = false;  // drawn for a picture: nothing is shown
};

// Rank vote: builds item chart `item` (1, 2, ... in order) as one horizontal bar of the item's
// average rating, and adds the item's distribution as series item - 1 of chart 0 (inactive).
void BuildRankChart(ChartData data, ChartWindow &window, int item, const RankChartFlags &flags);

// Rank vote: from the item charts, item n's distribution on chart 0 alone; from chart 0, the
// item charts again. 26 stands for every item; 0 selects none. startedFile is the file the
// program was started with (the item marker is placed for a vote definition).
void ToggleChartSeries(ChartData data, ChartWindow &window, int n, bool noMarker, bool fromZazude,
    const QString &startedFile = QString());

// The legend settings (of the vote's reshow entry when fromEntry) on a chart's legend.
void ApplyLegendSettings(ChartData data, ChartWindow &window, int chartIndex, int voteIndex, bool fromEntry);

// The default place of item chart `item` of `items` in a window of the given size (pixels).
QRect defaultRankItemRect(int item, int items, const QSize &window);

}  // namespace tallix::charts

#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/HistoricSeries.h"

#include <QList>

namespace tallix::charts {

// Stacks series `series` of chart 0 when the vote is drawn in columns or bars; other kinds are
// left alone.
void StackSeries(const formats::VoteDefinition &def, ChartWindow &window, int series);

// A stacked chart is complete: its first series stacks too and the marks find their places.
void FinishStackedChart(ChartData data, ChartWindow &window);

// Adds the earlier runs of a vote's first `count` sources to chart 0, each in its own colour and
// titled with its legend text, stacked when stacking is 1 (the live series too, once done);
// sources without a vote or whose run is not found are passed over, and the responses in
// memory stay as they were.
void AddSourceSeries(ChartData data, ChartWindow &window, const QList<formats::HistoricSource> &sources,
    int count, int stacking, const HistoricFlags &flags, const RunLoader &loader);

// Adds the responses in memory (one more vote of a reshow drawn on one chart) as series `entry`
// of chart 0: in the vote's own first colour unless an earlier series has it (usedColours), then
// in the palette's colour for that entry; stacked when asked. Returns the series' index, -1 when
// none was added.
int AddOneChartSeries(ChartData data, ChartWindow &window, int entry, const HistoricFlags &flags, bool stacked,
    QList<qint32> &usedColours);

}  // namespace tallix::charts

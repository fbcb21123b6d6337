#pragma once

// The charts of the layout windows: a vote read from the presentation folder and drawn with
// sample counts into its window (or as one series of the one chart), historic runs beside it.

#include "platform/chart/TChart.h"
#include "zazude/ZazudeState.h"

#include <QString>
#include <QStringList>

namespace tallix::zazude {

class FormTChartSetup;

// Reads the vote file `name` (".tlx" added) of the presentation folder into the vote definition;
// a name that would leave the folder is refused. Failures are shown.
bool readLayoutVote(ZazudeState &st, const QString &name, bool keepSlot);

// Stacks series `seriesIndex` of the chart when the vote type draws columns or bars.
void stackLayoutSeries(chart::TChart &chart, int seriesIndex, int voteType);

// Vote i of the reshow drawn into `target` (window 0 on one chart), its chart kind named in the
// target's chart-type labels. `usedColours` gathers the colours given so far.
void buildLayoutVoteCharts(ZazudeState &st, int i, FormTChartSetup &target, QStringList &usedColours);

}  // namespace tallix::zazude

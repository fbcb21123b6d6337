#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

#include <functional>

namespace tallix::charts {

// How a caller wants a text vote drawn.
struct TextChartFlags
{
    bool preview = false;  // placeholder texts (a1, b1, ...) on a chart 4 by 22 pixels smaller
    bool keepKeypadSelection = false;  // the caller loaded and chose the responses
    bool sampleLayout
        = false;  // random places and numbers; the window is neither faded nor given a background
    bool forPicture = false;  // for a pasted picture: no background, no fade-in
};

// Text vote: one annotation per sub-vote and answer on chart 0 (tool i * n + j), showing the
// answer's count and/or percentage at its stored place, in the vote's font and shadow.
void BuildTextChart(ChartData data, ChartWindow &window, const TextChartFlags &flags);

// A text vote of several sub-votes: loadSet(s) loads sub-vote s (from 0) into the run, then the
// chart is built from it. Each build writes every set's texts from the sub-vote just loaded, so
// each set's texts are taken from its own build and put back at the end. False when a sub-vote
// could not be loaded (the sets before it stand).
bool BuildTextChartSets(ChartData data, ChartWindow &window, const TextChartFlags &flags, int sets,
    const std::function<bool(int set)> &loadSet);

// The pixel place of a stored text position on a window of the given pixel size: (0, y) is
// the default place of answer j, a pair of at least 1 is pixels, anything else ratios of the
// window's size in twips.
QPointF textPosition(const std::array<double, 2> &stored, int answer, const QSize &window);

// After the chart changed size, a sample text (the first texts tools) that now covers one before
// it is placed again.
void keepSampleTextsApart(chart::TChart &c, int texts);

// The text of one answer by the marks style ("" for an unknown style).
QString textVoteText(int marksStyle, int count, int total);

}  // namespace tallix::charts

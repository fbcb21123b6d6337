#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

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

// The pixel place of a stored text position on a window of the given pixel size: (0, y) is
// the default place of answer j, a pair of at least 1 is pixels, anything else ratios of the
// window's size in twips.
QPointF textPosition(const std::array<double, 2> &stored, int answer, const QSize &window);

// The text of one answer by the marks style ("" for an unknown style).
QString textVoteText(int marksStyle, int count, int total);

}  // namespace tallix::charts

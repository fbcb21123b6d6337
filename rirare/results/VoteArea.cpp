#include "rirare/results/VoteArea.h"

#include <cmath>

namespace tallix::rirare {

void placeVoteArea(RirareProcess &process, double widthTwips, double heightTwips)
{
    const double w = std::trunc(widthTwips);
    const double h = std::trunc(heightTwips);
    const auto place = [](float &value, double size) {
        if (value <= 1)
            value = float(value * size);
    };
    place(process.chartAreaLeft, w);
    place(process.chartAreaWidth, w);
    place(process.chartAreaTop, h);
    place(process.chartAreaHeight, h);
}

}  // namespace tallix::rirare

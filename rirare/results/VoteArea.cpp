/*
 * Scales chart-area values of the process that are still fractions up to the reference size, in
 * place.
 */
#include "rirare/results/VoteArea.h"

#include <cmath>

namespace tallix::rirare {

void placeVoteArea(RirareProcess &process, const ReferenceSize &size)
{
    // Decimals of the size are dropped before scaling, so 0.5 of a width of 9600.7 gives 4800, not
    // 4800.35.
    const double w = std::trunc(size.width);
    const double h = std::trunc(size.height);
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

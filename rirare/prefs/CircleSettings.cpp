/*
 * Copies one circle's settings out of the process for editing and writes them back, turning the
 * stored pair 9 into option 0 and back again.
 */
#include "rirare/prefs/CircleSettings.h"

namespace tallix::rirare {

int pairOptionOf(qint16 plotPair)
{
    return plotPair >= 1 && plotPair <= 4 ? plotPair : 0;
}

CircleSettings loadCircleSettings(const RirareProcess &process, int circle)
{
    CircleSettings s;
    s.circle = qBound(0, circle, 1);
    const size_t c = size_t(s.circle);
    s.legendTitle = process.cofILegendTitle;
    for (int j = 0; j < 2; ++j)
        s.sizes[size_t(j)] = qBound(kCircleSizeMin, int(process.cofISizes[size_t(j)][c]), kCircleSizeMax);
    // Options 0 and 1 are always enabled. A count of 2 enables options 2 and 3 but not 4; a count
    // outside 0 to 3 leaves all enabled.
    const int pairs = process.averagePairs;
    if (pairs >= 0 && pairs <= 3) {
        for (int k = 2; k <= 4; ++k)
            s.optionEnabled[size_t(k)] = pairs >= k - 1;
    }
    s.descriptions = process.cofIDescriptions;
    // Must follow the descriptions, because picking an option copies its text from them.
    pickPairOption(s, pairOptionOf(process.cofIPair[c]));
    s.autoShow = process.cofIAuto[c] != 0;
    s.autoShowLegend = process.cofILegendAuto[c] != 0;
    s.fixedSize = process.cofIFixedSize[c] != 0;
    return s;
}

void pickPairOption(CircleSettings &settings, int option)
{
    settings.pairOption = qBound(0, option, 4);
    settings.description = settings.descriptions[size_t(settings.pairOption)];
}

void storeCircleSettings(const CircleSettings &s, RirareProcess &process)
{
    const size_t c = size_t(s.circle);
    process.cofIPair[c] = s.pairOption == 0 ? 9 : qint16(s.pairOption);
    // Text is stored for the selected option alone; the other descriptions in the process stay as
    // they are.
    process.cofIDescriptions[size_t(s.pairOption)] = s.description;
    process.cofILegendTitle = s.legendTitle;
    process.cofISizes[0][c] = qint16(s.sizes[0]);
    process.cofISizes[1][c] = qint16(s.sizes[1]);
    process.cofIAuto[c] = s.autoShow ? 1 : 0;
    process.cofIFixedSize[c] = s.fixedSize ? 1 : 0;
    process.cofILegendAuto[c] = s.autoShowLegend ? 1 : 0;
}

}  // namespace tallix::rirare

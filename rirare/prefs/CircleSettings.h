#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

// The settings of one circle of influence as its window holds them. The pair descriptions and
// the legend title are shared by both circles.
namespace tallix::rirare {

inline constexpr int kCircleSizeMin = 16;
inline constexpr int kCircleSizeMax = 100;
inline constexpr int kCircleSizeTwips = 25;  // diameter per size unit

struct CircleSettings
{
    int circle = 0;  // 0 first, 1 second
    QString legendTitle;
    std::array<int, 2> sizes{};  // low scores, high scores
    int pairOption = 0;  // 0 "None", 1..4 the pair
    std::array<bool, 5> optionEnabled{true, true, true, true, true};
    std::array<QString, 5> descriptions;  // the stored ones, shown when an option is picked
    QString description;  // the box: the text stored under the option selected at OK
    bool autoShow = false;
    bool autoShowLegend = false;
    bool fixedSize = false;
};

// The option a stored plot pair selects: 1..4 that pair; 9, 0 and any value naming no option
// "None".
int pairOptionOf(qint16 plotPair);

CircleSettings loadCircleSettings(const RirareProcess &process, int circle);
// An option picked: its stored description shows, whatever was typed for another.
void pickPairOption(CircleSettings &settings, int option);
void storeCircleSettings(const CircleSettings &settings, RirareProcess &process);

}  // namespace tallix::rirare

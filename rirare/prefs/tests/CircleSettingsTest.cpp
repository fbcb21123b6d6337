/*
 * Loads the settings of one circle from a process, edits them and stores them back, checking both
 * ends. The second argument of loadCircleSettings() picks circle 0 or 1. Plot pair and sizes
 * belong to one circle, while descriptions and the legend title are common to both.
 */
#include "rirare/prefs/CircleSettings.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::samplePreferencesProcess;

TEST(CircleSettings, StoredPlotPairSelectsItsOption)
{
    // Stored 1 to 4 select the option of that number; other values load as option 0. Storing
    // option 0 writes 9, so a stored 0, 5 or 200 comes back as 9.
    const std::pair<qint16, int> cases[] = {{9, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 0}, {-3, 0}, {200, 0}};
    for (const auto &[stored, option] : cases) {
        RirareProcess p = samplePreferencesProcess();
        p.cofIPair[1] = stored;
        const CircleSettings s = loadCircleSettings(p, 1);
        EXPECT_EQ(s.pairOption, option) << stored;
        storeCircleSettings(s, p);
        EXPECT_EQ(p.cofIPair[1], option == 0 ? 9 : option) << stored;
    }
}

TEST(CircleSettings, OnePairOfAveragesStillKeepsAStoredThirdPair)
{
    RirareProcess p = samplePreferencesProcess();
    p.averagePairs = 0;
    p.cofIPair[0] = 3;
    const CircleSettings s = loadCircleSettings(p, 0);
    // Only options 0 and 1 are enabled here, yet the stored pair 3 stays selected and survives the
    // store.
    EXPECT_EQ(s.optionEnabled, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(s.pairOption, 3);
    storeCircleSettings(s, p);
    EXPECT_EQ(p.cofIPair[0], 3);
}

TEST(CircleSettings, DescriptionsAndTitleAreSharedByBothCircles)
{
    RirareProcess p = samplePreferencesProcess();
    p.cofIPair = {2, 2};
    CircleSettings first = loadCircleSettings(p, 0);
    EXPECT_EQ(first.description, QStringLiteral("Pair 2"));
    first.description = QStringLiteral("Cost against time");
    first.legendTitle = QStringLiteral("Circles");
    storeCircleSettings(first, p);
    const CircleSettings second = loadCircleSettings(p, 1);
    EXPECT_EQ(second.description, QStringLiteral("Cost against time"));
    EXPECT_EQ(second.legendTitle, QStringLiteral("Circles"));
}

TEST(CircleSettings, PickingAnOptionShowsItsStoredDescriptionAndDropsTyping)
{
    RirareProcess p = samplePreferencesProcess();
    p.cofIPair[0] = 1;
    CircleSettings s = loadCircleSettings(p, 0);
    s.description = QStringLiteral("typed");
    // Leaving option 1 and returning reloads its stored text, so "typed" is lost.
    pickPairOption(s, 2);
    pickPairOption(s, 1);
    EXPECT_EQ(s.description, QStringLiteral("Pair 1"));
    pickPairOption(s, 0);
    s.description = QStringLiteral("Not plotted");
    storeCircleSettings(s, p);
    EXPECT_EQ(p.cofIDescriptions[0], QStringLiteral("Not plotted"));
    EXPECT_EQ(p.cofIPair[0], 9);
}

TEST(CircleSettings, SizesAreKeptAsGivenAndStoredOnesOutsideTheSlidersClamped)
{
    RirareProcess p = samplePreferencesProcess();
    CircleSettings s = loadCircleSettings(p, 1);
    EXPECT_EQ(s.sizes, (std::array<int, 2>{16, 50}));
    s.sizes = {60, 20};
    s.fixedSize = true;
    storeCircleSettings(s, p);
    // The first index picks the size, the second the circle. The sizes 60 and 20 are not put in
    // order.
    EXPECT_EQ(p.cofISizes[0][1], 60);
    EXPECT_EQ(p.cofISizes[1][1], 20);
    EXPECT_EQ(p.cofIFixedSize[1], 1);
    EXPECT_EQ(p.cofISizes[0][0], 16);  // the other circle untouched

    p.cofISizes[0][0] = 0;
    p.cofISizes[1][0] = 500;
    const CircleSettings clamped = loadCircleSettings(p, 0);
    // On loading, 0 is raised to 16 and 500 lowered to 100.
    EXPECT_EQ(clamped.sizes, (std::array<int, 2>{16, 100}));
}

}  // namespace
}  // namespace tallix::rirare

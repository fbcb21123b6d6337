/*
 * Checks how the darker top and side colours are worked out from a bar's front colour, and how
 * setting one bar, all bars or the defaults changes the three colour tables of a process.
 */
#include "rirare/prefs/BarColours.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Packs red into the lowest byte, then green, then blue: rgb(1, 2, 3) is 1 + 512 + 196608 =
// 197121.
qint32 rgb(int r, int g, int b)
{
    return qint32(r + 256 * g + 65536 * b);
}

TEST(BarColours, ShadesTakeFromEachPartNoneBelowZero)
{
    // The top loses 35 from each part and the side 70, stopping at 0: 200 becomes 165 and 130.
    EXPECT_EQ(topShadeOf(rgb(20, 200, 40)), rgb(0, 165, 5));
    EXPECT_EQ(sideShadeOf(rgb(20, 200, 40)), rgb(0, 130, 0));
    // A small blue part stays apart from green.
    EXPECT_EQ(topShadeOf(rgb(255, 128, 10)), rgb(220, 93, 0));
    // The built-in table follows the rule.
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(topShadeOf(defaultColumnColours(0)[size_t(k)]), defaultColumnColours(1)[size_t(k)]) << k;
        EXPECT_EQ(sideShadeOf(defaultColumnColours(0)[size_t(k)]), defaultColumnColours(2)[size_t(k)]) << k;
    }
}

TEST(BarColours, AllThenDefaultGivesEveryBarItsBuiltInColourBack)
{
    RirareProcess p = testing::samplePreferencesProcess();
    p.graphFontName = QStringLiteral("Courier");
    setAllBarColours(p, rgb(100, 100, 100));
    EXPECT_EQ(p.columnColours[10], rgb(100, 100, 100));
    EXPECT_EQ(p.columnSideColours[0], rgb(30, 30, 30));
    setBarColour(p, 3, rgb(1, 2, 3));
    // Parts 1, 2 and 3 are all below 35, so the top turns black.
    EXPECT_EQ(p.columnTopColours[3], 0);
    setBarColour(p, 11, rgb(1, 2, 3));  // no such bar
    setDefaultBarColours(p);
    EXPECT_EQ(p.columnColours, defaultColumnColours(0));
    EXPECT_EQ(p.columnSideColours, defaultColumnColours(2));
    EXPECT_EQ(p.graphFontName, QStringLiteral("Courier"));
}

}  // namespace
}  // namespace tallix::rirare

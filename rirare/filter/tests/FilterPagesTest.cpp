/*
 * Checks what the filter pages derive from a process: the captions of the plotted pairs, the zones
 * found in the overlay grid and the frames for the circles. Each test starts from a fresh fixture
 * process, changes it step by step and asks again, so later expectations build on settings made
 * earlier in the same test.
 */
#include "rirare/filter/FilterPages.h"
#include "rirare/filter/tests/FilterFixture.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::filterProcess;

TEST(FilterPages, PairCaptionsNeedTwoAssessments)
{
    RirareProcess p = filterProcess();
    // Slots are read two at a time, so the third pair is 42 and 4; one unusable number is enough
    // to leave the whole caption empty.
    p.plotPairs = {1, 2, -1, 3, 42, 4, 10, 9, -1};
    p.assessmentNames[9] = QStringLiteral("Combined");
    EXPECT_EQ(filterPairCaption(p, 0), QStringLiteral("Pair 1: Likelihood\\\r\nImpact"));
    EXPECT_EQ(filterPairCaption(p, 1), QString());
    EXPECT_EQ(filterPairCaption(p, 2), QString());  // no assessment number
    EXPECT_EQ(filterPairCaption(p, 3), QStringLiteral("Pair 4: Combined\\\r\nValue"));
}

// Gives scale points to the first two assessments alone; in mode 1, six points each bound five
// cells a side.
RirareProcess gridProcess(int points, qint16 scaleMode)
{
    RirareProcess p = filterProcess();
    p.scaleMode = scaleMode;
    for (int a = 0; a < 2; ++a)
        for (int i = 0; i < points; ++i)
            p.scaleTexts[size_t(a)].append(QString::number(i + 1));
    return p;
}

TEST(FilterPages, ZonesAreTheDistinctCellsOfTheGrid)
{
    RirareProcess p = gridProcess(6, 1);  // 5 x 5 cells
    EXPECT_TRUE(filterZones(p).isEmpty());  // all untouched

    p.overlays[0].text = QStringLiteral("Low");
    p.overlays[0].fillColour = 65280;
    // Two cells alike in text and colour must come back as one zone, which keeps the count at
    // four.
    for (int i : {1, 2}) {
        p.overlays[size_t(i)].text = QStringLiteral("High");
        p.overlays[size_t(i)].fillColour = 255;
    }
    p.overlays[3].fillColour = 16711680;  // untitled: a zone by its colour
    p.overlays[3].fillStyle = 0;
    p.overlays[4].text = QStringLiteral("Own caption");  // the untouched colour: no zone
    const QList<OverlayText> zones = filterZones(p);
    ASSERT_EQ(zones.size(), 4);
    EXPECT_EQ(zones[0].text, QStringLiteral("Overlay text"));  // the seeding cell
    EXPECT_EQ(zones[1].text, QStringLiteral("Low"));
    EXPECT_EQ(zones[2].text, QStringLiteral("High"));
    EXPECT_EQ(zones[3].fillColour, 16711680);

    // A grid past the overlay table, or an assessment without points, shows no zones.
    RirareProcess big = gridProcess(12, 2);
    // A changed cell makes sure the empty result comes from the grid's size, not from untouched
    // overlays.
    big.overlays[0].text = QStringLiteral("Low");
    EXPECT_TRUE(filterZones(big).isEmpty());
    p.scaleTexts[1].clear();
    EXPECT_TRUE(filterZones(p).isEmpty());
}

TEST(FilterPages, CircleFramesFollowTheirPairBox)
{
    RirareProcess p = filterProcess();
    // The assessment counts from 0 and the pair from 1: Cost is index 2 and goes with pair 3,
    // whose tick is also at index 2. The second circle's 9s mean none, whatever is ticked.
    p.cofIAssessment = {2, 9};
    p.cofIPair = {3, 9};
    p.assessments[2].bands[3].label = QStringLiteral("Low");
    EXPECT_FALSE(filterCircleFrame(p, 0, {true, true, false, false}).active);
    EXPECT_FALSE(filterCircleFrame(p, 1, {true, true, true, true}).active);
    CircleFrame frame = filterCircleFrame(p, 0, {false, false, true, false});
    EXPECT_TRUE(frame.active);
    EXPECT_EQ(frame.label, QStringLiteral("Currently plotting with: Pair 3\r\nUsing: Cost"));
    EXPECT_EQ(frame.levels, 3);
    p.colourBanding[2] = 2;  // anything but 0 means four bands
    frame = filterCircleFrame(p, 0, {false, false, true, false});
    EXPECT_EQ(frame.levels, 4);
    EXPECT_EQ(frame.captions[3], QStringLiteral("Low"));
    p.cofIPair = {7, 9};  // a pair out of range is not drawn
    EXPECT_FALSE(filterCircleFrame(p, 0, {true, true, true, true}).active);
}

}  // namespace
}  // namespace tallix::rirare

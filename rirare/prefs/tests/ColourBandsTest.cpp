/*
 * Checks the rows that edit the colour bands of an assessment: their slider positions, range
 * labels, colours and what they store. Positions are tenths of a scale point, so 25 means 2.5.
 * Rows are built from a process, changed through setPosition(), setLegend() or flip(), and reach
 * the process again only through storeInto() or storeIntoAll(). Three or four bands can be in use,
 * but the fourth row exists and is stored in both cases.
 */
#include "rirare/prefs/ColourBands.h"
#include "rirare/prefs/tests/PrefsFixtures.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::samplePreferencesProcess;

// Assessment 1 on a five-point scale from 1 with the given upper limits (three or four bands).
RirareProcess withBands(std::vector<float> highs)
{
    RirareProcess p = samplePreferencesProcess();
    // Four limits switch the assessment to four bands, other counts to three.
    p.colourBanding[0] = highs.size() == 4 ? 1 : 0;
    for (size_t i = 0; i < highs.size(); ++i)
        p.assessments[0].bands[i].high = highs[i];
    return p;
}

QStringList labels(const ColourBandRows &rows)
{
    QStringList out;
    for (int i = 0; i < rows.rowsInUse(); ++i)
        out << rows.rangeLabel(i);
    return out;
}

// Reads all four rows, including the fourth when only three are in use.
std::vector<int> positions(const ColourBandRows &rows)
{
    std::vector<int> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(rows.position(i));
    return out;
}

TEST(ColourBands, RangeLabelsAtOpeningAndAfterAMove)
{
    struct Case
    {
        std::vector<float> highs;
        QStringList opening;
        QStringList afterMove;  // after row 0 moved from 1.0 to 1.1 and back
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, {"1.0 - 1.0", "1.1 - 2.0", "2.1 - 3.0"}, {"1.0 - 1.0", "1.1 - 2.0", "2.1 - 3.0"}},
        {{1.0f, 1.9f, 3.0f}, {"1.0 - 1.0", "1.1 - 1.9", "2 - 3.0"}, {"1.0 - 1.0", "1.1 - 1.9", "2.0 - 3.0"}},
        {{1.0f, 2.0f, 2.1f}, {"1.0 - 1.0", "1.1 - 2.0", "2.1 - 2.1"}, {"1.0 - 1.0", "1.1 - 2.0", "2.0 - 2.1"}},
    };
    for (const Case &c : cases) {
        RirareProcess p = withBands(c.highs);
        ColourBandRows rows(p, 1);
        EXPECT_EQ(labels(rows), c.opening);
        // Row 0 ends where it began, so a changed label comes from the move itself and not from a
        // new limit.
        EXPECT_TRUE(rows.setPosition(0, 11));
        EXPECT_TRUE(rows.setPosition(0, 10));
        EXPECT_EQ(labels(rows), c.afterMove);
    }
}

TEST(ColourBands, AMovePushesTheNeighboursAlongTheRows)
{
    RirareProcess p = withBands({1.5f, 2.5f, 3.5f, 4.5f});
    ColourBandRows rows(p, 1);
    ASSERT_EQ(rows.rowsInUse(), 4);
    EXPECT_EQ(positions(rows), (std::vector<int>{15, 25, 35, 45}));
    rows.setPosition(0, 36);  // onto and past rows 1 and 2
    // Rows stay at least one step apart: 36 pushes row 1 to 37 and row 2 to 38, while row 3 at 45
    // is already clear.
    EXPECT_EQ(positions(rows), (std::vector<int>{36, 37, 38, 45}));
    rows.setPosition(3, 20);  // down onto the others
    // Pushing works downwards too, giving 19, 18 and 17 below the 20.
    EXPECT_EQ(positions(rows), (std::vector<int>{17, 18, 19, 20}));
}

TEST(ColourBands, APushNeverLeavesTheSliderRange)
{
    RirareProcess p = withBands({1.5f, 2.5f, 3.5f, 4.5f});
    ColourBandRows rows(p, 1);
    rows.setPosition(0, 50);  // the top of a five-point scale
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(rows.position(i), rows.top(i)) << i;
    rows.setPosition(3, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(rows.position(i), rows.bottom(i)) << i;
    // The scale starts at 1, so the lowest position is 10.
    EXPECT_EQ(rows.position(0), 10);
}

TEST(ColourBands, StoredLimitsOutsideTheScaleOpenClamped)
{
    RirareProcess p = withBands({0.0f, 2.0f, 3.0f, 9.0f});  // band 1 at 0.0, band 4 above a 5-point top
    ColourBandRows rows(p, 1);
    // 0.0 is raised to the scale's start at 10, and 9.0 lowered to its top at 50.
    EXPECT_EQ(rows.position(0), 10);
    EXPECT_EQ(rows.position(3), 50);
}

TEST(ColourBands, ThreeBandsLeaveTheHiddenRowAsDesignedAndStoreIt)
{
    RirareProcess p = withBands({1.0f, 2.0f, 3.0f});
    // Given values of its own so the test can see them replaced: the hidden row stores its initial
    // colour, limit and text instead.
    p.assessments[0].bands[3] = {qint32(0x00AA00), 4.0f, 5.0f, QStringLiteral("kept?")};
    ColourBandRows rows(p, 1);
    rows.setPosition(2, 45);
    EXPECT_EQ(rows.position(3), 0);
    rows.setLegend(0, QStringLiteral("Low"));
    rows.storeInto(p);
    const auto &b = p.assessments[0].bands;
    EXPECT_EQ(b[0].low, 1.0f);
    EXPECT_EQ(b[0].label, QStringLiteral("Low"));
    EXPECT_FLOAT_EQ(b[1].low, 1.1f);
    EXPECT_FLOAT_EQ(b[2].high, 4.5f);
    EXPECT_EQ(b[3].colour, 255);
    EXPECT_EQ(b[3].high, 0.0f);
    // A lower end is the limit of the row before plus 0.1, here 4.5 + 0.1.
    EXPECT_FLOAT_EQ(b[3].low, 4.6f);
    EXPECT_EQ(b[3].label, QStringLiteral("Text1"));
}

TEST(ColourBands, FlipReversesTheColoursInUse)
{
    RirareProcess four = withBands({1.0f, 2.0f, 3.0f, 4.0f});
    ColourBandRows rows(four, 1);
    rows.flip();
    // The fourth row's 0 comes to the front only when four bands are in use; with three, row 0
    // receives 255 from row 2.
    EXPECT_EQ(rows.colour(0), 0);
    EXPECT_EQ(rows.colour(1), 255);
    EXPECT_EQ(rows.colour(2), 33023);
    EXPECT_EQ(rows.colour(3), 65280);
    rows.flip();
    EXPECT_EQ(rows.colour(0), 65280);

    RirareProcess three = withBands({1.0f, 2.0f, 3.0f});
    ColourBandRows three_rows(three, 1);
    three_rows.flip();
    EXPECT_EQ(three_rows.colour(0), 255);
    EXPECT_EQ(three_rows.colour(1), 33023);
    EXPECT_EQ(three_rows.colour(2), 65280);
}

TEST(ColourBands, ApplyToAllStoresColoursAndLimitsButNoLegends)
{
    RirareProcess p = withBands({1.0f, 2.0f, 3.0f});
    p.colourBanding[4] = 1;
    p.assessments[4].bands[0].label = QStringLiteral("own");
    ColourBandRows rows(p, 1);
    rows.setLegend(0, QStringLiteral("not copied"));
    rows.storeIntoAll(p);
    // All nine assessments take the colours and limits, even number 4, which has four bands. Its
    // band count and its own legend stay.
    for (int a = 0; a < 9; ++a) {
        EXPECT_EQ(p.assessments[size_t(a)].bands[3].colour, 255) << a;
        EXPECT_EQ(p.assessments[size_t(a)].bands[3].high, 0.0f) << a;
        EXPECT_FLOAT_EQ(p.assessments[size_t(a)].bands[2].low, 2.1f) << a;
    }
    EXPECT_EQ(p.assessments[4].bands[0].label, QStringLiteral("own"));
    EXPECT_EQ(p.colourBanding[4], 1);
}

TEST(ColourBands, PositionText)
{
    EXPECT_EQ(ColourBandRows::positionText(25), QStringLiteral("2.5"));
    EXPECT_EQ(ColourBandRows::positionText(30), QStringLiteral("3.0"));
    EXPECT_EQ(ColourBandRows::positionText(0), QStringLiteral("0.0"));
}

}  // namespace
}  // namespace tallix::rirare

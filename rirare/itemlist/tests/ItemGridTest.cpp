/*
 * Checks what the item list's grid shows for a process: its headings, cell texts and colours. The
 * first tests call the cell helpers directly for band colours, number texts and the information
 * mark. The fixture then builds whole grids over two items, one with results and a tick, the other
 * without either, and compares them cell by cell. Because building also stores identifier letters
 * in the items, the process is changed by it.
 */
#include "rirare/itemlist/ItemGrid.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// The third value of each band is its upper limit, rising 2.0, 3.5, 4.0, 4.5; the colour cases
// rely on that order.
AssessmentDef bandedAssessment()
{
    AssessmentDef def;
    def.active = true;
    def.bands = {ColourBand{65280, 9, 2.0f, {}}, ColourBand{33023, 0, 3.5f, {}}, ColourBand{255, 0, 4.0f, {}},
        ColourBand{123, 0, 4.5f, {}}};
    return def;
}

// The first band whose upper limit is not below the score gives the colour. Limits are inclusive:
// 2.0 stays in the first band, 2.01 falls into the second, and 4.51 lies above the last limit and
// gets 0.
TEST(ItemGridCells, BandColoursFollowTheUpperLimitsOnly)
{
    struct Case
    {
        float score;
        qint32 colour;
    };
    // The lower limit of band 0 (9) is never looked at.
    const Case cases[] = {{0.5f, 65280}, {2.0f, 65280}, {2.01f, 33023}, {3.5f, 33023}, {4.0f, 255},
        {4.5f, 123}, {4.51f, 0}};
    const AssessmentDef def = bandedAssessment();
    for (const Case &c : cases)
        EXPECT_EQ(bandColour(def, c.score), c.colour) << c.score;
}

TEST(ItemGridCells, ScoreAndDiversityTexts)
{
    EXPECT_EQ(scoreText(2.5f), QStringLiteral("2.50"));
    EXPECT_EQ(scoreText(3.14159f), QStringLiteral("3.14"));
    EXPECT_EQ(diversityText(0.456f), QStringLiteral("46%"));
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves and show the rounding
    // rule: one goes down to 12, the other up to 38.
    EXPECT_EQ(diversityText(0.125f), QStringLiteral("12%"));  // halves to even
    EXPECT_EQ(diversityText(0.375f), QStringLiteral("38%"));
    EXPECT_EQ(diversityText(0), QStringLiteral("0%"));
}

TEST(ItemGridCells, InformationMarkLeavesOutTheShortNameBox)
{
    struct Case
    {
        int box;  // 2 notes, 3..6 the other boxes
        qint16 shortNameBox;
        bool marked;
    };
    // The short name box counts from 0 while the box numbers count from 1, so short name box 2
    // leaves out box 3. Notes count even when the setting is 1, their own position.
    const Case cases[] = {{2, 1, true}, {2, 5, true}, {3, 2, false}, {3, 5, true}, {4, 3, false}, {5, 4, false},
        {6, 5, false}, {6, 0, true}, {0, 5, false}};
    for (const Case &c : cases) {
        RirareProcess process;
        process.shortNameBox = c.shortNameBox;
        RiskItem item;
        // Indexed by box number; the two null entries are never followed, because the test below
        // lets only 2 and up through.
        QString *boxes[] = {nullptr, nullptr, &item.notes, &item.box3Text, &item.box4Text, &item.box5Text,
            &item.box6Text};
        if (c.box >= 2)
            *boxes[c.box] = QStringLiteral("more");
        EXPECT_EQ(hasInformationText(process, item), c.marked) << c.box << " " << c.shortNameBox;
    }
}

class ItemGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Assessment 1 stays off, so that column numbers and assessment numbers drift apart and a
        // mix-up of the two shows.
        for (int a : {0, 2, 3})
            process.assessments[size_t(a)] = bandedAssessment();
        process.assessmentNames[0] = QStringLiteral("Likelihood");
        process.assessmentNames[2] = QStringLiteral("Impact");
        process.assessmentNames[3] = QStringLiteral("Cost");
        process.assessmentNames[9] = QStringLiteral("Combined");
        process.lookUps = {LookUp{QStringLiteral("EU"), QStringLiteral("Union")}};
        RiskItem first;
        first.text = QStringLiteral("EU \"rules\"");
        first.identifierIndex = 0;
        first.selectedForVoting = true;
        first.savedAverage[0] = 0;  // no result: an empty cell, Impact still in the next column
        first.savedAverage[2] = 3.0f;
        first.savedAverage[3] = 4.25f;
        first.diversity[2] = 0.456f;
        first.diversity[3] = 0.2f;
        first.computedValue = 2.345f;
        RiskItem second;
        second.text = QStringLiteral("Supply");
        second.identifierIndex = 27;
        // Not the letters of index 27, so the test can tell a cached identifier from a computed
        // one.
        second.identifierLetter = QStringLiteral("cached");
        second.notes = QStringLiteral("why");
        second.savedAverage[0] = -1;
        process.items = {first, second};
    }
    RirareProcess process;
};

TEST_F(ItemGridTest, ColumnsFollowTheEnabledAssessments)
{
    // This adds the computed column, headed by the tenth name, although the tenth assessment
    // itself is not active.
    process.multiplotSettings.enabled = true;
    const ItemGrid grid = buildItemGrid(process, false);
    EXPECT_EQ(grid.headings,
        (QStringList{QStringLiteral("ID"), QStringLiteral("Info"), QStringLiteral("Item Text"), QStringLiteral("Likelihood"),
            QStringLiteral("Impact"), QStringLiteral("Cost"), QStringLiteral("Combined")}));
    EXPECT_EQ(grid.fixedCols(), 3);
    // Three fixed columns come first, then the active assessments 0, 2 and 3 in columns 3, 4 and
    // 5, which leaves 6 for the computed value.
    EXPECT_EQ(grid.assessmentColumn[2], 4);
    EXPECT_EQ(grid.computedColumn, 6);
    ASSERT_EQ(grid.rows.size(), 2);

    const QList<GridCell> &first = grid.rows[0];
    EXPECT_EQ(first[0], (GridCell{QStringLiteral("A"), kMarkedColour}));
    EXPECT_EQ(first[1], GridCell{});
    // The look-up turns EU into Union and the double quotes become single ones.
    EXPECT_EQ(first[2].text, QStringLiteral("Union 'rules'"));
    EXPECT_EQ(first[3], GridCell{});
    EXPECT_EQ(first[4], (GridCell{QStringLiteral("3.00"), 33023}));
    // 4.25 is above the limit 4.0 and within 4.5, hence the fourth band's colour.
    EXPECT_EQ(first[5], (GridCell{QStringLiteral("4.25"), 123}));
    EXPECT_EQ(first[6], (GridCell{QStringLiteral("2.35"), 0}));
    // The item had no letter before; building the grid stored it.
    EXPECT_EQ(process.items[0].identifierLetter, QStringLiteral("A"));

    // A cached identifier is shown as it is; no result, no ticks: empty uncoloured cells.
    const QList<GridCell> &second = grid.rows[1];
    EXPECT_EQ(second[0], (GridCell{QStringLiteral("cached"), 0}));
    EXPECT_EQ(second[1].colour, kMarkedColour);
    for (int c = 3; c < 7; ++c)
        EXPECT_EQ(second[c], GridCell{}) << c;
}

TEST_F(ItemGridTest, DiversityViewHasNoBandColours)
{
    const ItemGrid grid = buildItemGrid(process, true);
    // The same cell reads 3.00 with colour 33023 in the score view.
    EXPECT_EQ(grid.rows[0][4], (GridCell{QStringLiteral("46%"), 0}));
    EXPECT_EQ(grid.rows[0][5], (GridCell{QStringLiteral("20%"), 0}));
    EXPECT_EQ(grid.computedColumn, -1);
}

TEST_F(ItemGridTest, NoAssessmentLeavesTheThreeFixedColumns)
{
    for (AssessmentDef &def : process.assessments)
        def.active = false;
    const ItemGrid grid = buildItemGrid(process, false);
    EXPECT_EQ(grid.headings.size(), 3);
    // Without an assessment column the count is -1, not 3, so a caller cannot use it as a column
    // number unchecked.
    EXPECT_EQ(grid.fixedCols(), -1);
    // The tenth switched on gets a column but never a score.
    process.assessments[9].active = true;
    // A stored score makes the check meaningful: if the tenth were read like the others, the cell
    // would show 3.00.
    process.items[0].savedAverage[9] = 3;
    const ItemGrid tenth = buildItemGrid(process, false);
    ASSERT_EQ(tenth.headings.size(), 4);
    EXPECT_EQ(tenth.rows[0][3], GridCell{});
}

}  // namespace
}  // namespace tallix::rirare

/*
 * Checks the layout, text and voting rules behind the graph window as plain functions, without
 * opening a window. Each test fills a small RirareProcess or passes bare numbers, calls the
 * function and compares the result with values worked out by hand. Positions and sizes are in
 * twips. Assessments and items are indexed from 0, except that the menu captions take the
 * assessment's number from 1.
 */
#include "rirare/graphwin/forms/GraphWinLogic.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Twips to one pixel, so 16 pixels come to 240 and 4 pixels to 60 in the expected values below.
constexpr double kPixel = 15;

// Assessment 1 (index 0) with three bands, assessment 2 (index 1) with four.
RirareProcess legendProcess()
{
    RirareProcess process;
    process.assessmentNames[0] = QStringLiteral("Impact");
    process.assessmentNames[1] = QStringLiteral("Cost");
    // A setting of 1 gives an assessment four bands; index 0 keeps its default and gets three.
    process.colourBanding[1] = 1;
    // Four bands are filled even for the three-band assessment, so a layout that read one band too
    // many would show its text. The colours run 0x10, 0x20, 0x30, 0x40.
    for (int a = 0; a < 2; ++a)
        for (int r = 0; r < 4; ++r)
            process.assessments[size_t(a)].bands[size_t(r)] = {0x10 * (r + 1), 0, 0, QStringLiteral("band %1").arg(r)};
    process.cofILegendTitle = QStringLiteral("Influence");
    process.cofILegendShown = {1, 1};
    return process;
}

TEST(CofILegendLayoutTest, HeightsAndPlacesOfTheTwoParts)
{
    struct Case
    {
        const char *name;
        // A 9 means that nothing is chosen in that place; the last case shows that a missing pair
        // alone switches its part off.
        std::array<qint16, 2> assessment, pair;
        bool first, second;
        int rows1, rows2;
        // Expected sums in twips. With four bands over three, the second part starts at 360 + 2535
        // + 150 = 3045 and the legend is 2535 + 240 + 1935 + 450 = 5160 high.
        double top2, height;
    };
    const Case cases[] = {
        {"set 1 of three bands alone", {0, 9}, {1, 9}, true, false, 3, 0, 0, 2415},
        {"set 1 of four, set 2 of three", {1, 0}, {1, 2}, true, true, 4, 3, 360 + 2535 + 10 * kPixel,
            2535 + 240 + 1935 + 30 * kPixel},
        {"set 2 alone", {9, 1}, {9, 2}, false, true, 0, 4, 240, 2535 + 240 + 10 * kPixel},
        {"a set without a pair is not shown", {0, 1}, {1, 9}, true, false, 3, 0, 0, 2415},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RirareProcess process = legendProcess();
        process.cofIAssessment = c.assessment;
        process.cofIPair = c.pair;
        // The legend's corner goes to 12000 and 9000 and its width is 3855, so its left edge is
        // 8145; at a height of 2415 its top is 6585.
        const CofILegendLayout legend = cofILegendLayout(process, 12000, 9000, 3855, kPixel);
        EXPECT_FALSE(legend.hide);
        EXPECT_TRUE(legend.show);
        EXPECT_EQ(legend.caption, QStringLiteral("Influence"));
        EXPECT_EQ(legend.parts[0].on, c.first);
        EXPECT_EQ(legend.parts[1].on, c.second);
        EXPECT_EQ(legend.parts[0].rows, c.rows1);
        EXPECT_EQ(legend.parts[1].rows, c.rows2);
        // A part that is off has no place to check; the zero in its case row is a filler.
        if (c.second) {
            EXPECT_DOUBLE_EQ(legend.parts[1].top, c.top2);
        }
        EXPECT_DOUBLE_EQ(legend.height, c.height);
        // The bottom right corner on the right end of the horizontal axis.
        EXPECT_DOUBLE_EQ(legend.left + 3855, 12000);
        EXPECT_DOUBLE_EQ(legend.top + legend.height, 9000);
    }
}

TEST(CofILegendLayoutTest, RowsTitlesAndTheHiddenLegend)
{
    RirareProcess process = legendProcess();
    process.cofIAssessment = {1, 0};
    // A pair number indexes cofIDescriptions directly: the first part adds entry 2 to its title,
    // while the second takes entry 1, which is blank and adds nothing.
    process.cofIPair = {2, 1};
    process.cofIDescriptions[2] = QStringLiteral("after treatment");
    process.cofIDescriptions[1] = QStringLiteral("   ");
    CofILegendLayout legend = cofILegendLayout(process, 12000, 9000, 3855, kPixel);
    EXPECT_EQ(legend.parts[0].title, QStringLiteral("Cost\r\n on after treatment"));
    EXPECT_EQ(legend.parts[1].title, QStringLiteral("Impact"));
    EXPECT_EQ(legend.parts[0].texts[3], QStringLiteral("band 3"));
    EXPECT_EQ(legend.parts[0].colours[2], 0x30);
    // The fourth band of the three-band assessment does hold a text in the process, so an empty
    // one here shows that the row was left out.
    EXPECT_TRUE(legend.parts[1].texts[3].isEmpty());

    // A colour setting beyond four colours reads no band past the fourth.
    process.colourBanding[1] = 7;
    // Setting 7 falls back to three, and so does index 9, the mark for no assessment.
    EXPECT_EQ(cofIBandRows(process, 1), 3);
    EXPECT_EQ(cofIBandRows(process, 9), 3);

    process.cofILegendShown = {0, 0};
    legend = cofILegendLayout(process, 12000, 9000, 3855, kPixel);
    EXPECT_TRUE(legend.hide);
    EXPECT_FALSE(legend.show);
}

TEST(SideListTest, LinesStandInItemNumberOrder)
{
    RirareProcess process;
    // Two items share number 1, so the expected order also shows that equal numbers keep their
    // incoming order: index 1 before index 3.
    for (qint16 n : {3, 1, 2, 1}) {
        RiskItem item;
        item.itemNumber = n;
        // The letter comes from the count before the append, so the first item becomes A.
        item.identifierLetter = QString(QChar(int('A' + process.items.size())));
        item.text = QStringLiteral("Risk %1").arg(n);
        process.items.append(item);
    }
    process.items[0].text = QStringLiteral("Two\r\nlines");
    process.items[1].notes = QStringLiteral("more");
    process.items[2].box6Text = QStringLiteral("short");  // the short name: no further text
    // Index 5 counts from 0 and so means box6Text. As the short name, that text earns no star;
    // once the index is 0, the same text counts as further text and the line ends in a star.
    process.shortNameBox = 5;
    EXPECT_EQ(sideListOrder(process, {0, 1, 2, 3}), (QList<qsizetype>{1, 3, 2, 0}));
    // Carriage return and line feed each become a blank, which leaves two between the words.
    EXPECT_EQ(sideListLine(process, 0), QStringLiteral("A: Two  lines"));
    EXPECT_EQ(sideListLine(process, 1), QStringLiteral("B: Risk 1*"));
    EXPECT_EQ(sideListLine(process, 2), QStringLiteral("C: Risk 2"));
    process.shortNameBox = 0;
    EXPECT_EQ(sideListLine(process, 2), QStringLiteral("C: Risk 2*"));
    // The identifier ends at the first colon, so a later colon in the text does not matter; a line
    // without one has no identifier.
    EXPECT_EQ(lineIdentifier(QStringLiteral("B2: Risk: one")), QStringLiteral("B2"));
    EXPECT_EQ(lineIdentifier(QStringLiteral("none")), QString());
    EXPECT_EQ(withoutPairMarks(QStringLiteral("C") + QChar(0x00B2)), QStringLiteral("C"));
}

TEST(ButtonRowTest, CloseSixteenPixelsInsideAndFourPixelGaps)
{
    // Worked from the right edge: 12000 - 240 - 1095 = 10665, then 10665 - 60 - 1095 = 9510, then
    // 9510 - 60 - 1575 = 7875.
    const QList<double> lefts = buttonRowLefts(12000, {1095, 1095, 1575}, kPixel);
    ASSERT_EQ(lefts.size(), 3);
    EXPECT_DOUBLE_EQ(lefts[0] + 1095, 12000 - 240);
    EXPECT_DOUBLE_EQ(lefts[1] + 1095, lefts[0] - 60);
    EXPECT_DOUBLE_EQ(lefts[2] + 1575, lefts[1] - 60);
}

TEST(ZoomTitleTest, ShrinksToFitAndStopsAtOnePoint)
{
    // 30 twips of height per point.
    const auto height = [](int size) { return 30.0 * size; };
    // At 19 points the title would end at 100 + 570 = 670, past the limit of 640; at 18 it ends
    // exactly on it, which counts as fitting.
    EXPECT_EQ(zoomTitleSize(24, 100, 100 + 30 * 18, height), 18);
    EXPECT_EQ(zoomTitleSize(12, 100, 10000, height), 12);
    // A title that never fits stops at 1 point.
    EXPECT_EQ(zoomTitleSize(24, 100, 50, height), 1);
    EXPECT_TRUE(isDisplayMode(QStringLiteral("display")));
    EXPECT_FALSE(isDisplayMode(QStringLiteral("TEST")));
}

TEST(SideListLookup, ALineFindsTheFirstItemOfItsText)
{
    RirareProcess process;
    for (const char *text : {"Fire", "Flood\r\nand storm", "Fire"}) {
        RiskItem item;
        item.text = QString::fromLatin1(text);
        process.items.append(item);
    }
    process.items[0].identifierLetter = QStringLiteral("A");
    process.items[1].identifierLetter = QStringLiteral("B");
    process.items[2].identifierLetter = QStringLiteral("C");
    // The line carries the letter C, yet item 0 is found: the lookup goes by the text, and the
    // first of two equal texts wins.
    EXPECT_EQ(lineItem(process, sideListLine(process, 2)), 0);
    EXPECT_EQ(lineItem(process, sideListLine(process, 1)), 1);
    EXPECT_EQ(sideListLine(process, 1), QStringLiteral("B: Flood  and storm"));
    EXPECT_EQ(lineItem(process, QStringLiteral("D: Storm")), -1);
    EXPECT_EQ(lineItem(process, QString()), -1);
}

TEST(PanelDrop, TheGrabPointLandsUnderTheRelease)
{
    // The overlap legend grabbed 300 and 100 twips in, released at (5000, 4000).
    EXPECT_EQ(panelDropPlace({5000, 4000}, panelGrabOffset({300, 100})), QPointF(4700, 3900));
    // The circle legend grabbed at (200, 150) of its inner panel, which lies at (120, 2880).
    const QPoint offset = panelGrabOffset({200, 150}, {120, 2880});
    EXPECT_EQ(offset, QPoint(320, 3030));
    // 6000 - 320 = 5680 and 3000 - 3030 = -30: a panel dropped above the top edge keeps its
    // negative place.
    EXPECT_EQ(panelDropPlace({6000, 3000}, offset), QPointF(5680, -30));
    // Whole twips, a half to the even one.
    EXPECT_EQ(panelGrabOffset({12.5, 13.5}), QPoint(12, 14));
}

TEST(AssessmentMenu, CaptionsKeepShortNamesWholeAndCutLongOnes)
{
    RirareProcess process;
    process.assessmentNames[0] = QStringLiteral("Likelihood of delay");
    process.assessmentNames[1] = QStringLiteral("Impact on the delivery of the whole programme and every project in it");
    process.assessmentNames[2] = QStringLiteral("Weight");
    // The screens are indexed from 0 while the caption takes the number from 1, so index 2 belongs
    // to A3.
    process.screens[2].voteKind = VoteKind::Balance;
    process.screens[1].voteKind = VoteKind::Sifter;
    EXPECT_EQ(assessmentMenuCaption(process, 1), QStringLiteral("A1: Likelihood of delay"));
    // The cut shortens the name alone; the vote kind still follows the dots.
    const QString cut = assessmentMenuCaption(process, 2);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("A2: Impact on the delivery"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QStringLiteral("... - Sifter"))) << cut.toStdString();
    EXPECT_EQ(assessmentMenuCaption(process, 3), QStringLiteral("A3: Weight - Balance"));
}

TEST(IdentifierKeys, ShiftedDigitsByKeyOrSign)
{
    EXPECT_EQ(shiftedDigit('4'), 4);
    EXPECT_EQ(shiftedDigit('$'), 4);
    EXPECT_EQ(shiftedDigit(')'), 0);
    EXPECT_EQ(shiftedDigit('@'), 2);
    // No digit is reported as -1, because 0 is a real answer, as for the closing bracket.
    EXPECT_EQ(shiftedDigit('A'), -1);
    EXPECT_EQ(shiftedDigit(0x01000012), -1);  // an arrow key
}

// Three items on assessments 1 and 3 in use (2 not): whether the run is over from its current
// item on, counting only the assessments up to the last one in use.
TEST(EveryVoteTakenTest, FromTheCurrentItemOnUpToTheLastAssessmentInUse)
{
    struct Case
    {
        const char *name;
        qint16 currentItem;
        int item, assessment;  // the one vote still to take (-1 none)
        bool finished;
    };
    const Case cases[] = {
        {"every vote taken", 0, -1, 0, true},
        {"a vote to take on the last assessment in use", 0, 2, 2, false},
        {"a vote to take behind the current item is past", 2, 1, 0, true},
        {"a vote to take on the current item", 1, 1, 0, false},
        {"a vote past the last assessment in use does not count", 0, 0, 5, true},
        {"a current item before the first counts from the first", -1, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RirareProcess process;
        process.assessments[0].active = true;
        process.assessments[2].active = true;
        process.items.resize(3);
        // Assessments 0, 2 and 5 start as voted on each item. Index 5 lies past the last one in
        // use, which is 2, so a vote reopened there must not keep the run from being over.
        for (RiskItem &item : process.items)
            for (int a : {0, 2, 5}) {
                item.voteOnAssessment[size_t(a)] = true;
                item.votedOnAssessment[size_t(a)] = true;
            }
        if (c.item >= 0)
            process.items[c.item].votedOnAssessment[size_t(c.assessment)] = false;
        process.run.currentItem = c.currentItem;
        EXPECT_EQ(everyVoteTaken(process), c.finished);
    }
}

}  // namespace
}  // namespace tallix::rirare

/*
 * Checks the scores, captions and layout of a graph of risk averages against values worked out by
 * hand. The score tests build a process, let the function under test change its items in place and
 * read the changed fields back. The text and layout tests pass plain values and examine the
 * returned string, number or struct, often through a table of cases. Each test builds its own
 * data, so no order between them is needed.
 */
#include "rirare/graph/AverageGraphLogic.h"

#include <gtest/gtest.h>

#include <utility>

namespace tallix::rirare {
namespace {

// Fills savedAverage from index 0 and leaves the entries after the given values at their defaults.
// The index is not checked, so the list must not be longer than the array.
RiskItem itemWith(std::initializer_list<float> averages)
{
    RiskItem item;
    size_t a = 0;
    for (float v : averages)
        item.savedAverage[a++] = v;
    return item;
}

TEST(AverageGraphScores, CumulativeIsTheMeanOfTheAveragesAboveZero)
{
    RirareProcess process;
    // Averages of zero or below stay out of both the sum and the count: 2, 0, 4 gives (2 + 4) / 2
    // = 3, and 5, -1, ..., 3 gives 8 / 2 = 4, which also proves that the ninth entry is read. An
    // item without averages gets 0.
    process.items = {itemWith({2, 0, 4}), itemWith({}), itemWith({5, -1, 0, 0, 0, 0, 0, 0, 3})};
    setCumulativeScores(process);
    EXPECT_FLOAT_EQ(process.items[0].cumulativeScore, 3);
    EXPECT_FLOAT_EQ(process.items[1].cumulativeScore, 0);
    EXPECT_FLOAT_EQ(process.items[2].cumulativeScore, 4);
}

TEST(AverageGraphScores, WeightedAddsAllNineOverTheTickedWeights)
{
    RirareProcess process;
    process.assessments[0].weighting = 2;
    process.assessments[0].inWeightedCumulative = true;
    process.assessments[1].weighting = 1;
    process.assessments[1].inWeightedCumulative = true;
    process.assessments[2].weighting = 1;  // not ticked, still adds
    // The sum takes the unticked weight too, the divisor does not: (2*3 + 1*6 + 1*3) / (2 + 1) =
    // 15 / 3 = 5. Dropping the third product would give 4, and adding its weight to the divisor
    // 3.75.
    process.items = {itemWith({3, 6, 3})};
    ASSERT_TRUE(setWeightedScores(process));
    EXPECT_FLOAT_EQ(process.items[0].weightedScore, 5);
}

TEST(AverageGraphScores, NoTickedWeightChangesNothing)
{
    RirareProcess process;
    process.items = {itemWith({3, 6, 3})};
    // The 7 set beforehand shows that a false return leaves the old score standing; without a
    // ticked weight the divisor would be 0.
    process.items[0].weightedScore = 7;
    EXPECT_FALSE(setWeightedScores(process));
    EXPECT_FLOAT_EQ(process.items[0].weightedScore, 7);
}

TEST(AverageGraphScores, DiversityOrderBothWays)
{
    QList<RiskItem> items(4);
    const float d[] = {0.2f, 0.7f, 0.1f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        items[i].itemNumber = qint16(i + 1);
        // Assessments are numbered from 1 in the call and from 0 in the array, so the 3 passed
        // below reads diversity[2]. With true the largest comes first: 0.7, 0.5, 0.2, 0.1 are
        // items 2, 4, 1, 3.
        items[i].diversity[2] = d[i];
    }
    orderByDiversity(items, 3, true);
    QList<int> numbers;
    for (const RiskItem &item : items)
        numbers << item.itemNumber;
    EXPECT_EQ(numbers, (QList<int>{2, 4, 1, 3}));
    orderByDiversity(items, 3, false);
    numbers.clear();
    for (const RiskItem &item : items)
        numbers << item.itemNumber;
    EXPECT_EQ(numbers, (QList<int>{3, 1, 4, 2}));
}

TEST(AverageGraphTexts, StatisticsWithAndWithoutAbstains)
{
    VoteStatistics s;
    s.average = 3.456;
    s.deviation = 1.2;
    s.diversity = 0.3333;
    s.participants = 12;
    EXPECT_EQ(statisticsCaption(s),
        QStringLiteral("Average: 3.46\r\nStandard Deviation: 1.20\r\nDiversity: 33.33%\r\nParticipants: 12"));
    // The diversity as a percentage rounded to two decimals, without trailing zeros.
    const std::pair<double, const char *> diversities[] = {
        {0.125, "Diversity: 12.5%"}, {0, "Diversity: 0%"}, {0.5, "Diversity: 50%"}, {0.123456, "Diversity: 12.35%"}};
    for (const auto &[diversity, line] : diversities) {
        VoteStatistics d = s;
        d.diversity = diversity;
        // value(2) yields an empty string when the caption has too few lines, so a lost line fails
        // the comparison instead of breaking the index.
        EXPECT_EQ(statisticsCaption(d).split(QStringLiteral("\r\n")).value(2), QLatin1String(line)) << diversity;
    }
    s.showAbstains = true;
    s.abstains = 2;
    const QStringList lines = statisticsCaption(s).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.last(), QStringLiteral("Abstains: 2"));
}

TEST(AverageGraphTexts, FilterCaption)
{
    struct Case
    {
        bool on;
        QString described;
        bool dialogOpen;
        bool applies;
        QString text;
    };
    // A description wins while the filter is on. Without one, an open dialog gives the general
    // text, and a closed one leaves the bare prefix. The caption applies when the filter is on or
    // the dialog is open, but the text is filled in even when it does not apply.
    const Case cases[] = {
        {true, QStringLiteral("A AND B"), false, true, QStringLiteral("Filtered using: A AND B")},
        {false, QString(), true, true, QStringLiteral("Filtered View")},
        {false, QString(), false, false, QStringLiteral("Filtered using: ")},
        {true, QString(), false, true, QStringLiteral("Filtered using: ")},
        {true, QString(), true, true, QStringLiteral("Filtered View")},
    };
    for (const Case &c : cases) {
        const FilterCaption caption = filterCaption(c.on, c.described, c.dialogOpen);
        EXPECT_EQ(caption.applies, c.applies) << c.text.toStdString();
        EXPECT_EQ(caption.text, c.text);
    }
}

TEST(AverageGraphLayout, IndicatorCorners)
{
    struct Case
    {
        QString corner;
        IndicatorPlace place;
    };
    // The indicator keeps 100 from the window edges, except that the top right corner starts at
    // 300. For the bottom right that is 12000 - 100 - 2000 = 9900 and 9000 - 100 - 600 = 8300. An
    // unknown corner falls back to the top left.
    const Case cases[] = {{QStringLiteral("TL"), {100, 100, false}}, {QStringLiteral("TR"), {12000 - 100 - 2000, 300, true}},
        {QStringLiteral("BL"), {100, 9000 - 100 - 600, false}}, {QStringLiteral("BR"), {9900, 8300, true}},
        {QStringLiteral("??"), {100, 100, false}}};
    for (const Case &c : cases) {
        const IndicatorPlace place = indicatorPlace(c.corner, 12000, 9000, 2000, 600);
        EXPECT_DOUBLE_EQ(place.left, c.place.left) << c.corner.toStdString();
        EXPECT_DOUBLE_EQ(place.top, c.place.top) << c.corner.toStdString();
        EXPECT_EQ(place.rightAligned, c.place.rightAligned);
    }
}

TEST(AverageGraphLayout, MarginsFollowTheSideListFrame)
{
    const double h = 9000;
    struct Case
    {
        bool visible;
        double top;
        int marginTop, marginBottom;
    };
    // A hidden frame leaves the margins at 4 and 10 wherever it stands. A visible one raises the
    // top margin to 20 at a tenth of the height, or the bottom margin to 22 at nine tenths, and
    // neither in the middle.
    const Case cases[] = {{true, 0.10 * h, 20, 10}, {true, 0.5 * h, 4, 10}, {true, 0.9 * h, 4, 22},
        {false, 0.10 * h, 4, 10}, {false, 0.9 * h, 4, 10}, {true, 0.12 * h, 4, 22}};
    for (const Case &c : cases) {
        const ChartMargins m = chartMargins(c.visible, c.top, h);
        EXPECT_EQ(m.top, c.marginTop) << c.top;
        EXPECT_EQ(m.bottom, c.marginBottom) << c.top;
    }
}

TEST(AverageGraphLayout, FirstFramePlaceAndMoves)
{
    const QRectF bottom = firstSideListFrame(12000, 9000, false);
    // The frame keeps 900 free on both sides, 12000 - 2 * 900 = 10200, and ends at 6900 + 1600 =
    // 8500, which is 500 above the bottom edge.
    EXPECT_EQ(bottom, QRectF(900, 6900, 10200, 1600));
    EXPECT_DOUBLE_EQ(firstSideListFrame(12000, 9000, true).top(), 900);
    EXPECT_DOUBLE_EQ(movedFrameTop(500, 200, 9000), 700);
    EXPECT_DOUBLE_EQ(movedFrameTop(500, -500, 9000), 500);  // at 0: sideways only
    EXPECT_DOUBLE_EQ(movedFrameTop(8800, 150, 9000), 8800);  // within 100 of the bottom
    // The offset is one and a half times the argument: 18 gives 27.
    EXPECT_EQ(cutterOffset(18), 27);
    EXPECT_EQ(cutterOffset(24), 36);
}

TEST(AverageGraphLayout, PageArrows)
{
    // The arguments are the number of pages, the current page and the arrow, 1 for next and 0 for
    // previous. A step beyond the last page stays where it is, and the arrows are enabled by the
    // page arrived at, not the one left.
    PageStep one = pageStep(1, 1, 1);
    EXPECT_EQ(one.page, 1);
    EXPECT_FALSE(one.previousEnabled);
    EXPECT_FALSE(one.nextEnabled);
    PageStep next = pageStep(3, 2, 1);
    EXPECT_EQ(next.page, 3);
    EXPECT_FALSE(next.nextEnabled);
    EXPECT_TRUE(next.previousEnabled);
    PageStep back = pageStep(3, 2, 0);
    EXPECT_EQ(back.page, 1);
    EXPECT_FALSE(back.previousEnabled);
    EXPECT_TRUE(back.nextEnabled);
}

TEST(AverageGraphTexts, IdentifierSearch)
{
    const QStringList lines{QStringLiteral("no colon"), QStringLiteral("A: first"), QStringLiteral("A3: third"),
        QStringLiteral("C: with: colon")};
    // The typed letter is raised to upper case and must match the whole text before the first
    // colon, so A does not stop at A3. A line without a colon has no identifier and cannot be
    // found.
    EXPECT_EQ(lineOfIdentifier(lines, typedIdentifier(QChar('a'), QString())), 1);
    EXPECT_EQ(lineOfIdentifier(lines, typedIdentifier(QChar('A'), QStringLiteral("3"))), 2);
    EXPECT_EQ(lineOfIdentifier(lines, QStringLiteral("C")), 3);
    EXPECT_EQ(lineOfIdentifier(lines, QStringLiteral("no colon")), -1);
    EXPECT_EQ(lineOfIdentifier(lines, QStringLiteral("B")), -1);
}

TEST(AverageGraphTexts, TheListClickReselectsByIdentifier)
{
    struct Case
    {
        const char *selected;
        bool justClosed;
        const char *suffix;
        const char *wanted;
    };
    const Case cases[] = {
        {"", false, "", "A"},  // nothing selected: A
        {"B", false, "3", "B"},  // the suffix counts only after a reshow
        {"B", true, "3", "B3"},
        {"B3", true, "3", "B3"},  // already there
        {"B3", true, "", "B"},  // no suffix: the letter alone
        {"", true, "2", "A2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reselectedIdentifier(QString::fromLatin1(c.selected), c.justClosed, QString::fromLatin1(c.suffix)),
            QString::fromLatin1(c.wanted))
            << c.selected << " " << c.justClosed << " " << c.suffix;
    // 35 bars to a page: line 35 is the first of page 2.
    EXPECT_EQ(pageOfLine(0, 35), 1);
    EXPECT_EQ(pageOfLine(34, 35), 1);
    EXPECT_EQ(pageOfLine(35, 35), 2);
    // With 0 bars to a page the result equals that of one bar to a page: 5 / 1 + 1 = 6.
    EXPECT_EQ(pageOfLine(5, 0), 6);
}

}  // namespace
}  // namespace tallix::rirare

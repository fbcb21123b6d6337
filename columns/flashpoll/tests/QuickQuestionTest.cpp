/*
 * Checks the plain functions behind the quick question without a form or a slidehost: answer
 * lines, number stripping, chart kind, chart box and group names. They work on a fixed row of
 * answer boxes, given by box index, which the helper below fills.
 */
#include "columns/flashpoll/QuickQuestion.h"

#include <gtest/gtest.h>

using namespace tallix::columns::flashpoll;

namespace {

// Returns all kAnswerBoxes entries, empty where nothing is given. Indexes must be below that
// count; for an index given twice the later text wins.
QStringList boxes(std::initializer_list<std::pair<int, const char *>> filled)
{
    QStringList a;
    for (int i = 0; i < kAnswerBoxes; ++i)
        a << QString();
    for (const auto &[i, text] : filled)
        a[i] = QString::fromUtf8(text);
    return a;
}

TEST(QuickQuestion, AnswerLinesRunToTheLastFilledBox)
{
    const QStringList gaps = boxes({{0, "Yes"}, {1, "No"}, {4, "Maybe"}});
    EXPECT_EQ(LastAnswer(gaps), 4);
    EXPECT_EQ(QuickBodyText(gaps, 4, 1), QStringLiteral("1.  Yes\r\n2.  No\r\n3.  \r\n4.  \r\n5.  Maybe"));
    EXPECT_EQ(LastAnswer(boxes({{0, "Yes"}, {1, "No"}})), 1);
    // The result is an index and never falls below 1, so even empty boxes give two lines. Of
    // equally long answers the first one counts.
    EXPECT_EQ(LastAnswer(boxes({})), 1);
    EXPECT_EQ(QuickBodyText(boxes({{0, "A"}, {1, "B"}}), 1, 0), QStringLiteral("0.  A\r\n1.  B"));
    EXPECT_EQ(LongestAnswer(gaps, 4), QStringLiteral("Maybe"));
    EXPECT_EQ(LongestAnswer(boxes({{0, "ab"}, {1, "cd"}}), 1), QStringLiteral("ab"));
}

TEST(QuickQuestion, AnAnswerLosesOnlyItsOwnNumber)
{
    // The number goes together with the one character behind it: "1. Yes" keeps its blank, "1 Yes"
    // doesn't. A different number, a longer one such as 1984, and 10 stay as typed.
    EXPECT_EQ(StripOwnNumber(QStringLiteral("1. Yes"), 1), QStringLiteral(" Yes"));
    EXPECT_EQ(StripOwnNumber(QStringLiteral("1 Yes"), 1), QStringLiteral("Yes"));
    EXPECT_EQ(StripOwnNumber(QStringLiteral("1. Yes"), 0), QStringLiteral("1. Yes"));
    EXPECT_EQ(StripOwnNumber(QStringLiteral("1984"), 1), QStringLiteral("1984"));
    EXPECT_EQ(StripOwnNumber(QStringLiteral("10. Ten"), 10), QStringLiteral("10. Ten"));
}

TEST(QuickQuestion, ChartKindsOfTheOptions)
{
    const qint16 bar[] = {4, 5, 10, 11};
    const qint16 column[] = {2, 3, 9, 12};
    for (int shape = 0; shape < 4; ++shape) {
        EXPECT_EQ(QuickChartKind(false, shape), bar[shape]);
        EXPECT_EQ(QuickChartKind(true, shape), column[shape]);
    }
}

TEST(QuickQuestion, TheChartBoxStandsBesideTheAnswersWithinTheWindow)
{
    const tallix::formats::ChartBox box = QuickChartBox(36, 126, 280, 720, 540, 0.3);
    // Left is 36 / 720 + 0.3 + 0.08 = 0.43, which leaves 1 - 0.43 - 0.1 = 0.47 for the width.
    EXPECT_NEAR(box.Top, 126.0 / 540 - 0.1, 1e-6);
    EXPECT_NEAR(box.Height, 280.0 / 540 + 0.15, 1e-6);
    EXPECT_NEAR(box.Left, 36.0 / 720 + 0.38, 1e-6);
    EXPECT_NEAR(box.Width, 1 - box.Left - 0.1, 1e-6);
    // A very long answer: left 1.2 becomes 0.5, and the width computed from it (-0.3) 0.6.
    const tallix::formats::ChartBox far = QuickChartBox(0, 0, 1000, 720, 540, 1.12);
    EXPECT_FLOAT_EQ(far.Left, 0.5f);
    EXPECT_FLOAT_EQ(far.Width, 0.6f);
    // Top would be -0.1 and is raised to 0; the height, 1000 / 540 + 0.15 or about 2, is cut to
    // 0.9.
    EXPECT_FLOAT_EQ(far.Top, 0);
    EXPECT_FLOAT_EQ(far.Height, 0.9f);
}

TEST(QuickQuestion, GroupNamesAreDistinctAndNeverEmpty)
{
    const QStringList names = QuickGroupNames(
        boxes({{0, "Strongly agree"}, {1, "Strongly disagree"}, {3, "a/b:c"}, {4, "??"}, {5, "strongl"}}), 5);
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("Strongly"), QStringLiteral("Strongly 2"), QString(), QStringLiteral("abc"),
            QString(), QStringLiteral("strongl")}));
    EXPECT_EQ(QuickGroupNames(boxes({{0, ".."}, {1, " x "}}), 1), (QStringList{QString(), QStringLiteral("x")}));
}

}  // namespace

/*
 * Checks the text and layout rules that turn an existing slide into a vote, as plain functions
 * with no form or slide. Text is split into question and answers, the answers into lines, and each
 * line is then freed of its label or its correct-answer code; the chart's place is worked out from
 * the measured text. Answer lists carry an empty entry at index 0, so that answer n stands at
 * index n. Most checks are tables in which each row is one case.
 */
#include "columns/wizard/ConversionRules.h"

#include <gtest/gtest.h>

using namespace tallix::columns::wizard;

namespace {

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// The position i counts from 1, and a label goes only if it is the letter or number of that
// position: "B. No" loses its label as answer 2, while "2. Two" as answer 1 stays whole.
TEST(ConversionRules, AnswerLabelsAndTheirSeparatorsGo)
{
    struct Case
    {
        const char *line;
        int i;
        const char *answer;
    };
    const Case cases[] = {
        {"A Yes", 1, "Yes"},
        {"B. No", 2, "No"},
        {"3) Maybe", 3, "Maybe"},
        {"1 Red", 1, "Red"},
        {"  2.  Green  ", 2, "Green"},
        // Words that only begin like a label keep their first letter.
        {"Always", 1, "Always"},
        {"Bears", 2, "Bears"},
        {"1984", 1, "1984"},
        // Another position's label is text.
        {"2. Two", 1, "2. Two"},
        // A line that is only a label ends empty; one character stays.
        {"1.", 1, ""},
        {"A)", 1, ""},
        {"A", 1, "A"},
        {".", 1, "."},
        {"", 1, ""},
        {"10. Ten", 10, "Ten"},
        {"11) Eleven", 11, "Eleven"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CleanConvertedAnswer(q(c.line), c.i), q(c.answer)) << c.line;
}

TEST(ConversionRules, AnswerLinesDropBlankLines)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    // The first entry is the empty one at index 0, which is there even for an empty text.
    const Case cases[] = {
        {"Red\r\nGreen", {"", "Red", "Green"}},
        {"Red\r\n\r\n\r\nGreen\r\n", {"", "Red", "Green"}},
        {"  Red\r\n   \r\nGreen  ", {"", "Red", "Green"}},
        {"\r\nRed", {"", "Red"}},
        {"", {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnswerLines(q(c.text)), c.lines) << c.text;
    EXPECT_EQ(JoinAnswerLines({QString(), QStringLiteral("Red"), QStringLiteral("Green")}),
        QStringLiteral("Red\r\nGreen"));
    // A break that is already complete must not be doubled.
    EXPECT_EQ(WithCrLf(QStringLiteral("a\rb\nc\r\nd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
    // Two lines are three characters long; the earlier one wins.
    EXPECT_EQ(LongestLine({QString(), QStringLiteral("abc"), QStringLiteral("xyz"), QStringLiteral("ab")}),
        QStringLiteral("abc"));
}

TEST(ConversionRules, OneShapeGivesQuestionAndAnswers)
{
    const OneShapeSplit s = SplitQuestionFromAnswers(QStringLiteral("Which?\r\nRed\r\nGreen"));
    EXPECT_EQ(s.question, QStringLiteral("Which?"));
    EXPECT_EQ(
        AnswerLines(s.answers), (QStringList{QString(), QStringLiteral("Red"), QStringLiteral("Green")}));
    // A single line is the question and leaves no answer.
    const OneShapeSplit single = SplitQuestionFromAnswers(QStringLiteral("Only"));
    EXPECT_EQ(single.question, QStringLiteral("Only"));
    // No answer leaves just the empty entry at index 0.
    EXPECT_EQ(AnswerLines(single.answers), QStringList{QString()});
}

TEST(ConversionRules, CorrectAnswerCodes)
{
    struct Case
    {
        const char *answer;
        bool correct;
        // No value means that no score was given, which differs from a score of 0.
        std::optional<double> score;
        const char *text;
    };
    // The code counts in small letters only. After the colon the leading number is read, so "5
    // pts" gives 5 and "x" gives 0. The text before the code keeps its trailing space.
    const Case cases[] = {
        {"Paris /c", true, std::nullopt, "Paris "},
        {"Rome /c:5 pts", true, 5.0, "Rome "},
        {"Bern/c:x", true, 0.0, "Bern"},
        {"Oslo /C", false, std::nullopt, "Oslo /C"},
        {"Lima", false, std::nullopt, "Lima"},
    };
    for (const Case &c : cases) {
        const CorrectCode code = ReadCorrectCode(q(c.answer));
        EXPECT_EQ(code.correct, c.correct) << c.answer;
        EXPECT_EQ(code.score, c.score) << c.answer;
        EXPECT_EQ(code.text, q(c.text)) << c.answer;
    }
}

TEST(ConversionRules, ChartBoxStandsBesideTheAnswersWithinTheSlide)
{
    struct Case
    {
        double left, top, height, measured;
        float boxLeft, boxTop, boxWidth, boxHeight;
    };
    // The box is given as fractions of the slide. In the first case the left edge is 36 + 100 + 60
    // = 196 points, or 0.272, the width 1 - 0.272 - 0.1 = 0.628, the top 0.2 - 0.08 = 0.12 and the
    // height 0.4 + 0.13 = 0.53. When the measured width is 0, the 60 points are not added either,
    // as the last two cases show.
    const Case cases[] = {
        // 720 by 540 points: beside a shape at 36,108, 216 high, whose longest line is 100 wide.
        {36,
            108,
            216,
            100,
            (36 + 160) / 720.0f,
            108 / 540.0f - 0.08f,
            1 - (36 + 160) / 720.0f - 0.1f,
            216 / 540.0f + 0.13f},
        // Near the right edge: left past 1 goes to the middle, the width to 0.6.
        {700, 108, 216, 100, 0.5f, 108 / 540.0f - 0.08f, 0.6f, 216 / 540.0f + 0.13f},
        // At the top and taller than the slide.
        {0, 10, 600, 0, 0.0f, 0.0f, 0.9f, 0.9f},
        // Below the slide.
        {36, 700, 10, 0, 36 / 720.0f, 0.5f, 0.9f - 36 / 720.0f, 10 / 540.0f + 0.13f},
    };
    for (const Case &c : cases) {
        const tallix::formats::ChartBox box
            = ConvertedChartBox(c.left, c.top, c.height, 720, 540, c.measured);
        EXPECT_NEAR(box.Left, c.boxLeft, 1e-5) << c.left;
        EXPECT_NEAR(box.Top, c.boxTop, 1e-5) << c.left;
        EXPECT_NEAR(box.Width, c.boxWidth, 1e-5) << c.left;
        EXPECT_NEAR(box.Height, c.boxHeight, 1e-5) << c.left;
    }
}

}  // namespace

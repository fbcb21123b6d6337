/*
 * Checks the arithmetic and the small decisions of a vote directly, with hand-worked figures and
 * without starting a program. The tables of cases feed parameterised tests, and the fixture gives
 * its bar tests a fresh run state and definition each time. Where state matters, the order of
 * calls is part of the test: the keypad range is set and the arrays sized before a value is
 * written, and the repeat filter and the live chart carry their state from one call to the next.
 */
#include "vote/VoteKinds.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

struct CountdownCase
{
    const char *name;
    int seconds;
    double elapsed;
    // What is left, rounded up: 30 - 29.99 leaves 0.01 and shows 1. Past the end the same rounding
    // gives a negative number, as 30 - 31.5 = -1.5 shows -1, so the result is not clamped at 0.
    int shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountdownCase; without it a failure prints the raw bytes of the case.
void PrintTo(const CountdownCase &c, std::ostream *os)
{
    *os << c.name;
}

class CountdownShown : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(CountdownShown, WholeSecondsNotBelowWhatIsLeft)
{
    const CountdownCase &c = GetParam();
    EXPECT_EQ(CountdownShownSeconds(c.seconds, c.elapsed), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Countdown, CountdownShown,
    ::testing::Values(CountdownCase{"Start", 30, 0.0, 30}, CountdownCase{"AlmostASecondGone", 30, 0.01, 30},
        CountdownCase{"OneSecondGone", 30, 1.0, 29}, CountdownCase{"LastSecond", 30, 29.99, 1},
        CountdownCase{"TimeUp", 30, 30.0, 0}, CountdownCase{"Overrun", 30, 31.5, -1},
        // A count-down running across midnight still counts down: elapsed time never wraps.
        CountdownCase{"LongRun", 600, 599.5, 1}),
    [](const ::testing::TestParamInfo<CountdownCase> &info) { return std::string(info.param.name); });

class CountdownBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The range goes in before SizeKeypadArrays, and the tests index keypadValues only after
        // that call.
        m_state.keypadsLo = 1;
        m_state.keypadsHi = 20;
        SizeKeypadArrays(m_state, false, 0);
        m_def.AnswerCount = 4;
        m_def.StartFrom = 1;
    }
    void activeKeypads(int n)
    {
        m_state.activeKeypads.clear();
        for (int k = 1; k <= n; ++k)
            m_state.activeKeypads << QString::number(k);
    }
    VoteRunState m_state;
    formats::VoteDefinition m_def;
};

// Index 0 holds keypad 1. The width is the share of active keypads with a valid answer: 4 of 10
// gives 720, so a whole bar is 1800.
TEST_F(CountdownBar, CountsValidAnswersOverTheActiveKeypads)
{
    activeKeypads(10);
    const float values[] = {1, 2, 3, 4, 10};
    for (int i = 0; i < 5; ++i)
        m_state.keypadValues[i] = values[i];
    // Four valid answers of ten active keypads; the key "0" (10) is no answer of four.
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), 720);
}

TEST_F(CountdownBar, ZeroCountsOnlyWhenItIsAnAnswer)
{
    activeKeypads(10);
    m_state.keypadValues[0] = 0;
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), 0);
    m_def.StartFrom = 0;
    // One answer of ten gives 180. The untouched entries must therefore hold something other than
    // 0, or they would count here as well.
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), 180);
}

TEST_F(CountdownBar, WithoutActiveListEveryAnswerIsAWholeBarCapped)
{
    // The list holds one null string, which is not the same as an empty list. One answer already
    // fills the bar, and the second must not widen it.
    m_state.activeKeypads = QStringList{QString()};
    m_state.keypadValues[3] = 2;
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), kVotesRemainingBarTwips);
    m_state.keypadValues[4] = 3;
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), kVotesRemainingBarTwips);
}

TEST_F(CountdownBar, SingleKeypadRangeHasNoBar)
{
    m_state.keypadsLo = 5;
    m_state.keypadsHi = 5;
    // Index 4 is keypad 5, the only one in the range, so the width is 0 despite a valid answer.
    m_state.keypadValues[4] = 1;
    EXPECT_EQ(CountdownBarWidth(m_state, m_def), 0);
}

TEST(SelectionPrompt, OrdinalsUpToEleven)
{
    EXPECT_EQ(SelectionPrompt(1), QStringLiteral("Please make your\n1st selection now"));
    EXPECT_EQ(SelectionOrdinal(2), QStringLiteral("2nd"));
    EXPECT_EQ(SelectionOrdinal(3), QStringLiteral("3rd"));
    EXPECT_EQ(SelectionOrdinal(4), QStringLiteral("4th"));
    EXPECT_EQ(SelectionOrdinal(11), QStringLiteral("11th"));
    // Outside 1 to 11 the ordinal is empty but the prompt keeps its space, so the second line
    // starts with a blank.
    EXPECT_EQ(SelectionPrompt(12), QStringLiteral("Please make your\n selection now"));
    EXPECT_EQ(SelectionOrdinal(0), QString());
}

struct KeyboardCase
{
    const char *name;
    char key;
    bool allowAbstain;
    int startFrom;
    float value;
    // Judged apart from the value: '.' gives -2 even without abstaining, and only the check
    // against the definition then refuses it.
    bool taken;
};

void PrintTo(const KeyboardCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyboardValues : public ::testing::TestWithParam<KeyboardCase>
{
};

TEST_P(KeyboardValues, ValueAndWhetherTheVoteTakesIt)
{
    const KeyboardCase &c = GetParam();
    formats::VoteDefinition def;
    def.AnswerCount = 4;
    def.StartFrom = qint16(c.startFrom);
    def.AbstainAllowed = c.allowAbstain;
    const float value = KeyboardVoteValue(QLatin1Char(c.key), c.allowAbstain);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(KeyboardValueTaken(value, def), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardValues,
    ::testing::Values(KeyboardCase{"Digit", '3', false, 1, 3, true},
        KeyboardCase{"AboveTheAnswers", '7', false, 1, 7, false},
        KeyboardCase{"ZeroIsTen", '0', false, 1, 10, false},
        KeyboardCase{"AbstainAllowed", 'z', true, 1, -2, true},
        KeyboardCase{"AbstainNotAllowedGivesZero", 'Z', false, 1, 0, false},
        KeyboardCase{"ZeroTakenFromZero", 'z', false, 0, 0, true},
        KeyboardCase{"DotAbstains", '.', true, 1, -2, true},
        KeyboardCase{"DotWithoutAbstain", '.', false, 1, -2, false}),
    [](const ::testing::TestParamInfo<KeyboardCase> &info) { return std::string(info.param.name); });

// A refused repeat also makes the filter forget the key, so 32, 32, 32 gives yes, no, yes. A plain
// comparison with the last key would refuse the third press too.
TEST(KeyRepeatFilter, ARepeatedKeyActsOnceAndAThirdPressActsAgain)
{
    KeyRepeatFilter filter;
    EXPECT_TRUE(filter.accept(32));
    EXPECT_FALSE(filter.accept(32));
    EXPECT_TRUE(filter.accept(32));
    // A key after another key always acts.
    EXPECT_TRUE(filter.accept(13));
    EXPECT_TRUE(filter.accept(32));
}

TEST(LiveChart, PointsRiseInTenthsOfTheLargestGapAndEndOnTheirTotals)
{
    QList<double> values{0, 0, 0};
    const QList<int> totals{3, 0, 6};
    const double step = LiveChartStep(values, totals);
    EXPECT_DOUBLE_EQ(step, 0.6);
    int passes = 0;
    while (LiveChartPass(values, totals, step)) {
        ++passes;
        // Stops the test if the passes never finish, which would otherwise hang the run.
        ASSERT_LT(passes, 100);
        EXPECT_LE(values[1], 0.0);
    }
    // Six in steps of 0.6: ten passes, one more where rounding leaves the last step short.
    EXPECT_GE(passes, 10);
    EXPECT_LE(passes, 11);
    // Exact comparison is intended: points must land on their totals, not on a sum of rounded
    // steps.
    EXPECT_EQ(values, (QList<double>{3, 0, 6}));
}

TEST(LiveChart, APointAboveItsTotalDropsToItInTheFirstPass)
{
    QList<double> values{5, 1};
    const QList<int> totals{2, 1};
    // Nothing has to rise here, so the first pass already reports that no further one is needed,
    // yet it must still bring 5 down to 2.
    EXPECT_FALSE(LiveChartPass(values, totals, LiveChartStep(values, totals)));
    EXPECT_EQ(values, (QList<double>{2, 1}));
}

TEST(LiveChart, FractionalValuesStillReachTheirTotals)
{
    QList<double> values{2.95, 0.3};
    const QList<int> totals{3, 1};
    const double step = LiveChartStep(values, totals);
    // The gaps are only 0.05 and 0.7; a step cut to a whole number would be 0 and the chart would
    // never move.
    EXPECT_GT(step, 0);
    int passes = 0;
    while (LiveChartPass(values, totals, step))
        ASSERT_LT(++passes, 100);
    EXPECT_EQ(values, (QList<double>{3, 1}));
}

TEST(VoteDispatch, KindsOfChartVotes)
{
    EXPECT_EQ(VoteRoutineFor(2, 0, false), VoteRoutine::StartStandardVote);
    EXPECT_EQ(VoteRoutineFor(2, 3, false), VoteRoutine::StartStandardVote);  // poll runs as count up
    EXPECT_EQ(VoteRoutineFor(4, 1, false), VoteRoutine::RunCountdownVote);
    EXPECT_EQ(VoteRoutineFor(0, 2, false), VoteRoutine::RunSequenceVote);
    EXPECT_EQ(VoteRoutineFor(13, 4, false), VoteRoutine::RunDynamicVote);
    EXPECT_EQ(VoteRoutineFor(3, 5, false), VoteRoutine::None);  // matrix starts nothing
    // Same second argument as the first case, so the 15 alone rules the vote out.
    EXPECT_EQ(VoteRoutineFor(15, 0, false), VoteRoutine::None);
}

TEST(ResetKeypadValues, StartsTheCountdownPhaseAgain)
{
    VoteRunState state;
    state.keypadsHi = 650;
    SizeKeypadArrays(state, false, 0);
    state.keypadValues[649] = 3;
    // Index 650 lies just past the last keypad, whose index is 649. Its 0 must survive the reset,
    // which shows that only entries of the range go back to -1.
    state.keypadValues[650] = 0;
    state.countdownPhase = 2;
    ResetKeypadValues(state);
    EXPECT_EQ(state.keypadValues[649], -1);
    EXPECT_EQ(state.keypadValues[650], 0);
    EXPECT_EQ(state.countdownPhase, 0);
}

}  // namespace

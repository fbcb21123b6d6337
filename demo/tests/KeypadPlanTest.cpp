/*
 * Checks the simulated audience against its own rules and against the real FleetwoodDriver. The
 * parameterized tests build a plan per PlanCase, split it into waves and verify that each keypad
 * presses once and that the decoded lines give back the planned answers. The two plain tests cover
 * the seed and the way key 10 is sent.
 */
#include "demo/KeypadPlan.h"
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

namespace {

using tallix::controller::drivers::FleetwoodDriver;
using tallix::controller::drivers::testing::DriverBench;
using tallix::demo::KeypadPlan;

struct PlanCase
{
    const char *name;
    int keypads;
    int answers;
    int waves;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PlanCase's namespace;
// failures then show the case's name.
void PrintTo(const PlanCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeypadPlanTest : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(KeypadPlanTest, WavesPressEveryKeypadOnce)
{
    const PlanCase &c = GetParam();
    const KeypadPlan plan(c.keypads, c.answers);
    const QList<QVector<int>> waves = plan.waves(c.waves);
    // There are never more waves than keypads: the OneKeypad case asks for 5 and gets 1.
    EXPECT_EQ(waves.size(), qMin(c.waves, c.keypads));
    QSet<int> seen;
    for (const QVector<int> &wave : waves) {
        for (const int keypad : wave) {
            EXPECT_TRUE(keypad >= 1 && keypad <= c.keypads) << keypad;
            EXPECT_FALSE(seen.contains(keypad)) << "keypad " << keypad << " pressed twice";
            seen.insert(keypad);
        }
    }
    // With duplicates and numbers out of range ruled out above, an equal count means that no
    // keypad is left out.
    EXPECT_EQ(seen.size(), c.keypads);
    int total = 0;
    for (const int n : plan.countPerAnswer())
        total += n;
    EXPECT_EQ(total, c.keypads);
}

// The lines go through the real Fleetwood decoder: after the last wave the controller holds
// exactly the plan's answer for every keypad.
TEST_P(KeypadPlanTest, FleetwoodLinesDecodeToThePlannedAnswers)
{
    const PlanCase &c = GetParam();
    const KeypadPlan plan(c.keypads, c.answers);
    DriverBench bench;
    bench.addRecord(QStringLiteral("FWSR"), 7, 1, c.keypads, 0);
    FleetwoodDriver driver(bench.context(), bench.factory());
    ASSERT_TRUE(driver.openPort(0, 7));

    // Indexed from 0 while waves hold numbers from 1. It fills up over the waves, because a line
    // repeats all earlier answers of its block.
    QVector<bool> pressed(c.keypads, false);
    QMap<int, int> last;  // keypad number -> value last reported
    for (const QVector<int> &wave : plan.waves(c.waves)) {
        for (const int keypad : wave)
            pressed[keypad - 1] = true;
        bench.presses.clear();
        bench.line(0).feed(plan.fleetwoodLines(pressed, wave));
        // A wave reports its own keypads and nothing for keypads that have not pressed yet.
        QSet<int> reported;
        for (const auto &p : bench.presses) {
            // The driver counts keypads from 0, the plan from 1.
            ASSERT_TRUE(pressed[p.keypad]) << "keypad " << p.keypad + 1 << " reported before it pressed";
            reported.insert(p.keypad + 1);
            last[p.keypad + 1] = p.value;
        }
        for (const int keypad : wave)
            EXPECT_TRUE(reported.contains(keypad)) << keypad;
    }
    ASSERT_EQ(last.size(), c.keypads);
    for (int k = 1; k <= c.keypads; ++k)
        EXPECT_EQ(last.value(k), plan.answerOf(k)) << "keypad " << k;
}

// 73 keypads fill one block of 50 and put 23 in a second; 650 fill all thirteen.
INSTANTIATE_TEST_SUITE_P(Audiences, KeypadPlanTest,
    ::testing::Values(PlanCase{"OneKeypad", 1, 4, 5}, PlanCase{"Fifty", 50, 4, 5},
        PlanCase{"PartBlock", 73, 10, 3}, PlanCase{"SixHundredFifty", 650, 4, 6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeypadPlan, SameSeedSamePlanAndEveryKeyUsed)
{
    const KeypadPlan a(650, 4);
    const KeypadPlan b(650, 4);
    const KeypadPlan other(650, 4, 7);
    bool differs = false;
    for (int k = 1; k <= 650; ++k) {
        EXPECT_EQ(a.answerOf(k), b.answerOf(k));
        differs = differs || a.answerOf(k) != other.answerOf(k);
    }
    // One differing keypad is enough, since two seeds may well agree on many of them.
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.waves(5), b.waves(5));
    for (const int n : a.countPerAnswer())
        EXPECT_GT(n, 0);
}

TEST(KeypadPlan, KeyTenIsSentAsZero)
{
    const KeypadPlan plan(50, 10);
    int keypad = 0;
    // Stops at the first keypad that answered 10; 0 means none did.
    for (int k = 1; k <= 50 && keypad == 0; ++k)
        keypad = plan.answerOf(k) == 10 ? k : 0;
    ASSERT_NE(keypad, 0) << "no keypad answered 10";
    QVector<bool> pressed(50, false);
    pressed[keypad - 1] = true;
    const QByteArray line = plan.fleetwoodLines(pressed, {keypad});
    ASSERT_EQ(line.size(), FleetwoodDriver::kLineLength + 2);
    // The block letter takes index 0, so in the first block keypad k sits at index k. The other 49
    // have not pressed and show "-".
    EXPECT_EQ(line.at(keypad), '0');
    EXPECT_EQ(line.count('-'), 49);
}

}  // namespace

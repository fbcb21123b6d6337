/*
 * Drives an OrbitKeyV1Driver against a simulated base and checks what comes out on each side. Key
 * presses, errors and feedback are injected through the simulator; the results are read from the
 * bench's stored presses, from the hooks that fill the fixture's lists, and from the panel's list
 * of calls. A port must be opened, by SetCom or by a first startVote, before the base counts as
 * live.
 */
#include "controller/drivers/OrbitKeyV1Driver.h"
#include "controller/drivers/tests/DriverTestBench.h"

namespace tallix::controller::drivers::testing {
namespace {

class OrbitKeyV1Test : public ::testing::Test
{
protected:
    OrbitKeyV1Test()
    {
        bench.addRecord(QStringLiteral("FWSR"), 3, 1, 40, 0);
        // The driver under test uses this second record: Com4, grid 1 to 60, offset 40. The record
        // before it makes the tests notice a driver that reads the wrong one.
        bench.addRecord(QStringLiteral("ORBITKEY V1 (GREY)"), 4, 1, 60, 40);
        simulator.addBase(4);
        OrbitKeyV1Hooks hooks;
        hooks.message = [this](const QString &text, const QString &title) {
            messages << title + ": " + text;
        };
        hooks.batteryTestRunning = [this] {
            return batteryTest;
        };
        hooks.showBatteryLevel = [this](qint32 keypad, qint32 level) {
            batteries << std::pair{keypad, level};
        };
        // The driver is built on the bench and the simulator, so it is declared after both and
        // destroyed before them.
        driver = std::make_unique<OrbitKeyV1Driver>(bench.context(), simulator, hooks);
        driver->WhichPortCumulative(1);
    }

    DriverBench bench;
    OrbitKeyV1Simulator simulator;
    std::unique_ptr<OrbitKeyV1Driver> driver;
    QStringList messages;
    bool batteryTest = false;
    QList<std::pair<qint32, qint32>> batteries;
};

TEST_F(OrbitKeyV1Test, KeyPressesReachTheStoreWithThePortsOffset)
{
    driver->SetCom(4);
    ASSERT_TRUE(driver->ComLive());
    EXPECT_EQ(driver->caption(), QStringLiteral("ORBITKEY Driver: Com4"));
    // Stored numbers count from zero: keypad 12 plus offset 40 minus 1 is 51. The star key is
    // stored as 11. The other five presses leave nothing: keys + and -, a battery reading of 0,
    // and keypads 0 and 40000.
    simulator.vote(4, QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("90"));
    simulator.vote(4, QStringLiteral("12"), QStringLiteral("*"), QStringLiteral("90"));
    simulator.vote(4, QStringLiteral("12"), QStringLiteral("+"), QStringLiteral("90"));
    simulator.vote(4, QStringLiteral("12"), QStringLiteral("-"), QStringLiteral("90"));
    simulator.vote(4, QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("0"));
    simulator.vote(4, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("90"));
    simulator.vote(4, QStringLiteral("40000"), QStringLiteral("1"), QStringLiteral("90"));
    EXPECT_EQ(bench.presses, (QList<Press>{{51, 3, 1}, {51, 11, 1}}));
}

TEST_F(OrbitKeyV1Test, BatteryReadingsGoToTheKeypadTestWhileItRuns)
{
    driver->SetCom(4);
    batteryTest = true;
    // Keypad 2 is reported as 2 + 40 - 1 = 41 with its level 77; the reading of 0 that follows is
    // not handed on.
    simulator.vote(4, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("77"));
    simulator.vote(4, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(batteries, (QList<std::pair<qint32, qint32>>{{41, 77}}));
}

TEST_F(OrbitKeyV1Test, AVoteStartsOnlyOnALiveBase)
{
    bench.state.vote.pcaOptions = QStringLiteral(",2,4,");
    bench.state.vote.startFrom = 1;
    bench.state.vote.options = 4;
    bench.state.vote.orbitKeyDisplay = 2;
    // The port is not open yet, so this call only opens it; voting begins with the second
    // startVote.
    driver->startVote(bench.state.vote);
    EXPECT_EQ(driver->vpanel().calls, QStringList{QStringLiteral("OpenComPort(4)")});
    EXPECT_TRUE(driver->ComLive());
    bench.state.allowAbstain = true;
    driver->startVote(bench.state.vote);
    // The lowest value is 0 although startFrom is 1, as abstaining is now allowed, and ",2,4,"
    // arrives as ";2;4".
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("BeginVoting(1,60,0,4,2,;2;4)"));
    driver->endVote();
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("EndVoting"));
}

TEST_F(OrbitKeyV1Test, ErrorsAndFeedbackAreShown)
{
    driver->SetCom(4);
    simulator.feedback(4, QStringLiteral("Base found"));
    simulator.feedback(4, QStringLiteral("Vote started"));
    // The newest line stands first, so "Vote started" comes before the earlier "Base found".
    EXPECT_TRUE(driver->baseInfo().contains(QRegularExpression(QStringLiteral(
        "^\\[\\d\\d:\\d\\d:\\d\\d\\] - Vote started\r\n\\[\\d\\d:\\d\\d:\\d\\d\\] - Base found\r\n$"))));
    simulator.error(4, QStringLiteral("Base lost"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("OrbitKey Error: Base lost")});
    simulator.removeBase(4);
    EXPECT_FALSE(driver->ComLive());
    // With the base gone, neither standBy nor StartSeek may send StandbyOn to the panel.
    driver->standBy(1);
    driver->StartSeek();
    EXPECT_FALSE(driver->vpanel().calls.contains(QStringLiteral("StandbyOn")));
}

TEST(OrbitKeyV1AllowedValues, SemicolonsWithoutATrailingOne)
{
    EXPECT_EQ(OrbitKeyV1Driver::allowedValuesText(QStringLiteral("1,2,3,")), QStringLiteral("1;2;3"));
    // A leading separator is kept and only the trailing one goes.
    EXPECT_EQ(OrbitKeyV1Driver::allowedValuesText(QStringLiteral(",2,4,")), QStringLiteral(";2;4"));
    EXPECT_EQ(OrbitKeyV1Driver::allowedValuesText(QString()), QString());
}

}  // namespace
}  // namespace tallix::controller::drivers::testing

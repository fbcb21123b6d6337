/*
 * Runs the PRS driver against a simulated receiver. The driver opens its port while it is being
 * constructed, and presses then travel from the simulator through the driver into the bench.
 * Records and a planned failure must therefore be in place before make is called.
 */
#include "controller/drivers/PrsDriver.h"
#include "controller/drivers/tests/DriverTestBench.h"

namespace tallix::controller::drivers::testing {
namespace {

class PrsDriverTest : public ::testing::Test
{
protected:
    // Hands ownership to the test, which can then destroy the driver early. The driver works on
    // this fixture's simulator and message list, so it must not outlive them.
    std::unique_ptr<PrsDriver> make()
    {
        return std::make_unique<PrsDriver>(
            bench.context(), simulator, [this](const QString &text) { messages.append(text); });
    }

    DriverBench bench;
    PrsSimulator simulator;
    QStringList messages;
};

TEST_F(PrsDriverTest, OpensTheFirstPrsRecordAndAddsItsOffset)
{
    bench.addRecord(QStringLiteral("FWSR"), 3, 1, 50, 0);
    bench.addRecord(QStringLiteral("PRS"), 4, 1, 50, 50);
    bench.addRecord(QStringLiteral("PRS"), 5, 1, 50, 100);
    auto driver = make();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(driver->driverPort(), 1);
    EXPECT_TRUE(simulator.isOpen(4));
    EXPECT_FALSE(simulator.isOpen(5));
    EXPECT_TRUE(simulator.press(4, 1, 3));
    // The simulator delivers the press and returns true, but the driver stores nothing for it.
    EXPECT_TRUE(simulator.press(4, 0, 3));  // keypad 0 is no keypad
    EXPECT_TRUE(simulator.press(4, 12, 11));
    EXPECT_EQ(bench.presses, (QList<Press>{{50, 3, 1}, {61, 11, 1}}));
    // Destroying the driver is what closes the port.
    driver.reset();
    EXPECT_FALSE(simulator.isOpen(4));
}

TEST_F(PrsDriverTest, AFailedOpenShowsTheReceiversMessageOnce)
{
    bench.addRecord(QStringLiteral("PRS"), 4, 1, 50, 0);
    simulator.failOpen(4, QStringLiteral("Receiver not found"));
    auto driver = make();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Receiver not found")});
    // Without an open port the press is not delivered, hence false here.
    EXPECT_FALSE(simulator.press(4, 1, 1));
    EXPECT_TRUE(bench.presses.isEmpty());
}

}  // namespace
}  // namespace tallix::controller::drivers::testing

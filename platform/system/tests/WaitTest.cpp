/*
 * Checks waitUntil, pumpFor and NestedWait against a running event loop. A wait blocks the test's
 * own code, so timers started beforehand supply the events that end it or show that events went
 * on. The tests rely on a QCoreApplication: without one waitUntil only sleeps and polls, and
 * NestedWait ends at once as Quit.
 */
#include "platform/system/Wait.h"
#include "testing/QtPrint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Wait, ReturnsWhenAnEventMakesTheConditionHold)
{
    bool done = false;
    QTimer::singleShot(30, [&] { done = true; });
    EXPECT_TRUE(tallix::waitUntil([&] { return done; }, 10000));
    EXPECT_TRUE(done);
}

TEST(Wait, GivesUpAfterTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(tallix::waitUntil([] { return false; }, 100));
    EXPECT_GE(clock.elapsed(), 100);
}

TEST(Wait, TestsTheConditionBeforeRunningEvents)
{
    bool ran = false;
    // Due at once, so it would set ran if the wait made a pass of events before its first look at
    // the condition.
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(tallix::waitUntil([] { return true; }, 1000));
    EXPECT_FALSE(ran);
    // Fires the timer while ran, which it captures by reference, still exists.
    tallix::pumpFor(0);
    EXPECT_TRUE(ran);
}

TEST(Wait, ZeroTimeoutRunsPendingEventsOnce)
{
    bool done = false;
    QTimer::singleShot(0, [&] { done = true; });
    // The first look at the condition fails; the loop then makes one pass without blocking, which
    // fires the timer, and looks again before it checks the deadline.
    EXPECT_TRUE(tallix::waitUntil([&] { return done; }, 0));
}

TEST(Wait, TimersKeepRunningInsideTheWait)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    tallix::pumpFor(200);
    EXPECT_GT(ticks, 1);
}

TEST(Wait, NestedWaitsBothEnd)
{
    bool inner = false;
    bool outer = false;
    // The inner wait runs on the stack of the outer one's pass of events, so the outer condition
    // is looked at again only after the inner wait has returned.
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] { inner = true; });
        EXPECT_TRUE(tallix::waitUntil([&] { return inner; }, 10000));
        outer = true;
    });
    EXPECT_TRUE(tallix::waitUntil([&] { return outer; }, 10000));
}

// How a nested wait ends, each case with what ends it and the answer run() gives.
struct NestedWaitCase
{
    const char *name;
    tallix::NestedWait::End end;
    // What run() returns: false for TimedOut alone.
    bool beforeTheBound;
};

class NestedWaitEnds : public ::testing::TestWithParam<NestedWaitCase>
{
};

TEST_P(NestedWaitEnds, EndsAsItsCauseSays)
{
    using End = tallix::NestedWait::End;
    const NestedWaitCase &c = GetParam();
    auto window = std::make_unique<QObject>();
    // run() reads this property first and would end at once as WindowGone if it were not true.
    window->setProperty("visible", true);
    bool condition = false;
    // Far above the time any cause takes, except when the bound itself is the cause.
    tallix::NestedWait wait(c.end == End::TimedOut ? 100 : 60000);
    wait.watch(window.get()).until([&] { return condition; });
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(wait.running());
        switch (c.end) {
        case End::Finished:
            wait.finish();
            break;
        case End::WindowGone:
            // Destroying the object emits destroyed, which watch() has connected to stop().
            window.reset();
            break;
        case End::Condition:
            // Nothing is signalled here: the poll timer inside run() finds the flag at its next
            // tick, 20 ms apart by default.
            condition = true;
            break;
        // TimedOut comes here: the wait is left alone until its bound of 100 ms passes.
        default:
            break;
        }
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(wait.run(), c.beforeTheBound);
    EXPECT_EQ(wait.end(), c.end);
    EXPECT_FALSE(wait.running());
    if (c.end == End::TimedOut)
        EXPECT_GE(clock.elapsed(), 100);
    else
        EXPECT_LT(clock.elapsed(), 60000);
}

INSTANTIATE_TEST_SUITE_P(Wait, NestedWaitEnds,
    ::testing::Values(NestedWaitCase{"Finished", tallix::NestedWait::End::Finished, true},
        NestedWaitCase{"WindowGone", tallix::NestedWait::End::WindowGone, true},
        NestedWaitCase{"Condition", tallix::NestedWait::End::Condition, true},
        NestedWaitCase{"TimedOut", tallix::NestedWait::End::TimedOut, false}),
    [](const ::testing::TestParamInfo<NestedWaitCase> &info) { return std::string(info.param.name); });

TEST(Wait, NestedWaitEndsWhenItsWindowHides)
{
    QObject window;
    window.setProperty("visible", true);
    tallix::NestedWait wait(60000);
    wait.watch(&window);
    QTimer::singleShot(20, [&] {
        // run() looks at the property only at its start, so this change alone ends nothing; the
        // Hide event seen by the event filter does.
        window.setProperty("visible", false);
        QEvent hide(QEvent::Hide);
        QCoreApplication::sendEvent(&window, &hide);
    });
    EXPECT_TRUE(wait.run());
    EXPECT_EQ(wait.end(), tallix::NestedWait::End::WindowGone);
}

// Nothing to wait for: a window not shown, or a condition that holds already, ends it at once
// without running the events.
TEST(Wait, NestedWaitWithNothingToWaitForEndsAtOnce)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QObject hidden;
    hidden.setProperty("visible", false);
    // Both waits return before run() starts an event loop, so the pending timer stays unfired
    // until pumpFor below.
    tallix::NestedWait onHidden(60000);
    EXPECT_TRUE(onHidden.watch(&hidden).run());
    EXPECT_EQ(onHidden.end(), tallix::NestedWait::End::WindowGone);
    tallix::NestedWait onHeld(60000);
    EXPECT_TRUE(onHeld.until([] { return true; }).run());
    EXPECT_EQ(onHeld.end(), tallix::NestedWait::End::Condition);
    EXPECT_FALSE(ran);
    tallix::pumpFor(0);
}

// An inner wait keeps the outer one running: the outer ends after the inner, as it was told.
TEST(Wait, NestedWaitInsideAnotherEndsFirst)
{
    tallix::NestedWait outer(60000);
    bool innerEnded = false;
    QTimer::singleShot(10, [&] {
        tallix::NestedWait inner(60000, tallix::UserInput::Held);
        QTimer::singleShot(10, [&] {
            // The outer loop is told to exit first, yet its run() cannot return before this
            // callback's caller, the inner wait, has unwound; innerEnded is therefore set by then.
            outer.finish();
            inner.finish();
        });
        EXPECT_TRUE(inner.run());
        innerEnded = true;
    });
    EXPECT_TRUE(outer.run());
    EXPECT_TRUE(innerEnded);
    EXPECT_EQ(outer.end(), tallix::NestedWait::End::Finished);
}

}  // namespace

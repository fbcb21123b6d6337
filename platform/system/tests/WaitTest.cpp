#include "platform/system/Wait.h"
#include "testing/QtPrint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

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
    QTimer::singleShot(0, [&] { ran = true; });
    EXPECT_TRUE(tallix::waitUntil([] { return true; }, 1000));
    EXPECT_FALSE(ran);
    tallix::pumpFor(0);
    EXPECT_TRUE(ran);
}

TEST(Wait, ZeroTimeoutRunsPendingEventsOnce)
{
    bool done = false;
    QTimer::singleShot(0, [&] { done = true; });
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
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] { inner = true; });
        EXPECT_TRUE(tallix::waitUntil([&] { return inner; }, 10000));
        outer = true;
    });
    EXPECT_TRUE(tallix::waitUntil([&] { return outer; }, 10000));
}

}  // namespace

/*
 * Checks when DeferredRequests runs the callbacks handed to whenIdle. With no Scope alive a
 * callback runs at once; while one is alive it is queued, and the queue empties in order of
 * arrival when the outermost Scope is destroyed. Each test records the callbacks' names in a list
 * and compares their order.
 */
#include "rirare/graphwin/forms/DeferredRequests.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tallix::rirare {
namespace {

TEST(DeferredRequestsTest, RequestsDuringADrawingRunInTurnAfterTheOutermostOne)
{
    DeferredRequests requests;
    QStringList ran;
    requests.whenIdle([&] { ran << QStringLiteral("idle"); });
    {
        const DeferredRequests::Scope outer(requests);
        requests.whenIdle([&] { ran << QStringLiteral("first"); });
        {
            const DeferredRequests::Scope inner(requests);
            requests.whenIdle([&] { ran << QStringLiteral("second"); });
        }
        // The inner drawing's end runs nothing: the outer one still draws.
        EXPECT_EQ(ran, QStringList{QStringLiteral("idle")});
        EXPECT_TRUE(requests.drawing());
    }
    EXPECT_EQ(ran, (QStringList{QStringLiteral("idle"), QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_FALSE(requests.drawing());
}

TEST(DeferredRequestsTest, ARequestThatDrawsRunsNoneWhileItDraws)
{
    DeferredRequests requests;
    QStringList ran;
    {
        const DeferredRequests::Scope drawing(requests);
        requests.whenIdle([&] {
            const DeferredRequests::Scope again(requests);
            ran << QStringLiteral("redraw");
            // Made while the queue is being worked through, so it joins the end, behind "after",
            // which was queued earlier. Run at once, it would have come second in the list instead
            // of third.
            requests.whenIdle([&] { ran << QStringLiteral("during redraw"); });
        });
        requests.whenIdle([&] { ran << QStringLiteral("after"); });
    }
    // They run in the order they were made, none while the redraw is under way.
    EXPECT_EQ(ran,
        (QStringList{QStringLiteral("redraw"), QStringLiteral("after"), QStringLiteral("during redraw")}));
}

}  // namespace
}  // namespace tallix::rirare

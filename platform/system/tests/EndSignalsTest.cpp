#include "platform/system/EndSignals.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace tallix {
namespace {

// Each case runs in its own process, so the handlers it installs are its own.

TEST(EndSignals, EndRoutineRunsOnceFromTheEventLoop)
{
    QList<int> ends;
    onEndSignal([&](int signal) {
        ends << signal;
        // A second signal while the way out runs waits for it.
        std::raise(SIGINT);
        pumpFor(50);
    });
    std::raise(SIGTERM);
    // Nothing runs inside the signal handler itself.
    EXPECT_TRUE(ends.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !ends.isEmpty(); }, 5000));
    pumpFor(100);
    EXPECT_EQ(ends, QList<int>{SIGTERM});
}

TEST(EndSignals, ChildSignalReachesItsHandlerEachTime)
{
    int calls = 0;
    onSignal(SIGCHLD, [&] { ++calls; });
    for (int round = 1; round <= 2; ++round) {
        pid_t pid = 0;
        char *argv[] = {const_cast<char *>("/bin/true"), nullptr};
        ASSERT_EQ(posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ), 0);
        ASSERT_TRUE(waitUntil([&] { return calls >= round; }, 5000)) << round;
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
    }
}

}  // namespace
}  // namespace tallix

/*
 * Carries Unix signals into the Qt event loop. The signal handler writes the signal's number as
 * one byte to a pipe, and a socket notifier at the other end calls dispatch(), which sends the
 * three end signals to the way out and others to their own routines. The routines thus run as
 * ordinary code, free of the limits on signal handlers. The pipe is made at the first registration
 * and needs the application object.
 */
#include "platform/system/EndSignals.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tallix {

namespace {

int g_signalPipe[2] = {-1, -1};

void writeSignal(int signal)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

struct Handlers
{
    QHash<int, std::function<void()>> each;
    std::function<void(int)> end;
    QList<std::function<void()>> steps;
    // Not cleared again, so the way out runs once per process.
    bool ending = false;
};

Handlers &handlers()
{
    static Handlers h;
    return h;
}

void runEnd(int signal)
{
    Handlers &h = handlers();
    // A second signal while the way out runs (it may pump events) waits for it.
    if (h.ending)
        return;
    h.ending = true;
    for (const std::function<void()> &step : std::as_const(h.steps))
        step();
    // By default SIGTERM, number 15, gives exit code 143.
    if (h.end)
        h.end(signal);
    else
        QCoreApplication::exit(128 + signal);
}

void dispatch()
{
    unsigned char bytes[64];
    ssize_t n = 0;
    while ((n = ::read(g_signalPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            const int signal = bytes[i];
            if (signal == SIGTERM || signal == SIGINT || signal == SIGHUP) {
                runEnd(signal);
            } else if (const auto it = handlers().each.constFind(signal); it != handlers().each.cend()) {
                // A copy, as the handler may itself call onSignal() and replace the stored one
                // while running.
                const std::function<void()> handler = *it;
                if (handler)
                    handler();
            }
        }
    }
}

// The pipe and its watcher, made once.
bool openPipe()
{
    if (g_signalPipe[0] >= 0)
        return true;
    // Non-blocking, so that dispatch() stops at an empty pipe and a signal handler does not wait
    // on a full one.
    if (!QCoreApplication::instance() || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { dispatch(); });
    return true;
}

void catchSignal(int signal)
{
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    // Interrupted system calls resume, and children that merely stop raise no SIGCHLD.
    action.sa_flags = SA_RESTART | (signal == SIGCHLD ? SA_NOCLDSTOP : 0);
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void onEndSignal(std::function<void(int signal)> end)
{
    if (!openPipe())
        return;
    handlers().end = std::move(end);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        catchSignal(signal);
}

void addEndSignalStep(std::function<void()> step)
{
    handlers().steps.append(std::move(step));
}

void onSignal(int signal, std::function<void()> handler)
{
    if (!openPipe())
        return;
    handlers().each.insert(signal, std::move(handler));
    catchSignal(signal);
}

}  // namespace tallix

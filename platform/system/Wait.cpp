#include "platform/system/Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace tallix {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int sliceMs, UserInput input)
{
    if (condition())
        return true;
    const QDeadlineTimer deadline(std::max(timeoutMs, 0), Qt::PreciseTimer);
    sliceMs = std::max(sliceMs, 1);
    if (!QCoreApplication::instance()) {
        // No event loop to run: poll the condition only.
        while (!deadline.hasExpired()) {
            QThread::msleep(std::min<qint64>(sliceMs, std::max<qint64>(deadline.remainingTime(), 1)));
            if (condition())
                return true;
        }
        return false;
    }
    const QEventLoop::ProcessEventsFlags flags = input == UserInput::Held
        ? QEventLoop::AllEvents | QEventLoop::ExcludeUserInputEvents
        : QEventLoop::AllEvents;
    // The timer wakes the blocking event pass at least every slice.
    QTimer wake;
    wake.setInterval(sliceMs);
    wake.start();
    bool met = false;
    do {
        QCoreApplication::processEvents(
            deadline.hasExpired() ? flags : flags | QEventLoop::WaitForMoreEvents);
        met = condition();
    } while (!met && !deadline.hasExpired());
    // Input set aside meanwhile does not wake the loop by itself: the next pass is told to look.
    if (input == UserInput::Held) {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    }
    return met;
}

void pumpFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

}  // namespace tallix

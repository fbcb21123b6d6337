#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace tallix {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int sliceMs)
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
    // The timer wakes the blocking event pass at least every slice.
    QTimer wake;
    wake.setInterval(sliceMs);
    wake.start();
    do {
        QCoreApplication::processEvents(deadline.hasExpired()
                ? QEventLoop::AllEvents
                : QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (condition())
            return true;
    } while (!deadline.hasExpired());
    return false;
}

void pumpFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

}  // namespace tallix

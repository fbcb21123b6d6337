#include "platform/system/Wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace tallix {

namespace {

// How soon after a wait that held the user's input back the event loop is woken to look at it.
constexpr int kHeldInputWakeMs = 20;

// Input set aside by a wait does not wake the loop by itself: the loop is woken shortly after,
// once for all the waits that end meanwhile. A wake at each wait's end would wake a wait whose
// condition itself waits for an answer (a look at the window registry) at once, again and
// again: it would ask as fast as it is answered.
void wakeForHeldInput()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QCoreApplication *app = QCoreApplication::instance();
    if (!dispatcher)
        return;
    if (!app || QThread::currentThread() != app->thread()) {
        dispatcher->wakeUp();
        return;
    }
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(kHeldInputWakeMs);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance())
                d->wakeUp();
        });
    }
    if (!timer->isActive())
        timer->start();
}

}  // namespace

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
    if (input == UserInput::Held)
        wakeForHeldInput();
    return met;
}

void pumpFor(int ms, UserInput input)
{
    waitUntil([] { return false; }, ms, 10, input);
}

NestedWait::NestedWait(int timeoutMs, UserInput input)
    : m_timeoutMs(timeoutMs)
    , m_input(input)
{
}

NestedWait::~NestedWait()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

NestedWait &NestedWait::watch(QObject *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this] { stop(End::WindowGone); });
    }
    return *this;
}

NestedWait &NestedWait::until(std::function<bool()> condition, int sliceMs)
{
    m_condition = std::move(condition);
    m_sliceMs = std::max(sliceMs, 1);
    return *this;
}

bool NestedWait::run()
{
    m_end = End::Finished;
    // A widget's visibility through its property: this layer knows no widgets.
    if (m_window && !m_window->property("visible").toBool()) {
        m_end = End::WindowGone;
        return true;
    }
    if (m_condition && m_condition()) {
        m_end = End::Condition;
        return true;
    }
    if (!QCoreApplication::instance() || QCoreApplication::closingDown()) {
        m_end = End::Quit;
        return true;
    }
    QEventLoop loop;
    m_loop = &loop;
    QTimer bound;
    bound.setSingleShot(true);
    // A coarse timer may fire up to a twentieth early: the bound is never shorter than asked.
    bound.setTimerType(Qt::PreciseTimer);
    connect(&bound, &QTimer::timeout, this, [this] { stop(End::TimedOut); });
    bound.start(std::max(m_timeoutMs, 0));
    QTimer poll;
    if (m_condition) {
        connect(&poll, &QTimer::timeout, this, [this] {
            if (m_condition())
                stop(End::Condition);
        });
        poll.start(m_sliceMs);
    }
    // The program's end ends every event loop, this one too.
    const int code = loop.exec(m_input == UserInput::Held
            ? QEventLoop::AllEvents | QEventLoop::ExcludeUserInputEvents
            : QEventLoop::AllEvents);
    // Still set: the loop was ended from outside (the program's end), not by stop().
    if (m_loop || code != 0)
        m_end = End::Quit;
    m_loop = nullptr;
    if (m_input == UserInput::Held)
        wakeForHeldInput();
    return m_end != End::TimedOut;
}

void NestedWait::finish()
{
    stop(End::Finished);
}

void NestedWait::stop(End end)
{
    if (!m_loop)
        return;
    m_end = end;
    m_loop->exit(0);
    m_loop = nullptr;
}

bool NestedWait::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Hide)
        stop(End::WindowGone);
    return false;
}

}  // namespace tallix

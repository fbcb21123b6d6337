#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEventLoop;

namespace tallix {

// What a wait does with the user's input from the window system (keys, clicks, pointer moves,
// a window's close box).
enum class UserInput {
    Delivered,  // handled inside the wait, as every other event
    Held,  // left waiting until the wait ends, then handled by the next ordinary pass of events
};

// Keeps the event loop running (timers, sockets and window events go on, nested inside the
// wait) until the condition holds or timeoutMs have passed on a monotonic clock. The condition
// is tested first, then after each pass of events and at least every sliceMs. Returns whether
// it held. A timeout of 0 or less tests the condition once after one pass of pending events.
// With UserInput::Held the user's input does not enter the program while it waits; a box whose
// own event loop runs inside the wait takes its input as usual.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int sliceMs = 10,
    UserInput input = UserInput::Delivered);

// Keeps the event loop running for ms milliseconds (0: one pass of the pending events).
void pumpFor(int ms, UserInput input = UserInput::Delivered);

// One nested wait of a window's own code: runs the event loop (keys and clicks held or not)
// until it is finished, the window it watches is hidden, closed or gone, its condition holds,
// the program quits, or its bound passes. A wait with nothing to wait for (a watched window not
// shown, a condition that holds) ends at once.
class NestedWait : public QObject
{
    Q_OBJECT

public:
    enum class End { Finished, WindowGone, Condition, Quit, TimedOut };

    explicit NestedWait(int timeoutMs, UserInput input = UserInput::Delivered);
    ~NestedWait() override;

    // Ends the wait when the window is hidden (closing hides it) or destroyed.
    NestedWait &watch(QObject *window);
    // Ends the wait when the condition holds, tested every sliceMs.
    NestedWait &until(std::function<bool()> condition, int sliceMs = 20);

    // Runs the wait; true unless the bound passed first.
    bool run();
    bool running() const { return m_loop != nullptr; }
    End end() const { return m_end; }

public Q_SLOTS:
    // Ends a running wait (a button, a message, the window's own end); nothing otherwise.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop(End end);

    int m_timeoutMs;
    UserInput m_input;
    QPointer<QObject> m_window;
    std::function<bool()> m_condition;
    int m_sliceMs = 20;
    QEventLoop *m_loop = nullptr;
    End m_end = End::Finished;
};

}  // namespace tallix

#pragma once

#include <QList>

#include <functional>

// The requests a window takes while it draws: made during a drawing they wait and run in turn
// once the outermost drawing has ended.
namespace tallix::rirare {

class DeferredRequests
{
public:
    // Runs now, or after the drawing under way.
    void whenIdle(std::function<void()> request);
    bool drawing() const { return m_drawing; }

    // Marks a drawing under way for its lifetime.
    class Scope
    {
    public:
        explicit Scope(DeferredRequests &requests);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        DeferredRequests &m_requests;
        bool m_outer;
    };

private:
    void runWaiting();

    bool m_drawing = false;
    QList<std::function<void()>> m_waiting;
};

}  // namespace tallix::rirare

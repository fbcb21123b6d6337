#include "rirare/graphwin/forms/DeferredRequests.h"

namespace tallix::rirare {

void DeferredRequests::whenIdle(std::function<void()> request)
{
    if (m_drawing) {
        m_waiting.append(std::move(request));
        return;
    }
    request();
}

void DeferredRequests::runWaiting()
{
    // A request may draw again: the rest waits for that drawing in turn.
    while (!m_drawing && !m_waiting.isEmpty()) {
        const std::function<void()> next = m_waiting.takeFirst();
        next();
    }
}

DeferredRequests::Scope::Scope(DeferredRequests &requests)
    : m_requests(requests)
    , m_outer(!requests.m_drawing)
{
    m_requests.m_drawing = true;
}

DeferredRequests::Scope::~Scope()
{
    if (!m_outer)
        return;
    m_requests.m_drawing = false;
    m_requests.runWaiting();
}

}  // namespace tallix::rirare

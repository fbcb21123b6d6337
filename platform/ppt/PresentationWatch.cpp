/*
 * Turns the closing of a connection into a one-time callback, with a function-local static keeping
 * that connection alive between calls.
 */
#include "platform/ppt/PresentationWatch.h"

#include "platform/ppt/PptConnection.h"

#include <memory>

namespace tallix::ppt {

namespace {
std::shared_ptr<Connection> &watched()
{
    static std::shared_ptr<Connection> link;
    return link;
}
}  // namespace

bool watchPresentationProgram(std::function<void()> gone, int timeoutMs)
{
    std::shared_ptr<Connection> link = Connection::open(timeoutMs);
    if (!link->isConnected())
        return false;
    QObject::connect(link.get(), &Connection::lost, link.get(), [gone = std::move(gone)] {
        static bool called = false;
        if (called || !gone)
            return;
        called = true;
        gone();
    });
    // Without this hand-over the local pointer would let go of the link on return.
    watched() = std::move(link);
    return true;
}

}  // namespace tallix::ppt

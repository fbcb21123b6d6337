#pragma once

#include <QString>

namespace tallix::dde {

// The trappable errors of a DDE conversation, numbered as the programs test them.
enum class DdeError : int {
    None = 0,
    // No server for the service, the topic refused, or the peer refused as another user.
    NoResponse = 282,
    // The server declined the execute, the item or the request.
    Refused = 285,
    // No acknowledgement within the link time-out.
    Timeout = 286,
    // The user pressed Escape while the call waited.
    Escape = 287,
    // The server went away while the call waited.
    ForeignQuit = 291,
    // A call on a link that is not open.
    NoChannel = 293,
    // The server's execute queue for this conversation is full; the command was dropped.
    QueueFull = 295,
};

// The codes of the LinkError event, raised on either side when a link goes wrong outside a call.
enum class DdeLinkError : int {
    // The other side sent something that is not a frame of the conversation.
    WrongFormat = 1,
    // The server has no room for another conversation.
    AllLinksInUse = 7,
};

// The runtime's message for a trappable error, e.g. "Timeout while waiting for DDE response".
QString ddeErrorText(DdeError error);

constexpr int code(DdeError error)
{
    return int(error);
}

}  // namespace tallix::dde
